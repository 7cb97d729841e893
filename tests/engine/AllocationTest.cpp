/*
 * Replaces the process's C heap functions with counting wrappers around glibc's own, then runs the
 * engine inside a counting scope and expects a count of zero. A scope arms the thread that creates
 * it, while the count is one global that every scope resets, so scopes must not overlap. The first
 * test proves that the wrappers are really in use; without it a zero would mean nothing.
 */
#include "tests/engine/Scenarios.h"
#include <atomic>
#include <cstdlib>
#include <malloc.h>

// Every heap call of this process passes through here; while a thread is armed
// its calls are counted. Covers the C allocator itself, which JUCE's buffers use
// directly, and with it operator new.
extern "C"
{
// Forwarding to these names keeps the wrappers below from calling themselves.
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void __libc_free (void*);
void* __libc_memalign (size_t, size_t);
}

namespace
{
thread_local bool armed = false;
std::atomic<int> heapCalls { 0 };

void count() noexcept
{
    // Relaxed order is enough: the count is a bare total, read by the same thread that armed it.
    if (armed)
        heapCalls.fetch_add (1, std::memory_order_relaxed);
}

struct CountHeapCalls
{
    CountHeapCalls() { heapCalls = 0; armed = true; }
    ~CountHeapCalls() { armed = false; }
    int calls() const { return heapCalls.load(); }
};
} // namespace

extern "C"
{
void* malloc (size_t size) { count(); return __libc_malloc (size); }
void* calloc (size_t n, size_t size) { count(); return __libc_calloc (n, size); }
void* realloc (void* p, size_t size) { count(); return __libc_realloc (p, size); }
// Freeing null does no heap work, so it is not counted.
void free (void* p) { if (p != nullptr) count(); __libc_free (p); }
void* memalign (size_t alignment, size_t size) { count(); return __libc_memalign (alignment, size); }
void* aligned_alloc (size_t alignment, size_t size) { count(); return __libc_memalign (alignment, size); }
int posix_memalign (void** out, size_t alignment, size_t size)
{
    count();
    *out = __libc_memalign (alignment, size);
    // The caller learns of failure from the return value, so a null block must become a non-zero
    // code.
    return *out != nullptr ? 0 : 12;
}
}

namespace
{
struct FixedPlayHead : public juce::AudioPlayHead
{
    juce::AudioPlayHead::PositionInfo info;
    juce::Optional<PositionInfo> getPosition() const override { return info; }
};
} // namespace

using namespace enginetest;

TEST (EngineAllocation, InterceptorSeesHeapCalls)
{
    CountHeapCalls counter;
    std::vector<int> v (100);
    juce::MidiBuffer grows;
    // The vector allocates through operator new and the empty MIDI buffer through its own storage,
    // hence at least two calls.
    grows.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    EXPECT_GE (counter.calls(), 2);
}

TEST (EngineAllocation, BusyBlocksMakeNoHeapCall)
{
    Harness h;
    worstCasePattern (h);
    h.keyMaps.gridCodes[60] = 9;
    h.keyMaps.gridCodes[61] = 81;
    h.keyMaps.gridCodes[62] = 100;
    h.keyMaps.gridChanged = true;
    // Blocks of up to 8192 samples follow, so lengths far above the prepared 512 must not allocate
    // either.
    h.prepare (512);

    juce::Random r (5);
    juce::MidiBuffer keys;
    // Reserved before counting starts, so adding a key event in the loop needs no growth.
    keys.ensureSize (256);
    std::vector<Event> unused;
    double position = 0.0;
    int calls = 0, events = 0;
    {
        CountHeapCalls counter;
        for (int block = 0; block < 3000; ++block)
        {
            const int n = block % 50 == 0 ? 8192 : 1 + r.nextInt (1024);
            EngineTransport t = h.transportFor (position);
            // The last 10 of every 700 blocks are stopped, which brings stops and restarts into
            // the count.
            t.playing = block % 700 < 690;
            t.looping = block % 3 == 0;
            // The loop moves with the play head: position 5.3 gives a loop from 5 to 7.
            t.loopStart = std::floor (position);
            t.loopEnd = t.loopStart + 2.0;
            keys.clear();
            if (block % 7 == 0)
                keys.addEvent (juce::MidiMessage::noteOn (1, 60 + block % 3, (juce::uint8) 100), 0);
            h.out.clear();
            h.changes.clear();
            h.engine.process (t, keys, h.out, h.changes, n);
            events += h.out.getNumEvents();
            // After blocks 399, 799 and so on the host jumps back to beat 1.
            position = block % 400 == 399 ? 1.0 : position + n * h.beatsPerSample();
        }
        h.out.clear();
        h.engine.stopAllNotes (h.out, 64);
        h.engine.requestReset();
        h.engine.process (h.transportFor (position), keys, h.out, h.changes, 64);
        h.engine.prepare (48000.0, 16384);   // a re-preparation from the audio thread
        // Copied out so that the assertions, which may allocate themselves, run after the counter
        // is gone.
        calls = counter.calls();
    }
    EXPECT_EQ (calls, 0);
    // Guards against a pass by silence, since an engine that plays nothing would hardly allocate.
    EXPECT_GT (events, 1000);
}

TEST (EngineAllocation, PlayHeadEntryMakesNoHeapCall)
{
    Harness h;
    referencePattern (h);
    h.prepare (512);
    FixedPlayHead head;
    head.info.setIsPlaying (true);
    head.info.setBpm (120.0);
    head.info.setIsLooping (false);
    h.engine.setPlayHead (&head);
    int calls = 0;
    {
        CountHeapCalls counter;
        for (int block = 0; block < 500; ++block)
        {
            head.info.setPpqPosition (block * 512 * h.beatsPerSample());
            h.out.clear();
            h.engine.process (h.notesIn, h.out, h.changes, 512);
        }
        calls = counter.calls();
    }
    EXPECT_EQ (calls, 0);
    EXPECT_GT (h.engine.getSampleCounter(), 0);
}
