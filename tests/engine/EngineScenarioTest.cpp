#include "tests/engine/Scenarios.h"

using namespace enginetest;

namespace
{
// 120 beats per minute at 44.1 kHz: 22050 samples per quarter note.
constexpr int quarter = 22050;

std::vector<Event> ofNote (const std::vector<Event>& events, int note)
{
    std::vector<Event> result;
    for (const auto& e : events)
        if (e.note == note)
            result.push_back (e);
    return result;
}

std::vector<juce::int64> onSamples (const std::vector<Event>& events)
{
    std::vector<juce::int64> result;
    for (const auto& e : events)
        if (e.isNoteOn())
            result.push_back (e.sample);
    return result;
}

// First sample i whose start (i samples after the origin) has reached `amount` at `perSample`.
juce::int64 firstSampleReaching (double amount, double perSample)
{
    return (juce::int64) std::ceil (amount / perSample - 1.0e-6);
}

struct Fixture : public ::testing::Test
{
    Harness h;

    void SetUp() override { setTrackNotes (h); }
};
} // namespace

using EngineScenario = Fixture;

TEST_F (EngineScenario, DefaultChainPlaysFourStepBlocksFromTheStart)
{
    h.stepsOn (0, 0);
    h.prepare();
    h.play (quarter * 5, fixedBlocks (512));

    // Chain step 0 starts 5 samples after count 0; the steps follow every 5512.5
    // samples (1/16 of the block cycle), each at the first sample at or after its
    // time; gate 50 of a 5512-sample step is 2756 samples. Chain steps 1 to 3 name
    // blocks 2 to 4, which have no steps on; count 4 (at 4 quarter notes) plays
    // block 1 again.
    const std::vector<Event> expected = {
        on (5, 36), off (2761, 36), on (5518, 36), off (8274, 36),
        on (11030, 36), off (13786, 36), on (16543, 36), off (19299, 36),
        on (88205, 36), off (90961, 36), on (93718, 36), off (96474, 36),
        on (99230, 36), off (101986, 36), on (104743, 36), off (107499, 36),
    };
    EXPECT_EQ (h.events, expected);
}

TEST_F (EngineScenario, EachSpeedSetsTheCountAndBlockLength)
{
    const double speedMultiplier[5] = { 0.25, 0.5, 1.0, 2.0, 4.0 };
    const double cycleQuarters[5] = { 512.0, 256.0, 128.0, 64.0, 32.0 };
    for (int speed = 0; speed < 5; ++speed)
    {
        SCOPED_TRACE ("speed " + std::to_string (speed));
        Harness run;
        setTrackNotes (run);
        run.stepsOn (0, 0);
        run.stepsOn (0, 1);
        run.chain (0).speed = speed;
        run.prepare();
        const double countQuarters = cycleQuarters[speed] / 128.0;
        run.play ((juce::int64) (countQuarters * quarter * 1.5), fixedBlocks (256));

        const double phasePerSample = 0.25 * speedMultiplier[speed] / quarter;
        std::vector<juce::int64> expected;
        for (int step = 0; step < 4; ++step)
            expected.push_back (5 + firstSampleReaching (step / 16.0, phasePerSample));
        expected.push_back (firstSampleReaching (countQuarters, 1.0 / quarter) + 5);

        const auto ons = onSamples (run.events);
        ASSERT_GE (ons.size(), expected.size());
        EXPECT_EQ (std::vector<juce::int64> (ons.begin(), ons.begin() + 5), expected);
    }
}

TEST_F (EngineScenario, ChainerDirectionsPickTheBlocks)
{
    // One-step blocks whose note tells the block: block b plays note 36 + b.
    const std::vector<std::vector<int>> expectedBlocks = {
        { 0, 1, 2, 3, 0, 1, 2, 3, 0, 1 },
        { 3, 2, 1, 0, 3, 2, 1, 0, 3, 2 },
        { 0, 1, 2, 3, 2, 1, 0, 1, 2, 3 },
        { 0, 1, 2, 3, 3, 2, 1, 0, 0, 1 },
    };
    for (int direction = 0; direction < 6; ++direction)
    {
        SCOPED_TRACE ("direction " + std::to_string (direction));
        Harness run;
        run.global.trackNote[0] = 36.0f;
        for (int b = 0; b < 4; ++b)
        {
            run.block (0, b).size = 0;
            run.block (0, b).stepOn[0] = true;
            run.block (0, b).pitch[0] = (float) b;
        }
        run.chain (0).speed = 4;
        run.chain (0).direction = direction;
        run.prepare();
        run.play (quarter / 4 * 12, fixedBlocks (333));

        std::vector<int> blocks;
        for (const auto& e : run.noteOns())
            blocks.push_back (e.note - 36);
        ASSERT_GE (blocks.size(), 12u);
        blocks.resize (12);
        if (direction < 4)
        {
            std::vector<int> expected = expectedBlocks[(size_t) direction];
            blocks.resize (expected.size());
            EXPECT_EQ (blocks, expected);
        }
        else
        {
            for (int b : blocks)
                EXPECT_TRUE (b >= 0 && b < 4);
            if (direction == 5)
                for (int round = 0; round < 3; ++round)
                {
                    std::vector<int> order (blocks.begin() + round * 4, blocks.begin() + round * 4 + 4);
                    std::sort (order.begin(), order.end());
                    EXPECT_EQ (order, (std::vector<int> { 0, 1, 2, 3 }));
                }
        }
    }
}

