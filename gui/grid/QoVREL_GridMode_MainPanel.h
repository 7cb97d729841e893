#pragma once

#include "gui/widgets/QoVrel_GuiBase.h"
#include <juce_audio_processors/juce_audio_processors.h>

class VrelGridModeData;
class VrelGridModeChainerData;

// The grid page as far as the editor frame needs it: its place in the main
// panel, the panels that commands are routed to by component ID, and the
// refresh operations the editor calls. The grid-mode panels fill it in.
class QoVREL_GridMode_MainPanel : public QoVrel_GuiBase
{
public:
    static constexpr int numTracks = 3;
    static constexpr int numChainers = 3;

    QoVREL_GridMode_MainPanel (juce::AudioProcessorValueTreeState& valueTreeState, juce::UndoManager& undoManager,
                               juce::ValueTree mainTree, VrelGridModeData* gridModel,
                               VrelGridModeChainerData* chainerModel);
    ~QoVREL_GridMode_MainPanel() override;

    void showTrackWithChainer (int track);
    void refreshAll();
    void reloadView();

    void paint (juce::Graphics& g) override;

private:
    // A named, empty panel that stands where a grid panel goes.
    struct Slot : public juce::Component
    {
        explicit Slot (const juce::String& id) { setComponentID (id); }
    };

    juce::OwnedArray<Slot> slots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_GridMode_MainPanel)
};
