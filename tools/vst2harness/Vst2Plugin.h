#pragma once

#include "transport/HostTransport.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// fst's types stay out of this header: JUCE declares an AEffect of its own,
// and tests include both.
struct _fstEffect;
struct fstTimeInfo_;

// A MIDI event crossing the harness: `sample` is the offset in the block on the
// way in and the absolute sample since the first processed block on the way out.
struct Vst2MidiEvent
{
    int64_t sample = 0;
    std::vector<uint8_t> bytes;
};

struct Vst2Identity
{
    int32_t magic = 0;
    int64_t flags = 0;
    int32_t uniqueId = 0, version = 0;
    int numPrograms = 0, numParams = 0, numInputs = 0, numOutputs = 0;
    int64_t category = 0, vendorVersion = 0, vstVersion = 0;
    std::string effectName, vendor, product;
    int64_t canReceiveMidi = 0, canSendMidi = 0;
};

// A VST2 plug-in loaded with dlopen and driven through the dispatcher, the
// way a plain host does it, with a host callback that answers the time,
// rate, block size and capability questions and collects the MIDI it sends.
class Vst2Plugin
{
public:
    Vst2Plugin();
    ~Vst2Plugin();

    Vst2Plugin (const Vst2Plugin&) = delete;
    Vst2Plugin& operator= (const Vst2Plugin&) = delete;

    // Loads the file, creates the effect through VSTPluginMain and opens it.
    bool load (const std::string& path, std::string& error);
    bool isLoaded() const noexcept { return effect != nullptr; }

    Vst2Identity getIdentity();
    std::string getParameterName (int index);
    std::string getParameterDisplay (int index);
    float getParameter (int index);
    void setParameter (int index, float normalisedValue);
    std::string getProgramName();
    int64_t canDo (const std::string& feature);

    // Bank (or program) state through the chunk opcodes.
    std::vector<char> getChunk (bool currentProgramOnly = false);
    void setChunk (const std::vector<char>& chunk, bool currentProgramOnly = false);

    // Sets rate and block size and resumes; processing re-prepares on a change.
    void prepare (double sampleRate, int maximumBlockSize);

    // One processReplacing call with `input` at offsets inside the block;
    // appends the MIDI the plug-in sent during it to `output`.
    void process (int numSamples, const std::vector<Vst2MidiEvent>& input, std::vector<Vst2MidiEvent>& output);

    // Off, the harness sends what a careful host sends: events inside the
    // block and frame counts above 0. On, it sends events and frame counts as
    // given, the way a careless host does, to test the plug-in's guards.
    bool carelessHost = false;
    // Blocks whose audio output was not all zeros.
    int getNonSilentBlocks() const noexcept { return nonSilentBlocks; }
    int64_t getSamplesProcessed() const noexcept { return samplesProcessed; }

    // Parameter changes the plug-in reported through audioMasterAutomate.
    struct Automation { int index; float value; };
    const std::vector<Automation>& getAutomation() const noexcept { return automation; }

    HostTransport transport;

    static std::string formatEvent (const Vst2MidiEvent& event);

private:
    friend struct Vst2HostCallback;

    intptr_t handleHostCall (int opcode, int index, intptr_t value, void* ptr, float opt);
    intptr_t dispatch (int opcode, int index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f);
    std::string dispatchString (int opcode, int index = 0);
    void collectEvents (const void* vstEvents);
    void* updateTimeInfo();
    void suspend();
    void close();

    void* library = nullptr;
    _fstEffect* effect = nullptr;
    double sampleRate = 48000.0;
    int blockSize = 512;
    bool resumed = false;
    bool wasPlaying = false;
    int nonSilentBlocks = 0;
    int64_t samplesProcessed = 0;
    int64_t blockStart = 0;
    std::vector<Vst2MidiEvent>* eventSink = nullptr;
    std::vector<Automation> automation;
    std::vector<std::vector<float>> channels;
    std::unique_ptr<fstTimeInfo_> timeInfo;
};
