#pragma once

#include "gui/look/QoCLAF_DirButton.h"
#include "gui/look/QoCLAF_TrkSelButton.h"
#include "gui/widgets/MappableButton.h"
#include "gui/widgets/QoVrel_GuiBase.h"
#include <juce_audio_processors/juce_audio_processors.h>

// A track's switch column: the focus button with the track number, the
// power switch and the mute and solo switches. Solo set here is exclusive
// among the shown tracks; power off disables the track's editing.
class TrkSelPanel : public QoVrel_GuiBase
{
public:
    static constexpr int powerTimer = 0;
    static constexpr int powerDelayMs = 300;

    explicit TrkSelPanel (int trackIndex);
    ~TrkSelPanel() override;

    void attachToState (juce::AudioProcessorValueTreeState& valueTreeState, int trackIndex);
    // Enables or disables the track's editing after the power switch.
    void applyPowerState();

    juce::TextButton& getFocusButton() noexcept { return focusButton; }
    MappableButton& getMuteButton() noexcept { return muteButton; }
    MappableButton& getSoloButton() noexcept { return soloButton; }
    MappableButton& getPowerButton() noexcept { return powerButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback (int timerId) override;

private:
    void styleSwitch (juce::TextButton& button, const juce::String& text, juce::LookAndFeel& look,
                      const juce::String& tooltip, double fontSize, int connectedEdges);
    void focusClicked();
    void soloClicked();

    juce::SharedResourcePointer<QoCLAF_DirButton> switchLook;
    juce::SharedResourcePointer<QoCLAF_TrkSelButton> focusLook;
    int trackIndex;
    juce::TextButton focusButton;
    MappableButton muteButton, soloButton;
    MappableButton powerButton;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrkSelPanel)
};
