/*
 * Builds the default pattern and scale trees, names their nodes and properties, finds snapshots in
 * them, and reads stored values back as numbers. Creation and reset share the same default
 * setters, so a reset pattern matches a fresh one in the parts that it covers. The trees are put
 * together without undo, while a reset passes its undo manager down to the setters. The order of
 * the setProperty and appendChild calls is part of the layout, because PatternLayout keeps its
 * tables in creation order. Track, block, step, chainer and snapshot numbers count from 1.
 */
#include "model/PatternTree.h"
#include <cmath>
#include <limits>

namespace PatternTree
{
// Positions pair up with stepDefaults, so a key added or moved here needs the same change there.
// Entry 0 is the switch, which setStepDefaults writes apart from the rest.
const char* const stepKeys[7] = { "oo", "v", "g", "pc", "p", "st", "r" };

namespace
{
    const double stepDefaults[7] = { 0.0, 100.0, 50.0, 0.0, 100.0, 0.0, 0.0 };

    void setStepDefaults (juce::ValueTree& node, int track, int block, int step, juce::UndoManager* um)
    {
        // The step switch is an int, the step values are doubles.
        node.setProperty (stepProperty (track, block, stepKeys[0], step), 0, um);
        for (int key = 1; key < 7; ++key)
            node.setProperty (stepProperty (track, block, stepKeys[key], step), stepDefaults[key], um);
    }

    // Serves both a new node and a reset. On a new node it creates 8 blocks of 2 + 8 * 7
    // properties, 464 in all; on a node that has them already, setProperty replaces the values and
    // their order stays.
    void setGridSnapshotDefaults (juce::ValueTree& node, int track, juce::UndoManager* um)
    {
        for (int b = 1; b <= numBlocks; ++b)
        {
            node.setProperty (blockPrefix (track, b) + "dr", 0, um);
            node.setProperty (blockPrefix (track, b) + "sz", 3, um);
            for (int k = 1; k <= numSteps; ++k)
                setStepDefaults (node, track, b, k, um);
        }
    }

    // Adds 3 + 2 * 128 = 259 properties to a new node, with the block and snapshot of a chain step
    // side by side.
    void setChainerSnapshotDefaults (juce::ValueTree& node, int chainer, juce::UndoManager* um)
    {
        node.setProperty (chainerProperty (chainer, "_dr"), 0, um);
        node.setProperty (chainerProperty (chainer, "_sd"), 2, um);
        node.setProperty (chainerProperty (chainer, "_sz"), 2, um);
        for (int l = 1; l <= numChainSteps; ++l)
        {
            node.setProperty (chainStepBlockProperty (chainer, l), defaultChainStepBlock (l), um);
            node.setProperty (chainStepSnapshotProperty (chainer, l), 0, um);
        }
    }

    juce::ValueTree createGridTrack (int track)
    {
        juce::ValueTree trackNode (trackType (track));
        trackNode.setProperty ("in", juce::String(), nullptr);
        for (int s = 1; s <= numSnapshots; ++s)
        {
            juce::ValueTree snap (snapshotType (s));
            // Set before the grid defaults so that it comes first in the node. Each track starts
            // with the chainer of its own number, counted from 0: track 3 gets 2.
            snap.setProperty (masterChainerProperty (track), track - 1, nullptr);
            setGridSnapshotDefaults (snap, track, nullptr);
            trackNode.appendChild (snap, nullptr);
        }
        return trackNode;
    }

    juce::ValueTree createChainers()
    {
        juce::ValueTree chainers ("cte");
        for (int n = 1; n <= numChainers; ++n)
        {
            // Chainers reuse the type names of the tracks, "tk1te" and so on. The "cte" parent is
            // what tells them apart, so a lookup must go through it.
            juce::ValueTree chainer (trackType (n));
            for (int s = 1; s <= numSnapshots; ++s)
            {
                juce::ValueTree snap (snapshotType (s));
                setChainerSnapshotDefaults (snap, n, nullptr);
                chainer.appendChild (snap, nullptr);
            }
            chainers.appendChild (chainer, nullptr);
        }
        return chainers;
    }

