/*
 * Takes a VST3 module through the life a host gives it, reporting checks to a CheckLog and writing
 * parameters, MIDI output and editor size to a Listing. run resolves the exports, checks the
 * factory and passes it to testInstances. There a first instance receives the session's pattern,
 * plays, has its state saved and shows its editor; a second instance then loads that state and
 * plays as well. SDK pointers are released by hand, in a fixed order: instances, then the factory,
 * then ExitDll. A failed check is logged, and the run goes on unless later steps depend on it.
 */
#include "tools/wintesthost/Vst3PluginTest.h"
#include "tools/wintesthost/Expected.h"
#include "tools/wintesthost/HostWindow.h"
#include "tools/wintesthost/PlayedStateCheck.h"
#include "tools/wintesthost/Session.h"
#include "tools/wintesthost/SessionAutomation.h"
#include "tools/wintesthost/SessionPattern.h"
#include "tools/wintesthost/StateXml.h"
#include "tools/wintesthost/Vst3EventList.h"
#include "tools/wintesthost/Vst3HostContext.h"
#include "tools/wintesthost/Vst3ParameterChanges.h"
#include "tools/wintesthost/WindowsModule.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"
#include "pluginterfaces/vst/vstspeaker.h"
#include "public.sdk/source/common/memorystream.h"

#include <cmath>
#include <utility>
#include <vector>

using namespace Steinberg;

namespace
{
    using GetFactoryProc = IPluginFactory* (PLUGIN_API*)();
    using ModuleEntryProc = bool (*)();

    // Encodes each 16-bit unit as one, two or three bytes, depending on its value. For example,
    // 0xE9 becomes C3 A9 and 0x20AC becomes E2 82 AC. The text must end in a zero unit, as SDK
    // strings do.
    std::string toUtf8 (const Vst::TChar* text)
    {
        std::string result;
        for (; *text != 0; ++text)
        {
            const auto c = (unsigned) *text;
            if (c < 0x80)        result += (char) c;
            else if (c < 0x800)  { result += (char) (0xc0 | (c >> 6)); result += (char) (0x80 | (c & 0x3f)); }
            else                 { result += (char) (0xe0 | (c >> 12)); result += (char) (0x80 | ((c >> 6) & 0x3f)); result += (char) (0x80 | (c & 0x3f)); }
        }
        return result;
    }

    std::string toText (const FUID& id)
    {
        // An id prints as 32 hexadecimal digits and a terminator, so 40 characters are enough.
        char8 text[40] = {};
        id.toString (text);
        return text;
    }

    std::string streamBytes (MemoryStream& stream)
    {
        // The size is passed explicitly because a state is binary data and may contain zero bytes,
        // which would cut a plain C string short.
        return std::string (stream.getData(), (size_t) stream.getSize());
    }

    // One plug-in instance: component, processor and controller, connected.
    struct Instance
    {
        // Each non-null pointer here is a reference this struct owns. The processor and the
        // connection points come from separate interface queries, so each needs its own release
        // even where it belongs to the same object as another.
        Vst::IComponent* component = nullptr;
        Vst::IAudioProcessor* processor = nullptr;
        Vst::IEditController* controller = nullptr;
        Vst::IConnectionPoint* componentPoint = nullptr;
        Vst::IConnectionPoint* controllerPoint = nullptr;

        // Connection points are left out on purpose of this test: an instance without them still
        // gets played, with the missing connection already logged by createInstance.
        bool complete() const { return component != nullptr && processor != nullptr && controller != nullptr; }

        // Takes an instance apart in the reverse of its setup: disconnect, drop the handler,
        // terminate, release. Each pointer is tested, so it also works on an instance that
        // createInstance left half built. The final reset to null means a second call does
        // nothing.
        void release()
        {
            if (componentPoint != nullptr && controllerPoint != nullptr)
            {
                componentPoint->disconnect (controllerPoint);
                controllerPoint->disconnect (componentPoint);
            }
            if (componentPoint != nullptr)   componentPoint->release();
            if (controllerPoint != nullptr)  controllerPoint->release();
            // The handler is cleared before terminate so that the controller no longer holds a
            // pointer to the host context, which is a local object in testInstances.
            if (controller != nullptr)       { controller->setComponentHandler (nullptr); controller->terminate(); controller->release(); }
            if (processor != nullptr)        processor->release();
            if (component != nullptr)        { component->terminate(); component->release(); }
            *this = {};
        }
    };

