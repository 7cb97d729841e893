/*
 * Checks work that is put off to the message thread: the modified mark on the preset name,
 * parameter changes forwarded from the audio thread, the commands after a state load and the
 * playing positions shown by an editor. Other threads only leave a signal or a queued value, and
 * timers or posted callbacks finish the job. The tests therefore run the message loop for longer
 * than the delay before they judge the result.
 */
#include "tests/plugin/support/ProcessorFixture.h"
#include "model/PatternTree.h"
#include "plugin/DeferredSignal.h"
#include <thread>

namespace
{
    class ProcessorTimersTest : public ProcessorFixture
    {
    protected:
        void editStep (double velocity)
        {
            auto node = PatternTree::findGridSnapshot (processor->mainTree, 1, 1);
            node.setProperty (PatternTree::stepProperty (1, 1, "v", 1), velocity, nullptr);
        }
    };
}

TEST (DeferredSignalTest, TakeGivesTheDelayLeftSinceTheLatestRaise)
{
    DeferredSignal signal;
    int remaining = 0;
    EXPECT_FALSE (signal.take (300, remaining, 1000));

    signal.raiseAt (1000);
    // The second raise replaces the first: at 1150 only 50 ms have passed since 1100, so 250 of
    // the 300 remain.
    signal.raiseAt (1100);
    EXPECT_TRUE (signal.take (300, remaining, 1150));
    EXPECT_EQ (remaining, 250);
    EXPECT_FALSE (signal.take (300, remaining, 1150)) << "taking clears the mark";

    signal.raiseAt (1000);
    // 1000 ms have passed against a delay of 300, so the result is held at 1 instead of going to
    // -700.
    EXPECT_TRUE (signal.take (300, remaining, 2000));
    EXPECT_EQ (remaining, 1) << "an overdue mark fires at once";

    signal.raiseAt (1000);
    // The clock reads one below the raise. A signed difference would give 3 and an unsigned one
    // would wrap and look overdue, so 2 shows that the elapsed time is taken as zero.
    EXPECT_TRUE (signal.take (2, remaining, 999));
    EXPECT_EQ (remaining, 2) << "a mark newer than the clock counts as just raised";
}

TEST_F (ProcessorTimersTest, FreshInstanceShowsNoModifiedMark)
{
    runMessageLoopFor (400);
    EXPECT_EQ (presetName(), "Preset");
}

TEST_F (ProcessorTimersTest, TreeEditsMarkThePresetOnce300MsAfterTheLast)
{
    // JUCE's timer thread takes the time it slept off timers started meanwhile,
    // so a delay started while it sleeps (up to 100 ms) can end that much early.
    // The mark itself is started from the poll, inside a timer callback, so it keeps its time.
    runMessageLoopFor (20);

    // A burst of edits: each one restarts the delay.
    editStep (10.0);
    editStep (20.0);
    editStep (30.0);

    const auto lastEdit = juce::Time::getMillisecondCounter();
    EXPECT_TRUE (runMessageLoopUntil ([this] { return presetName() != "Preset"; }, 2000));
    // The clock is read just after the last edit, so the bound sits 10 ms below the 300 ms delay.
    EXPECT_GE (juce::Time::getMillisecondCounter() - lastEdit, 290u);
    EXPECT_EQ (presetName(), "Preset*");

    editStep (40.0);
    runMessageLoopFor (400);
    EXPECT_EQ (presetName(), "Preset*") << "never a second mark";
}

TEST_F (ProcessorTimersTest, EmptyNameBecomesPresetWithTheMark)
{
    processor->setPresetName ({});
    setPlain ("swing", 0.5f);
    EXPECT_TRUE (runMessageLoopUntil ([this] { return presetName() == "Preset*"; }, 5000));
}