    // Builds one of the four value kinds of a track. The "scm", "ssv" and "scn" names do not
    // contain the kind and so repeat in all four nodes of the track; the node type, such as
    // "pcte", separates them. The base value fills both "bv" and the 32 step values.
    juce::ValueTree createEuclidKind (int track, const juce::String& kind, double baseValue)
    {
        const auto prefix = "tk" + juce::String (track) + "_";
        juce::ValueTree node (kind + "te");
        node.setProperty ("bv", baseValue, nullptr);
        node.setProperty ("sr", 8.0, nullptr);
        node.setProperty ("rr", 1.0, nullptr);
        for (int i = 1; i <= numEuclidSteps; ++i)
        {
            const auto step = juce::String (i);
            node.setProperty (prefix + "scm" + step, 0, nullptr);
            node.setProperty (prefix + "ssv" + step, 0.0, nullptr);
            juce::ValueTree chord (prefix + "scn" + step);
            for (int m = 1; m <= 5; ++m)
                chord.setProperty (prefix + "s" + step + "_cn" + juce::String (m), 0, nullptr);
            node.appendChild (chord, nullptr);
        }
        // A loop of its own, so that these 32 properties follow all the "scm" and "ssv" pairs
        // instead of being mixed with them.
        for (int m = 1; m <= numEuclidSteps; ++m)
            node.setProperty (prefix + kind + "sv" + juce::String (m), baseValue, nullptr);
        return node;
    }

