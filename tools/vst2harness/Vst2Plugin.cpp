/*
 * Hosts a VST2 effect from a shared library: sends it opcodes through its dispatcher, runs audio
 * blocks and answers its calls back. load() registers the effect, prepare() sets rate and block
 * size and resumes it, process() runs a block, and close() suspends and unloads it. Calls from the
 * plug-in arrive at a static function, which looks up the object in the registry and passes them
 * to handleHostCall(). While processReplacing runs, eventSink and blockStart tell collectEvents()
 * where to put outgoing MIDI and at which sample the block began.
 */
#include "vst2harness/Vst2Plugin.h"
#include "fst.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <utility>

namespace
{
using PluginMain = AEffect* (*) (audioMasterCallback);

// Callbacks carry only the effect pointer, so the harness finds its object here.
// While VSTPluginMain runs the effect is not known yet: `creating` stands in.
std::mutex registryLock;
std::vector<std::pair<AEffect*, Vst2Plugin*>> registry;
// Kept per thread, so an unknown effect calling from another thread is not mistaken for the one
// being created on this one.
thread_local Vst2Plugin* creating = nullptr;

// The lock ends with the lookup, before the call is handled, so a host call that leads to a
// further one does not deadlock on the mutex. Outside load() an unknown effect gives null.
Vst2Plugin* findPlugin (AEffect* effect)
{
    std::lock_guard<std::mutex> lock (registryLock);
    for (auto& entry : registry)
        if (entry.first == effect)
            return entry.second;
    return creating;
}

void registerPlugin (AEffect* effect, Vst2Plugin* plugin)
{
    std::lock_guard<std::mutex> lock (registryLock);
    registry.emplace_back (effect, plugin);
}

void unregisterPlugin (AEffect* effect)
{
    std::lock_guard<std::mutex> lock (registryLock);
    registry.erase (std::remove_if (registry.begin(), registry.end(),
                                    [effect] (const auto& e) { return e.first == effect; }),
                    registry.end());
}

// Gives the length of a message from its status byte: 3 for a note-on such as 0x90, 2 for 0xC0 to
// 0xDF, 1 for a realtime byte such as 0xF8. A data byte below 0x80 gives 0.
int midiMessageLength (uint8_t status)
{
    if (status < 0x80) return 0;
    if (status < 0xc0) return 3;
    if (status < 0xe0) return 2;
    if (status < 0xf0) return 3;
    switch (status)
    {
        case 0xf1: case 0xf3: return 2;
        case 0xf2: return 3;
        default: return 1;
    }
}

constexpr int stringBufferSize = 512;
}

// The host callback: finds the harness object of the effect and answers for it.
struct Vst2HostCallback
{
    static VstIntPtr VSTCALLBACK call (AEffect* effect, int opcode, int index, VstIntPtr value, void* ptr, float opt)
    {
        // Answered before the lookup because it needs no object: a plug-in may ask for the version
        // while its entry point is still running.
        if (opcode == audioMasterVersion)
            return kVstVersion;

        if (auto* plugin = findPlugin (effect))
            return plugin->handleHostCall (opcode, index, value, ptr, opt);
        return 0;
    }
};

// The header only forward-declares the time info type, so the constructor and destructor have to
// be defined here, where the type is complete and unique_ptr can delete it.
Vst2Plugin::Vst2Plugin() : timeInfo (std::make_unique<VstTimeInfo>()) {}

Vst2Plugin::~Vst2Plugin()
{
    close();
}

