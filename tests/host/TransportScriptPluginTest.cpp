/*
 * Runs transport scripts against the built VST3 module, loaded afresh for each test at 48 kHz with
 * blocks of 512. Script text goes through run(), which parses it and lets the script drive the
 * shared session; the tests then read the session, the transport or the printed lines. Session and
 * script keep their state between run() calls of one test, so a later script builds on an earlier
 * one.
 */
#include "testhost/TransportScript.h"
#include <gtest/gtest.h>

namespace
{
class ScriptOnPlugin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        juce::String error;
        ASSERT_TRUE (session.load (juce::File (QOVREL_TEST_VST3_MODULE), 48000.0, 512, error)) << error;
    }

    bool run (const juce::String& text)
    {
        error = {};
        return script.run (TransportScript::parse (text), error);
    }

    PluginSession session;
    std::vector<juce::String> lines;
    // Has to stay below session and lines: members are built in declaration order, and script is
    // given both.
    TransportScript script { session, [this] (const juce::String& l) { lines.push_back (l); } };
    juce::String error;
};
}

TEST_F (ScriptOnPlugin, BlockSizesAreCycledAndTheLastBlockIsCut)
{
    ASSERT_TRUE (run ("block 100 28\nrun 1000")) << error;
    // Seven pairs of 100 + 28 make 896; then 100, then the remaining 4.
    EXPECT_EQ (script.getBlocksRun(), 16);
    EXPECT_EQ (script.getSamplesRun(), 1000);
    // The prepared size is the largest of the cycle, 100, not the 512 given to load().
    EXPECT_EQ (session.getPreparedBlockSize(), 100);
}

TEST_F (ScriptOnPlugin, LargerBlocksAndNewRatesPrepareAgain)
{
    ASSERT_TRUE (run ("block 2048\nrun 4096")) << error;
    EXPECT_EQ (session.getPreparedBlockSize(), 2048);
    // Going down to 256 leaves 2048 prepared, as smaller blocks fit into it.
    ASSERT_TRUE (run ("block 256\nrun 512")) << error;
    EXPECT_EQ (session.getPreparedBlockSize(), 2048);
    ASSERT_TRUE (run ("rate 96000\nrun 512")) << error;
    EXPECT_EQ (session.getPreparedSampleRate(), 96000.0);
}

TEST_F (ScriptOnPlugin, PlayingAdvancesTheTransportBlockByBlock)
{
    ASSERT_TRUE (run ("tempo 120\nloop 0 1\nplay\nrun 30000")) << error;
    // 30000 samples are 1.25 quarters; the loop of one quarter wraps once.
    EXPECT_NEAR (script.transport.ppqPosition, 0.25, 1.0e-9);
}

TEST_F (ScriptOnPlugin, ParametersAreFoundByIdNameOrIndex)
{
    // The three forms name parameters 5, 6 and 2. Plain values are scaled to 0..1, so 3 on a range
    // up to 7 reads back as 3/7.
    ASSERT_TRUE (run ("param trk1_snap 3\nparam \"Track1 Note\" 50\nparam #2 0.5\nrun 512")) << error;
    EXPECT_NEAR (session.getParameterValue (5), 3.0f / 7.0f, 1.0e-6);
    EXPECT_NEAR (session.getParameterValue (6), 50.0f / 127.0f, 1.0e-6);
    EXPECT_NEAR (session.getParameterValue (2), 0.5f, 1.0e-6);
    EXPECT_FALSE (run ("param trk1_snap three"));
}

TEST_F (ScriptOnPlugin, SavedStateLoadsBack)
{
    // Quoting keeps a path with spaces together as one script argument.
    const auto file = juce::File::createTempFile (".qovrelstate");
    const auto path = file.getFullPathName().quoted();
    // Setting 0 after the save makes sure that the 4 seen later comes from the file.
    ASSERT_TRUE (run ("param trk1_snap 4\nrun 512\nsave " + path + "\nparam trk1_snap 0\nrun 512")) << error;
    EXPECT_NEAR (session.getParameterValue (5), 0.0f, 1.0e-6);
    ASSERT_TRUE (run ("load " + path + "\nrun 512")) << error;
    EXPECT_NEAR (session.getParameterValue (5), 4.0f / 7.0f, 1.0e-6);
    file.deleteFile();
}

TEST_F (ScriptOnPlugin, ValuePrintsThePluginsTextForTheCurrentValue)
{
    ASSERT_TRUE (run ("param trk1_snap 3\nparam swing -0.25\nrun 512\nvalue trk1_snap\nvalue swing\nvalue #5")) << error;
    ASSERT_EQ (lines.size(), 3u);
    // The parameter is echoed as the script wrote it, so "#5" stays "#5" though it is trk1_snap.
    EXPECT_EQ (lines[0], "value trk1_snap 3");
    EXPECT_EQ (lines[1], "value swing -0.2500000");
    EXPECT_EQ (lines[2], "value #5 3");
    EXPECT_FALSE (run ("value no_such_param"));
    EXPECT_FALSE (run ("value"));
}

TEST_F (ScriptOnPlugin, WaitTakesWholeMillisecondsWithinALimit)
{
    const auto start = juce::Time::getMillisecondCounter();
    ASSERT_TRUE (run ("wait 50")) << error;
    // Unsigned subtraction stays right even if the millisecond counter wraps in between.
    EXPECT_GE (juce::Time::getMillisecondCounter() - start, 50u);
    for (const auto* bad : { "wait", "wait -1", "wait 1.5", "wait 60001", "wait 1 2" })
        EXPECT_FALSE (run (bad)) << bad;
}
