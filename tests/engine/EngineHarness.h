#pragma once

#include "engine/QoVREL_MainEngine.h"
#include <gtest/gtest.h>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

// Drives a real engine over real models like a host would: a running transport
// (optionally looping, with or without a block split at the loop end), a
// schedule of block lengths, and the output collected at absolute samples.
namespace enginetest
{
struct Event
{
    juce::int64 sample = 0;   // absolute sample from the start of the run
    int status = 0;           // 0x90 | channel or 0x80 | channel
    int note = 0;
    int velocity = 0;

    bool operator== (const Event& o) const
    {
        return sample == o.sample && status == o.status && note == o.note && velocity == o.velocity;
    }
    bool isNoteOn() const { return (status & 0xF0) == 0x90; }
};

inline std::ostream& operator<< (std::ostream& os, const Event& e)
{
    return os << "{" << e.sample << ", 0x" << std::hex << e.status << std::dec << ", " << e.note << ", " << e.velocity << "}";
}

inline Event on (juce::int64 sample, int note, int velocity = 100, int channel = 1)
{
    return { sample, 0x90 | (channel - 1), note, velocity };
}

inline Event off (juce::int64 sample, int note, int channel = 1)
{
    return { sample, 0x80 | (channel - 1), note, 0 };
}

// Gives the length of each block in turn.
using BlockSizer = std::function<int (int blockIndex)>;

inline BlockSizer fixedBlocks (int size)
{
    return [size] (int) { return size; };
}

// Lengths 1..600 from a seeded generator.
inline BlockSizer mixedBlocks (juce::int64 seed)
{
    auto random = std::make_shared<juce::Random> (seed);
    return [random] (int) { return random->nextInt (juce::Range<int> (1, 600)); };
}

struct Harness
{
    VrelGlobalData global;
    VrelGridModeData grid;
    VrelGridModeChainerData chainers;
    KeyMapTable keyMaps;
    QoVREL_MainEngine engine { &global, &grid, &chainers, &keyMaps };

    double sampleRate = 44100.0;
    double bpm = 120.0;
    std::optional<double> reportedBpm;   // what the host reports instead of its real tempo
    double startPosition = 0.0;
    bool looping = false;
    bool splitAtLoopEnd = true;
    double loopStart = 0.0, loopEnd = 0.0;

    std::vector<Event> events;
    std::vector<ParameterChange> changes;
    juce::MidiBuffer out, notesIn;
    juce::int64 elapsed = 0;        // samples processed
    double hostPosition = 0.0;      // host's position at the next block
    bool started = false;

    // Called before the block that starts at this absolute sample; may change the models.
    std::function<void (juce::int64 sample)> beforeBlock;
    // Block boundaries the host must make (e.g. where a test changes a parameter).
    std::vector<juce::int64> forcedSplits;

    Harness()
    {
        out.ensureSize (8192);
        notesIn.ensureSize (1024);
        changes.reserve (64);
        engine.setRandomSeed (1234);
    }

    void prepare (int maxBlock = 512) { engine.prepare (sampleRate, maxBlock); }

    // Switches every step of a block of a track's snapshot on.
    void stepsOn (int track, int block, int snapshot = 0, int steps = 8)
    {
        for (int s = 0; s < steps; ++s)
            grid.tracks[(size_t) track].snapshots[(size_t) snapshot].blocks[(size_t) block].stepOn[(size_t) s] = true;
    }

    GridBlock& block (int track, int b, int snapshot = 0)
    {
        return grid.tracks[(size_t) track].snapshots[(size_t) snapshot].blocks[(size_t) b];
    }

    ChainerSnapshot& chain (int chainer, int snapshot = 0)
    {
        return chainers.units[(size_t) chainer].snapshots[(size_t) snapshot];
    }

    double beatsPerSample() const { return bpm / 60.0 / sampleRate; }

    EngineTransport transportFor (double position) const
    {
        EngineTransport t;
        t.hasPosition = true;
        t.playing = true;
        t.ppqPosition = position;
        t.bpm = reportedBpm.value_or (bpm);
        t.looping = looping;
        t.loopStart = loopStart;
        t.loopEnd = loopEnd;
        return t;
    }

    int clipToSplits (int n) const
    {
        for (auto split : forcedSplits)
            if (split > elapsed && split < elapsed + n)
                n = (int) (split - elapsed);
        if (looping && splitAtLoopEnd && hostPosition < loopEnd)
        {
            const double toEnd = (loopEnd - hostPosition) / beatsPerSample();
            // Within a millionth of a sample: the position summed block by block is that close.
            const auto samples = (juce::int64) std::ceil (toEnd - 1.0e-6);
            if (samples > 0 && samples < n)
                n = (int) samples;
        }
        return n;
    }

    void processBlock (int n, const EngineTransport& transport)
    {
        out.clear();
        changes.clear();
        engine.process (transport, notesIn, out, changes, n);
        notesIn.clear();
        for (const auto m : out)
        {
            EXPECT_GE (m.samplePosition, 0);
            EXPECT_LT (m.samplePosition, n);
            events.push_back ({ elapsed + m.samplePosition, m.data[0], m.data[1], m.numBytes > 2 ? m.data[2] : 0 });
        }
        elapsed += n;
    }

    // Plays `total` samples of a running transport in blocks from `sizer`.
    void play (juce::int64 total, const BlockSizer& sizer)
    {
        if (! started)
        {
            hostPosition = startPosition;
            started = true;
        }
        const juce::int64 end = elapsed + total;
        for (int index = 0; elapsed < end; ++index)
        {
            int n = (int) juce::jmin ((juce::int64) sizer (index), end - elapsed);
            n = clipToSplits (n);
            if (beforeBlock)
                beforeBlock (elapsed);
            processBlock (n, transportFor (hostPosition));
            hostPosition += n * beatsPerSample();
            if (looping && hostPosition >= loopEnd - 1.0e-9)
                hostPosition = loopStart + (hostPosition - loopEnd);
        }
    }

    // The host relocates its play head.
    void jumpTo (double position) { hostPosition = position; }

    // Plays `total` samples with the transport stopped.
    void stop (juce::int64 total, int blockSize)
    {
        EngineTransport t;
        t.hasPosition = true;
        t.playing = false;
        t.ppqPosition = hostPosition;
        t.bpm = bpm;
        for (juce::int64 done = 0; done < total;)
        {
            const int n = (int) juce::jmin ((juce::int64) blockSize, total - done);
            processBlock (n, t);
            done += n;
        }
    }

    std::vector<Event> noteOns() const
    {
        std::vector<Event> result;
        for (const auto& e : events)
            if (e.isNoteOn())
                result.push_back (e);
        return result;
    }
};
} // namespace enginetest
