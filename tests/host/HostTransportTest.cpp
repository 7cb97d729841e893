/*
 * Checks the arithmetic of a simulated host transport: advance() turns a block length in samples
 * into quarter notes, using sample rate and tempo, and applies the loop. Positions are in quarters
 * throughout.
 */
#include "transport/HostTransport.h"
#include <gtest/gtest.h>

TEST (HostTransport, PlayingMovesThePositionByTheBlockLength)
{
    HostTransport t;
    t.sampleRate = 48000.0;
    t.bpm = 120.0;
    t.playing = true;
    t.advance (12000);   // a quarter at 120 BPM is 24000 samples
    EXPECT_DOUBLE_EQ (t.ppqPosition, 0.5);
    EXPECT_EQ (t.timeInSamples(), 12000);
    EXPECT_DOUBLE_EQ (t.timeInSeconds(), 0.25);
}

TEST (HostTransport, StoppedTransportStaysPut)
{
    HostTransport t;
    t.seek (5.25);
    t.advance (48000);
    EXPECT_DOUBLE_EQ (t.ppqPosition, 5.25);
    // A 4/4 bar is 4 quarters long, so 5.25 lies in the bar starting at 4.0, and bars are counted
    // from 0.
    EXPECT_DOUBLE_EQ (t.lastBarStart(), 4.0);
    EXPECT_EQ (t.barCount(), 1);
}

TEST (HostTransport, BarsFollowTempoRateAndMetre)
{
    HostTransport t;
    t.sampleRate = 48000.0;
    t.bpm = 120.0;
    // One quarter is 24000 samples, so 4 bars of 4 quarters make 384000.
    EXPECT_EQ (t.samplesForBars (4), 384000);
    t.timeSigNumerator = 3;
    EXPECT_EQ (t.samplesForBars (1), 72000);
    t.timeSigNumerator = 6;
    t.timeSigDenominator = 8;
    // Six eighths are 6 * 4 / 8 = 3 quarters.
    EXPECT_DOUBLE_EQ (t.quartersPerBar(), 3.0);
}

TEST (HostTransport, LoopWrapsWhenABlockCrossesItsEnd)
{
    HostTransport t;
    t.sampleRate = 48000.0;
    t.bpm = 120.0;
    t.playing = true;
    t.setLoop (4.0, 8.0);
    t.seek (7.75);
    t.advance (12000);   // half a quarter: ends at 8.25, wraps to 4.25
    EXPECT_DOUBLE_EQ (t.ppqPosition, 4.25);

    t.clearLoop();
    t.seek (7.75);
    t.advance (12000);
    EXPECT_DOUBLE_EQ (t.ppqPosition, 8.25);
}

TEST (HostTransport, PositionAlreadyPastTheLoopPlaysOn)
{
    HostTransport t;
    t.playing = true;
    t.setLoop (0.0, 4.0);
    t.seek (10.0);
    // One quarter from 10 ends at 11. Only a block that crosses the loop end wraps.
    t.advance ((int) t.samplesPerQuarter());
    EXPECT_DOUBLE_EQ (t.ppqPosition, 11.0);
}

TEST (HostTransport, ReversedLoopPointsAreOrderedAndEmptyLoopIsOff)
{
    HostTransport t;
    t.setLoop (8.0, 4.0);
    EXPECT_TRUE (t.looping);
    EXPECT_DOUBLE_EQ (t.loopStart, 4.0);
    EXPECT_DOUBLE_EQ (t.loopEnd, 8.0);
    t.setLoop (2.0, 2.0);
    EXPECT_FALSE (t.looping);
}