TEST_F (EngineScenario, BlockDirectionsOrderTheSteps)
{
    for (int direction = 0; direction < 4; ++direction)
    {
        SCOPED_TRACE ("direction " + std::to_string (direction));
        Harness run;
        run.global.trackNote[0] = 36.0f;
        for (int s = 0; s < 4; ++s)
        {
            run.block (0, 0).stepOn[(size_t) s] = true;
            run.block (0, 0).pitch[(size_t) s] = (float) s;
        }
        run.block (0, 0).direction = direction;
        run.prepare();
        run.play (quarter * 6, fixedBlocks (512));   // the block plays in counts 0 and 4

        std::vector<int> steps;
        for (const auto& e : run.noteOns())
            steps.push_back (e.note - 36);
        ASSERT_EQ (steps.size(), 8u);
        if (direction == 0)
            EXPECT_EQ (steps, (std::vector<int> { 0, 1, 2, 3, 0, 1, 2, 3 }));
        else if (direction == 1)
            EXPECT_EQ (steps, (std::vector<int> { 3, 2, 1, 0, 3, 2, 1, 0 }));
        else if (direction == 3)
            for (int round = 0; round < 2; ++round)
            {
                std::vector<int> order (steps.begin() + round * 4, steps.begin() + round * 4 + 4);
                std::sort (order.begin(), order.end());
                EXPECT_EQ (order, (std::vector<int> { 0, 1, 2, 3 }));
            }
        else
            for (int s : steps)
                EXPECT_TRUE (s >= 0 && s < 4);
    }
}

TEST_F (EngineScenario, StepLengthFollowsTheBlockSize)
{
    const juce::int64 expectedGate[8] = { 22050, 11025, 7349, 5512, 4410, 3674, 3131, 2756 };
    for (int size = 0; size < 8; ++size)
    {
        SCOPED_TRACE ("size " + std::to_string (size));
        Harness run;
        run.global.trackNote[0] = 36.0f;
        run.block (0, 0).size = size;
        run.block (0, 0).stepOn[0] = true;
        run.block (0, 0).gate[0] = 100.0f;
        run.prepare();
        run.play (quarter * 2, fixedBlocks (512));
        const std::vector<Event> expected = { on (5, 36), off (5 + expectedGate[size], 36) };
        EXPECT_EQ (run.events, expected);
    }
}

TEST_F (EngineScenario, VelocityAndGateBytes)
{
    const float velocities[8] = { 0, 1, 63, 64, 100, 126, 127, 127 };
    const int bytes[8] = { 0, 2, 64, 64, 100, 126, 127, 127 };
    auto& blk = h.block (0, 0);
    blk.size = 7;
    for (int s = 0; s < 8; ++s)
    {
        blk.stepOn[(size_t) s] = true;
        blk.velocity[(size_t) s] = velocities[s];
    }
    blk.gate[7] = 0.0f;   // no gate: no note
    h.prepare();
    h.play (quarter, fixedBlocks (512));

    const auto ons = h.noteOns();
    ASSERT_EQ (ons.size(), 7u);
    for (size_t i = 0; i < ons.size(); ++i)
        EXPECT_EQ (ons[i].velocity, bytes[i]) << "step " << i;
    // Gate 50 of a 2756-sample step; the velocity-0 note still gets its note-off.
    EXPECT_EQ (h.events[1], off (5 + 1378, 36));
}

