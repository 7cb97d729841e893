#include "tests/engine/Scenarios.h"

using namespace enginetest;

namespace
{
struct KeyTriggers : public ::testing::Test
{
    Harness h;

    void SetUp() override { h.prepare(); }

    void map (int note, int code)
    {
        h.keyMaps.gridCodes[(size_t) note] = code;
        h.keyMaps.gridChanged = true;
    }

    // Plays one block with the given note-ons and returns the reported changes.
    std::vector<std::pair<int, float>> press (std::initializer_list<int> notes, bool playing = true)
    {
        for (int n : notes)
            h.notesIn.addEvent (juce::MidiMessage::noteOn (1, n, (juce::uint8) 100), 0);
        h.out.clear();
        h.changes.clear();
        auto t = h.transportFor (1.0);
        t.playing = playing;
        h.engine.process (t, h.notesIn, h.out, h.changes, 256);
        h.notesIn.clear();
        std::vector<std::pair<int, float>> result;
        for (const auto& c : h.changes)
            result.emplace_back (c.index, c.value);
        return result;
    }

    using Pairs = std::vector<std::pair<int, float>>;
};
} // namespace

TEST_F (KeyTriggers, MuteToggleReportsThePair)
{
    map (60, 9);
    EXPECT_EQ (press ({ 60 }), (Pairs { { 8, 1.0f } }));
    EXPECT_TRUE (h.global.mute[0].get());
    EXPECT_EQ (press ({ 60 }), (Pairs { { 8, 0.0f } }));
    EXPECT_FALSE (h.global.mute[0].get());
}

TEST_F (KeyTriggers, TrackOneSnapshotCarriesOverToLinkedTracks)
{
    h.grid.tracks[2].snapLink = true;
    map (61, 3);
    EXPECT_EQ (press ({ 61 }), (Pairs { { 5, 2.0f }, { 59, 2.0f } }));
    EXPECT_EQ (h.grid.tracks[0].currentSnapshot.get(), 2);
    EXPECT_EQ (h.grid.tracks[1].currentSnapshot.get(), 0);
    EXPECT_EQ (h.grid.tracks[2].currentSnapshot.get(), 2);
}

TEST_F (KeyTriggers, LinkedTrackIgnoresItsOwnSnapshotCodes)
{
    h.grid.tracks[1].snapLink = true;
    map (62, 13);
    EXPECT_TRUE (press ({ 62 }).empty());
    EXPECT_EQ (h.grid.tracks[1].currentSnapshot.get(), 0);
}

TEST_F (KeyTriggers, AllTracksSnapshotReportsTracksWithParameters)
{
    h.grid.tracks[1].snapLink = true;
    map (63, 84);
    EXPECT_EQ (press ({ 63 }), (Pairs { { 5, 3.0f }, { 32, 3.0f }, { 59, 3.0f } }));
    for (const auto& track : h.grid.tracks)
        EXPECT_EQ (track.currentSnapshot.get(), 3);
}

TEST_F (KeyTriggers, ChainerSnapshot)
{
    map (64, 100);
    EXPECT_EQ (press ({ 64 }), (Pairs { { 92, 3.0f } }));
    EXPECT_EQ (h.chainers.units[1].currentSnapshot.get(), 3);

    map (65, 152);   // chainer 8 has no parameter: the model changes, nothing is reported
    EXPECT_TRUE (press ({ 65 }).empty());
    EXPECT_EQ (h.chainers.units[7].currentSnapshot.get(), 7);
}

TEST_F (KeyTriggers, SoloTogglesInBufferOrder)
{
    map (66, 10);
    EXPECT_EQ (press ({ 66, 66 }), (Pairs { { 9, 1.0f }, { 9, 0.0f } }));
    EXPECT_EQ (h.global.firstSoloTrack.get(), -1);
}

TEST_F (KeyTriggers, CodesWithoutActionDoNothing)
{
    for (int code : { 0, -5, 153, 200 })
        map (67, code);
    EXPECT_TRUE (press ({ 67 }).empty());
}

TEST_F (KeyTriggers, StoppedTransportIgnoresKeysAndKeepsThemIgnored)
{
    map (60, 9);
    EXPECT_TRUE (press ({ 60 }, false).empty());
    EXPECT_TRUE (press ({}, true).empty());
    EXPECT_FALSE (h.global.mute[0].get());
}

TEST_F (KeyTriggers, MuteActsInTheSameBlock)
{
    h.global.trackNote[0] = 36.0f;
    h.stepsOn (0, 0);
    map (60, 9);
    press ({ 60 });
    EXPECT_TRUE (h.out.isEmpty());   // the step at sample 5 of this block is already muted
}

TEST_F (KeyTriggers, FullChangeListKeepsTheLastValueOfEachParameter)
{
    map (60, 9);
    std::vector<ParameterChange> small;
    small.reserve (1);
    const auto capacity = small.capacity();
    for (int n = 0; n < (int) capacity + 2; ++n)
        h.notesIn.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), n);
    h.engine.process (h.transportFor (1.0), h.notesIn, h.out, small, 256);
    ASSERT_EQ (small.size(), capacity);
    EXPECT_EQ (small.capacity(), capacity);
    EXPECT_EQ (small.back().index, 8);
    const bool muted = (capacity + 2) % 2 == 1;
    EXPECT_EQ (small.back().value, muted ? 1.0f : 0.0f);
    EXPECT_EQ (h.global.mute[0].get(), muted);
}
