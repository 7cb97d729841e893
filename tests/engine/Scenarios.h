#pragma once

#include "tests/engine/EngineHarness.h"

// Patterns shared by the scenario, block-size and benchmark runs.
namespace enginetest
{
inline void setTrackNotes (Harness& h)
{
    for (int t = 0; t < 8; ++t)
        h.global.trackNote[(size_t) t] = (float) (36 + 2 * t);
}

// Three tracks playing 16ths: default chain, 4-step blocks, every step on.
inline void referencePattern (Harness& h)
{
    setTrackNotes (h);
    for (int t = 0; t < 3; ++t)
        for (int b = 0; b < 8; ++b)
            h.stepsOn (t, b);
}

// Eight tracks and chainers at x4 with 8-step blocks, swing, humanize, roll 8
// and random-without-repeat directions.
inline void worstCasePattern (Harness& h)
{
    setTrackNotes (h);
    h.global.swing = 0.6;
    h.global.humanize = 0.8;
    for (int t = 0; t < 8; ++t)
    {
        h.global.humanizeOn[(size_t) t] = true;
        h.global.channel[(size_t) t] = t + 1;
        for (int b = 0; b < 8; ++b)
        {
            auto& blk = h.block (t, b);
            blk.size = 7;
            blk.direction = 3;
            for (int s = 0; s < 8; ++s)
            {
                blk.stepOn[(size_t) s] = true;
                blk.roll[(size_t) s] = s == 3 ? 8 : 1;
                blk.gate[(size_t) s] = 80.0f;
            }
        }
        auto& c = h.chain (t);
        c.speed = 4;
        c.direction = 5;
        c.size = 6;
    }
}
} // namespace enginetest
