#pragma once

#include "testhost/Vst3FactoryReader.h"
#include "testhost/Vst3ProgramListReader.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <vector>

struct HostedBus
{
    juce::String name;
    int numChannels = 0;
    bool enabled = false;
};

// A plug-in's identity as a host sees it after loading.
struct PluginIdentity
{
    juce::String name, vendor, version, category, format;
    int uniqueId = 0, deprecatedUid = 0;
    bool isInstrument = false;
    int numInputChannels = 0, numOutputChannels = 0;
    std::vector<HostedBus> inputBuses, outputBuses;
    bool acceptsMidi = false, producesMidi = false, isMidiEffect = false, hasEditor = false;
    double tailSeconds = 0.0;
    int numPrograms = 0, currentProgram = 0;
    juce::StringArray programNames;
    // What a VST3 validator sees: the lists and names behind the plug-in's unit information.
    std::vector<Vst3ProgramList> vst3ProgramLists;
    bool factoryRead = false;
    juce::String factoryError;
    Vst3FactoryInfo factory;
};

struct HostedParameter
{
    int index = 0;
    juce::String id, name;
    float defaultValue = 0.0f;
    bool discrete = false, automatable = false;
    int numSteps = 0;
};

// One MIDI event the plug-in produced; `sample` counts from the session's first block.
struct HostedMidiEvent
{
    juce::int64 sample = 0;
    std::vector<juce::uint8> bytes;
};

// One VST3 plug-in instance loaded through JUCE's hosting classes, prepared and
// processed the way a host does it. Needs no display.
class PluginSession
{
public:
    PluginSession();
    ~PluginSession();

    // Loads the first plug-in class of a bundle (or of the module binary inside it).
    bool load (const juce::File& bundleOrModule, double sampleRate, int blockSize, juce::String& error);
    bool isLoaded() const noexcept { return instance != nullptr; }

    // Hosts an instance made elsewhere (tests use in-process instances).
    void adopt (std::unique_ptr<juce::AudioPluginInstance> newInstance);

    const PluginIdentity& getIdentity() const noexcept { return identity; }
    // The program lists as the plug-in publishes them now (they follow its state).
    std::vector<Vst3ProgramList> readVst3ProgramLists();
    std::vector<HostedParameter> getParameters() const;

    // A parameter by host index ("#5"), by its host id, by the id the plug-in
    // declared it with (VST3 ids are hashes of those), or by name; -1 if none.
    int findParameter (const juce::String& key) const;
    float getParameterValue (int index) const;
    // The plug-in's own text for the current value (its plain value).
    juce::String getParameterText (int index) const;

    // Sets a parameter from a plain value, converted by the plug-in itself.
    // It is sure to have reached the plug-in only after the next processed block.
    bool setParameterPlain (int index, const juce::String& plainValue, juce::String& error);
    bool setParameterNormalised (int index, float value);

    // Prepares again only when the rate changes or a larger block is needed.
    void prepare (double sampleRate, int maximumBlockSize);
    double getPreparedSampleRate() const noexcept { return preparedRate; }
    int getPreparedBlockSize() const noexcept { return preparedBlockSize; }

    // Runs one block with `input` at offsets inside it; appends what the plug-in
    // sent to `output` with absolute sample positions.
    void processBlock (int numSamples, juce::AudioPlayHead* playHead,
                       const juce::MidiBuffer& input, std::vector<HostedMidiEvent>& output);
    juce::int64 getSamplesProcessed() const noexcept { return samplesProcessed; }
    // Blocks whose audio output was not all zeros.
    int getNonSilentBlocks() const noexcept { return nonSilentBlocks; }

    juce::MemoryBlock getState();
    // Takes the host's own save format, or a state as the plug-in itself writes it.
    void setState (const juce::MemoryBlock& state);
    static juce::MemoryBlock wrapForVst3Host (const juce::MemoryBlock& pluginState);

    // The XML of a state container, through the plug-in's XML gate.
    static std::unique_ptr<juce::XmlElement> readStateXml (const juce::MemoryBlock& state);

    juce::AudioPluginInstance* getInstance() noexcept { return instance.get(); }

    // The VST3 parameter id JUCE's plug-in client gives a parameter id.
    static juce::String vst3IdForParameterId (const juce::String& parameterId);

private:
    void readIdentity (const juce::PluginDescription& description);

    juce::VST3PluginFormat format;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    PluginIdentity identity;
    double preparedRate = 0.0;
    int preparedBlockSize = 0;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer midi;
    juce::int64 samplesProcessed = 0;
    int nonSilentBlocks = 0;

    JUCE_DECLARE_NON_COPYABLE (PluginSession)
};
