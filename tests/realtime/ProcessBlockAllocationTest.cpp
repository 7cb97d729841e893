/*
 * Runs the processor the way a host does and expects no heap call and no blocking call inside the
 * measured calls. Scoped counters are opened just around the call under test, so building input,
 * looking up parameters and running the message loop stay out of the counts. One fixture supplies
 * a full pattern, dense MIDI input and the list of automated parameters; a second swaps in a
 * processor that also measures its own parameter listener. Two tests without a fixture check that
 * the counters do count, because a zero from a blind counter would prove nothing.
 */
#include "tests/realtime/AllocationCounter.h"
#include "tests/realtime/BlockingCallCounter.h"
#include "tests/plugin/support/ProcessorFixture.h"
#include "tests/plugin/support/TestPlayHead.h"
#include "model/PatternTree.h"
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

namespace
{
    class ProcessBlockAllocationTest : public ProcessorFixture
    {
    protected:
        // The numbers in these keys match what busyInput sends: it plays notes 60, 62 and 64 and
        // moves controllers 7, 8 and 9. Controller 7 has no entry here.
        juce::StringPairArray initialSettings() const override
        {
            juce::StringPairArray values;
            values.set ("midimapgrid8", "swing");
            values.set ("midimapgrid9", "grid_rnd1");
            values.set ("key60", "9");     // track 1 mute
            values.set ("key62", "2");     // track 1 snapshot B
            values.set ("key64", "89");    // chainer 1 snapshot A
            return values;
        }

        // A busy pattern: every step of every block on in three tracks.
        void makeBusy()
        {
            // Fills all eight snapshots, not just the current one, so the pattern stays full when
            // a key map switches the snapshot. That is 3 x 8 x 8 x 8 = 1536 steps with two
            // properties each.
            for (int t = 1; t <= 3; ++t)
                for (int s = 1; s <= 8; ++s)
                {
                    auto node = PatternTree::findGridSnapshot (processor->mainTree, t, s);
                    for (int b = 1; b <= 8; ++b)
                        for (int k = 1; k <= 8; ++k)
                        {
                            node.setProperty (PatternTree::stepProperty (t, b, "oo", k), 1, nullptr);
                            node.setProperty (PatternTree::stepProperty (t, b, "r", k), 4.0, nullptr);
                        }
                }
            setPlain ("midithru", 1.0f);
            setPlain ("humanize", 0.5f);
            // The busy-blocks test later expects swing to have left 0.3, so this value and that
            // check belong together.
            setPlain ("swing", 0.3f);
        }

        // Parameters of every kind the host automates.
        static constexpr const char* automatedIds[] = { "swing", "trk1_snap", "trk2_solo", "trk3_size4",
                                                         "chner1_spd", "midithru", "trkonoff5" };

        // First changes may settle the framework's own state; the name starts unmarked.
        void settleAutomation()
        {
            // The name is set last, after the message loop has handled these changes. A mark they
            // cause then can't be taken for one caused by the automation under test.
            for (const auto* id : automatedIds)
                setPlain (id, 1.0f);
            runMessageLoopFor (400);
            processor->setPresetName ("Preset");
        }

        static juce::MidiBuffer busyInput (int block, int numSamples)
        {
            juce::MidiBuffer midi;
            midi.ensureSize (4096);
            for (int i = 0; i < 8; ++i)
            {
                // Stays below numSamples for every block size, since i is at most 7. With 512
                // samples the groups fall on 0, 64 up to 448; with 7 on 0, 0, 1, 2, 3, 4, 5, 6;
                // with 1 all on 0.
                const int sample = (i * numSamples) / 8;
                // The value moves with the block as well as with i: controller 8 gets 1, 4 and 7
                // in block 0, and 2, 5 and 8 in block 1.
                midi.addEvent (juce::MidiMessage::controllerEvent (1, 7 + (i % 3), (block + i) % 128), sample);
                midi.addEvent (juce::MidiMessage::noteOn (1, 60 + 2 * (i % 3), (juce::uint8) 100), sample);
                midi.addEvent (juce::MidiMessage::noteOff (1, 60 + 2 * (i % 3)), sample);
            }
            return midi;
        }
    };
}