TEST_F (EngineScenario, SwingDelaysEverySecondStep)
{
    h.stepsOn (0, 0);
    h.global.swing = 1.0;
    h.prepare();
    h.play (quarter, fixedBlocks (512));
    const auto ons = onSamples (h.events);
    ASSERT_EQ (ons.size(), 4u);
    // 0.49 of a step late, to within the shaper table's interpolation (1/511 of the cycle).
    const double stepSamples = quarter * 4 / 16.0;
    const double tableStep = quarter * 4 / 511.0;
    EXPECT_EQ (ons[0], 5);
    EXPECT_NEAR ((double) ons[1], 5 + 1.49 * stepSamples, tableStep);
    EXPECT_NEAR ((double) ons[2], 5 + 2 * stepSamples, tableStep);
    EXPECT_NEAR ((double) ons[3], 5 + 3.49 * stepSamples, tableStep);

    Harness unswung;
    setTrackNotes (unswung);
    unswung.stepsOn (0, 0);
    unswung.global.swingOn[0] = false;
    unswung.global.swing = 1.0;
    unswung.prepare();
    unswung.play (quarter, fixedBlocks (512));
    EXPECT_EQ (onSamples (unswung.events), (std::vector<juce::int64> { 5, 5518, 11030, 16543 }));
}

TEST_F (EngineScenario, ShiftMovesOneStep)
{
    h.stepsOn (0, 0);
    h.block (0, 0).shift[1] = 100.0f;    // 0.03 of the cycle later
    h.block (0, 0).shift[2] = -100.0f;   // 0.03 earlier
    h.block (0, 0).shift[0] = 100.0f;    // the first step's shift applies too
    h.prepare();
    h.play (quarter, fixedBlocks (512));
    // Step 1 waits until the phase reaches 0.03 (2646 samples); steps 2 and 3 from their slot starts.
    EXPECT_EQ (onSamples (h.events), (std::vector<juce::int64> { 5 + 2646, 5 + 8159, 5 + 8379, 16543 }));
}

TEST_F (EngineScenario, RollPlaysEvenlySpacedHits)
{
    h.block (0, 0).stepOn[0] = true;
    h.block (0, 0).roll[0] = 4;
    h.prepare();
    h.play (quarter / 2, fixedBlocks (2048));
    const std::vector<Event> expected = {
        on (5, 36), off (694, 36), on (1383, 36), off (2072, 36),
        on (2761, 36), off (3450, 36), on (4139, 36), off (4828, 36),
    };
    EXPECT_EQ (h.events, expected);
}

TEST_F (EngineScenario, ProbabilityZeroNeverPlaysAndHundredAlwaysDoes)
{
    h.stepsOn (0, 0);
    h.stepsOn (1, 0);
    for (int s = 0; s < 8; ++s)
    {
        h.block (0, 0).probability[(size_t) s] = 0.0f;
        h.block (1, 0).probability[(size_t) s] = 100.0f;
    }
    h.prepare();
    h.play (quarter * 5, fixedBlocks (512));
    EXPECT_TRUE (ofNote (h.events, 36).empty());
    EXPECT_EQ (onSamples (ofNote (h.events, 38)).size(), 8u);
}

