#pragma once

#include "plugin/QovrelAudioProcessor.h"
#include "tests/plugin/support/PluginTestSupport.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// An editor stand-in that records the commands the processor sends it.
class RecordingEditor : public juce::AudioProcessorEditor
{
public:
    explicit RecordingEditor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p) { setSize (10, 10); }
    void handleCommandMessage (int command) override { commands.push_back (command); }

    std::vector<int> commands;
};

// The processor with the recording editor in place of the real window.
class ProcessorWithRecordingEditor : public QovrelAudioProcessor
{
public:
    juce::AudioProcessorEditor* createEditor() override { return new RecordingEditor (*this); }
};

// A processor in a settings sandbox, with helpers to run blocks and read parameters.
class ProcessorFixture : public ::testing::Test
{
protected:
    // Settings written before the processor is built.
    virtual juce::StringPairArray initialSettings() const { return {}; }

    void SetUp() override;
    void TearDown() override;

    RecordingEditor& openEditor();
    void closeEditor();

    // Runs one block of `numSamples` with `midi` as its input; returns the output MIDI.
    juce::MidiBuffer processBlock (const juce::MidiBuffer& midi, int numSamples = 512);
    juce::MidiBuffer processBlockOnAudioThread (const juce::MidiBuffer& midi, int numSamples = 512);

    float plainValue (const juce::String& id) const;
    void setPlain (const juce::String& id, float value);

    juce::String presetName() const { return processor->presetNameValue.toString(); }

    static juce::MidiBuffer controller (int cc, int value, int sample = 0);

    std::unique_ptr<ScopedSettingsFolder> sandbox;
    std::unique_ptr<ProcessorWithRecordingEditor> processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
