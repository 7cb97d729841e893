#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The layout of the pattern tree "maintree" and the scale tree "scale":
// node types, property names, the order they are created in and their defaults.
namespace PatternTree
{
    constexpr int numTracks = 8;
    constexpr int numSnapshots = 8;
    constexpr int numBlocks = 8;
    constexpr int numSteps = 8;
    constexpr int numChainers = 8;
    constexpr int numChainSteps = 128;
    constexpr int numEuclidTracks = 8;
    constexpr int numEuclidSteps = 32;
    constexpr int numEditableTracks = 3;

    // Keys of the seven step values, in creation order.
    extern const char* const stepKeys[7];

    juce::String trackType (int track);                    // "tk" + T + "te"; also a chainer under "cte"
    juce::String snapshotType (int snapshot);              // "sp" + S + "te"
    juce::String masterChainerProperty (int track);        // "tk" + T + "_mcr"
    juce::String blockPrefix (int track, int block);       // "tk" + T + "_bk" + B + "_"
    juce::String stepProperty (int track, int block, const juce::String& key, int step);
    juce::String chainerProperty (int chainer, const juce::String& key);   // "c" + N + key
    juce::String chainStepBlockProperty (int chainer, int chainStep);      // "c" + N + "_sbk" + L
    juce::String chainStepSnapshotProperty (int chainer, int chainStep);   // "c" + N + "_ssp" + L

    int defaultChainStepBlock (int chainStep) noexcept;    // (L - 1) mod 4

    // The pattern tree with its defaults but without the macro-button modes,
    // which are added last, after the scale tree exists.
    juce::ValueTree createMainTree();
    juce::ValueTree createScaleTree();
    void addMacroButtonModes (juce::ValueTree& mainTree);

    // Puts the pattern part of tracks 1 to 3 and chainers 1 to 3 back to the defaults.
    void resetPattern (juce::ValueTree& mainTree, juce::UndoManager* undoManager);

    // Nodes are found as the first child of the expected type; invalid when absent.
    juce::ValueTree findGridSnapshot (const juce::ValueTree& mainTree, int track, int snapshot);
    juce::ValueTree findChainerSnapshot (const juce::ValueTree& mainTree, int chainer, int snapshot);

    // Values are read through their text form, so that numbers, booleans and the
    // text of a tree restored from XML all read alike. A missing property (a void
    // var) gives the fallback; a text that is not a finite number reads as 0.
    double readNumber (const juce::var& value, double fallback = 0.0);

    // Integer fields read the text as a decimal integer the way the C library
    // does: leading blanks, an optional sign, the digits up to the first other
    // character ("3.9" gives 3, "84abc" 84); no digits give 0. Saturates at the
    // int range instead of overflowing.
    int readInt (const juce::var& value, int fallback = 0);
    int parseInteger (const juce::String& text) noexcept;
}