bool Vst2Plugin::load (const std::string& path, std::string& error)
{
    // Lets one object load again: an earlier effect is shut down before its library handle is
    // overwritten.
    close();

    // RTLD_NOW makes a missing symbol fail here, with a message, instead of in the middle of
    // processing. RTLD_LOCAL keeps the plug-in's symbols from resolving those of libraries loaded
    // later.
    library = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
    {
        const char* reason = dlerror();
        error = "cannot open " + path + ": " + (reason != nullptr ? reason : "unknown error");
        return false;
    }

    auto main = reinterpret_cast<PluginMain> (dlsym (library, "VSTPluginMain"));
    // Older VST2 plug-ins export their entry point under this name.
    if (main == nullptr)
        main = reinterpret_cast<PluginMain> (dlsym (library, "main"));
    if (main == nullptr)
    {
        error = path + " exports no VSTPluginMain";
        close();
        return false;
    }

    creating = this;
    effect = main (&Vst2HostCallback::call);
    creating = nullptr;

    if (effect == nullptr || effect->magic != kEffectMagic)
    {
        error = effect == nullptr ? "VSTPluginMain returned no effect" : "the effect has the wrong magic number";
        // Cleared first so that close() sends no opcodes to an effect that failed the check and
        // only unloads the library.
        effect = nullptr;
        close();
        return false;
    }

    // Must come before effOpen: creating is null again by now, so host calls made while opening
    // find this object only through the registry.
    registerPlugin (effect, this);
    dispatch (effOpen);
    return true;
}

// Can be called repeatedly, since each part is guarded by its pointer and then cleared. The
// library goes last because the dispatcher's code lives in it.
void Vst2Plugin::close()
{
    if (effect != nullptr)
    {
        suspend();
        dispatch (effClose);
        // Done after effClose so that host calls made while closing still find this object. The
        // effect may be freed by now; its pointer serves only as a key for comparison.
        unregisterPlugin (effect);
        effect = nullptr;
    }
    if (library != nullptr)
    {
        dlclose (library);
        library = nullptr;
    }
}

intptr_t Vst2Plugin::dispatch (int opcode, int index, intptr_t value, void* ptr, float opt)
{
    return effect != nullptr ? effect->dispatcher (effect, opcode, index, value, ptr, opt) : 0;
}

// The zeroed buffer turns an opcode the plug-in ignores into an empty string, and the forced last
// zero ends a text that fills the buffer.
std::string Vst2Plugin::dispatchString (int opcode, int index)
{
    char buffer[stringBufferSize] = {};
    dispatch (opcode, index, 0, buffer, 0.0f);
    buffer[stringBufferSize - 1] = 0;
    return buffer;
}

Vst2Identity Vst2Plugin::getIdentity()
{
    Vst2Identity id;
    if (effect == nullptr)
        return id;

    id.magic = effect->magic;
    id.flags = (int64_t) effect->flags;
    id.uniqueId = effect->uniqueID;
    id.version = effect->version;
    id.numPrograms = effect->numPrograms;
    id.numParams = effect->numParams;
    id.numInputs = effect->numInputs;
    id.numOutputs = effect->numOutputs;
    id.category = dispatch (effGetPlugCategory);
    id.vendorVersion = dispatch (effGetVendorVersion);
    id.vstVersion = dispatch (effGetVstVersion);
    id.effectName = dispatchString (effGetEffectName);
    id.vendor = dispatchString (effGetVendorString);
    id.product = dispatchString (effGetProductString);
    id.canReceiveMidi = canDo ("receiveVstMidiEvent");
    id.canSendMidi = canDo ("sendVstMidiEvent");
    return id;
}

std::string Vst2Plugin::getParameterName (int index)   { return dispatchString (effGetParamName, index); }
std::string Vst2Plugin::getParameterDisplay (int index) { return dispatchString (effGetParamDisplay, index); }
std::string Vst2Plugin::getProgramName()                { return dispatchString (effGetProgramName); }

float Vst2Plugin::getParameter (int index)
{
    return effect != nullptr && index >= 0 && index < effect->numParams ? effect->getParameter (effect, index) : 0.0f;
}

void Vst2Plugin::setParameter (int index, float normalisedValue)
{
    // The value is clamped, so 1.2 is sent as 1.0. NaN becomes 0, because std::max keeps its first
    // argument when the comparison is false.
    if (effect != nullptr && index >= 0 && index < effect->numParams)
        effect->setParameter (effect, index, std::min (1.0f, std::max (0.0f, normalisedValue)));
}

