/*
 * Measures what a set of loaded sessions costs the process while a thread feeds them silent blocks
 * and the calling thread pumps messages. The cost is the difference between two process-wide
 * readings, so it also includes this host's own thread and message loop. Editors opened beforehand
 * sit in windows owned here and have to be gone before the sessions are.
 */
#include "testhost/IdleRun.h"
#include <atomic>
#include <dlfcn.h>
#include <sys/resource.h>
#include <thread>

namespace juce { bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages); }

namespace
{
// A desktop window that shows one plug-in editor.
class EditorWindow : public juce::Component
{
public:
    // Takes ownership of the editor. The member is initialised before the body runs because
    // setSize() calls resized() at once, and that dereferences it.
    explicit EditorWindow (juce::AudioProcessorEditor* editorToShow) : editor (editorToShow)
    {
        addAndMakeVisible (*editor);
        setSize (juce::jmax (1, editor->getWidth()), juce::jmax (1, editor->getHeight()));
        addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        setVisible (true);
    }

    ~EditorWindow() override
    {
        // The native window goes first, then the editor, which detaches itself from this component
        // while it still exists.
        removeFromDesktop();
        editor.reset();
    }

    void resized() override { editor->setBounds (getLocalBounds()); }

private:
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

// Hosts install their own X error handler. Without one, Xlib's default ends the
// process on the BadAtom errors that follow on a display with no window manager
// (the atoms JUCE looks up without creating them are missing).
int ignoreXError (void*, void*) { return 0; }

void installHostXErrorHandler()
{
    using ErrorHandler = int (*) (void*, void*);
    using SetErrorHandler = ErrorHandler (*) (ErrorHandler);
    // RTLD_NOLOAD gives a handle only if the library is already in the process, so without X11
    // nothing is loaded or installed.
    if (auto* lib = dlopen ("libX11.so.6", RTLD_NOW | RTLD_NOLOAD))
        if (auto set = reinterpret_cast<SetErrorHandler> (dlsym (lib, "XSetErrorHandler")))
            set (ignoreXError);
}

double seconds (const timeval& t) { return (double) t.tv_sec + (double) t.tv_usec / 1.0e6; }
}

IdleRun::IdleRun (std::vector<std::unique_ptr<PluginSession>>& sessionsToRun)
    : sessions (sessionsToRun)
{
}

IdleRun::~IdleRun() { closeEditors(); }

// Call it once between closes: createEditorIfNeeded() returns an editor that already exists, and
// each window owns the one it is given.
void IdleRun::openEditors()
{
    installHostXErrorHandler();
    for (auto& session : sessions)
        if (auto* instance = session->getInstance())
            if (auto* editor = instance->createEditorIfNeeded())
                windows.push_back (std::make_unique<EditorWindow> (editor));
}

void IdleRun::closeEditors()
{
    windows.clear();
}

IdleCost IdleRun::readProcessCost()
{
    // RUSAGE_SELF sums all threads of the process, the audio thread included.
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    IdleCost cost;
    cost.cpuSeconds = seconds (usage.ru_utime) + seconds (usage.ru_stime);
    cost.contextSwitches = usage.ru_nvcsw + usage.ru_nivcsw;
    return cost;
}

void IdleRun::runMessageLoopFor (double secondsToRun)
{
    // The clock is checked only between messages, so the loop can overrun; run() therefore times
    // the span itself.
    const auto end = juce::Time::getMillisecondCounterHiRes() + secondsToRun * 1000.0;
    // The loop blocks until something is due, as a host's does.
    while (juce::Time::getMillisecondCounterHiRes() < end)
        juce::dispatchNextMessageOnSystemQueue (false);
}

IdleCost IdleRun::run (double settleSeconds, double secondsToMeasure, int blockSize)
{
    // Preparing happens before the thread starts, so the first block finds its buffers ready.
    for (auto& session : sessions)
        session->prepare (48000.0, blockSize);

    // The audio thread: silent blocks with the transport stopped, at the pace of 48 kHz.
    std::atomic<bool> stop { false };
    std::thread audio ([&]
    {
        std::vector<HostedMidiEvent> ignored;
        // For 512 samples this is 1000 * 512 / 48000 = 10.67 ms.
        const double blockMs = 1000.0 * blockSize / 48000.0;
        auto next = juce::Time::getMillisecondCounterHiRes();
        while (! stop.load())
        {
            for (auto& session : sessions)
            {
                session->processBlock (blockSize, nullptr, {}, ignored);
                ignored.clear();
            }
            // Deadlines advance from the previous deadline, not from now, so sleep errors do not
            // add up; a late thread skips the sleep until it has caught up.
            next += blockMs;
            const auto wait = next - juce::Time::getMillisecondCounterHiRes();
            if (wait > 0.0)
                std::this_thread::sleep_for (std::chrono::microseconds ((long long) (wait * 1000.0)));
        }
    });

    runMessageLoopFor (settleSeconds);
    const auto before = readProcessCost();
    const auto start = juce::Time::getMillisecondCounterHiRes();
    runMessageLoopFor (secondsToMeasure);
    const auto after = readProcessCost();
    const auto elapsed = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;

    // Both readings are already taken, so stopping costs nothing in the result. The join must come
    // before returning because the thread uses this function's locals by reference.
    stop = true;
    audio.join();

    IdleCost cost;
    cost.seconds = elapsed;
    cost.cpuSeconds = after.cpuSeconds - before.cpuSeconds;
    cost.contextSwitches = after.contextSwitches - before.contextSwitches;
    return cost;
}

juce::String IdleRun::describe (const IdleCost& cost, int instances, bool editors)
{
    // The floor only protects the divisions from a zero span. With 0.15 CPU seconds in 10 s the
    // text says 150.0 ms and 1.50 % of a core.
    const double span = juce::jmax (cost.seconds, 1.0e-3);
    return "idle " + juce::String (instances) + " instance" + (instances == 1 ? "" : "s")
           + ", editor " + (editors ? "open" : "closed") + ": "
           + juce::String (cost.cpuSeconds * 1000.0, 1) + " ms CPU in " + juce::String (cost.seconds, 2) + " s ("
           + juce::String (100.0 * cost.cpuSeconds / span, 2) + " % of a core), "
           + juce::String (cost.contextSwitches) + " context switches ("
           + juce::String ((double) cost.contextSwitches / span, 1) + " a second)";
}
