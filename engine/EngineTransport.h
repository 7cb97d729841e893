#pragma once

// What the engine needs to know about the host's transport for one block.
// A host play head is turned into this form; tests fill it in directly.
struct EngineTransport
{
    bool hasPosition = false;     // false when the host reports no position
    bool playing = false;
    double ppqPosition = 0.0;     // quarter notes at the first sample of the block
    double bpm = 120.0;
    bool looping = false;
    double loopStart = 0.0;       // quarter notes
    double loopEnd = 0.0;
};
