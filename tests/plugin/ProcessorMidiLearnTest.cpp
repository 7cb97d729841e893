/*
 * Follows controller messages from the audio thread to parameters, randomisers and editor
 * commands. A block on the audio thread looks the controller up in the active table and queues its
 * value; the message thread drains the queue and applies it. The tests therefore send, run the
 * message loop, and only then read parameters, trees or the recorded commands. Learning is the
 * exception, because it changes the tables during the block itself.
 */
#include "tests/plugin/support/ProcessorFixture.h"
#include "model/PatternTree.h"

namespace
{
    class ProcessorMidiLearnTest : public ProcessorFixture
    {
    protected:
        juce::StringPairArray initialSettings() const override
        {
            juce::StringPairArray values;
            values.set ("midimapgrid8", "swing");         // controller 7
            values.set ("midimapgrid11", "trk1_snap");    // controller 10
            values.set ("midimapgrid12", "grid_rnd2");    // controller 11
            values.set ("midimapgrid13", "g_t3_b8_rnd");  // controller 12
            values.set ("midimapgrid14", "grid_rnd5");    // controller 13
            values.set ("midimapgrid15", "no_such_id");   // controller 14
            values.set ("midimapgrid16", "chner2_rnd");   // controller 15
            values.set ("midimapgrid17", "euclid_rnd1");  // controller 16
            values.set ("midimapeuclid1", "humanize");
            return values;
        }

        // Sends one controller value from the audio thread and lets the message
        // thread drain it (and run what it posts).
        void sendAndDeliver (int cc, int value)
        {
            processBlockOnAudioThread (controller (cc, value));
            // An empty queue shows only that the values were taken out. The extra 30 ms gives
            // whatever they post time to arrive.
            runMessageLoopUntil ([this] { return processor->ccValueQueue.size_approx() == 0; }, 1000);
            runMessageLoopFor (30);
        }

        // One letter per step switch: 'b' where a randomiser wrote a boolean,
        // '-' where the tree still holds its built integer.
        juce::String writtenSwitches (int track, int snapshot) const
        {
            juce::String text;
            // The result has 64 letters, block by block with eight steps each, so letters 1 to 8
            // belong to block 1 and 57 to 64 to block 8.
            auto node = PatternTree::findGridSnapshot (processor->mainTree, track, snapshot);
            for (int b = 1; b <= 8; ++b)
                for (int k = 1; k <= 8; ++k)
                    text << (node[juce::Identifier (PatternTree::stepProperty (track, b, "oo", k))].isBool() ? "b" : "-");
            return text;
        }
    };
}

TEST_F (ProcessorMidiLearnTest, ControllerTableComesFromTheSettingsFile)
{
    for (int cc = 0; cc < 128; ++cc)
        EXPECT_EQ (processor->activeCcMap[cc], processor->gridCcMap[cc]) << cc;
    EXPECT_EQ (processor->activeCcMap[7], "swing");
    EXPECT_EQ (processor->activeCcMap[0], "") << "the Euclidean table is never active";
}

TEST_F (ProcessorMidiLearnTest, ValueReachesTheParameterOnlyOnTheMessageThread)
{
    processBlockOnAudioThread (controller (7, 127));
    EXPECT_EQ (plainValue ("swing"), 0.0f) << "nothing is applied on the audio thread";

    EXPECT_TRUE (runMessageLoopUntil ([this] { return plainValue ("swing") == 1.0f; }, 500));
}

TEST_F (ProcessorMidiLearnTest, ControllerSpansTheParameterRange)
{
    // Expected values for one byte sent to both controllers. Byte 64 scales to 0.50394, so swing
    // is about 0.0079 and trk1_snap is 3.53 of 7, held as 4; byte 63 gives 3.47 and is held as 3.
    // Byte 127 must give a full 1.0, because the plain product 0.99999927 would leave swing
    // 0.0000015 short, outside the tolerance.
    struct Case { int byte; float swing; float snapshot; };
    const Case cases[] = { { 0, -1.0f, 0.0f }, { 63, -1.0f + 63 * 0.00787401f * 2.0f, 3.0f },
                           { 64, -1.0f + 64 * 0.00787401f * 2.0f, 4.0f },
                           { 126, -1.0f + 0.99212527f * 2.0f, 7.0f }, { 127, 1.0f, 7.0f } };

    for (const auto& c : cases)
    {
        juce::MidiBuffer midi (controller (7, c.byte, 0));
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 10, c.byte), 1);
        processBlockOnAudioThread (midi);
        runMessageLoopUntil ([this] { return processor->ccValueQueue.size_approx() == 0; }, 1000);

        EXPECT_NEAR (plainValue ("swing"), c.swing, 1.0e-6f) << c.byte;
        EXPECT_EQ (plainValue ("trk1_snap"), c.snapshot) << "discrete parameters hold whole steps: " << c.byte;
    }
}

TEST_F (ProcessorMidiLearnTest, ArmLearnThenApplyLaterControllers)
{
    processor->armMidiLearn ("humanize");
    EXPECT_TRUE (processor->isTimerRunning (QovrelAudioProcessor::learnTimeoutTimer));

    // The request is used up on the audio thread: the assignment is stored and the flag dropped
    // before any message loop runs.
    processBlockOnAudioThread (controller (30, 90));
    EXPECT_FALSE (processor->midiLearnArmed.load());
    EXPECT_EQ (processor->gridCcMap[30], "humanize");
    runMessageLoopFor (30);
    EXPECT_EQ (plainValue ("humanize"), 0.0f) << "the learning message itself is not applied";

    sendAndDeliver (30, 127);
    EXPECT_EQ (plainValue ("humanize"), 1.0f);
}