    // Returns the requested interface, or null when the object is null or does not support it. A
    // successful query adds a reference, which the caller has to release.
    template <class Interface>
    Interface* queryFrom (FUnknown* object)
    {
        void* result = nullptr;
        if (object == nullptr || object->queryInterface (Interface::iid, &result) != kResultOk)
            return nullptr;
        return static_cast<Interface*> (result);
    }

    // Builds and connects one instance. If the factory fails to create either object, it returns
    // what exists so far, so callers must test complete() before use and call release() in every
    // case.
    Instance createInstance (IPluginFactory& factory, const FUID& componentId, Vst3HostContext& host, CheckLog& log)
    {
        Instance instance;
        void* object = nullptr;

        if (! log.expect (factory.createInstance (componentId.toTUID(), Vst::IComponent::iid, &object) == kResultOk
                              && object != nullptr, "the factory creates the audio module"))
            return instance;

        instance.component = static_cast<Vst::IComponent*> (object);
        // The cast picks one base of the host context: it inherits FUnknown twice, and a direct
        // conversion to FUnknown would be ambiguous.
        log.expect (instance.component->initialize (static_cast<Vst::IHostApplication*> (&host)) == kResultOk,
                    "the component initialises");
        instance.processor = queryFrom<Vst::IAudioProcessor> (instance.component);
        log.expect (instance.processor != nullptr, "the component is an audio processor");

        // The controller's id is taken from the component, as a host does it, and used for the
        // creation below. The comparison with the expected id is a separate check, so a mismatch
        // is logged but does not stop the test.
        TUID controllerTuid = {};
        log.expect (instance.component->getControllerClassId (controllerTuid) == kResultOk,
                    "the component names its controller class");
        const auto controllerId = FUID::fromTUID (controllerTuid);
        log.expectEqual (toText (controllerId), toText (Expected::controllerClassId()), "controller class id named by the component");

        // Cleared because it still points to the component; otherwise a factory that left it
        // untouched would pass the null test.
        object = nullptr;
        if (! log.expect (factory.createInstance (controllerTuid, Vst::IEditController::iid, &object) == kResultOk
                              && object != nullptr, "the factory creates the controller"))
            return instance;

        instance.controller = static_cast<Vst::IEditController*> (object);
        log.expect (instance.controller->initialize (static_cast<Vst::IHostApplication*> (&host)) == kResultOk,
                    "the controller initialises");
        instance.controller->setComponentHandler (&host);

        instance.componentPoint = queryFrom<Vst::IConnectionPoint> (instance.component);
        instance.controllerPoint = queryFrom<Vst::IConnectionPoint> (instance.controller);
        if (log.expect (instance.componentPoint != nullptr && instance.controllerPoint != nullptr,
                        "component and controller are connection points"))
        {
            // Messages have to pass both ways, so each side is given the other. If the first
            // connect fails, the second is not tried.
            log.expect (instance.componentPoint->connect (instance.controllerPoint) == kResultOk
                            && instance.controllerPoint->connect (instance.componentPoint) == kResultOk,
                        "component and controller connect");
        }

        return instance;
    }

