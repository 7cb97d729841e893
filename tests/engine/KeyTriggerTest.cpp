/*
 * Maps MIDI notes to key codes and checks what note-ons then do to mutes, solos and snapshots. In
 * the fixture tests press sends keys through one engine block and returns the reported parameter
 * changes, while the model is read directly; both are checked because a model value without a
 * parameter changes with no report. The last test runs longer stretches of playback on fresh
 * harnesses, to find the step from which a new snapshot is heard.
 */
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
        // All note-ons share sample 0. The MIDI buffer keeps events of equal time in the order
        // they were added, so the list order is the order in which the keys act.
        for (int n : notes)
            h.notesIn.addEvent (juce::MidiMessage::noteOn (1, n, (juce::uint8) 100), 0);
        // clear leaves the capacity of the change list as it was, and with it the room the engine
        // has for reports.
        h.out.clear();
        h.changes.clear();
        auto t = h.transportFor (1.0);
        t.playing = playing;
        h.engine.process (t, h.notesIn, h.out, h.changes, 256);
        // A key left in the buffer would be sent again by the next press.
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
    // Code 3 is track 1's snapshot 2, counted from 0. Index 59 belongs to the linked third track;
    // the unlinked second track stays at 0.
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
    // A link does not hold a track back here: track 2 is linked and still reports 32. Every track
    // changes, but only three have a parameter to report.
    EXPECT_EQ (press ({ 63 }), (Pairs { { 5, 3.0f }, { 32, 3.0f }, { 59, 3.0f } }));
    for (const auto& track : h.grid.tracks)
        EXPECT_EQ (track.currentSnapshot.get(), 3);
}

TEST_F (KeyTriggers, ChainerSnapshot)
{
    // The chainer codes used here fit 89 + 8 * chainer + snapshot, both counted from 0: 100 is
    // chainer 1, snapshot 3, and 152 is chainer 7, snapshot 7.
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
    // Two keys in one block are not merged: each flips the solo and adds its own entry, so the
    // pair ends where it began.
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
    // press has already emptied the buffer, so a mute appearing now could only come from a key the
    // engine had kept while stopped.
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
    // reserve may give more than it was asked for, so the real capacity decides how many keys are
    // two too many.
    const auto capacity = small.capacity();
    for (int n = 0; n < (int) capacity + 2; ++n)
        h.notesIn.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), n);
    h.engine.process (h.transportFor (1.0), h.notesIn, h.out, small, 256);
    ASSERT_EQ (small.size(), capacity);
    EXPECT_EQ (small.capacity(), capacity);
    EXPECT_EQ (small.back().index, 8);
    // Mute starts off and flips on each key, so an odd number leaves it on. With capacity 1, three
    // keys give on, off, on, and the single entry must read 1.
    const bool muted = (capacity + 2) % 2 == 1;
    EXPECT_EQ (small.back().value, muted ? 1.0f : 0.0f);
    EXPECT_EQ (h.global.mute[0].get(), muted);
}

namespace
{
// Every block of track 1 has its four steps on; snapshot A plays note 36, B note 41.
// Chainer 1's snapshot B names track snapshot B in every chain step.
void twoSnapshotPattern (Harness& h)
{
    h.global.trackNote[0] = 36.0f;
    for (int b = 0; b < 8; ++b)
    {
        h.stepsOn (0, b, 0);
        h.stepsOn (0, b, 1);
        for (int s = 0; s < 8; ++s)
            h.block (0, b, 1).pitch[(size_t) s] = 5.0f;
    }
    // Chain steps count track snapshots from 1, so 2 is B, which h.block and h.chain take as index
    // 1.
    for (int k = 0; k < 128; ++k)
        h.chain (0, 1).stepSnapshot[(size_t) k] = 2;
}
} // namespace

TEST (KeySnapshots, NextStepPlaysTheNewSnapshotWhereverTheKeyFallsAgainstThePoll)
{
    constexpr int key = 61;
    const struct { const char* name; int code; } keys[] = {
        { "track 1 snapshot B", 2 }, { "all tracks snapshot B", 82 }, { "chainer 1 snapshot B", 90 },
    };
    // From the start, and after three counts of polls that found nothing to do.
    const juce::int64 warmUps[] = { 0, 3 * 22050 + 1050 };
    constexpr int pollInterval = GridModeEngine::pollInterval;
    for (const auto& k : keys)
        for (int blockSize : { 64, 256, 512 })
            for (auto warmUp : warmUps)
            {
                const auto firstBlock = (warmUp / pollInterval) * pollInterval;
                // Four polls span more than a step (5512.5 samples): a key falls just
                // after a poll and before a step somewhere in here.
                for (auto keyAt = firstBlock; keyAt < firstBlock + 4 * pollInterval; keyAt += blockSize)
                {
                    SCOPED_TRACE (std::string (k.name) + ", blocks of " + std::to_string (blockSize)
                                  + ", key in the block at " + std::to_string (keyAt));
                    Harness h;
                    twoSnapshotPattern (h);
                    h.keyMaps.gridCodes[(size_t) key] = k.code;
                    h.keyMaps.gridChanged = true;
                    // The key is added only when a block starts exactly at keyAt, so keyAt has to
                    // stay on a block boundary.
                    h.beforeBlock = [&h, keyAt] (juce::int64 sample)
                    {
                        if (sample == keyAt)
                            h.notesIn.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) 100), 0);
                    };
                    h.prepare (blockSize);
                    // Steps are 5512.5 samples apart, so 6000 samples from the key on hold at
                    // least one. The check of expected.back() makes sure of it: without a later
                    // note the comparison would say nothing about the key.
                    h.play (keyAt + 6000, fixedBlocks (blockSize));

                    // Snapshot A before the key, B from the first step at or after its block on.
                    std::vector<int> notes, expected;
                    for (const auto& e : h.noteOns())
                    {
                        notes.push_back (e.note);
                        expected.push_back (e.sample < keyAt ? 36 : 41);
                    }
                    ASSERT_FALSE (expected.empty());
                    ASSERT_EQ (expected.back(), 41);
                    EXPECT_EQ (notes, expected);
                }
            }
}