// Returns the plug-in's own answer: by VST2 convention 1 is yes, -1 is no and 0 is don't know. The
// text is copied because the dispatcher takes a non-const pointer.
int64_t Vst2Plugin::canDo (const std::string& feature)
{
    std::vector<char> text (feature.begin(), feature.end());
    text.push_back (0);
    return dispatch (effCanDo, 0, 0, text.data(), 0.0f);
}

// The plug-in sets data to memory it owns and may reuse, so the bytes are copied at once. Null
// data or a size of 0 or less gives an empty vector.
std::vector<char> Vst2Plugin::getChunk (bool currentProgramOnly)
{
    void* data = nullptr;
    const auto size = dispatch (effGetChunk, currentProgramOnly ? 1 : 0, 0, &data, 0.0f);
    if (data == nullptr || size <= 0)
        return {};
    const auto* bytes = static_cast<const char*> (data);
    return std::vector<char> (bytes, bytes + size);
}

void Vst2Plugin::setChunk (const std::vector<char>& chunk, bool currentProgramOnly)
{
    // The plug-in reads the data during the call; it must not keep the pointer.
    std::vector<char> copy (chunk);
    dispatch (effSetChunk, currentProgramOnly ? 1 : 0, (VstIntPtr) copy.size(), copy.data(), 0.0f);
}

// Undoes the resume in prepare() in reverse order, processing off before mains off. The resumed
// flag keeps an effect that is not running from being stopped twice.
void Vst2Plugin::suspend()
{
    if (! resumed)
        return;
    dispatch (effStopProcess);
    dispatch (effMainsChanged, 0, 0);
    resumed = false;
}

void Vst2Plugin::prepare (double newSampleRate, int maximumBlockSize)
{
    if (effect == nullptr)
        return;
    // A smaller block needs no restart: after 512, a request for 256 at the same rate keeps 512
    // and the existing buffers.
    if (resumed && newSampleRate == sampleRate && maximumBlockSize <= blockSize)
        return;

    // Rate and block size are changed only while the effect is suspended, then it is resumed with
    // the new settings.
    suspend();
    sampleRate = newSampleRate;
    blockSize = std::max (maximumBlockSize, 1);
    // Keeps the transport in step, since advance() turns samples into quarters with its own copy
    // of the rate.
    transport.sampleRate = sampleRate;
    dispatch (effSetSampleRate, 0, 0, nullptr, (float) sampleRate);
    dispatch (effSetBlockSize, 0, blockSize);
    dispatch (effMainsChanged, 0, 1);
    dispatch (effStartProcess);
    resumed = true;

    // One set of buffers serves both directions, so it needs the larger of the two channel counts.
    const int numChannels = std::max (effect->numInputs, effect->numOutputs);
    channels.assign ((size_t) std::max (numChannels, 1), std::vector<float> ((size_t) blockSize, 0.0f));
}