    // Compares what the factory declares with the values in Expected. Classes are looked up by
    // category, so their order in the factory does not matter, and every match is checked.
    void checkFactory (IPluginFactory& factory, CheckLog& log)
    {
        PFactoryInfo factoryInfo;
        log.expect (factory.getFactoryInfo (&factoryInfo) == kResultOk, "the factory describes itself");
        log.expectEqual (factoryInfo.vendor, Expected::vendor, "factory vendor");
        log.expectEqual (factory.countClasses(), 2, "classes in the factory");

        auto* factory2 = queryFrom<IPluginFactory2> (&factory);
        log.expect (factory2 != nullptr, "the factory gives extended class information");

        struct ExpectedClass { const char* category; FUID id; };
        const ExpectedClass classes[] = {
            { kVstAudioEffectClass, Expected::componentClassId() },
            { kVstComponentControllerClass, Expected::controllerClassId() },
        };

        for (const auto& wanted : classes)
        {
            bool found = false;
            for (int32 i = 0; i < factory.countClasses(); ++i)
            {
                PClassInfo info;
                if (factory.getClassInfo (i, &info) != kResultOk || std::string (info.category) != wanted.category)
                    continue;

                found = true;
                const std::string category = wanted.category;
                log.expectEqual (toText (FUID::fromTUID (info.cid)), toText (wanted.id), category + " id");
                log.expectEqual (info.name, Expected::productName, category + " name");

                PClassInfo2 info2;
                // Without the extended factory interface this part is skipped for each class; its
                // absence was already logged once above.
                if (factory2 != nullptr && log.expect (factory2->getClassInfo2 (i, &info2) == kResultOk, category + " extended information"))
                {
                    log.expectEqual (info2.subCategories, "Instrument", category + " sub-category");
                    log.expectEqual (info2.version, Expected::version, category + " version");
                    log.expectEqual (info2.sdkVersion, "VST 3.7.2", category + " SDK version");
                }
            }
            log.expect (found, std::string ("the factory has a class of category ") + wanted.category);
        }

        // queryFrom added a reference to the same factory, separate from the one that run
        // releases.
        if (factory2 != nullptr)
            factory2->release();
    }

    // The expected layout is that of an instrument that also sends MIDI: no audio input, one
    // stereo output, and one event bus in each direction.
    void checkBuses (Vst::IComponent& component, CheckLog& log)
    {
        log.expectEqual (component.getBusCount (Vst::kAudio, Vst::kInput), 0, "audio input buses");
        log.expectEqual (component.getBusCount (Vst::kAudio, Vst::kOutput), 1, "audio output buses");
        log.expectEqual (component.getBusCount (Vst::kEvent, Vst::kInput), 1, "MIDI input buses");
        log.expectEqual (component.getBusCount (Vst::kEvent, Vst::kOutput), 1, "MIDI output buses");

        Vst::BusInfo info;
        if (log.expect (component.getBusInfo (Vst::kAudio, Vst::kOutput, 0, info) == kResultOk, "the output bus describes itself"))
        {
            log.expectEqual (info.channelCount, 2, "output bus channels");
            log.expectEqual (info.busType, Vst::kMain, "output bus is the main bus");
        }
    }

    // Three parallel arrays: entry i of each describes the same parameter. SessionAutomation
    // chooses from names and defaults, and the index in its changes is then used to look up the
    // id.
    struct HostParameters
    {
        std::vector<Vst::ParamID> ids;     // the plug-in's own, automatable, in listing order
        std::vector<std::string> names;
        std::vector<double> defaults;

        std::vector<SessionAutomation::Change> automation() const { return SessionAutomation::choose (names, defaults); }
    };

    // Collects the unbroken run of automatable parameters at the start of the list and counts the
    // rest. With the order automatable, automatable, bypass, automatable, ids gets two entries,
    // one parameter counts as outside the run and one as bypass. A parameter whose information
    // cannot be read is skipped without ending the run.
    HostParameters checkParameters (Vst::IEditController& controller, CheckLog& log, Listing& listing)
    {
        HostParameters result;
        int bypassCount = 0;
        int automatableOutsideRun = 0;
        bool runEnded = false;

        for (int32 i = 0; i < controller.getParameterCount(); ++i)
        {
            Vst::ParameterInfo info;
            if (controller.getParameterInfo (i, info) != kResultOk)
                continue;

            const bool automatable = (info.flags & Vst::ParameterInfo::kCanAutomate) != 0;
            const bool bypass = (info.flags & Vst::ParameterInfo::kIsBypass) != 0;

            if (bypass)
                ++bypassCount;

            if (automatable && ! bypass && ! runEnded)
            {
                // The position within the collected run, not the controller's index i; the two
                // differ once a parameter has been skipped.
                const auto index = (int) result.ids.size();
                result.ids.push_back (info.id);
                result.names.push_back (toUtf8 (info.title));
                result.defaults.push_back (info.defaultNormalizedValue);
                listing.add (Listing::parameterLine (index, result.names.back(), info.defaultNormalizedValue));
            }
            else
            {
                // The first bypass or non-automatable parameter closes the run for good, so later
                // automatable ones are only counted.
                runEnded = true;
                if (automatable && ! bypass)
                    ++automatableOutsideRun;
            }
        }

        log.expectEqual ((long long) result.ids.size(), Expected::numParameters, "automatable parameters listed first");
        log.expectEqual (automatableOutsideRun, 0, "automatable parameters after the plug-in's own");
        log.expectEqual (bypassCount, 1, "bypass parameters");
        return result;
    }

