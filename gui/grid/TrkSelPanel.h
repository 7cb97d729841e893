#pragma once

#include "gui/widgets/QoVrel_GuiBase.h"
#include "gui/look/QoCLAF_TrkSelButton.h"
#include <juce_audio_processors/juce_audio_processors.h>

// A track's switch column: the focus button showing the track number (and,
// with the track switches, mute, solo and power).
class TrkSelPanel : public QoVrel_GuiBase
{
public:
    explicit TrkSelPanel (int trackIndex);
    ~TrkSelPanel() override;

    void attachToState (juce::AudioProcessorValueTreeState& valueTreeState, int trackIndex);

    juce::TextButton& getFocusButton() noexcept { return focusButton; }
    juce::TextButton& getSoloButton() noexcept { return soloButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void focusClicked();
    void soloClicked();

    juce::SharedResourcePointer<QoCLAF_TrkSelButton> focusLook;
    int trackIndex;
    juce::TextButton focusButton;
    juce::TextButton soloButton { "S" };
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> soloAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrkSelPanel)
};
