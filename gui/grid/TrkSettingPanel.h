#pragma once

#include "gui/widgets/QoVrel_GuiBase.h"
#include <juce_audio_processors/juce_audio_processors.h>

// A track's instrument settings: the instrument name kept in the pattern
// tree (and, with the track settings, the note and channel boxes).
class TrkSettingPanel : public QoVrel_GuiBase
{
public:
    TrkSettingPanel();
    ~TrkSettingPanel() override;

    void setTrack (int trackIndex);
    void attachToState (juce::AudioProcessorValueTreeState& valueTreeState, juce::ValueTree mainTree);
    // Shows the "in" property of the track's node; nothing before the tree is bound.
    void reloadInstrumentName();

    juce::Label& getInstrumentLabel() noexcept { return instrumentLabel; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    int trackIndex = 0;
    juce::Label instrumentLabel;
    juce::ValueTree tree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrkSettingPanel)
};
