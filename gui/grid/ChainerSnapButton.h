#pragma once

#include "gui/grid/RadioGroupSelector.h"
#include "gui/grid/SnapButtonBase.h"
#include "gui/look/QoCLAF_DirButton.h"

// A chainer unit's snapshot selector "A".."H" on "chner" N "_snap"; its
// buttons copy chainer snapshots by drag and drop.
class ChainerSnapButton : public RadioGroupSelector
{
public:
    ChainerSnapButton();

    SnapButtonBase& getSnapButton (int i) { return static_cast<SnapButtonBase&> (getButton (i)); }

protected:
    void afterFollow (bool selectionChanged) override;
    void afterAttach (const juce::String& parameterId) override;
    void layoutButtons (int innerWidth, int innerHeight) override;

private:
    juce::SharedResourcePointer<QoCLAF_DirButton> lookAndFeel;
};
