#include "tests/engine/Scenarios.h"

using namespace enginetest;

namespace
{
constexpr int quarter = 22050;

// Blocks 1 to 4 of track 1 each play their first step only, on note 36 + block.
void oneNotePerBlock (Harness& h)
{
    h.global.trackNote[0] = 36.0f;
    for (int b = 0; b < 4; ++b)
    {
        h.block (0, b).stepOn[0] = true;
        h.block (0, b).pitch[0] = (float) b;
    }
}

std::vector<Event> firstSteps (const Harness& h)
{
    return h.noteOns();
}
} // namespace

TEST (EngineTransport, HostLoopWithoutSplitRestartsInsideTheCount)
{
    Harness h;
    oneNotePerBlock (h);
    h.looping = true;
    h.loopStart = 4.0;
    h.loopEnd = 8.0;
    h.splitAtLoopEnd = false;
    h.prepare();
    h.play (quarter * 10, fixedBlocks (512));

    // The block from 7.9877 runs past the loop end (count 8 is held back there);
    // the next one starts at 4.0109, 240 samples into count 4, whose step
    // (block 1) starts at its sample 5; count 5 follows 21810 samples later.
    const auto ons = firstSteps (h);
    const std::vector<Event> expected = {
        on (5, 36), on (22055, 37), on (44105, 38), on (66155, 39), on (88205, 36),
        on (110255, 37), on (132305, 38), on (154355, 39),
        on (176645, 36), on (198455, 37),
    };
    ASSERT_GE (ons.size(), expected.size());
    EXPECT_EQ (std::vector<Event> (ons.begin(), ons.begin() + (long) expected.size()), expected);
}

TEST (EngineTransport, HostLoopWithSplitTakesTheCountAtTheLoopStart)
{
    Harness h;
    oneNotePerBlock (h);
    h.looping = true;
    h.loopStart = 4.0;
    h.loopEnd = 8.0;
    h.prepare();
    h.play (quarter * 10, fixedBlocks (512));
    const auto ons = firstSteps (h);
    ASSERT_GE (ons.size(), 10u);
    // At 4.0 the transport is at the start of count 4.
    EXPECT_EQ (ons[8], on (176400 + 5, 36));
    EXPECT_EQ (ons[9], on (198455, 37));
}

TEST (EngineTransport, SpeedChangeWaitsForTheNextCountOfTheNewSpeed)
{
    Harness h;
    oneNotePerBlock (h);
    h.forcedSplits = { 30000 };
    h.beforeBlock = [&h] (juce::int64 sample)
    {
        if (sample == 30000)
        {
            h.chain (0).speed = 3;
            h.chainers.units[0].speedChanged = true;
        }
    };
    h.prepare();
    h.play (quarter * 2 + 2000, fixedBlocks (512));
    // At 1.3605 quarter notes x2 is in its count 2: no step then; count 3 (at
    // 1.5) gives chain step 3 of the running counter, count 4 (2.0) the next.
    const std::vector<Event> expected = { on (5, 36), on (22055, 37), on (33080, 38), on (44105, 39) };
    EXPECT_EQ (firstSteps (h), expected);
}

TEST (EngineTransport, TempoChangeKeepsChainsOnTheHostPosition)
{
    Harness h;
    oneNotePerBlock (h);
    h.forcedSplits = { 11025 };
    h.beforeBlock = [&h] (juce::int64 sample)
    {
        if (sample == 11025)
            h.bpm = 60.0;
    };
    h.prepare();
    h.play (40000, fixedBlocks (512));
    // Count 1 begins at 1.0 quarter notes, half a quarter of 44100 samples after the change.
    EXPECT_EQ (firstSteps (h), (std::vector<Event> { on (5, 36), on (33080, 37) }));
    EXPECT_EQ (h.global.tempo.get(), 60.0);
}

