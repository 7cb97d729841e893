/*
 * Loads the built VST2 file through the host class and checks what a host relies on: identity,
 * parameter names and defaults, saved chunks, the program name, and MIDI thru. Parameter values
 * cross this interface as 0..1, while ParameterTable holds plain ranges and defaults that have to
 * be converted first. The MIDI tests prepare the plug-in, set thru, run blocks and compare the
 * collected output, whose positions count from the first processed sample.
 */
#include "model/ParameterTable.h"
#include "vst2harness/Vst2Plugin.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>

namespace
{
// Packs four characters with the first in the highest byte: "VstP" gives 0x56737450. The array
// length of 5 counts the closing zero, so a literal of another length does not compile. Going
// through uint8_t keeps a negative char from spreading its sign over the upper bytes.
constexpr int32_t fourCC (const char (&c)[5])
{
    return (int32_t) (((uint32_t) (uint8_t) c[0] << 24) | ((uint32_t) (uint8_t) c[1] << 16)
                      | ((uint32_t) (uint8_t) c[2] << 8) | (uint32_t) (uint8_t) c[3]);
}

class Vst2File : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE (plugin.load (QOVREL_TEST_VST2_FILE, error)) << error;
    }

    Vst2Plugin plugin;
    const ParameterTable table;
};
}

TEST_F (Vst2File, EffectHasTheIdentityHostsStoreSessionsBy)
{
    const auto id = plugin.getIdentity();
    EXPECT_EQ (id.magic, fourCC ("VstP"));
    EXPECT_EQ (id.flags, 0x131);
    // Hosts look a plug-in up by this number when they reopen a session, so a changed value would
    // leave saved sessions without their plug-in.
    EXPECT_EQ (id.uniqueId, fourCC ("Qo46"));
    EXPECT_EQ (id.version, 0x10201);
    EXPECT_EQ (id.category, 2);
    EXPECT_EQ (id.numPrograms, 1);
    EXPECT_EQ (id.numParams, ParameterTable::numParameters);
    EXPECT_EQ (id.numInputs, 0);
    EXPECT_EQ (id.numOutputs, 2);
    EXPECT_EQ (id.effectName, "QO-VREL free");
    EXPECT_EQ (id.vendor, "QO-Plugins");
    EXPECT_EQ (id.product, "QO-VREL free");
    EXPECT_EQ (id.vendorVersion, 0x10201);
    EXPECT_EQ (id.vstVersion, 2400);
    EXPECT_EQ (id.canReceiveMidi, 1);
    EXPECT_EQ (id.canSendMidi, 1);
    EXPECT_EQ (plugin.getProgramName(), "Preset");
}

TEST_F (Vst2File, ParametersHaveTheTableNamesAndDefaults)
{
    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        SCOPED_TRACE (table.ids[i]);
        EXPECT_EQ (plugin.getParameterName (i), table.names[i].toStdString());
        // The default is turned from plain units into the host's 0..1 by the range of the same
        // index, so this also ties the order of the parameters to the table.
        EXPECT_NEAR (plugin.getParameter (i), table.ranges[(size_t) i].convertTo0to1 (table.defaults[(size_t) i]), 1.0e-6);
    }
}

TEST_F (Vst2File, ChunkRestoreBringsBackParameterValues)
{
    plugin.setParameter (5, 3.0f / 7.0f);
    plugin.setParameter (1, 0.25f);
    EXPECT_NEAR (plugin.getParameter (5), 3.0f / 7.0f, 1.0e-6);

    const auto saved = plugin.getChunk();
    ASSERT_FALSE (saved.empty());

    // Moves both parameters away from the saved values; otherwise a setChunk() that did nothing
    // would pass.
    plugin.setParameter (5, 0.0f);
    plugin.setParameter (1, 0.5f);
    plugin.setChunk (saved);
    EXPECT_NEAR (plugin.getParameter (5), 3.0f / 7.0f, 1.0e-6);
    EXPECT_NEAR (plugin.getParameter (1), 0.25f, 1.0e-6);
    // Saving right after a restore has to give the same bytes again.
    EXPECT_EQ (plugin.getChunk(), saved);
}

TEST_F (Vst2File, ProgramNameFollowsTheRestoredPreset)
{
    // Starts from the plug-in's own chunk and changes one attribute, so the rest of the state
    // stays as the plug-in wrote it.
    const auto saved = plugin.getChunk();
    auto xml = juce::AudioProcessor::getXmlFromBinary (saved.data(), (int) saved.size());
    ASSERT_NE (xml, nullptr);

    // The first name fits whole; the second comes back as "A name longer than the t".
    for (const char* name : { "Kick Loop", "A name longer than the twenty-four chars" })
    {
        xml->setAttribute ("presetName", name);
        juce::MemoryBlock chunk;
        juce::AudioProcessor::copyXmlToBinary (*xml, chunk);
        plugin.setChunk ({ (const char*) chunk.getData(), (const char*) chunk.getData() + chunk.getSize() });

        // JUCE's VST2 client copies at most 24 characters of a program name.
        EXPECT_EQ (plugin.getProgramName(), juce::String (name).substring (0, 24).toStdString());
    }
}

