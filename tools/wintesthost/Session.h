#pragma once

// The played session both formats get: tempo, block size, length, and the
// notes sent into the plug-in's MIDI input.
struct Session
{
    static constexpr double sampleRate = 44100.0;
    static constexpr int blockSize = 512;
    static constexpr double tempo = 120.0;
    static constexpr int numBlocks = 2 * 4 * 44100 / 512; // two bars of 4/4 at 120 bpm

    struct Note { int block; int offset; int channel; int note; int velocity; bool on; };
    static constexpr Note inputNotes[] = {
        { 4, 17, 0, 60, 100, true },
        { 40, 3, 0, 60, 0, false },
        { 90, 500, 9, 36, 127, true },
        { 91, 0, 9, 36, 0, false },
    };

    static double quarterNotesAt (long long samplePosition) { return (double) samplePosition / sampleRate * tempo / 60.0; }
};
