/*
 * Runs transport scripts against a small in-process plug-in and compares what it saw with what the
 * script asked for. The fixture hands the plug-in to the session and keeps a raw pointer to read
 * its records. Script text goes through run(), MIDI comes back as events and printed lines, and
 * the plug-in notes block sizes, play head positions, prepare calls and restored state. One script
 * object serves a whole test, so time and waiting events carry over between runs.
 */
#include "testhost/TransportScript.h"
#include "tests/support/BareProcessor.h"
#include <gtest/gtest.h>

namespace
{
// A plain -1..1 parameter that converts text the way the plug-in's do.
struct GainParameter : juce::AudioPluginInstance::HostedParameter
{
    float getValue() const override { return value; }
    void setValue (float v) override { value = v; }
    float getDefaultValue() const override { return 0.5f; }
    juce::String getName (int) const override { return "Gain"; }
    juce::String getLabel() const override { return {}; }
    // Maps plain -1..1 to the normalised 0..1 a host works with: "-0.5" gives (-0.5 + 1) / 2 =
    // 0.25.
    float getValueForText (const juce::String& text) const override { return (text.getFloatValue() + 1.0f) / 2.0f; }
    juce::String getParameterID() const override { return "gain"; }

    float value = 0.5f;
};

// An in-process instance that sends back what it receives and records the
// play head it was shown, so the script's own timing can be checked exactly.
struct EchoInstance : BareProcessor<juce::AudioPluginInstance>
{
    EchoInstance()
        : BareProcessor<juce::AudioPluginInstance> (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    {
        addHostedParameter (std::make_unique<GainParameter>());
    }

    struct Block
    {
        int numSamples;
        juce::AudioPlayHead::PositionInfo position;
    };

    void processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi) override
    {
        audio.clear();
        // The position is copied during the call, because the play head moves on after the block.
        // Without a play head an empty position is stored.
        blocks.push_back ({ audio.getNumSamples(), getPlayHead() != nullptr ? *getPlayHead()->getPosition() : juce::AudioPlayHead::PositionInfo() });
        juce::ignoreUnused (midi);   // incoming events stay in the buffer and go back out
    }

    void fillInPluginDescription (juce::PluginDescription& d) const override
    {
        d.name = "Echo";
        d.pluginFormatName = "Internal";
    }

    const juce::String getName() const override { return "Echo"; }
    void prepareToPlay (double rate, int block) override { prepares.emplace_back (rate, block); }
    // Five bytes, so the terminating zero is not part of the state.
    void getStateInformation (juce::MemoryBlock& data) override { data.append ("state", 5); }
    void setStateInformation (const void* data, int size) override { restored = juce::String::fromUTF8 ((const char*) data, size); }

    std::vector<Block> blocks;
    std::vector<std::pair<double, int>> prepares;
    juce::String restored;
};

class ScriptOnEcho : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto instance = std::make_unique<EchoInstance>();
        // The pointer is taken before the move; afterwards the session owns the instance and echo
        // only observes it.
        echo = instance.get();
        session.adopt (std::move (instance));
    }

    bool run (const juce::String& text)
    {
        // Clears the message of an earlier run, so a failing assertion prints only its own error.
        error = {};
        return script.run (TransportScript::parse (text), error);
    }

    PluginSession session;
    EchoInstance* echo = nullptr;
    std::vector<juce::String> lines;
    // Declared after session and lines, because it refers to both and must be destroyed before
    // them.
    TransportScript script { session, [this] (const juce::String& l) { lines.push_back (l); } };
    juce::String error;
};
}

TEST_F (ScriptOnEcho, InputEventsReachTheBlockAndOffsetTheyFallIn)
{
    // The events are written out of order and must come back sorted by time. With blocks of 100,
    // sample 99 is the last of the first block and 250 is offset 50 in the third.
    ASSERT_TRUE (run ("block 100\nmidi 0 90 24 64\nmidi 250 80 24 00\nmidi 99 b0 07 7f\nrun 300")) << error;

    const auto& events = script.getEvents();
    ASSERT_EQ (events.size(), 3u);
    EXPECT_EQ (events[0].sample, 0);
    EXPECT_EQ (events[0].bytes, (std::vector<juce::uint8> { 0x90, 0x24, 0x64 }));
    EXPECT_EQ (events[1].sample, 99);
    EXPECT_EQ (events[2].sample, 250);
    EXPECT_EQ (lines, (std::vector<juce::String> { "midi 0 90 24 64", "midi 99 B0 07 7F", "midi 250 80 24 00" }));
}

TEST_F (ScriptOnEcho, MidiOffsetsCountFromTheNextRun)
{
    // The offset 5 is added to the 1000 samples already run, giving 1005, although 1000 is not a
    // multiple of the block size.
    ASSERT_TRUE (run ("block 128\nrun 1000\nmidi 5 90 30 40\nrun 128")) << error;
    ASSERT_EQ (script.getEvents().size(), 1u);
    EXPECT_EQ (script.getEvents()[0].sample, 1005);
}

