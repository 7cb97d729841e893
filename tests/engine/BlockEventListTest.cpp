/*
 * Checks that events added in arbitrary sample order reach a MIDI buffer sorted by sample, with
 * ties kept in the order of adding. Each test feeds a list through the same helper, which uses it
 * as begin, add, finish, and compares the buffer's contents as pairs.
 */
#include "engine/BlockEventList.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
struct Added
{
    int sample;
    int note;
};

// Collects `events` (note-ons, the note number telling them apart) into `midi` and
// returns what comes out, as (sample, note) pairs in buffer order.
std::vector<std::pair<int, int>> collect (const std::vector<Added>& events, juce::MidiBuffer& midi)
{
    BlockEventList list;
    list.begin (midi);
    for (const auto& e : events)
        list.add (e.sample, 0x90, (juce::uint8) e.note, 100);
    list.finish();
    std::vector<std::pair<int, int>> result;
    for (const auto m : midi)
        result.emplace_back (m.samplePosition, (int) m.data[1]);
    return result;
}
} // namespace

TEST (BlockEventList, EventsComeOutBySampleInTheOrderTheyWereAdded)
{
    struct Case
    {
        const char* name;
        std::vector<Added> added;
        std::vector<std::pair<int, int>> expected;
    };
    // In the late case note 3 at sample 4 must pass note 2 at 9 but stay behind note 1, which came
    // first at 4.
    const Case cases[] = {
        { "in order", { { 0, 1 }, { 5, 2 }, { 5, 3 }, { 9, 4 } }, { { 0, 1 }, { 5, 2 }, { 5, 3 }, { 9, 4 } } },
        { "a late event", { { 4, 1 }, { 9, 2 }, { 4, 3 }, { 0, 4 } }, { { 0, 4 }, { 4, 1 }, { 4, 3 }, { 9, 2 } } },
        { "reversed", { { 3, 1 }, { 2, 2 }, { 1, 3 } }, { { 1, 3 }, { 2, 2 }, { 3, 1 } } },
    };
    for (const auto& c : cases)
    {
        juce::MidiBuffer midi;
        midi.ensureSize (1024);
        EXPECT_EQ (collect (c.added, midi), c.expected) << c.name;
    }
}

TEST (BlockEventList, EventsJoinAnOccupiedBufferAfterItsEventsAtTheSameSample)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 50, (juce::uint8) 1), 4);
    // Note 50 was in the buffer beforehand, so it precedes note 1 at sample 4, while note 2 still
    // goes in front of both.
    const std::vector<std::pair<int, int>> expected = { { 2, 2 }, { 4, 50 }, { 4, 1 } };
    EXPECT_EQ (collect ({ { 4, 1 }, { 2, 2 } }, midi), expected);
}

TEST (BlockEventList, AFullListHandsOverWhatItHasAndGoesOn)
{
    std::vector<Added> added;
    // Ten events more than the list holds, four to a sample, already in order, so the output must
    // equal the input even across the handover.
    for (int i = 0; i < BlockEventList::capacity + 10; ++i)
        added.push_back ({ i / 4, i % 128 });
    juce::MidiBuffer midi;
    const auto out = collect (added, midi);
    ASSERT_EQ (out.size(), added.size());
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ (out[i], std::make_pair (added[i].sample, added[i].note)) << i;
}