TEST (EngineTransport, BadTempoKeepsTheLastGoodOne)
{
    for (double bad : { 0.0, -20.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        SCOPED_TRACE (bad);
        Harness good, h;
        referencePattern (good);
        referencePattern (h);
        good.prepare();
        h.prepare();
        good.play (quarter * 6, fixedBlocks (512));
        h.play (quarter, fixedBlocks (512));
        h.reportedBpm = bad;
        h.play (quarter * 5, fixedBlocks (512));
        EXPECT_EQ (h.events, good.events);
        EXPECT_EQ (h.global.tempo.get(), 120.0);
    }
}

TEST (EngineTransport, BackwardRelocationRestartsTheChains)
{
    Harness h;
    oneNotePerBlock (h);
    h.prepare();
    h.play (quarter * 10, fixedBlocks (512));   // ends at 10.0: count 9, block 2
    h.jumpTo (2.0);
    const auto before = h.events.size();
    h.play (quarter, fixedBlocks (512));
    // 2.0 is the start of count 2 (block 3): its chain step 5 samples in.
    const std::vector<Event> after (h.events.begin() + (long) before, h.events.end());
    ASSERT_FALSE (after.empty());
    EXPECT_EQ (after.front(), on (quarter * 10 + 5, 38));
}

TEST (EngineTransport, ForwardJumpAdvancesTheChainByOne)
{
    Harness h;
    oneNotePerBlock (h);
    for (int b = 0; b < 4; ++b)
        for (int s = 1; s < 4; ++s)
        {
            h.block (0, b).stepOn[(size_t) s] = true;
            h.block (0, b).pitch[(size_t) s] = (float) b;
        }
    h.prepare();
    h.play (quarter + 1000, fixedBlocks (500));   // chain step 1 (block 2) is playing
    h.jumpTo (9.5);
    const auto before = h.noteOns().size();
    h.play (2000, fixedBlocks (500));
    const auto ons = h.noteOns();
    ASSERT_EQ (ons.size(), before + 1);
    // Chain step 2, not count 9's; 0.5 into the count, its block resumes in slot 1.
    EXPECT_EQ (ons.back(), on (quarter + 1000 + 5, 38));
}

TEST (EngineTransport, StartSyncWaitsForABeat)
{
    Harness h;
    h.stepsOn (0, 0);
    h.global.trackNote[0] = 36.0f;
    h.engine.startSyncEnabled = true;
    h.prepare();
    juce::MidiBuffer out;
    out.ensureSize (1024);
    juce::MidiBuffer none;
    std::vector<ParameterChange> changes;
    changes.reserve (64);

    auto playsAt = [&] (double position)
    {
        out.clear();
        h.engine.process (h.transportFor (position), none, out, changes, 512);
        return h.engine.getActiveNotes().size() > 0 || ! out.isEmpty();
    };
    EXPECT_FALSE (playsAt (7.5));     // first playing block: waits
    EXPECT_FALSE (playsAt (7.2));
    EXPECT_TRUE (playsAt (8.095));    // later blocks need less than 0.1 past a beat
    EXPECT_TRUE (playsAt (8.3));      // once synced, blocks play

    Harness first;
    first.engine.startSyncEnabled = true;
    first.prepare();
    referencePattern (first);
    first.prepare();
    out.clear();
    first.engine.process (first.transportFor (8.095), none, out, changes, 512);
    first.engine.process (first.transportFor (8.095 + 512.0 / quarter), none, out, changes, 512);
    EXPECT_TRUE (out.isEmpty());   // the first playing block needs less than 0.09

    Harness unsynced;
    referencePattern (unsynced);
    unsynced.startPosition = 7.5;
    unsynced.prepare();
    unsynced.play (512, fixedBlocks (512));
    EXPECT_FALSE (unsynced.events.empty());
}

TEST (EngineTransport, NoChainStepStartsJustBeforeTheLoopEnd)
{
    Harness h;
    oneNotePerBlock (h);
    h.looping = true;
    h.loopStart = 4.0;
    h.loopEnd = 8.02;   // count 8 begins at 8.0, inside the last 0.05 of the loop
    h.prepare();
    h.play ((juce::int64) (quarter * 8.02) + quarter * 2, fixedBlocks (256));
    const auto ons = h.noteOns();
    ASSERT_GE (ons.size(), 9u);
    EXPECT_EQ (ons[7], on (154355, 39));                                 // count 7
    EXPECT_EQ (ons[8].note, 36);                                         // after the jump: count 4
    EXPECT_GT (ons[8].sample, (juce::int64) (quarter * 8.02));
}

TEST (EngineTransport, ExtremeNumbersNeitherCrashNorStickNotes)
{
    Harness h;
    worstCasePattern (h);
    h.block (0, 0).size = 99;       // damaged values reach the engine unclamped
    h.block (0, 0).direction = -4;
    h.block (0, 0).roll[0] = 40;
    h.chain (0).size = 1000;
    h.chain (0).speed = -3;
    h.chain (1).stepBlock[0] = 55;
    h.grid.tracks[2].snapshots[0].masterChainer = 31;
    h.global.channel[3] = 99;
    h.prepare();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct { double position, bpm, loopStart, loopEnd; int samples; } blocks[] = {
        { 0.0, 1.0e7, 0.0, 1.0, 4096 }, { 1.0e12, 120.0, nan, nan, 512 }, { 3.0, 0.001, 2.0, 3.0, 65536 },
        { 3.5, 120.0, 0.0, 1.0e300, 8192 }, { 4.0, 1.0e-300, 0.0, 4.0, 7 }, { 4.1, 999.0, 0.0, 0.0, 70000 },
    };
    for (const auto& b : blocks)
    {
        auto t = h.transportFor (b.position);
        t.bpm = b.bpm;
        t.looping = true;
        t.loopStart = b.loopStart;
        t.loopEnd = b.loopEnd;
        h.processBlock (b.samples, t);
    }
    h.stop (64, 64);
    int sounding = 0;
    for (const auto& e : h.events)
        sounding += e.isNoteOn() ? 1 : -1;
    EXPECT_EQ (sounding, 0);
    EXPECT_EQ (h.engine.getActiveNotes().size(), 0);
}

TEST (EngineTransport, ResetRequestAndStopAllEndEverySoundingNote)
{
    Harness h;
    referencePattern (h);
    for (int t = 0; t < 3; ++t)
        h.block (t, 0).gate[0] = 100.0f;
    h.prepare();
    h.play (1000, fixedBlocks (500));
    ASSERT_EQ (h.engine.getActiveNotes().size(), 3);

    // A state load asks for a reset from the message thread: the next block ends the
    // notes at its first sample, and the chains start again from the transport's count.
    h.engine.requestReset();
    const auto before = h.events.size();
    h.play (500, fixedBlocks (500));
    const std::vector<Event> tail (h.events.begin() + (long) before, h.events.begin() + (long) before + 6);
    // 0.045 quarter notes into count 0, each block resumes in its first slot.
    EXPECT_EQ (tail, (std::vector<Event> { off (1000, 36), off (1000, 38), off (1000, 40),
                                           on (1005, 36), on (1005, 38), on (1005, 40) }));

    // Bypass or release: every note ends at the block's last sample.
    h.play (quarter, fixedBlocks (500));
    ASSERT_GT (h.engine.getActiveNotes().size(), 0);
    juce::MidiBuffer out;
    h.engine.stopAllNotes (out, 64);
    EXPECT_EQ (out.getNumEvents(), 3);
    for (const auto m : out)
    {
        EXPECT_TRUE (m.getMessage().isNoteOff());
        EXPECT_EQ (m.samplePosition, 63);
    }
    EXPECT_EQ (h.engine.getActiveNotes().size(), 0);
}

TEST (EngineTransport, RepreparingForLargerBlocksChangesNothing)
{
    Harness plain, reprepared;
    referencePattern (plain);
    referencePattern (reprepared);
    plain.prepare (512);
    reprepared.prepare (512);
    reprepared.beforeBlock = [&reprepared] (juce::int64 sample)
    {
        if (sample == 512 * 40)
            reprepared.engine.prepare (reprepared.sampleRate, 8192);
    };
    plain.play (quarter * 6, fixedBlocks (512));
    reprepared.play (quarter * 6, fixedBlocks (512));
    EXPECT_EQ (reprepared.events, plain.events);
}

namespace
{
struct TestPlayHead : public juce::AudioPlayHead
{
    juce::Optional<PositionInfo> info;
    juce::Optional<PositionInfo> getPosition() const override { return info; }
};
} // namespace

TEST (EngineTransport, PlayHeadBecomesATransportDescription)
{
    EXPECT_FALSE (QoVREL_MainEngine::transportFrom (nullptr).hasPosition);

    TestPlayHead head;
    EXPECT_FALSE (QoVREL_MainEngine::transportFrom (&head).hasPosition);   // the host reports nothing

    juce::AudioPlayHead::PositionInfo info;
    info.setIsPlaying (true);
    info.setPpqPosition (12.5);
    info.setIsLooping (true);
    info.setLoopPoints (juce::AudioPlayHead::LoopPoints { 8.0, 16.0 });
    head.info = info;
    auto t = QoVREL_MainEngine::transportFrom (&head);
    EXPECT_TRUE (t.hasPosition);
    EXPECT_TRUE (t.playing);
    EXPECT_EQ (t.ppqPosition, 12.5);
    EXPECT_EQ (t.bpm, 120.0);            // no tempo from the host
    EXPECT_TRUE (t.looping);
    EXPECT_EQ (t.loopStart, 8.0);
    EXPECT_EQ (t.loopEnd, 16.0);

    info.setBpm (93.0);
    info.setPpqPosition (juce::nullopt);
    head.info = info;
    t = QoVREL_MainEngine::transportFrom (&head);
    EXPECT_FALSE (t.hasPosition);        // playing without a position counts as stopped
    EXPECT_EQ (t.bpm, 93.0);
}

TEST (EngineTransport, StandingTransportRepeatsNothing)
{
    // A host at tempo 0 keeps reporting one position while it plays; then it moves on.
    const struct { juce::int64 before; int blockSize; juce::int64 standing; } cases[] = {
        { 0, 256, 88200 },
        { 30000, 512, 44100 },
        { 30000, 1, 5000 },
        { 16538, 7, 3000 },   // stands just after a step of the running block
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("standing after " + std::to_string (c.before) + " in blocks of " + std::to_string (c.blockSize));
        constexpr juce::int64 after = quarter * 3;
        Harness moving, stands;
        referencePattern (moving);
        referencePattern (stands);
        stands.global.tempo = 120.0;   // the tempo the engine knows when the host gives none
        moving.prepare();
        stands.prepare();
        moving.play (c.before + after, fixedBlocks (c.blockSize));
        stands.play (c.before, fixedBlocks (c.blockSize));
        stands.bpm = 0.0;
        stands.play (c.standing, fixedBlocks (c.blockSize));
        stands.bpm = 120.0;
        stands.play (after, fixedBlocks (c.blockSize));

        // The first standing block plays as if the host moved; whatever it played
        // does not come again, and the rest follows once the host moves.
        std::vector<Event> expected;
        for (auto e : moving.noteOns())
        {
            if (e.sample >= c.before + c.blockSize)
                e.sample += c.standing;
            expected.push_back (e);
        }
        EXPECT_EQ (stands.noteOns(), expected);
        stands.stop (256, 256);
        EXPECT_EQ (stands.engine.getActiveNotes().size(), 0);
    }
}

TEST (EngineTransport, RestartInTheLastSliverOfACountPlaysThePendingStep)
{
    // 4-step blocks; block b plays note 36 + b.
    Harness h;
    h.global.trackNote[0] = 36.0f;
    for (int b = 0; b < 4; ++b)
        for (int s = 0; s < 4; ++s)
        {
            h.block (0, b).stepOn[(size_t) s] = true;
            h.block (0, b).pitch[(size_t) s] = (float) b;
        }
    h.prepare();
    // Count 2 (block 3) starts its chain step at 44105; its step 3 is due at 55130.
    h.play (55030, fixedBlocks (512));
    ASSERT_EQ (h.noteOns().back(), on (44105 + 5513, 38));
    h.stop (1024, 512);

    // 6.99 lies in the last 2 % of count 6: no chain step there. The tracks keep
    // their block, which plays its pending step 100 samples in; count 7 follows
    // 220.5 samples in, plus 5.
    const auto restart = h.elapsed;
    h.jumpTo (6.99);
    const auto before = h.noteOns().size();
    h.play (2000, fixedBlocks (512));
    const auto ons = h.noteOns();
    ASSERT_GE (ons.size(), before + 2);
    EXPECT_EQ (ons[before], on (restart + 100, 38));
    EXPECT_EQ (ons[before + 1], on (restart + 221 + 5, 39));
}