TEST_F (ProcessorMidiLearnTest, LearnTimesOutAfterTenSeconds)
{
    processor->armMidiLearn ("humanize");
    EXPECT_TRUE (processor->midiLearnArmed.load());

    // The time-out is timer 4; firing it ends the request.
    processor->timerCallback (QovrelAudioProcessor::learnTimeoutTimer);
    EXPECT_FALSE (processor->midiLearnArmed.load());
    EXPECT_FALSE (processor->isTimerRunning (QovrelAudioProcessor::learnTimeoutTimer));
}

TEST_F (ProcessorMidiLearnTest, LearnedAssignmentIsSavedWithTheNextSettingsWrite)
{
    processor->armMidiLearn ("humanize");
    processBlockOnAudioThread (controller (30, 90));
    EXPECT_EQ (sandbox->readValue ("midimapgrid31"), "") << "learning alone writes no file";

    processor->saveSettings();
    // Controller 30 is stored under entry 31, since the file counts from one.
    EXPECT_EQ (sandbox->readValue ("midimapgrid31"), "humanize");
    EXPECT_EQ (sandbox->readValue ("midimapeuclid1"), "humanize") << "the Euclidean table is kept";
}

TEST_F (ProcessorMidiLearnTest, UnlearnClearsOnlyTheLowestController)
{
    // swing now sits on controllers 7 and 40, in both tables, so that the unlearn has a duplicate
    // to leave alone.
    processor->gridCcMap.set (40, "swing");
    processor->activeCcMap.set (40, "swing");

    processor->unlearnMidiCc ("swing");
    EXPECT_EQ (processor->gridCcMap[7], "");
    EXPECT_EQ (processor->activeCcMap[7], "");
    EXPECT_EQ (processor->gridCcMap[40], "swing");
    EXPECT_EQ (processor->activeCcMap[40], "swing");

    // An id with no assignment must change nothing, in the Euclidean table either.
    processor->unlearnMidiCc ("nowhere");
    EXPECT_EQ (processor->gridCcMap[40], "swing");
    EXPECT_EQ (processor->euclidCcMap[0], "humanize");
}

TEST_F (ProcessorMidiLearnTest, RandomTriggerFiresOnlyOnExactlyOne)
{
    auto& recorder = openEditor();
    // Size parameters count from zero, so 7 means eight steps.
    setPlain ("trk2_size1", 7);
    const juce::String untouched = juce::String::repeatedString ("-", 64);

    // 126 scales to 0.992, short of the 1.0 a trigger needs.
    sendAndDeliver (11, 126);
    EXPECT_EQ (writtenSwitches (2, 1), untouched);
    EXPECT_TRUE (recorder.commands.empty());

    sendAndDeliver (11, 127);
    // Block 1 was set to eight steps. The seven others still have four, so only their first four
    // switches are written, which makes 8 + 7 * 8 = 64 letters.
    juce::String expected ("bbbbbbbb");
    for (int b = 2; b <= 8; ++b)
        expected << "bbbb----";
    EXPECT_EQ (writtenSwitches (2, 1), expected);
    EXPECT_EQ (recorder.commands, std::vector<int> { 9 });
}

TEST_F (ProcessorMidiLearnTest, BlockTriggerRandomisesOnlyItsBlockAndPostsTheTrackCommand)
{
    auto& recorder = openEditor();
    // Block 8 gets its full eight steps so that all of its letters change; the 56 dashes expected
    // below are the other seven blocks.
    setPlain ("trk3_size8", 7);

    sendAndDeliver (12, 127);
    EXPECT_EQ (writtenSwitches (3, 1), juce::String::repeatedString ("-", 56) + "bbbbbbbb");
    EXPECT_EQ (recorder.commands, std::vector<int> { 10 });
}

TEST_F (ProcessorMidiLearnTest, TriggersOfUnitsWithoutParametersDoNothing)
{
    auto& recorder = openEditor();

    // Controller 13 holds grid_rnd5, the same form of id as on controller 11, yet it must leave
    // neither a written switch nor a command.
    sendAndDeliver (13, 127);
    EXPECT_EQ (writtenSwitches (5, 1), juce::String::repeatedString ("-", 64));
    EXPECT_TRUE (recorder.commands.empty());
}

TEST_F (ProcessorMidiLearnTest, ChainerTriggerPostsItsCommandAndEuclidTriggerPostsNothing)
{
    auto& recorder = openEditor();
    sendAndDeliver (15, 127);
    sendAndDeliver (16, 127);
    // One entry proves both halves: 17 comes from chner2_rnd, and euclid_rnd1, sent after it, adds
    // none.
    EXPECT_EQ (recorder.commands, std::vector<int> { 17 });
}

TEST_F (ProcessorMidiLearnTest, UnknownIdIsDropped)
{
    auto& recorder = openEditor();
    // Comparing the whole state text catches a stray change without having to name the value it
    // would hit.
    const auto state = processor->getStateXmlText();
    sendAndDeliver (14, 127);
    EXPECT_EQ (processor->getStateXmlText(), state);
    EXPECT_TRUE (recorder.commands.empty());
}
