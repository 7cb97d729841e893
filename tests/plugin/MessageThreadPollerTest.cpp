/*
 * Checks how work from other threads reaches the message thread: MessageThreadWaker turns wakes
 * into a call there, and MessageThreadPoller asks its registered clients for work at a busy or an
 * idle interval. The tests first use both classes alone, then the poller that real processors
 * share. Most poller tests settle it to idle first, because only from there does a later busy
 * state show that the step under test woke it.
 */
#include "plugin/MessageThreadPoller.h"
#include "plugin/MessageThreadWaker.h"
#include "tests/plugin/support/ProcessorFixture.h"
#include <thread>

namespace
{
    // Runs the message loop until the poller has gone idle again.
    bool settleIdle (MessageThreadPoller& poller)
    {
        // The time the quiet polls take at the busy pace, with four polls to spare; the 3000 ms
        // added below is slack for a slow machine.
        const int quietSpan = MessageThreadPoller::busyIntervalMs * (MessageThreadPoller::quietPollsBeforeIdle + 4);
        return runMessageLoopUntil ([&] { return ! poller.isBusy(); }, quietSpan + 3000);
    }

    // Starts the processor with one controller already mapped, so a controller event in a block
    // gives the message thread something to do.
    class PolledProcessorTest : public ProcessorFixture
    {
    protected:
        juce::StringPairArray initialSettings() const override
        {
            juce::StringPairArray values;
            // The settings key counts from 1, so midimapgrid8 is entry 7 of the map.
            values.set ("midimapgrid8", "swing");   // controller 7 moves swing
            return values;
        }

        juce::SharedResourcePointer<MessageThreadPoller> poller;   // the processors' own, shared
    };
}

TEST (MessageThreadWakerTest, WakesFromAnyThreadOnceForManyWakes)
{
    // Plain variables are enough, since the callback is due on this same thread while the message
    // loop runs; ranOn checks just that.
    int runs = 0;
    juce::Thread::ThreadID ranOn = nullptr;
    MessageThreadWaker waker ([&] { ++runs; ranOn = juce::Thread::getCurrentThreadId(); });
    ASSERT_TRUE (waker.isAvailable());

    runMessageLoopFor (20);
    EXPECT_EQ (runs, 0) << "no wake, no call";

    // The join holds up this thread, so the loop cannot run between the five wakes: they are
    // pending together and must end in one call.
    std::thread other ([&] { for (int i = 0; i < 5; ++i) waker.wake(); });
    other.join();
    EXPECT_TRUE (runMessageLoopUntil ([&] { return runs > 0; }, 2000));
    // Gives surplus calls time to arrive before the count is checked.
    runMessageLoopFor (20);
    EXPECT_EQ (runs, 1);
    EXPECT_EQ (ranOn, juce::Thread::getCurrentThreadId());
}

TEST (MessageThreadPollerTest, IdlesWithoutWorkAndPollsAgainWhenWoken)
{
    MessageThreadPoller poller;
    int polls = 0;
    bool work = false;
    // The callback returns whether it found work. The exchange reports true once and clears the
    // flag, so the following polls count as quiet.
    MessageThreadPoller::Registration client (poller, [&] { ++polls; return std::exchange (work, false); });

    EXPECT_TRUE (settleIdle (poller));
    EXPECT_EQ (poller.getCurrentIntervalMs(), MessageThreadPoller::idleIntervalMs);
    const int idlePolls = polls;
    // Two idle intervals and 50 ms hold two beats, or a third if one was just due.
    runMessageLoopFor (MessageThreadPoller::idleIntervalMs * 2 + 50);
    EXPECT_LE (polls - idlePolls, 3) << "an idle poller only beats slowly";

    // Work raised on another thread: woken, polled at the busy pace, idle again after the quiet spell.
    work = true;
    std::thread audio ([&] { poller.wake(); });
    audio.join();
    // The message loop has not run since the wake, so wake itself must have switched the poller to
    // busy.
    EXPECT_TRUE (poller.isBusy());
    EXPECT_TRUE (runMessageLoopUntil ([&] { return ! work; }, 200)) << "a woken poller polls within a frame or so";
    EXPECT_TRUE (settleIdle (poller));
}

TEST (MessageThreadPollerTest, StaysBusyForTheTimeAsked)
{
    MessageThreadPoller poller;
    MessageThreadPoller::Registration client (poller, [] { return false; });
    EXPECT_TRUE (settleIdle (poller));

    // The client reports no work, so only this request can keep the poller busy; 400 ms is checked
    // well inside the 600 ms asked for.
    poller.keepBusyFor (600);
    EXPECT_EQ (poller.getCurrentIntervalMs(), MessageThreadPoller::busyIntervalMs);
    runMessageLoopFor (400);
    EXPECT_TRUE (poller.isBusy());
    EXPECT_TRUE (settleIdle (poller));
}

TEST_F (PolledProcessorTest, AnIdleInstanceLeavesThePollerIdle)
{
    auto second = std::make_unique<ProcessorWithRecordingEditor>();
    EXPECT_TRUE (settleIdle (*poller)) << "instances share one poll, which idles when nothing is pending";
    runMessageLoopFor (300);
    EXPECT_FALSE (poller->isBusy());
}

TEST_F (PolledProcessorTest, AudioThreadWorkWakesTheIdlePoller)
{
    ASSERT_TRUE (settleIdle (*poller));

    processBlockOnAudioThread (controller (7, 127));
    EXPECT_TRUE (poller->isBusy());
    // Controller value 127 maps to exactly 1.0, which makes the exact comparison valid.
    EXPECT_TRUE (runMessageLoopUntil ([this] { return plainValue ("swing") == 1.0f; }, 1000));
    EXPECT_TRUE (settleIdle (*poller));
}

TEST_F (PolledProcessorTest, PlayingPositionsWakeThePollerOnlyWhileAnEditorWatches)
{
    ASSERT_TRUE (settleIdle (*poller));
    auto& track = processor->gridData.tracks[0];
    // True once the value shown to the editor has caught up with the step the engine last
    // reported.
    const auto lightShowsTheEngine = [&] { return track.blockPositions[0].getValue() == juce::var (track.getPlayingStep (0)); };

    // A moved position, as the engine reports it during a block.
    track.setPlayingStep (0, 3);
    processBlockOnAudioThread ({});
    EXPECT_FALSE (poller->isBusy()) << "no editor: moves wake no one";

    openEditor();
    EXPECT_TRUE (runMessageLoopUntil (lightShowsTheEngine, 1000)) << "the slow beat finds the editor";
    // Idle again first, so that the busy state below can only come from the second move, from step
    // 3 to 5.
    ASSERT_TRUE (settleIdle (*poller));

    track.setPlayingStep (0, 5);
    processBlockOnAudioThread ({});
    EXPECT_TRUE (poller->isBusy()) << "a watched move wakes the poller";
    EXPECT_TRUE (runMessageLoopUntil (lightShowsTheEngine, 200));
}
