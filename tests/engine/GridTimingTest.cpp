#include "tests/engine/Scenarios.h"
#include <cmath>

using namespace enginetest;

// Notes against the host's beat grid: chain count k starts at exactly k count
// lengths, its chain step 5 samples later, and step j of a block of n steps
// j / n of a count after that.
namespace
{
constexpr int singleNote = 36;   // track 1: one-step blocks, one note per count
constexpr int eighthNote = 50;   // track 2: 8-step blocks on chainer 2

const char* const speedNames[5] = { "quarter", "half", "x1", "x2", "x4" };
constexpr double countQuarters[5] = { 4.0, 2.0, 1.0, 0.5, 0.25 };

void gridPattern (Harness& h, int speed)
{
    h.global.trackNote[0] = (float) singleNote;
    h.global.trackNote[1] = (float) eighthNote;
    h.grid.tracks[1].snapshots[0].masterChainer = 1;
    for (int b = 0; b < 8; ++b)
    {
        h.block (0, b).size = 0;
        h.block (0, b).stepOn[0] = true;
        h.block (1, b).size = 7;
        h.stepsOn (1, b);
    }
    h.chain (0).speed = speed;
    h.chain (1).speed = speed;
}

std::vector<juce::int64> onsOf (const Harness& h, int note)
{
    std::vector<juce::int64> result;
    for (const auto& e : h.noteOns())
        if (e.note == note)
            result.push_back (e.sample);
    return result;
}

struct GridRun
{
    int speed;
    double bpm, sampleRate;
    int blockSize;
    int counts;
};

std::string describe (const GridRun& r)
{
    return std::string (speedNames[r.speed]) + " " + std::to_string (r.bpm) + " BPM "
         + std::to_string ((int) r.sampleRate) + " Hz, blocks of " + std::to_string (r.blockSize);
}

// The grid of a stretch of steady transport: its first sample and the host's position there.
struct GridOrigin
{
    juce::int64 sample;
    double position, bpm, sampleRate;
    int speed;

    double countLength() const { return countQuarters[speed] * 60.0 / bpm * sampleRate; }
    // The exact time of the first count that begins at or after the origin, and its index from there.
    double firstCountStart() const
    {
        const double counts = std::ceil (position / countQuarters[speed]);
        return (double) sample + (counts * countQuarters[speed] - position) * 60.0 / bpm * sampleRate;
    }
};

// Every count that begins at or after the origin and ends by `end` plays on its exact grid.
void expectOnGridFrom (const Harness& h, const GridOrigin& o, juce::int64 end, int expectedCounts = -1)
{
    const double count = o.countLength();
    const double first = o.firstCountStart();
    const int counts = (int) std::floor (((double) end - first) / count);
    ASSERT_GT (counts, 0);
    if (expectedCounts >= 0)
        ASSERT_EQ (counts, expectedCounts);
    auto inWindow = [&] (int note)
    {
        std::vector<juce::int64> result;
        for (auto s : onsOf (h, note))
            if ((double) s >= first && (double) s < first + counts * count)
                result.push_back (s);
        return result;
    };

    const auto singles = inWindow (singleNote);
    ASSERT_EQ ((int) singles.size(), counts);
    for (int k = 0; k < counts; ++k)
    {
        const double late = (double) singles[(size_t) k] - (first + k * count);
        ASSERT_TRUE (late >= 4.0 && late <= 6.0) << "count " << k << " is " << late << " samples after its start";
    }
    const auto eighths = inWindow (eighthNote);
    ASSERT_EQ ((int) eighths.size(), 8 * counts);
    for (int i = 0; i < 8 * counts; ++i)
    {
        const double off = (double) eighths[(size_t) i] - (first + (i / 8) * count + (i % 8) * count / 8.0 + 5.0);
        ASSERT_LE (std::abs (off), 1.0) << "count " << i / 8 << " step " << i % 8 << " is " << off << " samples off";
    }
}

// Plays `counts` counts from position 0 and checks every note-on of both tracks.
void expectNotesOnTheGrid (const GridRun& r)
{
    SCOPED_TRACE (describe (r));
    Harness h;
    h.bpm = r.bpm;
    h.sampleRate = r.sampleRate;
    gridPattern (h, r.speed);
    h.prepare (r.blockSize);
    const GridOrigin origin { 0, 0.0, r.bpm, r.sampleRate, r.speed };
    h.play ((juce::int64) std::ceil (origin.countLength() * r.counts), fixedBlocks (r.blockSize));
    expectOnGridFrom (h, origin, h.elapsed, r.counts);
}

class GridTiming : public ::testing::TestWithParam<std::tuple<int, int>>
{
};
} // namespace

