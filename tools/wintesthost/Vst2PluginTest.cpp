/*
 * Loads a VST2 DLL and takes it through a host's life cycle: identity, parameters, saved state,
 * playing, editor and a second instance restored from the played state. The plug-in calls back
 * into hostCallback(), which shares hostState with play(): play() sets the time before each block
 * and the callback collects the events sent out. Parameters are read before a chunk or automation
 * changes them, because those first readings serve as the defaults. Each opened effect is closed
 * before the module object leaves scope.
 */
#include "tools/wintesthost/Vst2PluginTest.h"
#include "tools/wintesthost/Expected.h"
#include "tools/wintesthost/HostWindow.h"
#include "tools/wintesthost/PlayedStateCheck.h"
#include "tools/wintesthost/Session.h"
#include "tools/wintesthost/SessionAutomation.h"
#include "tools/wintesthost/SessionPattern.h"
#include "tools/wintesthost/StateXml.h"
#include "tools/wintesthost/WindowsModule.h"

#include "fst.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
    using EntryProc = AEffect* (*)(audioMasterCallback);

    // What the host callback answers with and collects; one test runs at a time.
    struct HostState
    {
        // The plug-in gets a pointer to this, so it must outlive the callback; play() rewrites it
        // for each block.
        VstTimeInfo time {};
        long long blockStart = 0;
        std::vector<std::string> midiOut;
        // Counts every event, null and non-MIDI ones included, so a difference from midiOut's size
        // shows that something other than MIDI was sent.
        int eventsOut = 0;
    };

    // Both instances share this object, since the callback does not look at which effect is
    // calling.
    HostState hostState;

    // The entry function already receives this callback and may use it before it returns an
    // effect, so the answers do not depend on the effect pointer.
    VstIntPtr hostCallback (AEffect*, int opcode, int, VstIntPtr, void* ptr, float)
    {
        switch (opcode)
        {
            case audioMasterVersion:        return 2400;
            case audioMasterGetTime:        return (VstIntPtr) &hostState.time;
            case audioMasterGetSampleRate:  return (VstIntPtr) Session::sampleRate;
            case audioMasterGetBlockSize:   return Session::blockSize;
            case audioMasterGetCurrentProcessLevel: return kVstProcessLevelRealtime;
            case audioMasterWantMidi:       return 1;

            case audioMasterProcessEvents:
                if (auto* events = (VstEvents*) ptr)
                {
                    for (int i = 0; i < events->numEvents; ++i)
                    {
                        const auto* e = events->events[i];
                        ++hostState.eventsOut;
                        if (e != nullptr && e->type == kVstMidiType)
                        {
                            const auto* m = (const VstMidiEvent*) e;
                            // Positions are made absolute: an event at offset 17 in block 4 is
                            // listed at 4 * 512 + 17 = 2065. The casts keep a status such as 0x90
                            // from turning negative where char is signed.
                            hostState.midiOut.push_back (Listing::midiLine (hostState.blockStart + m->deltaFrames,
                                                                            (unsigned char) m->midiData[0],
                                                                            (unsigned char) m->midiData[1],
                                                                            (unsigned char) m->midiData[2]));
                        }
                    }
                }
                return 1;

            case audioMasterCanDo:
            {
                const char* supported[] = { "sendVstEvents", "sendVstMidiEvent", "sendVstTimeInfo",
                                            "receiveVstEvents", "receiveVstMidiEvent" };
                // A name outside this list, or a null pointer, gets 0.
                for (const auto* name : supported)
                    if (ptr != nullptr && std::strcmp ((const char*) ptr, name) == 0)
                        return 1;
                return 0;
            }

            case audioMasterGetVendorString:
                std::strcpy ((char*) ptr, "QO-VREL");
                return 1;
            case audioMasterGetProductString:
                std::strcpy ((char*) ptr, "Windows test host");
                return 1;

            default:
                return 0;
        }
    }

    // The buffer starts zeroed, so an opcode that writes nothing yields an empty string.
    std::string dispatchText (AEffect& effect, int opcode, int index = 0)
    {
        char text[256] = {};
        effect.dispatcher (&effect, opcode, index, 0, text, 0.0f);
        return text;
    }

    // Returns null, with the failed check logged, when there is no effect or its magic is wrong.
    // The magic is tested before the first dispatcher call, because the function pointers mean
    // nothing if the structure is not an AEffect. Sample rate and block size are set while
    // processing is still off.
    AEffect* openEffect (EntryProc entry, CheckLog& log)
    {
        auto* effect = entry (hostCallback);
        if (! log.expect (effect != nullptr, "the entry creates an effect"))
            return nullptr;
        if (! log.expectEqual (effect->magic, CCONST ('V', 's', 't', 'P'), "effect magic"))
            return nullptr;

        effect->dispatcher (effect, effOpen, 0, 0, nullptr, 0.0f);
        effect->dispatcher (effect, effSetSampleRate, 0, 0, nullptr, (float) Session::sampleRate);
        effect->dispatcher (effect, effSetBlockSize, 0, Session::blockSize, nullptr, 0.0f);
        return effect;
    }

    void closeEffect (AEffect* effect)
    {
        if (effect != nullptr)
            effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f);
    }

    // Each check is logged on its own and none stops the rest, so one run shows every mismatch.
    void checkIdentity (AEffect& effect, CheckLog& log)
    {
        log.expectEqual (effect.uniqueID, Expected::pluginCode, "unique id");
        log.expectEqual (effect.version, Expected::versionCode, "effect version");
        log.expectEqual ((long long) effect.dispatcher (&effect, effGetVendorVersion, 0, 0, nullptr, 0.0f), Expected::versionCode, "vendor version");
        log.expectEqual (dispatchText (effect, effGetEffectName), Expected::productName, "effect name");
        log.expectEqual (dispatchText (effect, effGetProductString), Expected::productName, "product string");
        log.expectEqual (dispatchText (effect, effGetVendorString), Expected::vendor, "vendor string");
        log.expectEqual ((long long) effect.dispatcher (&effect, effGetPlugCategory, 0, 0, nullptr, 0.0f), kPlugCategSynth, "category");
        log.expect ((effect.flags & effFlagsIsSynth) != 0, "flagged as a synth");
        log.expect ((effect.flags & effFlagsProgramChunks) != 0, "state kept in chunks");
        log.expect ((effect.flags & effFlagsCanReplacing) != 0, "replacing processing");
        log.expect (effect.processReplacing != nullptr, "has a replacing process function");

        // The dispatcher takes a non-const pointer, hence arrays here instead of string literals.
        char receive[] = "receiveVstMidiEvent", send[] = "sendVstMidiEvent";
        log.expectEqual ((long long) effect.dispatcher (&effect, effCanDo, 0, 0, receive, 0.0f), 1, "can receive MIDI");
        log.expectEqual ((long long) effect.dispatcher (&effect, effCanDo, 0, 0, send, 0.0f), 1, "can send MIDI");

        log.expectEqual (effect.numInputs, 0, "audio inputs");
        log.expectEqual (effect.numOutputs, 2, "audio outputs");
        log.expectEqual (effect.numParams, Expected::numParameters, "parameters");
    }

    // Names and defaults run parallel by parameter index. automation() works from these stored
    // values and not from the effect, so it gives the same changes before, during and after
    // playing.
    struct HostParameters
    {
        std::vector<std::string> names;
        std::vector<double> defaults;

        std::vector<SessionAutomation::Change> automation() const { return SessionAutomation::choose (names, defaults); }
    };

    // getParameter() returns current values; they are the defaults only while nothing has loaded a
    // chunk or set a parameter.
    HostParameters listParameters (AEffect& effect, Listing& listing)
    {
        HostParameters parameters;
        for (int i = 0; i < effect.numParams; ++i)
        {
            parameters.names.push_back (dispatchText (effect, effGetParamName, i));
            parameters.defaults.push_back (effect.getParameter (&effect, i));
            listing.add (Listing::parameterLine (i, parameters.names.back(), parameters.defaults.back()));
        }
        return parameters;
    }

    // The plug-in reads this as a VstEvents, so the members must keep that order and those types.
    // The 16 slots limit the notes in one block; the session has at most one.
    struct MidiEvents
    {
        int numEvents = 0;
        VstIntPtr reserved = 0;
        VstEvent* events[16] = {};
    };

    // Runs the whole session on an opened effect: processing on, automation, the blocks,
    // processing off. It is called for both instances, so each adds its own MIDI lines to the
    // listing.
    void play (AEffect& effect, const HostParameters& parameters, CheckLog& log, Listing& listing)
    {
        effect.dispatcher (&effect, effMainsChanged, 0, 1, nullptr, 0.0f);
        effect.dispatcher (&effect, effStartProcess, 0, 0, nullptr, 0.0f);

        for (const auto& change : parameters.automation())
            effect.setParameter (&effect, change.index, (float) change.value);

        std::vector<float> left (Session::blockSize), right (Session::blockSize);
        float* outputs[] = { left.data(), right.data() };
        // A single null entry will do, because the effect is expected to have no audio inputs.
        float* inputs[] = { nullptr };
        // The collected events are shared, so the second instance would otherwise list the first
        // one's output again.
        hostState.midiOut.clear();
        hostState.eventsOut = 0;
        int noisyBlocks = 0;

        for (int block = 0; block < Session::numBlocks; ++block)
        {
            const long long blockStart = (long long) block * Session::blockSize;
            hostState.blockStart = blockStart;

            auto& time = hostState.time;
            time = {};
            time.samplePos = (double) blockStart;
            time.sampleRate = Session::sampleRate;
            time.ppqPos = Session::quarterNotesAt (blockStart);
            time.tempo = Session::tempo;
            // Rounds down to a multiple of four quarter notes: block 200 starts at sample 102400,
            // about 4.64 quarter notes, so its bar starts at 4.0.
            time.barStartPos = std::floor (time.ppqPos / 4.0) * 4.0;
            time.timeSigNumerator = 4;
            time.timeSigDenominator = 4;
            // The flags tell the plug-in which fields hold usable values; a field set without its
            // flag may be ignored.
            time.flags = kVstTransportPlaying | kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstTimeSigValid;

            std::vector<VstMidiEvent> notes;
            for (const auto& note : Session::inputNotes)
            {
                if (note.block != block)
                    continue;
                VstMidiEvent e {};
                e.type = kVstMidiType;
                e.byteSize = sizeof (VstMidiEvent);
                e.deltaFrames = note.offset;
                // The status byte joins message type and channel: a note-on on channel index 9 is
                // 0x99, its note-off 0x89.
                e.midiData[0] = (unsigned char) ((note.on ? 0x90 : 0x80) | note.channel);
                e.midiData[1] = (unsigned char) note.note;
                e.midiData[2] = (unsigned char) note.velocity;
                notes.push_back (e);
            }

            MidiEvents events;
            events.numEvents = (int) notes.size();
            // Addresses are taken after the vector is complete, since push_back may move its
            // elements. Both the vector and the event list live until the end of this block's
            // iteration, so they outlast the process call.
            for (size_t i = 0; i < notes.size(); ++i)
                events.events[i] = (VstEvent*) &notes[i];
            // Events go in before the block they belong to, as their offsets count from that
            // block's start. The call is made even when the list is empty.
            effect.dispatcher (&effect, effProcessEvents, 0, 0, &events, 0.0f);

            // Filling with non-zero values means that an effect which leaves its outputs untouched
            // counts as noisy; zeroed buffers would look like silence.
            std::fill (left.begin(), left.end(), 0.5f);
            std::fill (right.begin(), right.end(), -0.5f);
            effect.processReplacing (&effect, inputs, outputs, Session::blockSize);

            for (int i = 0; i < Session::blockSize; ++i)
                if (left[(size_t) i] != 0.0f || right[(size_t) i] != 0.0f)
                {
                    // Leaving at the first non-zero sample counts a block once, however many
                    // samples differ from zero.
                    ++noisyBlocks;
                    break;
                }

            // Window messages for this thread are handled every 16 blocks, so anything the plug-in
            // does through them can proceed while it plays.
            if (block % 16 == 0)
                WindowsModule::pumpMessages();
        }

        // Shuts down in the reverse order of the start: processing stops before the mains go off.
        effect.dispatcher (&effect, effStopProcess, 0, 0, nullptr, 0.0f);
        effect.dispatcher (&effect, effMainsChanged, 0, 0, nullptr, 0.0f);

        log.expectEqual (noisyBlocks, 0, "blocks with sound on the silent output of " + std::to_string (Session::numBlocks));
        log.expectEqual ((long long) hostState.midiOut.size(), hostState.eventsOut, "events out that are MIDI");
        log.note ("MIDI events out: " + std::to_string (hostState.midiOut.size()));
        for (const auto& line : hostState.midiOut)
            listing.add (line);
    }

    // The effect hands out a pointer to its own memory, so the bytes are copied at once, before
    // another call can change them. On failure the check is logged and the result is empty.
    std::string saveChunk (AEffect& effect, CheckLog& log, const std::string& what)
    {
        void* data = nullptr;
        const auto size = effect.dispatcher (&effect, effGetChunk, 0, 0, &data, 0.0f);
        log.expect (size > 0 && data != nullptr, what + " saved");
        return size > 0 && data != nullptr ? std::string ((const char*) data, (size_t) size) : std::string();
    }
    // The rectangle belongs to the effect and is not freed here. A missing or empty one gives
    // null, so callers have one case to test.
    ERect* editorRect (AEffect& effect)
    {
        ERect* rect = nullptr;
        effect.dispatcher (&effect, effEditGetRect, 0, 0, &rect, 0.0f);
        return rect != nullptr && rect->right > rect->left && rect->bottom > rect->top ? rect : nullptr;
    }

    // Opens the editor in a host window, lets it paint and closes it.
    void testEditor (AEffect& effect, CheckLog& log, Listing& listing)
    {
        if (! log.expect ((effect.flags & effFlagsHasEditor) != 0, "has an editor"))
            return;

        const auto* rect = editorRect (effect);
        if (! log.expect (rect != nullptr, "the editor has a size"))
            return;

        // The window takes its outer size, so the extra 16 by 40 pixels leave room for the frame
        // and title bar.
        HostWindow window (rect->right - rect->left + 16, rect->bottom - rect->top + 40);
        if (! log.expect (window.isOpen(), "the host window opens"))
            return;

        log.expectEqual ((long long) effect.dispatcher (&effect, effEditOpen, 0, 0, window.nativeHandle(), 0.0f), 1,
                         "the editor opens in the host window");
        // Thirty rounds of at least 10 ms give the editor about 300 ms of idle calls and messages.
        for (int i = 0; i < 30; ++i)
        {
            effect.dispatcher (&effect, effEditIdle, 0, 0, nullptr, 0.0f);
            HostWindow::runFor (10);
        }

        // The size is asked for again because opening the editor may have changed it.
        if (const auto* shown = editorRect (effect))
            listing.add ("editor " + std::to_string (shown->right - shown->left) + "x" + std::to_string (shown->bottom - shown->top));
        // The editor closes while its parent window still exists; the window is destroyed when
        // this function returns.
        effect.dispatcher (&effect, effEditClose, 0, 0, nullptr, 0.0f);
        WindowsModule::pumpMessages();
    }

    // A second instance takes the played chunk, shows the automated values,
    // saves the same XML and plays.
    void testRestoredEffect (EntryProc entry, const HostParameters& parameters, const std::string& playedState,
                             const StateXml& playedXml, CheckLog& log, Listing& listing)
    {
        // The first instance is still open here, so both live in the same module at once.
        auto* second = openEffect (entry, log);
        if (second == nullptr)
            return;

        // The chunk call takes a non-const pointer, so it gets a copy of the played state.
        std::string copy = playedState;
        second->dispatcher (second, effSetChunk, 0, (VstIntPtr) copy.size(), copy.data(), 0.0f);
        // The values come back as float, so they are compared with a small tolerance.
        for (const auto& change : parameters.automation())
            log.expect (std::abs (second->getParameter (second, change.index) - change.value) < 1e-6,
                        "restored parameter " + std::to_string (change.index) + " shows its automated value");

        StateXml restoredXml;
        // An empty result from a failed save does not parse, so it fails here as well.
        log.expect (restoredXml.parse (saveChunk (*second, log, "the restored state")) && restoredXml.text == playedXml.text,
                    "the restored instance saves the same XML");

        log.note ("the restored instance plays");
        play (*second, parameters, log, listing);
        closeEffect (second);
    }
}

