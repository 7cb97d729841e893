/*
 * Plays each scenario once in blocks of 4096 samples and demands the identical event list, sample
 * for sample, at other fixed lengths and at mixed ones. A scenario only fills in a harness; the
 * harness then acts as the host and records events at absolute samples, which makes runs with
 * different blocks comparable.
 */
#include "tests/engine/Scenarios.h"

using namespace enginetest;

namespace
{
struct Scenario
{
    const char* name;
    std::function<void (Harness&)> setUp;
    juce::int64 samples;
};

void allSpeeds (Harness& h)
{
    referencePattern (h);
    h.chain (0).speed = 0;
    h.chain (1).speed = 3;
    h.chain (2).speed = 4;
}

void directionsAndShapes (Harness& h)
{
    referencePattern (h);
    h.global.swing = -0.7;
    for (int t = 0; t < 3; ++t)
    {
        // Chain direction 4 on the third track picks steps at random. Runs can still agree because
        // each harness seeds its engine alike, provided that the draws do not depend on block
        // boundaries.
        h.chain (t).direction = 2 + t;
        h.chain (t).size = 4 + t;
        for (int b = 0; b < 8; ++b)
        {
            auto& blk = h.block (t, b);
            blk.size = (b + t) % 8;
            blk.direction = (b + t) % 4;
            for (int s = 0; s < 8; ++s)
            {
                blk.shift[(size_t) s] = (float) ((s * 37 + b * 11) % 201 - 100);
                blk.pitch[(size_t) s] = (float) (s - 3);
                blk.velocity[(size_t) s] = (float) (s * 18);
                blk.gate[(size_t) s] = (float) (10 + s * 13);
                // A 50 percent step needs a random draw, so an extra or missing draw at some block
                // size would show up in later events.
                blk.probability[(size_t) s] = s == 5 ? 50.0f : 100.0f;
                blk.roll[(size_t) s] = s % 3 == 0 ? 3 : 1;
            }
        }
    }
}

void fastTempoMidCount (Harness& h)
{
    worstCasePattern (h);
    h.bpm = 173.0;
    h.sampleRate = 48000.0;
    h.startPosition = 5.3;
}

void hostLoop (Harness& h)
{
    referencePattern (h);
    // The harness also ends a block at the loop end, so the wrap falls on a block boundary at
    // every size.
    h.looping = true;
    h.loopStart = 4.0;
    h.loopEnd = 8.0;
    h.chain (1).speed = 3;
}

// Edits while playing, at samples where every host splits its block (as with
// sample-accurate automation): speed, snapshot, shift, mute, swing and size.
void liveEdits (Harness& h)
{
    referencePattern (h);
    for (int t = 0; t < 3; ++t)
        for (int b = 0; b < 8; ++b)
            h.stepsOn (t, b, 1);
    // These must match the cases below, which compare with a block's first sample. With
    // 4096-sample blocks, the one starting at 28672 is cut to 1328 samples so that the next starts
    // at 30000.
    h.forcedSplits = { 30000, 61111, 90000, 123457, 150001, 200000, 251234 };
    // The function is stored in the harness it refers to, so that harness must stay where it is
    // while playing.
    h.beforeBlock = [&h] (juce::int64 sample)
    {
        switch (sample)
        {
            case 30000:  h.chain (0).speed = 3; h.chainers.units[0].speedChanged = true; break;
            case 61111:  h.grid.tracks[1].currentSnapshot = 1; break;
            case 90000:  h.block (2, 1).shift[2] = 80.0f; h.block (2, 2).shift[1] = -60.0f; break;
            case 123457: h.global.mute[0] = true; break;
            case 150001: h.global.swing = 0.4; break;
            case 200000: h.block (1, 0, 1).size = 6; h.block (1, 1, 1).size = 1; break;
            case 251234: h.chainers.units[2].currentSnapshot = 1; h.chain (2, 1).speed = 4; break;
            default: break;
        }
    };
}

const Scenario scenarios[] = {
    { "liveEdits", liveEdits, 44100 * 8 },
    { "reference", referencePattern, 44100 * 8 },
    { "worstCase", worstCasePattern, 44100 * 6 },
    { "allSpeeds", allSpeeds, 44100 * 8 },
    { "directionsAndShapes", directionsAndShapes, 44100 * 8 },
    { "fastTempoMidCount", fastTempoMidCount, 48000 * 5 },
    { "hostLoopSplit", hostLoop, 44100 * 9 },
};

std::vector<Event> run (const Scenario& s, const BlockSizer& sizer)
{
    // A fresh harness per run leaves no state behind. The setup comes before prepare, which hands
    // the scenario's sample rate to the engine.
    Harness h;
    s.setUp (h);
    h.prepare();
    h.play (s.samples, sizer);
    return h.events;
}
} // namespace

class BlockSizeInvariance : public ::testing::TestWithParam<Scenario> {};

TEST_P (BlockSizeInvariance, SameEventsAtEveryBlockSize)
{
    const auto& scenario = GetParam();
    const auto reference = run (scenario, fixedBlocks (4096));
    // Two empty or nearly empty runs would compare equal and prove nothing.
    ASSERT_GT (reference.size(), 20u);

    for (int size : { 1, 7, 32, 64, 512, 8192 })
    {
        SCOPED_TRACE ("block size " + std::to_string (size));
        EXPECT_EQ (run (scenario, fixedBlocks (size)), reference);
    }
    SCOPED_TRACE ("mixed block sizes");
    EXPECT_EQ (run (scenario, mixedBlocks (99)), reference);
}

// GoogleTest needs these names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P (Engine, BlockSizeInvariance, ::testing::ValuesIn (scenarios),
                          [] (const auto& info) { return std::string (info.param.name); });
