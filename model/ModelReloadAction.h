#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <functional>

// A marker in an undo transaction that re-reads the models when the
// transaction is undone (placed first) or redone (placed last).
class ModelReloadAction : public juce::UndoableAction
{
public:
    enum When { afterUndo, afterRedo };

    ModelReloadAction (std::function<void()> reload, When when);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 1; }

private:
    std::function<void()> reloadModels;
    When when;
    bool performedOnce = false;
};
