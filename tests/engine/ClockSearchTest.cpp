/*
 * Compares the searches that compute the sample of the next count or step directly with a plain
 * walk over the samples, using seeded random tempos, speeds, sizes, swing and shift. Each search
 * resumes one sample after the previous result, so an error would carry on into later boundaries.
 * The last test checks the swing inverse that undoes the bending of the phase.
 */
#include "engine/ChainerClock.h"
#include "engine/GridBlockPlayer.h"
#include <gtest/gtest.h>
#include <cmath>

// The closed-form boundary searches against stepping the phase sample by sample.
TEST (ClockSearch, ChainerCountBoundariesMatchSampleBySampleCounts)
{
    juce::Random r (11);
    for (int run = 0; run < 40; ++run)
    {
        BlockTiming timing;
        // Tempos from 40 to 339 beats per minute, as beats per sample.
        timing.beatsPerSample = (40.0 + r.nextInt (300)) / 60.0 / (r.nextBool() ? 44100.0 : 96000.0);
        timing.anchorPosition = r.nextDouble() * 40.0;
        timing.anchorSample = r.nextInt (100000);
        ChainerClock clock;
        clock.setSpeed (r.nextInt (5));

        juce::int64 from = timing.anchorSample + r.nextInt (1000);
        auto count = clock.countAt (timing.positionAt (from));
        for (int boundary = 0; boundary < 3; ++boundary)
        {
            const auto target = ChainerClock::following (count);
            const auto found = clock.firstSampleReaching (timing, target, from);
            // Walk the samples: the count of a sample is taken at its start.
            juce::int64 s = from;
            while (clock.countAt (timing.reachAt (s)) < target)
                ++s;
            // Counts must agree exactly, unlike the block steps below, which are allowed one
            // sample of difference.
            ASSERT_EQ (found, s) << "run " << run;
            count = target;
            from = s + 1;
        }
    }
}

TEST (ClockSearch, BlockStepsMatchSampleBySamplePhases)
{
    juce::Random r (12);
    SwingShaper swing;
    for (int run = 0; run < 200; ++run)
    {
        GridBlockPlayer player;
        player.prepare (48000.0, run);
        BlockTiming timing;
        timing.tempo = 60.0 + r.nextInt (200);
        const int size = r.nextInt (8);
        const int speed = r.nextInt (5);
        const double startPhase = r.nextBool() ? 0.0 : r.nextDouble() * 0.3;
        const double lead = r.nextBool() ? 0.0 : r.nextDouble();
        player.restart (1000, startPhase, lead);
        player.clock().setRate (timing.tempo, size, speed, 1000);

        GridBlockPlayer::Shape shape;
        shape.size = size;
        if (r.nextBool())
        {
            swing.setFactor (0.51 + r.nextDouble() * 0.98);
            shape.swing = &swing;
        }
        const double increment = player.clock().increment();

        juce::int64 from = 1000;
        juce::int64 walked = 1000;      // the sample whose phase walkedPhase is
        // The walk starts from the same phase as the player: the lead and the tolerance are in
        // samples, so the increment turns them into phase.
        double walkedPhase = startPhase + (lead + BlockTiming::boundaryTolerance) * increment;
        for (int step = 0; step <= size; ++step)
        {
            // Every step gets a new shift, so the search cannot rely on the offset of the step
            // before.
            shape.shiftCurveValue = (float) (r.nextDouble() * 2.0 - 1.0);
            const auto found = player.nextStepSample (shape, from);
            ASSERT_NE (found, BlockTiming::never);

            // The rule, one sample at a time: shaped phase plus offset reaches the next slot.
            const int last = player.lastSlot();
            const double offset = juce::jlimit (-0.03, 0.03, (double) shape.shiftCurveValue * 0.03);
            juce::int64 s = from;
            for (;; ++s)
            {
                // The walked phase is kept across steps and only moves forward, adding one
                // increment per sample and stopping at 1.
                while (walked < s)
                {
                    walkedPhase = std::min (walkedPhase + increment, 1.0);
                    ++walked;
                }
                const double ph = walkedPhase;
                const double x = (shape.swing != nullptr ? swing.apply (ph) : ph) + offset;
                // A cycle has 16 slots and the block uses those up to size. With size 3, 0.13
                // gives slot 2, while 0.9 gives 14, held at 3.
                const int slot = std::min ((int) std::floor (x * 16.0), size);
                // The first step takes whatever slot the phase is in, once the shifted phase is
                // not negative; later ones need a higher slot than the last.
                if (x >= 0.0 && (last < 0 || slot > last))
                    break;
                ASSERT_LT (s, 10000000) << "no step found";
            }
            // Accumulated phases and the closed form may part at a rounding tie.
            ASSERT_LE (std::abs (found - s), 1) << "run " << run << " step " << step;
            // Taking the step updates the last slot, which both the search and the walk read next.
            player.takeStep (shape, found, 0);
            from = found + 1;
            // A start inside the cycle skips slots: phase 0.3 without swing or shift begins in
            // slot 4, so fewer steps remain.
            if (player.lastSlot() >= size)
                break;
        }
    }
}

TEST (ClockSearch, SwingInverseFindsTheBentPhase)
{
    juce::Random r (13);
    SwingShaper swing;
    for (double factor : { 0.51, 0.8775, 1.0, 1.1225, 1.49 })
    {
        swing.setFactor (factor);
        for (int i = 0; i < 2000; ++i)
        {
            const double y = r.nextDouble();
            const double x = swing.inverse (y);
            ASSERT_NEAR (swing.apply (x), y, 1.0e-12) << factor;
            // Just before x the curve must still be below y, which makes x the first phase to
            // reach it.
            ASSERT_LT (swing.apply (x - 1.0e-6), y) << factor;
        }
    }
    // A factor above 1 delays the second slot of each pair: its start moves from 1/16 to factor/16.
    swing.setFactor (1.49);
    EXPECT_NEAR (swing.inverse (1.0 / 16.0), 1.49 / 16.0, 1.0 / 511.0);
}
