/*
 * Builds a processor inside its own settings folder for each test and takes it down in reverse.
 * Blocks, parameters and the editor are then driven through the helpers, which need SetUp to have
 * run.
 */
#include "tests/plugin/support/ProcessorFixture.h"
#include <thread>

void ProcessorFixture::SetUp()
{
    // The folder and its settings must exist before the processor is built, or it would start
    // without them.
    sandbox = std::make_unique<ScopedSettingsFolder>();
    const auto settings = initialSettings();
    if (settings.size() > 0)
        sandbox->writeSettings (settings);

    processor = std::make_unique<ProcessorWithRecordingEditor>();
    processor->prepareToPlay (48000.0, 512);
}

void ProcessorFixture::TearDown()
{
    // The editor refers to the processor, so it goes first.
    closeEditor();
    processor.reset();
    sandbox.reset();
}

RecordingEditor& ProcessorFixture::openEditor()
{
    if (editor == nullptr)
        editor.reset (processor->createEditorIfNeeded());
    return *dynamic_cast<RecordingEditor*> (editor.get());
}

void ProcessorFixture::closeEditor()
{
    editor.reset();
}

juce::MidiBuffer ProcessorFixture::processBlock (const juce::MidiBuffer& midi, int numSamples)
{
    juce::AudioBuffer<float> audio (2, numSamples);
    audio.clear();
    // A copy, because processBlock replaces the input events with its output in place.
    juce::MidiBuffer buffer (midi);
    processor->processBlock (audio, buffer);
    return buffer;
}

juce::MidiBuffer ProcessorFixture::processBlockOnAudioThread (const juce::MidiBuffer& midi, int numSamples)
{
    juce::MidiBuffer result;
    std::thread audioThread ([&] { result = processBlock (midi, numSamples); });
    // Joining before the return makes the result complete and keeps the captured references alive.
    audioThread.join();
    return result;
}

float ProcessorFixture::plainValue (const juce::String& id) const
{
    return processor->valueTreeState.getRawParameterValue (id)->load();
}

void ProcessorFixture::setPlain (const juce::String& id, float value)
{
    auto* parameter = processor->valueTreeState.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

juce::MidiBuffer ProcessorFixture::controller (int cc, int value, int sample)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, cc, value), sample);
    return midi;
}