Vst2PluginTest::Vst2PluginTest (std::wstring path, CheckLog& logToUse, Listing& listingToUse)
    : dllPath (std::move (path)), log (logToUse), listing (listingToUse)
{
}

void Vst2PluginTest::run()
{
    // Declared first and therefore destroyed last, after both effects have been closed.
    WindowsModule module (dllPath);
    if (! log.expect (module.isLoaded(), "the DLL loads (" + module.loadError() + ")"))
        return;

    auto entry = (EntryProc) module.find ("VSTPluginMain");
    if (! log.expect (entry != nullptr, "VSTPluginMain is exported"))
        return;

   #if ! defined (_WIN64)
    // In 32-bit builds both exported names must resolve to the same address; a missing "main"
    // gives a different one and fails the check.
    auto legacyEntry = (EntryProc) module.find ("main");
    log.expect (legacyEntry == entry, "main is exported and enters VSTPluginMain");
   #endif

    auto* first = openEffect (entry, log);
    if (first == nullptr)
        return;

    listing.add ("format-neutral listing");
    checkIdentity (*first, log);
    const auto parameters = listParameters (*first, listing);
    // Three means the first parameter, the last one and one MIDI thru between them.
    log.expectEqual ((long long) parameters.automation().size(), 3, "parameters the session automates (MIDI thru found)");

    if (! parameters.defaults.empty())
    {
        const auto before = saveChunk (*first, log, "the default state");
        auto session = SessionPattern::applyTo (before);
        // If the steps cannot be set, the failure is logged and the session still plays with the
        // default state.
        if (log.expect (! session.empty(), "the session's steps are set in the saved state"))
            first->dispatcher (first, effSetChunk, 0, (VstIntPtr) session.size(), session.data(), 0.0f);
        play (*first, parameters, log, listing);
        WindowsModule::pumpMessages();
        const auto after = saveChunk (*first, log, "the played state");

        const auto afterXml = PlayedStateCheck::run (before, after, (int) parameters.automation().size(), log, listing);
        testEditor (*first, log, listing);

        // Comes last because it needs both the played chunk and its parsed XML.
        testRestoredEffect (entry, parameters, after, afterXml, log, listing);
    }

    closeEffect (first);
}
