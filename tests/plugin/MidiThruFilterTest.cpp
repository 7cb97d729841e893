/*
 * Tests the filter that lets incoming MIDI through to the output. A table drives the check of
 * single messages; the second test runs a whole buffer through appendPassing, which must drop
 * events outside the block or badly formed and add the rest behind what the output already holds.
 */
#include "plugin/MidiThruFilter.h"
#include <gtest/gtest.h>
#include <climits>
#include <vector>

namespace
{
    // One message as raw bytes, with the verdict expected of isWellFormed; what names the row in a
    // failure.
    struct BytesCase
    {
        const char* what;
        std::vector<juce::uint8> bytes;
        bool passes;
    };

    // Lengths must match exactly both ways: a note on with one data byte fails, and so does a
    // program change with two.
    const BytesCase bytesCases[] = {
        { "note on", { 0x90, 0x3c, 0x64 }, true },
        { "controller", { 0xb3, 0x01, 0x7f }, true },
        { "program change", { 0xc0, 0x05 }, true },
        { "channel pressure", { 0xdf, 0x40 }, true },
        { "pitch wheel", { 0xe0, 0x00, 0x40 }, true },
        { "song position", { 0xf2, 0x10, 0x20 }, true },
        { "clock", { 0xf8 }, true },
        { "reset", { 0xff }, true },
        { "system exclusive", { 0xf0, 0x7e, 0x01, 0x00, 0xf7 }, true },
        { "note number above 127", { 0x90, 0xc8, 0x64 }, false },
        { "velocity above 127", { 0x90, 0x3c, 0x80 }, false },
        { "data bytes without a status", { 0x3c, 0x64 }, false },
        { "note on one byte short", { 0x90, 0x3c }, false },
        { "program change one byte long", { 0xc0, 0x05, 0x06 }, false },
        { "undefined status", { 0xf4 }, false },
        { "end of exclusive alone", { 0xf7 }, false },
        { "exclusive without its end", { 0xf0, 0x01, 0x02 }, false },
        { "exclusive with a byte above 127", { 0xf0, 0x81, 0xf7 }, false },
        { "file meta event", { 0xff, 0x2f, 0x00 }, false },
        { "nothing", {}, false },
    };
}

TEST (MidiThruFilter, PassesOnlyWellFormedMessages)
{
    for (const auto& c : bytesCases)
        EXPECT_EQ (MidiThruFilter::isWellFormed (c.bytes.data(), (int) c.bytes.size()), c.passes) << c.what;
}

TEST (MidiThruFilter, PassesOnlyEventsInsideTheBlockAfterTheEnginesOwn)
{
    constexpr int numSamples = 512;
    juce::MidiBuffer input;
    // Valid positions run from 0 to 511, so 511 is the last that passes and 512 the first that
    // does not. The extremes, -1 and INT_MAX, must be dropped and not moved into the block.
    for (const int sample : { -1, 0, 300, numSamples - 1, numSamples, 600, 100000, INT_MAX })
        input.addEvent (juce::MidiMessage::controllerEvent (1, 7, 9), sample);
    // A broken message inside the block goes too.
    const juce::uint8 broken[] = { 0x90, 0xc8, 0x64 };
    input.addEvent (broken, 3, 300);

    juce::MidiBuffer output;
    // Stands for the engine's own note, at the same sample as one passing controller; the expected
    // list has the note first, then the controller.
    output.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 100), 300);
    MidiThruFilter::appendPassing (input, numSamples, output);

    std::vector<std::pair<int, int>> passed;   // (sample, status)
    for (const auto e : output)
        passed.emplace_back (e.samplePosition, e.data[0]);
    // A single 0x90 at 300 is the engine's note; a second one would mean that the broken message
    // got through.
    const std::vector<std::pair<int, int>> expected { { 0, 0xb0 }, { 300, 0x90 }, { 300, 0xb0 }, { numSamples - 1, 0xb0 } };
    EXPECT_EQ (passed, expected);
}
