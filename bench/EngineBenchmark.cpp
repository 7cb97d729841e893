/*
 * Drives the engine directly through simulated playback. Each run builds a fresh Rig, fills it
 * with one of two patterns, prepares the engine for the block size and plays one untimed second
 * before timing whole seconds of blocks. The song position lives in the Rig and runs on from one
 * second to the next, so the engine sees one continuous transport.
 */
#include "engine/QoVREL_MainEngine.h"
#include <benchmark/benchmark.h>

// CPU time of the engine per second of audio at 48 kHz (one iteration = one
// second), for the reference pattern and the worst case, at several block sizes.
namespace
{
struct Rig
{
    VrelGlobalData global;
    VrelGridModeData grid;
    VrelGridModeChainerData chainers;
    KeyMapTable keyMaps;
    // The engine gets the addresses of the members above, so a Rig must not be copied, and the
    // data stays declared first so that it is built before the engine and destroyed after it.
    QoVREL_MainEngine engine { &global, &grid, &chainers, &keyMaps };
    juce::MidiBuffer in, out;
    std::vector<ParameterChange> changes;
    double position = 0.0;

    static constexpr double sampleRate = 48000.0;
    static constexpr double bpm = 120.0;

    Rig()
    {
        out.ensureSize (16384);
        changes.reserve (64);
        for (int t = 0; t < 8; ++t)
            global.trackNote[(size_t) t] = (float) (36 + 2 * t);
    }

    GridBlock& block (int t, int b) { return grid.tracks[(size_t) t].snapshots[0].blocks[(size_t) b]; }

    // Three tracks of 16ths: default chain, 4-step blocks, every step on.
    void reference()
    {
        for (int t = 0; t < 3; ++t)
            for (int b = 0; b < 8; ++b)
                for (int s = 0; s < 8; ++s)
                    block (t, b).stepOn[(size_t) s] = true;
    }

    // Eight tracks and chainers at x4, 8-step blocks, swing, humanize, roll 8, "??" directions.
    void worstCase()
    {
        global.swing = 0.6;
        global.humanize = 0.8;
        for (int t = 0; t < 8; ++t)
        {
            global.humanizeOn[(size_t) t] = true;
            for (int b = 0; b < 8; ++b)
            {
                auto& blk = block (t, b);
                // The size is one less than the number of slots, so 7 gives eight.
                blk.size = 7;
                blk.direction = 3;
                for (int s = 0; s < 8; ++s)
                {
                    blk.stepOn[(size_t) s] = true;
                    blk.roll[(size_t) s] = 8;
                }
            }
            auto& chain = chainers.units[(size_t) t].snapshots[0];
            chain.speed = 4;
            chain.direction = 5;
        }
    }

    void playOneSecond (int blockSize)
    {
        EngineTransport t;
        t.hasPosition = true;
        t.playing = true;
        t.bpm = bpm;
        for (int done = 0; done < (int) sampleRate; done += blockSize)
        {
            // The last block is cut to fit: 48000 samples are 93 blocks of 512 and one of 384.
            const int n = juce::jmin (blockSize, (int) sampleRate - done);
            t.ppqPosition = position;
            out.clear();
            engine.process (t, in, out, changes, n);
            benchmark::DoNotOptimize (out.data.begin());
            // In quarter notes: 512 samples at 120 bpm move the position by about 0.0213, a full
            // second by 2.
            position += n * bpm / 60.0 / sampleRate;
        }
    }
};

void run (benchmark::State& state, bool worst)
{
    Rig rig;
    if (worst)
        rig.worstCase();
    else
        rig.reference();
    const int blockSize = (int) state.range (0);
    rig.engine.prepare (Rig::sampleRate, blockSize);
    rig.playOneSecond (blockSize);   // warm up
    for (auto _ : state)
        rig.playOneSecond (blockSize);
    state.SetLabel ("CPU time per second of audio");
}

void referencePattern (benchmark::State& state) { run (state, false); }
void worstCasePattern (benchmark::State& state) { run (state, true); }
} // namespace

// One iteration makes 1500, 94 or 12 process calls, so the small sizes bring out the cost per
// call.
BENCHMARK (referencePattern)->Arg (32)->Arg (512)->Arg (4096)->Unit (benchmark::kMicrosecond);
BENCHMARK (worstCasePattern)->Arg (32)->Arg (512)->Arg (4096)->Unit (benchmark::kMicrosecond);

BENCHMARK_MAIN();
