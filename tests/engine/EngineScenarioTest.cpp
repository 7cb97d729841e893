#include "tests/engine/EngineHarness.h"
#include <gtest/gtest.h>

using namespace enginetest;

TEST (EngineScenario, Dump)
{
    Harness h;
    h.global.trackNote[0] = 36.0f;
    h.stepsOn (0, 0);
    h.prepare();
    h.play (44100 * 3, fixedBlocks (512));
    for (auto& e : h.events)
        std::cout << e << "\n";
}
TEST (EngineScenario, DumpLoop)
{
    Harness h;
    h.global.trackNote[0] = 36.0f;
    h.stepsOn (0, 0);
    h.stepsOn (0, 1);
    h.looping = true; h.loopStart = 4.0; h.loopEnd = 8.0;
    h.prepare();
    h.play (44100 * 6, fixedBlocks (512));
    for (auto& e : h.events)
        if (e.isNoteOn()) std::cout << e << "\n";
}