TEST_F (ProcessBlockAllocationTest, BusyBlocksMakeNoHeapCalls)
{
    TestPlayHead head;
    head.playing = true;
    processor->setPlayHead (&head);
    // Announces 1024 samples although the sizes below go up to 2048, so blocks larger than
    // announced are covered too.
    processor->prepareToPlay (48000.0, 1024);
    makeBusy();

    juce::AudioBuffer<float> audio (2, 2048);
    juce::MidiBuffer hostMidi;
    // Reserved up front, so that events added during a measured call need not make this buffer
    // grow.
    hostMidi.ensureSize (65536);

    // The 400 blocks are 50 rounds of these eight sizes: 50 x 4117 = 205850 samples, about 4.3
    // seconds at 48 kHz.
    const int sizes[] = { 512, 1, 7, 64, 1024, 333, 2048, 128 };
    std::vector<juce::MidiBuffer> inputs;
    for (int block = 0; block < 400; ++block)
        inputs.push_back (busyInput (block, sizes[block % 8]));

    // The first blocks may settle the host buffers; then nothing more.
    size_t calls = 0, waits = 0;
    const char* firstWait = "none";
    int noteOns = 0;
    for (int block = 0; block < 400; ++block)
    {
        const int n = sizes[block % 8];
        // Refers to the samples of audio without copying them, so no size may exceed the 2048
        // allocated there.
        juce::AudioBuffer<float> view (audio.getArrayOfWritePointers(), 2, n);
        hostMidi.clear();
        hostMidi.addEvents (inputs[(size_t) block], 0, -1, 0);

        {
            ScopedAllocationCount counter;
            ScopedBlockingCallCount blocking;
            processor->processBlock (view, hostMidi);
            // Sixteen blocks are two rounds of the sizes, so each size has run twice before heap
            // calls count. Waits get no such grace and count from block 0.
            if (block >= 16)
                calls += counter.calls();
            // Must come before the sum below: the name is kept only while waits is still 0, which
            // makes it the first one.
            if (blocking.calls() > 0 && waits == 0)
                firstWait = blocking.firstCall();
            waits += blocking.calls();
        }
        for (const auto event : hostMidi)
            noteOns += event.getMessage().isNoteOn() ? 1 : 0;
        head.advance (n);
        // Gives message-thread work a turn between blocks, after both counters have gone out of
        // scope.
        if (block % 50 == 0)
            runMessageLoopFor (5);
    }

    EXPECT_EQ (calls, 0u);
    EXPECT_EQ (waits, 0u) << "first: " << firstWait;

    // The blocks did the work: notes out, learned controllers and key maps applied.
    runMessageLoopFor (50);
    // The input holds exactly 3200 note-ons, so notes passed through can't satisfy this alone.
    EXPECT_GT (noteOns, 400 * 8) << "thru notes and the pattern's notes";
    EXPECT_NE (plainValue ("swing"), 0.3f);
    EXPECT_NE (processor->getPlainParameterValue (ParameterTable::trackRowIndex (1, ParameterTable::snapRow)), 0.0f);
    // The head is local to this test while the processor belongs to the fixture, so the pointer is
    // cleared before the head goes away.
    processor->setPlayHead (nullptr);
}

TEST (AllocationCounterTest, CountsTheHeapCallsOfThisThread)
{
    juce::MidiBuffer midi;
    {
        ScopedAllocationCount counter;
        // An empty buffer owns no storage, so the first event has to allocate.
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
        EXPECT_GE (counter.calls(), 1u) << "JUCE's buffers call the C functions";
    }
    {
        ScopedAllocationCount counter;
        // Two allocations, one for the vector object and one for its 1000 ints, already reach the
        // limit of 2 below.
        auto numbers = std::make_unique<std::vector<int>> (1000, 1);
        EXPECT_EQ (numbers->size(), 1000u);
        numbers.reset();
        EXPECT_GE (counter.calls(), 2u) << "operator new and delete end up here too";
    }
}

TEST_F (ProcessBlockAllocationTest, HostAutomationOnTheAudioThreadMakesNoHeapCalls)
{
    const auto& ids = automatedIds;
    settleAutomation();

    size_t calls = 0;
    // The counter is built inside this thread because it counts only the calls of the thread it
    // lives on.
    std::thread audioThread ([&]
    {
        for (int round = 0; round < 20; ++round)
            for (const auto* id : ids)
            {
                // Looked up before the counter starts: turning the id into a juce::String
                // allocates.
                auto* parameter = processor->valueTreeState.getParameter (id);
                const float value = (round % 2 == 0) ? 0.0f : 1.0f;
                ScopedAllocationCount counter;
                parameter->setValueNotifyingHost (value);
                calls += counter.calls();
            }
    });
    // Makes it safe to read calls without an atomic. The message loop stands still until here, so
    // the mark can only appear in the wait below.
    audioThread.join();

    EXPECT_EQ (calls, 0u);
    EXPECT_TRUE (runMessageLoopUntil ([this] { return presetName() == "Preset*"; }, 1000))
        << "the modified mark still comes, from the message thread";
}

namespace
{
    // Counts what the processor's own parameter listener does. JUCE's
    // setValueNotifyingHost takes the parameter's listener lock around it;
    // that lock is the framework's, this one must add none.
    class ListenerCheckedProcessor : public ProcessorWithRecordingEditor
    {
    public:
        // Measures just the inherited listener. A lock the framework holds around this call was
        // taken before the counter existed and isn't counted.
        void parameterChanged (const juce::String& id, float value) override
        {
            ScopedBlockingCallCount blocking;
            ScopedAllocationCount heap;
            ProcessorWithRecordingEditor::parameterChanged (id, value);
            if (blocking.calls() > 0 && listenerWaits == 0)
                firstWait = blocking.firstCall();
            listenerWaits += blocking.calls();
            listenerHeapCalls += heap.calls();
        }