    // Brings an instance to the processing state in the order VST3 expects: processing setup and
    // bus arrangement while inactive, then bus activation, setActive and setProcessing.
    bool prepare (Instance& instance, CheckLog& log)
    {
        Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, Session::blockSize, Session::sampleRate };
        bool ok = log.expect (instance.processor->canProcessSampleSize (Vst::kSample32) == kResultTrue, "32-bit samples supported");
        // The &= operator evaluates its right side even after a failure, so every step is carried
        // out and logged, and one failed check is enough to return false.
        ok &= log.expect (instance.processor->setupProcessing (setup) == kResultOk, "processing set up");

        Vst::SpeakerArrangement stereo = Vst::SpeakerArr::kStereo;
        ok &= log.expect (instance.processor->setBusArrangements (nullptr, 0, &stereo, 1) == kResultTrue,
                          "no input and a stereo output accepted");

        instance.component->activateBus (Vst::kAudio, Vst::kOutput, 0, true);
        instance.component->activateBus (Vst::kEvent, Vst::kInput, 0, true);
        instance.component->activateBus (Vst::kEvent, Vst::kOutput, 0, true);
        ok &= log.expect (instance.component->setActive (true) == kResultOk, "the component activates");
        instance.processor->setProcessing (true);
        return ok;
    }

    // Undoes the last two steps of prepare in reverse, since processing has to stop before the
    // component is deactivated.
    void stop (Instance& instance)
    {
        instance.processor->setProcessing (false);
        instance.component->setActive (false);
    }

    // Turns a session note into a VST3 event. MIDI velocity is scaled to the range 0 to 1, so 127
    // becomes 1.0 and 100 about 0.787.
    Vst::Event noteEvent (const Session::Note& note)
    {
        Vst::Event e {};
        e.busIndex = 0;
        e.sampleOffset = note.offset;
        e.flags = Vst::Event::kIsLive;
        if (note.on)
        {
            e.type = Vst::Event::kNoteOnEvent;
            // The -1 is the SDK's value for a note without an id, so the note-off is matched by
            // channel and pitch.
            e.noteOn = { (int16) note.channel, (int16) note.note, 0.0f, (float) note.velocity / 127.0f, 0, -1 };
        }
        else
        {
            e.type = Vst::Event::kNoteOffEvent;
            e.noteOff = { (int16) note.channel, (int16) note.note, 0.0f, -1, 0.0f };
        }
        return e;
    }

    // Writes an event as a raw MIDI line with an absolute sample position: offset 10 in a block
    // that starts at 1024 is listed at 1034. The channel goes into the low four bits of the status
    // byte, so a note-on on channel 2 gives 0x92.
    std::string midiLineFor (const Vst::Event& e, long long blockStart)
    {
        const auto at = blockStart + e.sampleOffset;
        // Reverses the scaling in noteEvent. Rounding is needed because 100 / 127 as a float,
        // multiplied back, may land just below 100 and would be truncated to 99.
        const auto velocity = [] (float v) { return (int) std::lround (v * 127.0f); };

        switch (e.type)
        {
            case Vst::Event::kNoteOnEvent:  return Listing::midiLine (at, 0x90 | e.noteOn.channel, e.noteOn.pitch, velocity (e.noteOn.velocity));
            case Vst::Event::kNoteOffEvent: return Listing::midiLine (at, 0x80 | e.noteOff.channel, e.noteOff.pitch, velocity (e.noteOff.velocity));
            case Vst::Event::kLegacyMIDICCOutEvent:
                return Listing::midiLine (at, 0xb0 | e.midiCCOut.channel, e.midiCCOut.controlNumber, e.midiCCOut.value);
            // Other event types still get a line, so unexpected output shows up in the listing
            // instead of disappearing.
            default: return "midi " + std::to_string (at) + " event-type " + std::to_string (e.type);
        }
    }

    // Plays the session; returns false at the first block the plug-in refuses.
    bool play (Instance& instance, const HostParameters& parameters, CheckLog& log, Listing& listing)
    {
        // The buffers and the bus structure pointing at them are made once and reused for every
        // block; the vectors must not be resized while channels holds their addresses.
        std::vector<float> left (Session::blockSize), right (Session::blockSize);
        float* channels[] = { left.data(), right.data() };

        Vst::AudioBusBuffers output {};
        output.numChannels = 2;
        output.channelBuffers32 = channels;

        Vst3EventList inputEvents, outputEvents;
        Vst3ParameterChanges changes;
        // The automation is collected once, before the loop, because only the first block carries
        // it.
        for (const auto& change : parameters.automation())
            changes.set (parameters.ids[(size_t) change.index], change.value);

        int refusedBlocks = 0, noisyBlocks = 0, outputEventCount = 0;

        for (int block = 0; block < Session::numBlocks; ++block)
        {
            const long long blockStart = (long long) block * Session::blockSize;

            // Both lists are emptied for each block, since event offsets count from the start of
            // their own block.
            inputEvents.clear();
            outputEvents.clear();
            for (const auto& note : Session::inputNotes)
            {
                if (note.block == block)
                {
                    auto e = noteEvent (note);
                    inputEvents.addEvent (e);
                }
            }

            // A plug-in may read a context field only if its flag is set in state, so the tempo,
            // time signature, musical position and bar position below each have their flag here.
            Vst::ProcessContext context {};
            context.state = Vst::ProcessContext::kPlaying | Vst::ProcessContext::kTempoValid
                          | Vst::ProcessContext::kTimeSigValid | Vst::ProcessContext::kProjectTimeMusicValid
                          | Vst::ProcessContext::kBarPositionValid;
            context.sampleRate = Session::sampleRate;
            context.projectTimeSamples = blockStart;
            context.projectTimeMusic = Session::quarterNotesAt (blockStart);
            // The start of the current bar in quarter notes, for 4/4 time: position 9.5 gives
            // floor(2.375) * 4 = 8.
            context.barPositionMusic = std::floor (context.projectTimeMusic / 4.0) * 4.0;
            context.tempo = Session::tempo;
            context.timeSigNumerator = 4;
            context.timeSigDenominator = 4;

            // The output is filled with non-zero values first, so the silence check also catches a
            // plug-in that leaves the buffers untouched, not just one that writes sound.
            std::fill (left.begin(), left.end(), 0.5f);
            std::fill (right.begin(), right.end(), -0.5f);

            Vst::ProcessData data;
            data.processMode = Vst::kRealtime;
            data.symbolicSampleSize = Vst::kSample32;
            data.numSamples = Session::blockSize;
            data.numInputs = 0;
            data.numOutputs = 1;
            data.outputs = &output;
            // Sent with the first block only; later blocks pass null, meaning no change, and the
            // plug-in is expected to hold the values.
            data.inputParameterChanges = block == 0 ? &changes : nullptr;
            data.inputEvents = &inputEvents;
            data.outputEvents = &outputEvents;
            data.processContext = &context;

            // A refused block is counted and playing goes on, so the check after the loop reports
            // the total.
            if (instance.processor->process (data) != kResultOk)
                ++refusedBlocks;

            // Stops at the first non-zero sample, so a block counts once however much sound it
            // holds.
            for (int i = 0; i < Session::blockSize; ++i)
                if (left[(size_t) i] != 0.0f || right[(size_t) i] != 0.0f)
                {
                    ++noisyBlocks;
                    break;
                }

            // Listed before the next pass clears the events, and in the order in which the plug-in
            // added them.
            for (const auto& e : outputEvents.all())
                listing.add (midiLineFor (e, blockStart));
            outputEventCount += (int) outputEvents.all().size();

            // Pumps at blocks 0, 16, 32 and so on, so that window messages are handled during
            // playing without doing it for every block.
            if (block % 16 == 0)
                WindowsModule::pumpMessages();
        }

        log.expectEqual (refusedBlocks, 0, "blocks the plug-in refused of " + std::to_string (Session::numBlocks));
        log.expectEqual (noisyBlocks, 0, "blocks with sound on the silent output");
        // Covers the whole session, because clearing the list between blocks does not reset this
        // count.
        log.expectEqual (outputEvents.droppedEvents, 0, "MIDI events dropped for want of room");
        log.note ("MIDI events out: " + std::to_string (outputEventCount));
        // Only refused blocks decide the result; sound on the output or dropped events are logged
        // as failed checks but do not change it.
        return refusedBlocks == 0;
    }

    // Returns whatever the component wrote, even if the save was reported as failed; the caller
    // sees that failure only in the log.
    std::string saveState (Vst::IComponent& component, CheckLog& log, const std::string& what)
    {
        MemoryStream stream;
        log.expect (component.getState (&stream) == kResultOk, what + " saved");
        return streamBytes (stream);
    }

    // Loads a saved state as a host restoring a project does: into the
    // component, then the same bytes into the controller.
    void loadState (Instance& instance, const std::string& bytes, CheckLog& log, const std::string& what)
    {
        // MemoryStream takes a non-const pointer and works directly on that memory, hence the
        // local copy. Each reader gets its own stream because reading the first one moves its
        // position to the end.
        std::string copy = bytes;
        MemoryStream forComponent (copy.data(), (TSize) copy.size());
        MemoryStream forController (copy.data(), (TSize) copy.size());
        log.expect (instance.component->setState (&forComponent) == kResultOk, what);
        const auto controllerResult = instance.controller->setComponentState (&forController);
        // kNotImplemented is accepted because a controller may decline this call; other error
        // results fail the check.
        log.expect (controllerResult == kResultOk || controllerResult == kNotImplemented,
                    "its controller takes the state without an error");
    }

    // Opens the editor in a host window, lets it paint and closes it.
    void testEditor (Vst::IEditController& controller, CheckLog& log, Listing& listing)
    {
        // The view comes with a reference owned by this function, released at the end once the
        // window is gone.
        auto* view = controller.createView (Vst::ViewType::kEditor);
        if (! log.expect (view != nullptr, "the controller creates its editor"))
            return;

        log.expect (view->isPlatformTypeSupported (kPlatformTypeHWND) == kResultTrue, "the editor embeds in a Win32 window");
        ViewRect size;
        if (log.expect (view->getSize (&size) == kResultOk && size.getWidth() > 0 && size.getHeight() > 0, "the editor has a size"))
        {
            // The window lives in this inner scope, so it is destroyed after removed() has
            // detached the editor and before the view is released.
            HostWindow window (size.getWidth() + 16, size.getHeight() + 40);
            if (log.expect (window.isOpen(), "the host window opens"))
            {
                log.expect (view->attached (window.nativeHandle(), kPlatformTypeHWND) == kResultOk, "the editor opens in the host window");
                HostWindow::runFor (300);
                // Read again after the editor has run for a while, because it may have changed its
                // size since opening; the listing records this later size.
                ViewRect shown;
                view->getSize (&shown);
                listing.add ("editor " + std::to_string (shown.getWidth()) + "x" + std::to_string (shown.getHeight()));
                log.expect (view->removed() == kResultOk, "the editor closes");
            }
        }
        view->release();
    }

    // A second instance takes the played state, shows the automated values,
    // saves the same XML and plays.
    void testRestoredInstance (IPluginFactory& factory, Vst3HostContext& host, const HostParameters& parameters,
                               const std::string& playedState, const StateXml& playedXml, CheckLog& log, Listing& listing)
    {
        auto second = createInstance (factory, Expected::componentClassId(), host, log);
        if (second.complete())
        {
            loadState (second, playedState, log, "a second instance takes the played state");
            // Compares normalised values with a tolerance of 0.000001, so a value that went
            // through text or float storage may differ slightly: 0.5000004 passes for 0.5, 0.50001
            // does not.
            for (const auto& change : parameters.automation())
                log.expect (std::abs (second.controller->getParamNormalized (parameters.ids[(size_t) change.index]) - change.value) < 1e-6,
                            "restored parameter " + std::to_string (change.index) + " shows its automated value");

            StateXml restoredXml;
            // Compares the XML text parsed from the state, not the raw saved bytes. If parsing
            // fails, the comparison is not reached and the check fails.
            log.expect (restoredXml.parse (saveState (*second.component, log, "the restored state"))
                            && restoredXml.text == playedXml.text,
                        "the restored instance saves the same XML");

            if (prepare (second, log))
            {
                log.note ("the restored instance plays");
                play (second, parameters, log, listing);
                stop (second);
            }
        }
        // Outside the complete() test, so that a half-built instance is also freed.
        second.release();
    }

    void testInstances (IPluginFactory& factory, CheckLog& log, Listing& listing)
    {
        // Declared before the instances and shared by both, because they keep pointers to it until
        // they are released.
        Vst3HostContext host;
        auto first = createInstance (factory, Expected::componentClassId(), host, log);
        if (first.complete())
        {
            listing.add ("format-neutral listing");
            checkBuses (*first.component, log);
            const auto parameters = checkParameters (*first.controller, log, listing);
            log.expectEqual ((long long) parameters.automation().size(), 3, "parameters the session automates (MIDI thru found)");

            // Playing needs at least one parameter and a successful prepare; otherwise the editor
            // and restore tests are left out too, as they follow from the played session.
            if (! parameters.ids.empty() && prepare (first, log))
            {
                // Saved before the pattern goes in, so it serves both as the base for the
                // session's state and as the reference for PlayedStateCheck.
                const auto before = saveState (*first.component, log, "the default state");
                const auto session = SessionPattern::applyTo (before);
                // An empty result is treated as failure: the instance then keeps its default state
                // and is played all the same.
                if (log.expect (! session.empty(), "the session's steps are set in the saved state"))
                    loadState (first, session, log, "the instance takes the session's pattern");

                play (first, parameters, log, listing);
                // Lets messages still waiting after the last blocks be handled before the state is
                // saved.
                WindowsModule::pumpMessages();
                const auto after = saveState (*first.component, log, "the played state");
                stop (first);

                // The XML returned here is what the second instance's saved state is compared
                // with.
                const auto playedXml = PlayedStateCheck::run (before, after, (int) parameters.automation().size(), log, listing);
                testEditor (*first.controller, log, listing);
                testRestoredInstance (factory, host, parameters, after, playedXml, log, listing);
            }
        }
        first.release();
    }
}

