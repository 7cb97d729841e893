#pragma once

#include "gui/look/QoCLAF_Base.h"
#include "gui/widgets/QoEditorAnchor.h"
#include <juce_audio_processors/juce_audio_processors.h>

class QovrelAudioProcessor;

// The plug-in's window: laid out at 1260 by 492 points and scaled as a whole.
class QovrelAudioProcessorEditor : public juce::AudioProcessorEditor,
                                   public QoEditorAnchor
{
public:
    static constexpr int baseWidth = 1260;
    static constexpr int baseHeight = 492;

    explicit QovrelAudioProcessorEditor (QovrelAudioProcessor& processor);
    ~QovrelAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;

    QovrelAudioProcessor& processorRef;

    // MIDI learn for the widgets, on the processor.
    void armMidiLearn (const juce::String& id) override;
    void unlearnMidiCc (const juce::String& id) override;
    juce::Component& getAnchorComponent() override { return *this; }
    QovrelAudioProcessor& getAnchorProcessor() override { return processorRef; }

private:
    juce::SharedResourcePointer<QoCLAF_Base> baseLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QovrelAudioProcessorEditor)
};