TEST_F (Vst2File, ProcessesSilentlyWithMidiInAndChangingBlocks)
{
    plugin.prepare (44100.0, 256);
    plugin.transport.bpm = 133.0;
    plugin.transport.playing = true;

    std::vector<Vst2MidiEvent> output;
    const std::vector<Vst2MidiEvent> notes { { 0, { 0x90, 36, 100 } }, { 17, { 0x80, 36, 0 } }, { 30, { 0xB0, 1, 64 } } };
    // The sizes go above and below the prepared 256. In the block of one sample, offsets 17 and 30
    // lie outside.
    for (int size : { 256, 64, 1000, 1, 256 })
        plugin.process (size, notes, output);

    EXPECT_EQ (plugin.getNonSilentBlocks(), 0);
    EXPECT_EQ (plugin.getSamplesProcessed(), 256 + 64 + 1000 + 1 + 256);
    // Output may not lie beyond the 1577 samples processed in total.
    for (const auto& e : output)
        EXPECT_LT (e.sample, plugin.getSamplesProcessed());
}

TEST_F (Vst2File, MidiThruPassesTheInputOnlyWhenOn)
{
    struct Case { float thru; bool passes; };
    const std::vector<Vst2MidiEvent> input { { 10, { 0xB0, 1, 5 } }, { 20, { 0x90, 60, 100 } }, { 30, { 0x80, 60, 0 } } };

    for (const auto c : { Case { 0.0f, false }, Case { 1.0f, true } })
    {
        // A new instance for each setting starts again at sample 0 with no events left from the
        // other case.
        Vst2Plugin fresh;
        std::string error;
        ASSERT_TRUE (fresh.load (QOVREL_TEST_VST2_FILE, error)) << error;
        fresh.prepare (48000.0, 512);
        fresh.setParameter (ParameterTable::midiThruIndex, c.thru);

        std::vector<Vst2MidiEvent> output;
        // The empty block moves the start of the next one to 512, so offset 10 is expected at 522.
        fresh.process (512, {}, output);
        fresh.process (512, input, output);

        std::vector<std::string> lines;
        for (const auto& e : output)
            lines.push_back (Vst2Plugin::formatEvent (e));
        const std::vector<std::string> expected { "midi 522 B0 01 05", "midi 532 90 3C 64", "midi 542 80 3C 00" };
        // With thru off the list has to be empty, so the plug-in may not add events of its own
        // here either.
        EXPECT_EQ (lines, c.passes ? expected : std::vector<std::string> {}) << "thru " << c.thru;
    }
}

TEST_F (Vst2File, MidiThruPassesOnlyWellFormedEventsInsideTheBlockOfACarelessHost)
{
    struct Case { int64_t sample; std::vector<uint8_t> bytes; bool passes; };
    // Offset 511 is the last one inside the block and 512 the first outside. 0xC8 and 0xFF are too
    // large for data bytes, { 60, 100 } has no status byte, and 0xF4 is undefined in MIDI. A
    // program change is complete with two bytes, so the last row passes.
    const Case cases[] = {
        { 0, { 0xB0, 1, 5 }, true },
        { 511, { 0x80, 60, 0 }, true },
        { 512, { 0x90, 61, 100 }, false },
        { 600, { 0x90, 62, 100 }, false },
        { 100000, { 0x90, 63, 100 }, false },
        { INT_MAX, { 0x90, 64, 100 }, false },
        { -1, { 0x90, 65, 100 }, false },
        { 20, { 0x90, 0xC8, 100 }, false },
        { 30, { 0x90, 66, 0xFF }, false },
        { 40, { 60, 100 }, false },
        { 50, { 0xF4 }, false },
        { 60, { 0xC0, 5 }, true },
    };

    plugin.prepare (48000.0, 512);
    plugin.setParameter (ParameterTable::midiThruIndex, 1.0f);
    // Makes the host class hand over events it would otherwise drop itself; without it the
    // plug-in's own checks would not be reached.
    plugin.carelessHost = true;

    std::vector<Vst2MidiEvent> input, output;
    std::vector<std::string> expected;
    for (const auto& c : cases)
    {
        input.push_back ({ c.sample, c.bytes });
        if (c.passes)
            expected.push_back (Vst2Plugin::formatEvent ({ 512 + c.sample, c.bytes }));
    }
    // Both lists are sorted as text, because this test asks which events pass and not in which
    // order.
    std::sort (expected.begin(), expected.end());

    plugin.process (512, {}, output);
    plugin.process (512, input, output);
    // An event held back for a later block, such as the one at 600, would show up here.
    plugin.process (512, {}, output);

    std::vector<std::string> lines;
    for (const auto& e : output)
        lines.push_back (Vst2Plugin::formatEvent (e));
    std::sort (lines.begin(), lines.end());
    EXPECT_EQ (lines, expected);
}

TEST_F (Vst2File, ANegativeBlockLengthProcessesNothing)
{
    plugin.prepare (48000.0, 512);
    plugin.setParameter (ParameterTable::midiThruIndex, 1.0f);
    plugin.carelessHost = true;

    std::vector<Vst2MidiEvent> output;
    // The negative length must not move the position either: the next block still starts at sample
    // 0, as its expected lines show.
    plugin.process (-5, { { 0, { 0x90, 60, 100 } } }, output);
    EXPECT_TRUE (output.empty());

    // The next real block plays on; the events sent with the skipped call come with it.
    plugin.process (512, { { 3, { 0x80, 60, 0 } } }, output);
    std::vector<std::string> lines;
    for (const auto& e : output)
        lines.push_back (Vst2Plugin::formatEvent (e));
    EXPECT_EQ (lines, (std::vector<std::string> { "midi 0 90 3C 64", "midi 3 80 3C 00" }));
    EXPECT_EQ (plugin.getNonSilentBlocks(), 0);
}