void Vst2Plugin::process (int numSamples, const std::vector<Vst2MidiEvent>& input, std::vector<Vst2MidiEvent>& output)
{
    if (effect == nullptr || (numSamples <= 0 && ! carelessHost))
        return;
    // Prepares on first use and grows for a larger block: 1024 samples after a block size of 512
    // restart the effect at 1024.
    if (! resumed || numSamples > blockSize)
        prepare (sampleRate, std::max (numSamples, blockSize));

    // Events go to the plug-in before the audio call, as hosts send them.
    std::vector<VstMidiEvent> midiEvents (input.size());
    // VstEvents is a header followed by pointers, so the list is allocated as raw bytes with room
    // for one pointer per input event. midiEvents has its full size from the start, which keeps
    // those pointers valid.
    std::vector<char> eventList (sizeof (VstEvents) + input.size() * sizeof (VstEvent*), 0);
    auto* events = reinterpret_cast<VstEvents*> (eventList.data());
    events->numEvents = 0;
    for (size_t i = 0; i < input.size(); ++i)
    {
        const auto& in = input[i];
        const bool insideBlock = in.sample >= 0 && in.sample < numSamples;
        // midiData holds four bytes, so longer events are skipped in careless mode too. In a block
        // of 512, a careful host passes offsets 0 to 511.
        if (in.bytes.empty() || in.bytes.size() > 4 || ! (insideBlock || carelessHost))
            continue;
        auto& e = midiEvents[i];
        e = {};
        e.type = kVstMidiType;
        e.byteSize = (int) sizeof (VstMidiEvent);
        e.deltaFrames = (int) in.sample;
        std::copy (in.bytes.begin(), in.bytes.end(), e.midiData);
        events->events[events->numEvents++] = reinterpret_cast<VstEvent*> (&e);
    }
    if (events->numEvents > 0)
        dispatch (effProcessEvents, 0, 0, events, 0.0f);

    // Input and output of the same channel share a buffer, so the effect runs in place and its
    // input there also holds the 0.5 written below. Inputs beyond the output count are not
    // refilled.
    std::vector<float*> inputs, outputs;
    for (int ch = 0; ch < effect->numInputs; ++ch)
        inputs.push_back (channels[(size_t) ch].data());
    for (int ch = 0; ch < effect->numOutputs; ++ch)
    {
        // Hosts may hand over buffers that still hold old audio.
        std::fill (channels[(size_t) ch].begin(), channels[(size_t) ch].end(), 0.5f);
        outputs.push_back (channels[(size_t) ch].data());
    }
    // The closing null also gives a plug-in without channels a valid array to look at.
    inputs.push_back (nullptr);
    outputs.push_back (nullptr);

    blockStart = samplesProcessed;
    // Set only around the audio call, so MIDI sent at other times is dropped by collectEvents().
    // It also makes the process level answer realtime during this call.
    eventSink = &output;
    effect->processReplacing (effect, inputs.data(), outputs.data(), numSamples);
    eventSink = nullptr;

    bool silent = true;
    // Stops at the first channel with a sound. An output the plug-in left unwritten still holds
    // 0.5 and counts as not silent; no outputs or no frames count as silent.
    for (int ch = 0; ch < effect->numOutputs && silent && numSamples > 0; ++ch)
        silent = std::all_of (channels[(size_t) ch].begin(), channels[(size_t) ch].begin() + numSamples,
                              [] (float s) { return s == 0.0f; });
    if (! silent)
        ++nonSilentBlocks;

    if (numSamples <= 0)
        return;
    // Moved on after the audio call, so time queries made during it see the start of the block. A
    // careless call with no frames returns above and leaves the position alone.
    samplesProcessed += numSamples;
    transport.advance (numSamples);
}

void Vst2Plugin::collectEvents (const void* vstEvents)
{
    const auto* events = static_cast<const VstEvents*> (vstEvents);
    if (events == nullptr || eventSink == nullptr)
        return;

    for (int i = 0; i < events->numEvents; ++i)
    {
        const auto* e = events->events[i];
        if (e == nullptr)
            continue;

        Vst2MidiEvent out;
        // Turns the offset in the block into an absolute sample: offset 10 in a block that began
        // at 1024 gives 1034.
        out.sample = blockStart + e->deltaFrames;
        if (e->type == kVstMidiType)
        {
            const auto* midi = reinterpret_cast<const VstMidiEvent*> (e);
            const int length = midiMessageLength (midi->midiData[0]);
            // Copies only the bytes the status calls for, 2 of the 4 for a program change. At
            // least one is kept, so an event with no valid status still shows up in the output.
            out.bytes.assign (midi->midiData, midi->midiData + std::max (length, 1));
        }
        else if (e->type == kVstSysExType)
        {
            const auto* sysex = reinterpret_cast<const VstMidiSysexEvent*> (e);
            if (sysex->sysexDump != nullptr && sysex->dumpBytes > 0)
                out.bytes.assign (sysex->sysexDump, sysex->sysexDump + sysex->dumpBytes);
        }
        // Other event types and empty sysex dumps leave bytes empty and are dropped.
        if (! out.bytes.empty())
            eventSink->push_back (std::move (out));
    }
}