// A whole cycle of 128 counts at /4, x1 and x4; the other speeds cover a stretch of it.
TEST_P (GridTiming, EveryNoteLandsOnItsExactGridPosition)
{
    const auto [speed, blockSize] = GetParam();
    const int counts = speed == 1 || speed == 3 ? 24 : 128;
    for (double bpm : { 60.0, 97.5, 120.0, 174.3 })
        for (double rate : { 44100.0, 48000.0 })
            expectNotesOnTheGrid ({ speed, bpm, rate, blockSize, counts });
}

INSTANTIATE_TEST_SUITE_P (SpeedsAndBlockSizes, GridTiming,
                          ::testing::Combine (::testing::Range (0, 5), ::testing::Values (1, 7, 512, 4096)),
                          [] (const auto& info)
                          {
                              return std::string (speedNames[std::get<0> (info.param)]) + "_blocks"
                                   + std::to_string (std::get<1> (info.param));
                          });

TEST (GridTimingChanges, TempoChangeMidCycleIsBackOnTheNewGridAtTheNextCount)
{
    const struct { int speed; double fromBpm, toBpm, changeAtCount; int blockSize; } cases[] = {
        { 2, 120.0, 97.5, 37.4, 512 },
        { 0, 60.0, 174.3, 5.7, 333 },
        { 4, 174.3, 60.0, 77.25, 7 },
        { 3, 97.5, 120.0, 12.9, 4096 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (speedNames[c.speed]) + " " + std::to_string (c.fromBpm) + " to " + std::to_string (c.toBpm));
        Harness h;
        h.bpm = c.fromBpm;
        gridPattern (h, c.speed);
        h.prepare (c.blockSize);
        const double before = countQuarters[c.speed] * 60.0 / c.fromBpm * h.sampleRate;
        h.play ((juce::int64) (before * c.changeAtCount), fixedBlocks (c.blockSize));

        const GridOrigin origin { h.elapsed, h.hostPosition, c.toBpm, h.sampleRate, c.speed };
        h.bpm = c.toBpm;
        h.play ((juce::int64) (origin.countLength() * 6), fixedBlocks (c.blockSize));
        expectOnGridFrom (h, origin, h.elapsed);
    }
}

TEST (GridTimingChanges, LoopJumpIsBackOnTheGridAtTheNextCount)
{
    const struct { int speed; double loopStart, loopEnd, startPosition; int blockSize; bool split; } cases[] = {
        { 2, 37.3, 45.6, 30.0, 512, true },
        { 2, 37.3, 45.6, 30.0, 1000, false },
        { 4, 20.1, 22.85, 18.0, 64, true },
        { 0, 130.5, 151.0, 128.0, 4096, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (speedNames[c.speed]) + " loop " + std::to_string (c.loopStart) + " to "
                      + std::to_string (c.loopEnd) + (c.split ? "" : ", not split at its end"));
        Harness h;
        gridPattern (h, c.speed);
        h.startPosition = c.startPosition;
        h.looping = true;
        h.loopStart = c.loopStart;
        h.loopEnd = c.loopEnd;
        h.splitAtLoopEnd = c.split;
        std::vector<GridOrigin> jumps;
        double lastPosition = -1.0;
        h.beforeBlock = [&] (juce::int64 sample)
        {
            if (h.hostPosition < lastPosition)
                jumps.push_back ({ sample, h.hostPosition, h.bpm, h.sampleRate, c.speed });
            lastPosition = h.hostPosition;
        };
        h.prepare (c.blockSize);
        const double quarter = 60.0 / h.bpm * h.sampleRate;
        const double loopSamples = (c.loopEnd - c.loopStart) * quarter;
        h.play ((juce::int64) ((c.loopStart - c.startPosition) * quarter + 2.5 * loopSamples), fixedBlocks (c.blockSize));

        ASSERT_EQ (jumps.size(), 2u);
        // Up to the loop end less its guard, where no chain step starts.
        const auto guard = (juce::int64) (0.05 * quarter);
        expectOnGridFrom (h, jumps[0], jumps[1].sample - guard);
        expectOnGridFrom (h, jumps[1], h.elapsed);
    }
}