        // Atomic because the listener runs on whichever thread sets the parameter, while the test
        // thread resets and reads the totals.
        std::atomic<size_t> listenerWaits { 0 }, listenerHeapCalls { 0 };
        std::atomic<const char*> firstWait { "none" };
    };

    class AutomatedBlocksTest : public ProcessBlockAllocationTest
    {
    protected:
        // The base sets up first, then its processor is replaced. The plain pointer is taken
        // before the move, which leaves fresh empty.
        void SetUp() override
        {
            ProcessBlockAllocationTest::SetUp();
            auto fresh = std::make_unique<ListenerCheckedProcessor>();
            checked = fresh.get();
            processor = std::move (fresh);
            processor->prepareToPlay (48000.0, 512);
        }

        // Not an owner: valid only as long as processor holds the same object.
        ListenerCheckedProcessor* checked = nullptr;
    };
}

TEST (BlockingCallCounterTest, CountsTheWaitsOfThisThreadOnly)
{
    std::mutex mutex;
    juce::CriticalSection section;
    juce::WaitableEvent event;
    const struct { const char* what; std::function<void()> call; } cases[] = {
        { "std::mutex", [&] { const std::lock_guard<std::mutex> lock (mutex); } },
        { "juce::CriticalSection", [&] { const juce::ScopedLock lock (section); } },
        { "sleep", [] { juce::Thread::sleep (1); } },
        { "event wait", [&] { event.wait (1); } },
        { "thread join", [] { std::thread ([] {}).join(); } },
        { "asking JUCE for the message thread", [] { juce::MessageManager::existsAndIsCurrentThread(); } },
    };
    for (const auto& c : cases)
    {
        ScopedBlockingCallCount counter;
        c.call();
        EXPECT_GE (counter.calls(), 1u) << c.what;
    }

    std::atomic<bool> otherLocked { false };
    // Declared outside the scope below so that its join, itself a counted wait, happens after the
    // counter is gone.
    std::thread other;
    {
        ScopedBlockingCallCount counter;
        std::atomic<int> value { 0 };
        value.fetch_add (1);
        juce::Thread::getCurrentThreadId();
        other = std::thread ([&] { const std::lock_guard<std::mutex> lock (mutex); otherLocked = true; });
        // Spins on purpose, as a sleep or an event wait would be counted on this thread.
        while (! otherLocked.load())
            continue;
        EXPECT_EQ (counter.calls(), 0u) << counter.firstCall();
    }
    other.join();
}

TEST_F (AutomatedBlocksTest, HostAutomationBeforeEachBlockTakesNoLockInTheProcessor)
{
    const auto& ids = automatedIds;
    settleAutomation();
    // settleAutomation has already been through the listener, so the totals start again from zero.
    checked->listenerWaits = 0;
    checked->listenerHeapCalls = 0;

    TestPlayHead head;
    head.playing = true;
    processor->setPlayHead (&head);

    size_t blockWaits = 0, blockHeapCalls = 0;
    const char* firstBlockWait = "none";
    std::thread audioThread ([&]
    {
        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer midi;
        midi.ensureSize (65536);
        for (int block = 0; block < 400; ++block)
        {
            // The way JUCE's VST3 client delivers automation: on the audio
            // thread, right before the block.
            for (const auto* id : ids)
                processor->valueTreeState.getParameter (id)->setValueNotifyingHost ((block + (int) std::strlen (id)) % 2 == 0 ? 0.0f : 1.0f);

            midi.clear();
            // Opened after the automation, whose cost the listener's own totals cover. There is no
            // warm-up here: the blocks have the announced 512 samples and count from block 0.
            ScopedBlockingCallCount blocking;
            ScopedAllocationCount heap;
            processor->processBlock (audio, midi);
            if (blocking.calls() > 0 && blockWaits == 0)
                firstBlockWait = blocking.firstCall();
            blockWaits += blocking.calls();
            blockHeapCalls += heap.calls();
            head.advance (512);
        }
    });
    audioThread.join();

    EXPECT_EQ (checked->listenerWaits.load(), 0u) << "first: " << checked->firstWait.load();
    EXPECT_EQ (checked->listenerHeapCalls.load(), 0u);
    EXPECT_EQ (blockWaits, 0u) << "first: " << firstBlockWait;
    EXPECT_EQ (blockHeapCalls, 0u);
    EXPECT_TRUE (runMessageLoopUntil ([this] { return presetName() == "Preset*"; }, 1000))
        << "the modified mark still comes, from the message thread";
    processor->setPlayHead (nullptr);
}
