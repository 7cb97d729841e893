/*
 * Tests how ActiveNoteList ends sounding notes and rounds velocities. The fixture starts notes
 * into a BlockEventList that writes to a MIDI buffer, and each of its tests compares the events
 * read back, in order, with an exact list. Tests that look only at note-offs clear the buffer
 * after the starts.
 */
#include "engine/ActiveNoteList.h"
#include "tests/engine/EngineHarness.h"

using namespace enginetest;

namespace
{
struct NoteList : public ::testing::Test
{
    ActiveNoteList notes;
    BlockEventList out;
    juce::MidiBuffer midi;
    juce::int64 blockStart = 0;

    void SetUp() override { out.begin (midi); }

    void clearOutput()
    {
        out.finish();
        midi.clear();
    }

    std::vector<Event> events()
    {
        out.finish();
        std::vector<Event> result;
        for (const auto m : midi)
            result.push_back ({ m.samplePosition, m.data[0], m.data[1], m.data[2] });
        return result;
    }

    // Times are absolute samples, the end being at + gate. The default velocity is 101/128, which
    // times 127 is 100.2, hence the byte 100 in the expected note-ons.
    void start (int note, juce::int64 at, int gate, int track, int channel = 1, float velocity = 0.7890625f, int n = 4096)
    {
        notes.startNote (out, note, at + gate, velocity, channel, track, at, blockStart, n);
    }
};
} // namespace

TEST_F (NoteList, NextNoteOfTheTrackCutsAtItsOwnSample)
{
    // The gate would end at 10000, outside the block of 4096, so the note-off at 3000 can only
    // come from the cut; it must precede the new note-on.
    start (36, 0, 10000, 0);
    start (38, 3000, 10000, 0);
    EXPECT_EQ (events(), (std::vector<Event> { on (0, 36), off (3000, 36), on (3000, 38) }));
    EXPECT_EQ (notes.size(), 1);
}

TEST_F (NoteList, SameNoteOnTheSameChannelIsCutOnlyThere)
{
    // Tracks 0 and 1 share channel 10, so the second start cuts the first; track 2 on channel 11
    // cuts nothing, which leaves two notes.
    start (42, 10, 10000, 0, 10);
    start (42, 20, 10000, 1, 10);
    start (42, 30, 10000, 2, 11);
    EXPECT_EQ (events(), (std::vector<Event> { on (10, 42, 100, 10), off (20, 42, 10), on (20, 42, 100, 10),
                                               on (30, 42, 100, 11) }));
    EXPECT_EQ (notes.size(), 2);
}

TEST_F (NoteList, GateEndsInsideOrAfterTheBlock)
{
    start (36, 0, 100, 0);
    // A block excludes its end: 512 is past 0..511 and falls on sample 0 of the next one.
    start (38, 0, 512, 1);
    clearOutput();
    notes.advance (out, 0, 512);
    EXPECT_EQ (events(), (std::vector<Event> { off (100, 36) }));
    clearOutput();
    notes.advance (out, 512, 512);
    EXPECT_EQ (events(), (std::vector<Event> { off (0, 38) }));
    EXPECT_EQ (notes.size(), 0);
}

TEST_F (NoteList, StopEndsEveryNoteAtTheLastSample)
{
    start (36, 5, 100000, 0);
    start (38, 6, 100000, 1);
    clearOutput();
    notes.stopAll (out, 256);
    EXPECT_EQ (events(), (std::vector<Event> { off (255, 36), off (255, 38) }));
    EXPECT_EQ (notes.size(), 0);
}

TEST_F (NoteList, NoteOffUsesTheChannelOfItsNoteOn)
{
    start (36, 0, 100, 0, 16);
    start (37, 0, 100, 1, 0);    // channels outside 1..16 are limited
    start (38, 0, 100, 2, 40);
    clearOutput();
    notes.advance (out, 0, 512);
    EXPECT_EQ (events(), (std::vector<Event> { off (100, 36, 16), off (100, 37, 1), off (100, 38, 16) }));
}

TEST (NoteListBytes, VelocityByteRoundsHalfToEven)
{
    // 0.5 * 127 is 63.5 and goes to the even 64; values outside 0..1 are limited and NaN gives 0.
    const std::pair<float, int> cases[] = {
        { 0.0f, 0 }, { 2 * 0.0078125f, 2 }, { 64 * 0.0078125f, 64 }, { 65 * 0.0078125f, 64 },
        { 101 * 0.0078125f, 100 }, { 127 * 0.0078125f, 126 }, { 1.0f, 127 }, { 1.5f, 127 }, { -0.2f, 0 },
        { std::numeric_limits<float>::quiet_NaN(), 0 },
    };
    for (const auto& [velocity, byte] : cases)
        EXPECT_EQ (ActiveNoteList::velocityByte (velocity), byte) << velocity;
}

TEST (NoteListBytes, VelocityByteRoundsLikeNearbyintAcrossTheRange)
{
    // Includes the exact halves: k / 2 / 127 scaled back by 127 lands on or next to them.
    std::vector<float> velocities;
    for (int i = 1; i < (1 << 16); ++i)
        velocities.push_back ((float) i / (float) (1 << 16));
    for (int k = 1; k < 254; ++k)
    {
        // Odd k gives the halves: k = 5 aims at 2.5, which rounds to 2, and the float neighbours
        // test either side of it.
        const float half = (float) k * 0.5f / 127.0f;
        velocities.insert (velocities.end(), { std::nextafter (half, 0.0f), half, std::nextafter (half, 1.0f) });
    }
    for (const float v : velocities)
        ASSERT_EQ (ActiveNoteList::velocityByte (v), (int) std::nearbyint (v * 127.0f)) << v;
}
