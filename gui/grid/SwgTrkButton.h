#pragma once

#include "gui/look/QoCLAF_DirButton.h"
#include "gui/widgets/MappableButton.h"
#include "gui/widgets/QoVrel_GuiBase.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <memory>
#include <vector>

// Three on/off buttons that switch swing or humanize per track
// ("trk" T + suffix), laid out in a row of eight slots.
class SwgTrkButton : public QoVrel_GuiBase
{
public:
    static constexpr int numButtons = 3;

    SwgTrkButton();
    ~SwgTrkButton() override;

    void attachToState (juce::AudioProcessorValueTreeState& valueTreeState, const juce::String& suffix);

    MappableButton& getButton (int index) { return buttons[(size_t) index]; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::SharedResourcePointer<QoCLAF_DirButton> buttonLook;
    std::array<MappableButton, numButtons> buttons;
    std::vector<std::unique_ptr<juce::ButtonParameterAttachment>> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwgTrkButton)
};