    juce::ValueTree createEuclid()
    {
        juce::ValueTree euclid ("smt");
        for (int l = 1; l <= numEuclidTracks; ++l)
        {
            juce::ValueTree trackNode ("tk" + juce::String (l) + "st");
            trackNode.appendChild (createEuclidKind (l, "pc", 60.0), nullptr);
            trackNode.appendChild (createEuclidKind (l, "v", 100.0), nullptr);
            trackNode.appendChild (createEuclidKind (l, "g", 50.0), nullptr);
            trackNode.appendChild (createEuclidKind (l, "p", 100.0), nullptr);
            euclid.appendChild (trackNode, nullptr);
        }
        return euclid;
    }
}

juce::String trackType (int track)            { return "tk" + juce::String (track) + "te"; }
juce::String snapshotType (int snapshot)      { return "sp" + juce::String (snapshot) + "te"; }
juce::String masterChainerProperty (int track) { return "tk" + juce::String (track) + "_mcr"; }

juce::String blockPrefix (int track, int block)
{
    return "tk" + juce::String (track) + "_bk" + juce::String (block) + "_";
}

// Track 2, block 3, key "pc", step 4 gives "tk2_bk3_pc4".
juce::String stepProperty (int track, int block, const juce::String& key, int step)
{
    return blockPrefix (track, block) + key + juce::String (step);
}

juce::String chainerProperty (int chainer, const juce::String& key) { return "c" + juce::String (chainer) + key; }
juce::String chainStepBlockProperty (int chainer, int l)    { return chainerProperty (chainer, "_sbk" + juce::String (l)); }
juce::String chainStepSnapshotProperty (int chainer, int l) { return chainerProperty (chainer, "_ssp" + juce::String (l)); }

// Steps 1 to 4 give 0 to 3 and step 5 gives 0 again. The step must be at least 1, as 0 would give
// -1.
int defaultChainStepBlock (int chainStep) noexcept { return (chainStep - 1) % 4; }

juce::ValueTree createMainTree()
{
    juce::ValueTree tree ("maintree");
    tree.setProperty ("ssrndrng", 1.0, nullptr);
    // The same values as stepDefaults from its second entry on; the two lists are separate and
    // have to be kept in step by hand.
    const double setAllDefaults[6] = { 100.0, 50.0, 0.0, 100.0, 0.0, 0.0 };
    for (int page = 1; page <= 6; ++page)
        tree.setProperty ("stal" + juce::String (page), setAllDefaults[page - 1], nullptr);

    for (int t = 1; t <= numTracks; ++t)
        tree.appendChild (createGridTrack (t), nullptr);
    tree.appendChild (createChainers(), nullptr);
    tree.appendChild (createEuclid(), nullptr);
    return tree;
}

juce::ValueTree createScaleTree()
{
    juce::ValueTree scale ("scale");
    scale.setProperty ("scale_type1_presetname", juce::String(), nullptr);
    for (int m = 1; m <= 7; ++m)
        scale.setProperty ("scale_type1_wkey" + juce::String (m), 1, nullptr);
    for (int m = 1; m <= 5; ++m)
        scale.setProperty ("scale_type1_bkey" + juce::String (m), 1, nullptr);
    return scale;
}

void addMacroButtonModes (juce::ValueTree& mainTree)
{
    for (int m = 1; m <= 4; ++m)
        mainTree.setProperty ("mcrb_mode" + juce::String (m), 1, nullptr);
}

juce::ValueTree findGridSnapshot (const juce::ValueTree& mainTree, int track, int snapshot)
{
    // Asking an invalid tree for a child gives another invalid tree, so a missing track needs no
    // check of its own before the snapshot is looked up.
    return mainTree.getChildWithName (trackType (track)).getChildWithName (snapshotType (snapshot));
}

juce::ValueTree findChainerSnapshot (const juce::ValueTree& mainTree, int chainer, int snapshot)
{
    return mainTree.getChildWithName ("cte").getChildWithName (trackType (chainer)).getChildWithName (snapshotType (snapshot));
}

// Changes snapshots that exist and creates none. The "smt" branch, the higher tracks and chainers
// and the properties of the root keep their values.
void resetPattern (juce::ValueTree& mainTree, juce::UndoManager* undoManager)
{
    for (int t = 1; t <= numEditableTracks; ++t)
    {
        for (int s = 1; s <= numSnapshots; ++s)
        {
            auto snap = findGridSnapshot (mainTree, t, s);
            if (! snap.isValid())
                continue;
            // The master chainer is restored outside the undo history.
            snap.setProperty (masterChainerProperty (t), t - 1, nullptr);
            setGridSnapshotDefaults (snap, t, undoManager);
        }
    }

    for (int n = 1; n <= numEditableTracks; ++n)
    {
        for (int s = 1; s <= numSnapshots; ++s)
        {
            auto snap = findChainerSnapshot (mainTree, n, s);
            if (snap.isValid())
                setChainerSnapshotDefaults (snap, n, undoManager);
        }
    }
}

double readNumber (const juce::var& value, double fallback)
{
    if (value.isVoid() || value.isUndefined())
        return fallback;

    // Numbers are taken as they are; only text needs parsing.
    if (value.isInt() || value.isInt64() || value.isBool())
        return (double) (juce::int64) value;
    // A number that is present but not finite gives 0, not the fallback, which is kept for missing
    // values.
    if (value.isDouble())
        return std::isfinite ((double) value) ? (double) value : 0.0;

    const auto number = value.toString().getDoubleValue();
    return std::isfinite (number) ? number : 0.0;
}

int readInt (const juce::var& value, int fallback)
{
    if (value.isVoid() || value.isUndefined())
        return fallback;

    if (value.isInt() || value.isBool())
        return (int) value;

    // Doubles and 64-bit integers take this path too: 3.9 becomes the text "3.9" and gives 3, and
    // 3000000000 saturates at 2147483647.
    return parseInteger (value.toString());
}

int parseInteger (const juce::String& text) noexcept
{
    auto p = text.getCharPointer().findEndOfWhitespace();

    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;

    // One more than the largest int, so that the magnitude of the smallest int, 2147483648, still
    // fits before the sign is applied. Capping after each digit keeps the next multiplication by
    // ten far inside 64 bits, however long the text is.
    constexpr auto limit = (juce::int64) std::numeric_limits<int>::max() + 1;
    juce::int64 magnitude = 0;
    // The terminating zero is not a digit, so the end of the text stops the loop as well.
    for (auto c = *p; c >= '0' && c <= '9'; c = *++p)
        magnitude = juce::jmin (limit, magnitude * 10 + (c - '0'));

    const auto result = negative ? -magnitude : magnitude;
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(), result);
}
}
