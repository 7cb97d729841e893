#include "gui/editor/QovrelAudioProcessorEditor.h"
#include "plugin/QovrelAudioProcessor.h"

QovrelAudioProcessorEditor::QovrelAudioProcessorEditor (QovrelAudioProcessor& processor)
    : juce::AudioProcessorEditor (processor),
      processorRef (processor)
{
    juce::Desktop::getInstance().setDefaultLookAndFeel (&baseLookAndFeel.get());
    // Fonts resolved before this point would keep a system face.
    juce::Typeface::clearTypefaceCache();
    baseLookAndFeel.get().setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff2a3b44));
    baseLookAndFeel.get().setColour (juce::PopupMenu::textColourId, juce::Colour (0xffcccccc));
    baseLookAndFeel.get().setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xff202020));
    baseLookAndFeel.get().setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xffb0c4cf));

    setSize (baseWidth, baseHeight);
}

QovrelAudioProcessorEditor::~QovrelAudioProcessorEditor()
{
    // Another open editor keeps using the shared instance; the last one hands
    // the default back before the instance goes.
    if (baseLookAndFeel.getReferenceCount() == 1)
        juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);
}

void QovrelAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff2a3b44));
}

void QovrelAudioProcessorEditor::armMidiLearn (const juce::String& id)
{
    processorRef.armMidiLearn (id);
}

void QovrelAudioProcessorEditor::unlearnMidiCc (const juce::String& id)
{
    processorRef.unlearnMidiCc (id);
}