TEST_F (EngineScenario, MuteSoloTrackSwitchAndGlobalMute)
{
    struct Case
    {
        const char* name;
        std::function<void (Harness&)> set;
        std::vector<int> sounding;
    };
    const Case cases[] = {
        { "none", [] (Harness&) {}, { 36, 38, 40 } },
        { "mute 1", [] (Harness& r) { r.global.mute[0] = true; }, { 38, 40 } },
        { "solo 3", [] (Harness& r) { r.global.setSolo (2, true); }, { 40 } },
        { "solo 3 muted", [] (Harness& r) { r.global.setSolo (2, true); r.global.mute[2] = true; }, {} },
        { "track 2 off", [] (Harness& r) { r.grid.tracks[1].trackOn = false; }, { 36, 40 } },
        { "global mute", [] (Harness& r) { r.global.globalMute = true; }, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Harness run;
        referencePattern (run);
        for (int t = 0; t < 3; ++t)
            run.block (t, 0).roll[1] = 3;   // rolls obey the same switches
        c.set (run);
        run.prepare();
        run.play (quarter * 2, fixedBlocks (512));
        std::set<int> notes;
        for (const auto& e : run.events)
            notes.insert (e.note);
        EXPECT_EQ (std::vector<int> (notes.begin(), notes.end()), c.sounding);
    }
}

TEST_F (EngineScenario, ChainStepSnapshotOverridesTheTrackSnapshot)
{
    h.stepsOn (0, 0, 2);                       // snapshot C, block 1
    h.block (0, 0, 2).pitch[0] = 5.0f;
    h.chain (0).stepSnapshot[0] = 3;           // chain step 1 plays snapshot C
    h.prepare();
    h.play (quarter / 2, fixedBlocks (512));
    EXPECT_EQ (h.noteOns().front(), on (5, 41));
    // The track shows snapshot A, so its block light stays off.
    EXPECT_EQ (h.grid.tracks[0].getPlayingStep (0), GridTrack::notPlaying);

    h.grid.tracks[0].currentSnapshot = 2;
    h.play (quarter * 4, fixedBlocks (512));
    EXPECT_GE (h.grid.tracks[0].getPlayingStep (0), 0);
}

TEST_F (EngineScenario, StopEndsSoundingNotesAtTheLastSample)
{
    referencePattern (h);
    for (int t = 0; t < 3; ++t)
        h.block (t, 0).gate[0] = 100.0f;
    h.prepare();
    h.play (1024, fixedBlocks (512));
    ASSERT_EQ (h.engine.getActiveNotes().size(), 3);
    h.stop (256, 256);
    const std::vector<Event> tail (h.events.end() - 3, h.events.end());
    EXPECT_EQ (tail, (std::vector<Event> { off (1279, 36), off (1279, 38), off (1279, 40) }));
    EXPECT_EQ (h.engine.getActiveNotes().size(), 0);

    // The next start plays from reset chainers: the first step again 5 samples in.
    h.events.clear();
    h.hostPosition = 0.0;
    h.play (512, fixedBlocks (512));
    EXPECT_EQ (h.noteOns().front().sample, 1280 + 5);
}

TEST_F (EngineScenario, PreRollCountsAsStopped)
{
    h.stepsOn (0, 0);
    h.startPosition = -0.5;
    h.prepare();
    h.play (quarter, fixedBlocks (512));
    // Blocks start at -0.5 + k * 512 samples; the first at or after 0 is k = 22 at
    // sample 11264, 239 samples into count 0: its step starts at sample 5 of that
    // block and the block resumes 239 samples in.
    const auto ons = onSamples (h.events);
    ASSERT_GE (ons.size(), 2u);
    EXPECT_EQ (ons[0], 11264 + 5);
    EXPECT_EQ (ons[1], 11025 + 5518);   // where a run started 0.5 earlier plays it
}

TEST_F (EngineScenario, StartInsideACountResumesTheBlock)
{
    h.stepsOn (0, 0);
    h.stepsOn (0, 1);
    h.startPosition = 5.3;   // count 5 (block 2), 0.3 into it
    h.prepare();
    h.play (quarter, fixedBlocks (512));
    const auto ons = h.noteOns();
    ASSERT_FALSE (ons.empty());
    // Block 2 resumes in its slot 1 (0.3 x 4 slots) at sample 5.
    EXPECT_EQ (ons.front().sample, 5);
}

TEST_F (EngineScenario, EditAfterIdlePollsTakesEffectAtTheNextPoll)
{
    // Block 3 plays in quarter 3. Between its steps 1 and 2, after polls that found
    // nothing to do, its step 2 is shifted; the next poll (73728) comes before the step.
    constexpr juce::int64 editAt = 3 * quarter + 6000;
    auto stepTwoOfBlockThree = [] (const BlockSizer& sizer, bool edit)
    {
        Harness r;
        setTrackNotes (r);
        for (int b = 0; b < 4; ++b)
            r.stepsOn (0, b);
        r.forcedSplits = { editAt };
        r.beforeBlock = [&r, edit] (juce::int64 sample)
        {
            if (edit && sample == editAt)
                r.block (0, 3).shift[2] = 100.0f;
        };
        r.prepare();
        r.play (4 * quarter, sizer);
        const auto ons = onSamples (r.events);
        return ons.size() > 14 ? ons[14] : juce::int64 (-1);
    };

    const auto unshifted = stepTwoOfBlockThree (fixedBlocks (512), false);
    EXPECT_EQ (unshifted, 77180);   // count 3 begins at quarter 3, its chain step 5 later, step 2 half a quarter on
    for (const auto& [name, sizer] : { std::pair<const char*, BlockSizer> { "1", fixedBlocks (1) },
                                       { "64", fixedBlocks (64) },
                                       { "512", fixedBlocks (512) },
                                       { "8192", fixedBlocks (8192) },
                                       { "mixed", mixedBlocks (7) } })
        EXPECT_EQ (stepTwoOfBlockThree (sizer, true), unshifted + 2646) << name;
}
