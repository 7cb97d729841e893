/*
 * Turns grid and chainer models into text, so that two states can be compared as strings and a
 * difference shows where it lies. The describe overloads walk tracks or units, then their
 * snapshots, and leave each snapshot to a smaller helper that also works alone. Fields are read
 * one by one through get, so nothing in the model changes.
 */
#pragma once

#include "model/VrelGridModeChainerData.h"
#include "model/VrelGridModeData.h"

// Every field of a model as text, so a test can tell that nothing but the
// expected fields changed.
inline juce::String describeBlock (const GridBlock& b)
{
    juce::String text;
    text << b.direction.get() << " " << b.size.get();
    // All steps are printed, also those beyond the block's size, so a stray write to an unused
    // step shows up.
    for (size_t s = 0; s < (size_t) GridBlock::numSteps; ++s)
        text << " [" << (int) b.stepOn[s].get() << " " << b.velocity[s].get() << " " << b.gate[s].get() << " "
             << b.pitch[s].get() << " " << b.probability[s].get() << " " << b.shift[s].get() << " " << b.roll[s].get() << "]";
    return text;
}

// Each block gets its own indented line, which lets a text diff point to the block that changed.
inline juce::String describeSnapshot (const GridSnapshot& snapshot)
{
    juce::String text;
    text << "mc " << snapshot.masterChainer.get();
    for (const auto& block : snapshot.blocks)
        text << "\n  " << describeBlock (block);
    return text;
}

inline juce::String describe (const VrelGridModeData& model)
{
    juce::String text;
    for (const auto& track : model.tracks)
    {
        text << "track " << track.currentSnapshot.get() << " " << (int) track.snapLink.get() << " " << (int) track.trackOn.get() << "\n";
        for (const auto& snapshot : track.snapshots)
            text << describeSnapshot (snapshot) << "\n";
    }
    return text;
}

inline juce::String describeChainerSnapshot (const ChainerSnapshot& snapshot)
{
    juce::String text;
    text << snapshot.direction.get() << " " << snapshot.size.get() << " " << snapshot.speed.get() << ":";
    // Printed as block/snapshot pairs, so 3/5 means block 3 of snapshot 5. Steps past the chain
    // size are included.
    for (size_t i = 0; i < (size_t) ChainerSnapshot::numChainSteps; ++i)
        text << " " << snapshot.stepBlock[i].get() << "/" << snapshot.stepSnapshot[i].get();
    return text;
}

inline juce::String describe (const VrelGridModeChainerData& model)
{
    juce::String text;
    for (const auto& unit : model.units)
    {
        // The flag is read with get, not taken, so describing a model does not use up a pending
        // speed change.
        text << "unit " << unit.currentSnapshot.get() << " " << (int) unit.speedChanged.get() << "\n";
        for (const auto& snapshot : unit.snapshots)
            text << describeChainerSnapshot (snapshot) << "\n";
    }
    return text;
}
