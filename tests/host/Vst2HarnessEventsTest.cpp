/*
 * Tests the VST2 host class with a small plug-in that sends back what it receives and adds a
 * controller message of its own in each block. Events go in with offsets inside the block and come
 * out with positions counted from the first processed sample. process() appends to output, so the
 * expected lists cover the blocks of a whole test.
 */
#include "vst2harness/Vst2Plugin.h"
#include <gtest/gtest.h>

namespace
{
class Vst2Harness : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE (echo.load (QOVREL_TEST_ECHO_VST2_FILE, error)) << error;
        echo.prepare (48000.0, 512);
    }

    Vst2Plugin echo;
    std::vector<Vst2MidiEvent> output;
};

std::vector<uint8_t> beatMessage (bool playing, int beat)
{
    // The controller number tells whether the transport plays, the value is the beat.
    return { 0xB0, (uint8_t) (playing ? 1 : 0), (uint8_t) beat };
}
}

TEST_F (Vst2Harness, EventsSentBackCarryAbsoluteSamples)
{
    echo.process (512, {}, output);
    // The second block starts at sample 512, so offset 100 comes back as 612. The plug-in's own
    // message sits on the last sample of a block: 511, then 512 + 255 = 767.
    echo.process (256, { { 0, { 0x90, 36, 100 } }, { 100, { 0x80, 36, 0 } } }, output);

    ASSERT_EQ (output.size(), 4u);
    EXPECT_EQ (output[0].sample, 511);
    EXPECT_EQ (output[1].sample, 512);
    EXPECT_EQ (output[1].bytes, (std::vector<uint8_t> { 0x90, 36, 100 }));
    EXPECT_EQ (output[2].sample, 612);
    EXPECT_EQ (output[2].bytes, (std::vector<uint8_t> { 0x80, 36, 0 }));
    EXPECT_EQ (output[3].sample, 767);
    EXPECT_EQ (echo.getNonSilentBlocks(), 0);
}

TEST_F (Vst2Harness, EventsOutsideTheBlockAreNotSent)
{
    // Offset 64 is one past the end, -1 lies before the start, and the third event has no bytes.
    echo.process (64, { { 64, { 0x90, 36, 100 } }, { -1, { 0x90, 37, 100 } }, { 3, {} } }, output);
    ASSERT_EQ (output.size(), 1u);   // only the plug-in's own controller message
    EXPECT_EQ (output[0].bytes[0], 0xB0);
}

TEST_F (Vst2Harness, PluginReadsTheTransportOfEachBlock)
{
    echo.transport.bpm = 120.0;      // a quarter is 24000 samples at 48 kHz
    echo.process (512, {}, output);
    echo.transport.playing = true;
    echo.transport.seek (3.0);
    // Counted from the seek, the 47th block starts at 46 * 512 = 23552, still in beat 3; the 48th
    // starts at 24064, past 24000, and reports beat 4.
    for (int i = 0; i < 48; ++i)     // 24576 samples: a little over one quarter
        echo.process (512, {}, output);

    ASSERT_EQ (output.size(), 49u);
    EXPECT_EQ (output[0].bytes, beatMessage (false, 0));
    EXPECT_EQ (output[1].bytes, beatMessage (true, 3));
    EXPECT_EQ (output[47].bytes, beatMessage (true, 3));
    EXPECT_EQ (output[48].bytes, beatMessage (true, 4));
}

TEST_F (Vst2Harness, LoadingSomethingThatIsNoPluginFails)
{
    Vst2Plugin other;
    std::string error;
    EXPECT_FALSE (other.load ("/nonexistent/plugin.so", error));
    EXPECT_NE (error.find ("cannot open"), std::string::npos) << error;
    EXPECT_FALSE (other.isLoaded());

    // This file does open as a library, so loading gets as far as looking for the entry point.
    EXPECT_FALSE (other.load (QOVREL_TEST_VST3_MODULE, error));
    EXPECT_NE (error.find ("no VSTPluginMain"), std::string::npos) << error;
    EXPECT_FALSE (other.isLoaded());
}
