/*
 * Feeds the engine random patterns, block lengths and transport changes and checks that each
 * note-on is ended by one note-off on its own channel. Each seed runs 120 seconds of audio, and
 * after every block the new events go to a ledger in output order. After a final stop the ledger
 * must show no faults and nothing sounding. One generator makes all the test's choices, so adding
 * or moving a draw changes what a seed plays.
 */
#include "tests/engine/Scenarios.h"
#include <map>

using namespace enginetest;

namespace
{
// Fills snapshots 0 and 1 only; the test below switches tracks and chainers between just these
// two.
void randomisePattern (Harness& h, juce::Random& r)
{
    for (int t = 0; t < 8; ++t)
    {
        h.global.trackNote[(size_t) t] = (float) r.nextInt (128);
        h.global.channel[(size_t) t] = r.nextInt (3) + 1;   // shared channels make cuts between tracks
        h.global.swingOn[(size_t) t] = r.nextBool();
        h.global.humanizeOn[(size_t) t] = r.nextBool();
        h.grid.tracks[(size_t) t].snapLink = r.nextInt (4) == 0;
        for (int s = 0; s < 2; ++s)
        {
            h.grid.tracks[(size_t) t].snapshots[(size_t) s].masterChainer = r.nextInt (8);
            for (int b = 0; b < 8; ++b)
            {
                auto& blk = h.block (t, b, s);
                blk.size = r.nextInt (8);
                blk.direction = r.nextInt (4);
                for (int k = 0; k < 8; ++k)
                {
                    blk.stepOn[(size_t) k] = r.nextInt (3) > 0;
                    blk.velocity[(size_t) k] = (float) r.nextInt (128);
                    blk.gate[(size_t) k] = (float) r.nextInt (400);
                    // Track note plus pitch can leave the MIDI range: 127 + 24 is 151, and 0 - 24
                    // is -24.
                    blk.pitch[(size_t) k] = (float) (r.nextInt (49) - 24);
                    blk.probability[(size_t) k] = (float) r.nextInt (120);
                    blk.shift[(size_t) k] = (float) (r.nextInt (201) - 100);
                    blk.roll[(size_t) k] = r.nextInt (9);
                }
            }
        }
    }
    for (int c = 0; c < 8; ++c)
        for (int s = 0; s < 2; ++s)
        {
            auto& chain = h.chain (c, s);
            chain.direction = r.nextInt (6);
            chain.size = r.nextInt (10);
            chain.speed = r.nextInt (5);
            for (int k = 0; k < 128; ++k)
            {
                chain.stepBlock[(size_t) k] = r.nextInt (9);
                chain.stepSnapshot[(size_t) k] = r.nextInt (3);
            }
        }
    h.global.swing = r.nextDouble() * 2.0 - 1.0;
    h.global.humanize = r.nextDouble();
}

// Tracks every (channel, note) pair: a note-on while it sounds, or a note-off
// while it is silent, is a fault.
struct NoteLedger
{
    std::map<std::pair<int, int>, int> sounding;
    int faults = 0;

    void add (const Event& e)
    {
        // The low four bits of the status are the channel, so a note-off sent on another channel
        // does not end this note.
        const auto key = std::make_pair (e.status & 0x0F, e.note);
        // The count rises even on a fault, so on, on, off, off gives one fault and ends at 0; the
        // second note-off is not blamed as well.
        if (e.isNoteOn())
            faults += sounding[key]++ != 0;
        else if (sounding[key] == 0)
            ++faults;
        else
            --sounding[key];
    }

    int stillSounding() const
    {
        int n = 0;
        for (const auto& [key, count] : sounding)
            n += count;
        return n;
    }
};
} // namespace

TEST (EngineRandomised, EveryNoteEndsOnItsChannel)
{
    for (int seed = 1; seed <= 6; ++seed)
    {
        SCOPED_TRACE ("seed " + std::to_string (seed));
        juce::Random r (seed);
        Harness h;
        h.sampleRate = r.nextBool() ? 44100.0 : 96000.0;
        randomisePattern (h, r);
        // The engine draws random numbers of its own; with those seeded too, a failing seed can be
        // run again.
        h.engine.setRandomSeed (seed);
        h.prepare (512);

        double position = r.nextDouble() * 8.0 - 1.0;
        double bpm = 60.0 + r.nextInt (180);
        bool playing = true;
        NoteLedger ledger;
        size_t seen = 0;
        juce::int64 processed = 0;

        while (processed < (juce::int64) (h.sampleRate * 120))
        {
            // Prepared for 512 samples, the engine also gets longer blocks: up to 8192 in one draw
            // of ten, up to 700 otherwise.
            const int n = r.nextInt (10) == 0 ? 1 + r.nextInt (8192) : 1 + r.nextInt (700);
            EngineTransport t;
            t.hasPosition = r.nextInt (500) != 0;
            t.playing = playing;
            t.ppqPosition = position;
            // The bad tempo goes to the engine only; bpm itself stays finite and keeps moving the
            // position below.
            t.bpm = r.nextInt (300) == 0 ? std::numeric_limits<double>::quiet_NaN() : bpm;
            t.looping = r.nextInt (3) == 0;
            // At position 5.3 the loop starts at 4 and ends somewhere from 5 to 12, so its end can
            // lie behind the position.
            t.loopStart = std::floor (position) - 1.0;
            t.loopEnd = t.loopStart + 1.0 + r.nextInt (8);
            if (r.nextInt (40) == 0)
                h.notesIn.addEvent (juce::MidiMessage::noteOn (1, r.nextInt (128), (juce::uint8) 90), 0);

            h.processBlock (n, t);
            for (; seen < h.events.size(); ++seen)
                ledger.add (h.events[seen]);
            processed += n;

            // The position moves on even while stopped or unreported, and does not wrap at the
            // loop end.
            position += n * bpm / 60.0 / h.sampleRate;
            // One draw makes at most one change per block; 12 of its 200 values do something,
            // about one block in 17.
            const int change = r.nextInt (200);
            if (change == 0) position = r.nextDouble() * 64.0;                    // jump anywhere
            else if (change == 1) position = juce::jmax (0.0, position - 2.0);    // jump back
            else if (change == 2) bpm = 30.0 + r.nextInt (400);
            else if (change == 3) playing = ! playing;
            else if (change == 4) h.global.channel[(size_t) r.nextInt (8)] = r.nextInt (16) + 1;
            else if (change == 5) h.global.mute[(size_t) r.nextInt (8)] = r.nextBool();
            else if (change == 6) h.global.setSolo (r.nextInt (8), r.nextBool());
            else if (change == 7) h.grid.tracks[(size_t) r.nextInt (8)].currentSnapshot = r.nextInt (2);
            else if (change == 8) h.chainers.units[(size_t) r.nextInt (8)].currentSnapshot = r.nextInt (2);
            else if (change == 9) h.global.globalMute = r.nextBool();
            else if (change == 10) h.engine.prepare (h.sampleRate, 1 + r.nextInt (8192));
            else if (change == 11) randomisePattern (h, r);
        }

        h.stop (256, 256);
        for (; seen < h.events.size(); ++seen)
            ledger.add (h.events[seen]);
        EXPECT_EQ (ledger.faults, 0);
        EXPECT_EQ (ledger.stillSounding(), 0);
        // A run that played nothing would pass the two checks above.
        EXPECT_GT (h.events.size(), 1000u);
    }
}