// Holds the log and listing by reference, so both must outlive this object.
Vst3PluginTest::Vst3PluginTest (std::wstring path, CheckLog& logToUse, Listing& listingToUse)
    : modulePath (std::move (path)), log (logToUse), listing (listingToUse)
{
}

void Vst3PluginTest::run()
{
    // Declared first, so it is destroyed after everything else in this function; the function
    // pointers below are valid only while the module stays loaded.
    WindowsModule module (modulePath);
    if (! log.expect (module.isLoaded(), "the module loads (" + module.loadError() + ")"))
        return;

    auto getFactory = (GetFactoryProc) module.find ("GetPluginFactory");
    auto initDll = (ModuleEntryProc) module.find ("InitDll");
    auto exitDll = (ModuleEntryProc) module.find ("ExitDll");
    // All three exports are checked before the function gives up, so one run reports every missing
    // name.
    log.expect (getFactory != nullptr, "GetPluginFactory is exported");
    log.expect (initDll != nullptr, "InitDll is exported");
    log.expect (exitDll != nullptr, "ExitDll is exported");
    if (getFactory == nullptr || initDll == nullptr || exitDll == nullptr)
        return;

    // Has to come before the factory is requested, since it is the module's own initialisation. A
    // false result is logged, but the test continues.
    log.expect (initDll(), "InitDll succeeds");
    if (auto* factory = getFactory(); log.expect (factory != nullptr, "the module gives a factory"))
    {
        checkFactory (*factory, log);
        testInstances (*factory, log, listing);
        factory->release();
    }
    // Called last, after the instances and the factory are released, because their code and data
    // belong to the module. It also runs when no factory was returned, to pair with InitDll.
    log.expect (exitDll(), "ExitDll succeeds");
}