// Refills one struct owned by this object and returns its address, so the pointer stays valid
// after the call but the next query overwrites the contents.
void* Vst2Plugin::updateTimeInfo()
{
    auto& info = *timeInfo;
    info = {};
    info.samplePos = (double) transport.timeInSamples();
    info.sampleRate = sampleRate;
    info.ppqPos = transport.ppqPosition;
    info.tempo = transport.bpm;
    info.barStartPos = transport.lastBarStart();
    info.cycleStartPos = transport.loopStart;
    info.cycleEndPos = transport.loopEnd;
    info.timeSigNumerator = transport.timeSigNumerator;
    info.timeSigDenominator = transport.timeSigDenominator;
    info.flags = kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstCyclePosValid | kVstTimeSigValid;
    if (transport.playing)
        info.flags |= kVstTransportPlaying;
    if (transport.looping)
        info.flags |= kVstTransportCycleActive;
    // Reported by the first query after playing changes; storing the state below clears it for the
    // next one, even within the same block.
    if (transport.playing != wasPlaying)
        info.flags |= kVstTransportChanged;
    wasPlaying = transport.playing;
    return &info;
}

intptr_t Vst2Plugin::handleHostCall (int opcode, int index, intptr_t, void* ptr, float opt)
{
    switch (opcode)
    {
        case audioMasterAutomate:
            automation.push_back ({ index, opt });
            return 0;
        case audioMasterCurrentId:          return 0;
        case audioMasterGetTime:            return reinterpret_cast<intptr_t> (updateTimeInfo());
        case audioMasterProcessEvents:      collectEvents (ptr); return 1;
        // The answer is an integer, so a fractional rate is cut: 44100.5 is reported as 44100.
        case audioMasterGetSampleRate:      return (VstIntPtr) sampleRate;
        case audioMasterGetBlockSize:       return blockSize;
        case audioMasterGetCurrentProcessLevel: return eventSink != nullptr ? kVstProcessLevelRealtime : 0;
        case audioMasterGetVendorString:
            // snprintf cuts the text to the size VST2 sets for this string and ends it with a
            // zero.
            if (ptr != nullptr) std::snprintf (static_cast<char*> (ptr), kVstMaxVendorStrLen, "%s", "QO-VREL test harness");
            return 1;
        case audioMasterGetProductString:
            if (ptr != nullptr) std::snprintf (static_cast<char*> (ptr), kVstMaxProductStrLen, "%s", "qovrel-vst2harness");
            return 1;
        case audioMasterGetVendorVersion:   return 1;
        case audioMasterCanDo:
        {
            if (ptr == nullptr)
                return 0;
            const std::string feature (static_cast<const char*> (ptr));
            // Matches whole names only; another feature gets 0.
            for (const char* supported : { "sendVstEvents", "sendVstMidiEvent", "receiveVstEvents",
                                           "receiveVstMidiEvent", "sendVstTimeInfo" })
                if (feature == supported)
                    return 1;
            return 0;
        }
        case audioMasterBeginEdit:
        case audioMasterEndEdit:
        case audioMasterWantMidi:
        default:
            return 0;
    }
}

// Sample 1034 with bytes 0x90, 0x3C, 0x64 gives "midi 1034 90 3C 64". Two digits and the closing
// zero fit the buffer.
std::string Vst2Plugin::formatEvent (const Vst2MidiEvent& event)
{
    std::string line = "midi " + std::to_string (event.sample);
    char hex[4];
    for (auto b : event.bytes)
    {
        std::snprintf (hex, sizeof (hex), "%02X", b);
        line += " ";
        line += hex;
    }
    return line;
}