TEST_F (ScriptOnEcho, EventsBeyondTheRunWaitForTheNextOne)
{
    ASSERT_TRUE (run ("block 64\nmidi 500 90 30 40\nrun 256")) << error;
    EXPECT_TRUE (script.getEvents().empty());
    // The second run covers samples 256 to 511, so the waiting event falls due at its original
    // time of 500, not 500 samples into this run.
    ASSERT_TRUE (run ("run 256")) << error;
    ASSERT_EQ (script.getEvents().size(), 1u);
    EXPECT_EQ (script.getEvents()[0].sample, 500);
}

TEST_F (ScriptOnEcho, PlayHeadShowsTheTransportAtEachBlockStart)
{
    // At 120 BPM and 48000 Hz a block of 12000 samples is half a quarter. One stopped block, three
    // playing ones and one stopped block make five.
    ASSERT_TRUE (run ("rate 48000\ntempo 120\nblock 12000\nseek 3\nloop 0 4\nrun 12000\nplay\nrun 36000\nstop\nrun 12000")) << error;
    ASSERT_EQ (echo->blocks.size(), 5u);

    // Playing goes 3.0, 3.5, then 4.0 wraps to 0.0. The stopped block at the end shows 0.5, where
    // playback left off.
    const double expectedPpq[] = { 3.0, 3.0, 3.5, 0.0, 0.5 };   // the loop wraps at 4
    const bool expectedPlaying[] = { false, true, true, true, false };
    for (size_t i = 0; i < 5; ++i)
    {
        SCOPED_TRACE (i);
        const auto& pos = echo->blocks[i].position;
        EXPECT_NEAR (*pos.getPpqPosition(), expectedPpq[i], 1.0e-9);
        EXPECT_EQ (pos.getIsPlaying(), expectedPlaying[i]);
        EXPECT_TRUE (pos.getIsLooping());
        EXPECT_EQ (*pos.getBpm(), 120.0);
        EXPECT_EQ (pos.getLoopPoints()->ppqStart, 0.0);
        EXPECT_EQ (pos.getLoopPoints()->ppqEnd, 4.0);
        EXPECT_EQ (pos.getTimeSignature()->numerator, 4);
        // The sample time is derived from the position at 24000 samples per quarter, so it jumps
        // back with the loop: 3.5 gives 84000, then 0.
        EXPECT_EQ (*pos.getTimeInSamples(), juce::roundToInt (expectedPpq[i] * 24000.0));
        EXPECT_EQ (*pos.getPpqPositionOfLastBarStart(), 0.0);
    }
}

TEST_F (ScriptOnEcho, PreparesForTheLargestBlockAndAgainOnlyWhenNeeded)
{
    ASSERT_TRUE (run ("rate 44100\nblock 64 256 32\nrun 1000\nblock 128\nrun 1000\nblock 1024\nrun 1024\nrate 48000\nrun 10")) << error;
    // The list 64 256 32 prepares for its largest size, 256. Block 128 fits within that and needs
    // no new call; 1024 does not fit, and the new rate forces a third call.
    ASSERT_EQ (echo->prepares.size(), 3u);
    EXPECT_EQ (echo->prepares[0], std::make_pair (44100.0, 256));
    EXPECT_EQ (echo->prepares[1], std::make_pair (44100.0, 1024));
    EXPECT_EQ (echo->prepares[2], std::make_pair (48000.0, 1024));
    for (const auto& b : echo->blocks)
        EXPECT_LE (b.numSamples, 1024);
}

TEST_F (ScriptOnEcho, ParameterTakesAPlainValueThroughTheParametersOwnConversion)
{
    // The script gives plain values and the session reports normalised ones. The parameter is
    // found both as "gain", its id, and as "Gain", its name.
    ASSERT_TRUE (run ("param gain -0.5")) << error;
    EXPECT_NEAR (session.getParameterValue (0), 0.25f, 1.0e-6);
    ASSERT_TRUE (run ("param Gain 1")) << error;
    EXPECT_NEAR (session.getParameterValue (0), 1.0f, 1.0e-6);
}

TEST_F (ScriptOnEcho, SaveAndLoadPassTheStateThrough)
{
    const auto file = juce::File::createTempFile (".state");
    // The paths are quoted so that a temporary folder with spaces in its name still reads as one
    // argument.
    ASSERT_TRUE (run ("save " + file.getFullPathName().quoted() + "\nload " + file.getFullPathName().quoted())) << error;
    EXPECT_EQ (echo->restored, "state");
    // The file holds exactly the plug-in's own bytes, with nothing added by the script.
    EXPECT_EQ (file.loadFileAsString(), "state");
    file.deleteFile();
}