TEST_F (ProcessorTimersTest, AutomationFromAnotherThreadMarksWithoutStartingATimerThere)
{
    std::thread automation ([this] { setPlain ("humanize", 0.25f); });
    automation.join();

    EXPECT_FALSE (processor->isTimerRunning (QovrelAudioProcessor::markModifiedTimer))
        << "the other thread only raised a signal";
    EXPECT_EQ (processor->globalData.humanize.get(), 0.25) << "the model took the value at once";
    EXPECT_TRUE (runMessageLoopUntil ([this] { return presetName() == "Preset*"; }, 5000));
}

TEST_F (ProcessorTimersTest, ParameterChangesFromTheAudioThreadAreAppliedInOrder)
{
    std::thread audioThread ([this]
    {
        processor->pendingParameterChanges.clear();
        processor->pendingParameterChanges.push_back ({ 5, 3.0f });    // trk1_snap
        processor->pendingParameterChanges.push_back ({ 5, 6.0f });
        processor->pendingParameterChanges.push_back ({ 97, 1.0f });   // global_mute
        processor->forwardParameterChanges();
    });
    audioThread.join();

    // Joining the thread runs no message loop, so the parameter still has its old value here.
    EXPECT_EQ (plainValue ("trk1_snap"), 0.0f);
    // global_mute was queued last, so once it is seen both snapshot changes must have gone before
    // it, and 6 rather than 3 has to remain.
    EXPECT_TRUE (runMessageLoopUntil ([this] { return plainValue ("global_mute") == 1.0f; }, 5000));
    EXPECT_EQ (plainValue ("trk1_snap"), 6.0f);
    EXPECT_EQ (processor->gridData.tracks[0].currentSnapshot.get(), 6);
}

TEST_F (ProcessorTimersTest, StateLoadNeverMarksAndPostsTheReloadCommands)
{
    auto& recorder = openEditor();
    juce::MemoryBlock state;
    setPlain ("swing", 0.5f);
    processor->getStateInformation (state);
    processor->setPresetName ("Loaded");
    // The swing change also raises a mark. It is left to fire here, then the commands are cleared
    // and the name is set again, so that no leftover is taken for an effect of the load.
    runMessageLoopFor (400);
    recorder.commands.clear();
    processor->setPresetName ("Loaded");

    processor->setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_TRUE (runMessageLoopUntil ([&] { return recorder.commands.size() == 2; }, 5000));
    const std::vector<int> expected { 1000, 6000 };
    EXPECT_EQ (recorder.commands, expected);

    runMessageLoopFor (400);
    EXPECT_EQ (presetName(), "Preset") << "the loaded name, without a mark";
}

TEST_F (ProcessorTimersTest, EditJustBeforeAStateLoadLeavesTheLoadedPresetUnmarked)
{
    juce::MemoryBlock state;
    processor->getStateInformation (state);

    // One change on this thread and one on another leave marks pending from both when the state is
    // loaded. Either one surviving would show within the 400 ms below.
    setPlain ("swing", 0.5f);
    std::thread automation ([this] { setPlain ("humanize", 0.25f); });
    automation.join();
    processor->setStateInformation (state.getData(), (int) state.getSize());

    runMessageLoopFor (400);
    EXPECT_EQ (presetName(), "Preset");
}

TEST_F (ProcessorTimersTest, PlayingPositionsReachTheValuesWhileAnEditorIsOpen)
{
    // The positions are set before an editor exists and not again afterwards, so opening one must
    // be enough to get them copied.
    processor->gridData.tracks[1].setPlayingStep (2, 5);
    processor->chainerData.units[0].setPlayingChainStep (17);
    runMessageLoopFor (60);
    EXPECT_TRUE (processor->gridData.tracks[1].blockPositions[2].getValue().isVoid()) << "no editor, no copies";

    openEditor();
    EXPECT_TRUE (runMessageLoopUntil ([this] { return (int) processor->gridData.tracks[1].blockPositions[2].getValue() == 5; }, 5000));
    EXPECT_TRUE (runMessageLoopUntil ([this] { return (int) processor->chainerData.units[0].stepPosition.getValue() == 17; }, 5000));
}
