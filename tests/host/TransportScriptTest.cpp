/*
 * Checks how scripts are parsed, which commands change the transport, and how faulty ones are
 * reported, with a session into which nothing is loaded. Text is parsed into commands with a line
 * number, a name and arguments; the script then carries them out in order until one fails. The
 * error text names the failing line, and what earlier commands did stays in place.
 */
#include "testhost/TransportScript.h"
#include <gtest/gtest.h>

namespace
{
// Scripts against a session with no plug-in: everything but running blocks and
// touching parameters works without one.
class Script : public ::testing::Test
{
protected:
    bool run (const juce::String& text)
    {
        // Clears the text of an earlier failure, so that a test sees the message of this run.
        error = {};
        return script.run (TransportScript::parse (text), error);
    }

    PluginSession session;
    std::vector<juce::String> lines;
    TransportScript script { session, [this] (const juce::String& l) { lines.push_back (l); } };
    juce::String error;
};
}

TEST_F (Script, ParseSkipsBlankAndCommentLinesAndKeepsLineNumbers)
{
    const auto commands = TransportScript::parse ("# a comment\n\nTempo 90\n  param \"Track1 Note\" 40\n");
    ASSERT_EQ (commands.size(), 2u);
    EXPECT_EQ (commands[0].line, 3);
    EXPECT_EQ (commands[0].name, "tempo");
    EXPECT_EQ (commands[0].args, juce::StringArray ("90"));
    EXPECT_EQ (commands[1].line, 4);
    EXPECT_EQ (commands[1].args, juce::StringArray ("Track1 Note", "40"));
}

TEST_F (Script, TransportCommandsSetTheTransport)
{
    ASSERT_TRUE (run ("rate 44100\ntempo 93.5\nseek 6.5\nloop 4 12\nplay\nblock 64 100")) << error;
    EXPECT_EQ (script.transport.sampleRate, 44100.0);
    EXPECT_EQ (script.transport.bpm, 93.5);
    EXPECT_EQ (script.transport.ppqPosition, 6.5);
    EXPECT_TRUE (script.transport.looping);
    EXPECT_EQ (script.transport.loopStart, 4.0);
    EXPECT_EQ (script.transport.loopEnd, 12.0);
    EXPECT_TRUE (script.transport.playing);
    EXPECT_EQ (script.blockSizes, (std::vector<int> { 64, 100 }));

    // Works on the transport left by the first run, which is playing and looping.
    ASSERT_TRUE (run ("stop\nloop off")) << error;
    EXPECT_FALSE (script.transport.playing);
    EXPECT_FALSE (script.transport.looping);
}

TEST_F (Script, BadCommandsAreRejectedWithTheirLine)
{
    struct Case { const char* text; const char* errorPart; };
    // A number has to fill its whole argument, so "120bpm" and "1x" fail. Among the MIDI rows, "90
    // 24" lacks the second data byte of a note-on, "24 64" has no status byte, "80" is too large
    // for a data byte, and the F0 message has no closing F7.
    const Case cases[] = {
        { "jump 4", "unknown command" },
        { "rate fast", "sample rate" },
        { "rate 10", "sample rate" },
        { "tempo 120bpm", "tempo" },
        { "tempo 0", "tempo" },
        { "block 0", "block size" },
        { "block 512 abc", "block size" },
        { "block 1000000", "block size" },
        { "block", "usage" },
        { "seek", "usage" },
        { "seek 1x", "quarter notes" },
        { "loop 8 4", "end after the start" },
        { "loop 4", "usage" },
        { "run -5", "whole number" },
        { "run 1.5", "whole number" },
        { "midi 0", "usage" },
        { "midi x 90 24 64", "usage" },
        { "midi 0 90 24", "not a complete MIDI message" },
        { "midi 0 24 64", "not a complete MIDI message" },
        { "midi 0 90 24 80", "not a complete MIDI message" },
        { "midi 0 F0 01 02", "not a complete MIDI message" },
        { "midi 0 90 2G 64", "not a hex byte" },
        { "midi 0 90 124 64", "not a hex byte" },
        { "play now", "usage" },
        { "load /nonexistent/state.bin", "cannot read" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_FALSE (run (juce::String ("tempo 120\n") + c.text));
        EXPECT_TRUE (error.startsWith ("line 2 ")) << error;
        EXPECT_TRUE (error.contains (c.errorPart)) << error;
    }
}

TEST_F (Script, StopsAtTheFirstFailingCommand)
{
    EXPECT_FALSE (run ("tempo 100\ntempo x\ntempo 140"));
    // The first tempo stays although the script failed: nothing is rolled back, and 140 is not
    // reached.
    EXPECT_EQ (script.transport.bpm, 100.0);
}

TEST_F (Script, CompleteMidiMessagesAreAccepted)
{
    // The length follows from the status byte: three bytes for a note-on, two for a program
    // change, one for the clock, and up to F7 for a system exclusive message. Lower-case hex is
    // accepted too.
    EXPECT_TRUE (run ("midi 0 90 24 64\nmidi 10 c0 05\nmidi 3 f0 7e 7f f7\nmidi 0 f8")) << error;
}

TEST_F (Script, RunNeedsALoadedPlugin)
{
    // The command itself is well formed; it fails when it is carried out.
    EXPECT_FALSE (run ("run 512"));
    EXPECT_TRUE (error.contains ("no plug-in loaded")) << error;
    EXPECT_FALSE (run ("param trk1_snap 3"));
    EXPECT_TRUE (error.contains ("no parameter")) << error;
}

TEST (ScriptEvents, EventsPrintAsAbsoluteSampleAndHexBytes)
{
    // Bytes print as two upper-case hex digits, and the position is not relative to a block.
    EXPECT_EQ (TransportScript::formatEvent ({ 96000, { 0x90, 0x24, 0x64 } }), "midi 96000 90 24 64");
    EXPECT_EQ (TransportScript::formatEvent ({ 5, { 0xF8 } }), "midi 5 F8");
}
