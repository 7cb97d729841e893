/*
 * Pins the exact shape of the tree that PatternTree builds, and what resetting it and reading its
 * values do. The layout functions write out the expected property names, types and defaults in
 * order, and expectLayout walks a node against such a list. The layout tests look at an untouched
 * tree. The reset tests first change values on both sides of the reset's reach, then check what is
 * restored, what is left alone and what undo brings back. The last test feeds mixed values to the
 * number readers.
 */
#include "model/PatternTree.h"
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace
{
enum class Kind { integer, real, text };

// One expected property. Its place in the Layout vector counts as well, because expectLayout
// compares by index.
struct Property
{
    juce::String name;
    Kind kind;
    juce::var value;
};

using Layout = std::vector<Property>;

// Text is the fallback: whatever is neither int nor double, including a bool, an int64 or an empty
// var, counts as text.
Kind kindOf (const juce::var& v)
{
    if (v.isInt())    return Kind::integer;
    if (v.isDouble()) return Kind::real;
    return Kind::text;
}

juce::String S (int n) { return juce::String (n); }

// The expected layouts, written out from the tree format rather than from the builder.
Layout gridSnapshotLayout (int t)
{
    // This is the only default that depends on the track: track 1 expects 0, track 8 expects 7.
    Layout layout { { "tk" + S (t) + "_mcr", Kind::integer, t - 1 } };
    // Each block adds 2 properties and 8 steps of 7, so a snapshot holds 1 + 8 * (2 + 8 * 7) = 465
    // properties.
    for (int b = 1; b <= 8; ++b)
    {
        const auto prefix = "tk" + S (t) + "_bk" + S (b) + "_";
        layout.push_back ({ prefix + "dr", Kind::integer, 0 });
        layout.push_back ({ prefix + "sz", Kind::integer, 3 });
        for (int k = 1; k <= 8; ++k)
        {
            // The seven fields are interleaved step by step, not grouped by field. Swapping two of
            // these lines changes the expected order and fails the name check.
            layout.push_back ({ prefix + "oo" + S (k), Kind::integer, 0 });
            layout.push_back ({ prefix + "v" + S (k), Kind::real, 100.0 });
            layout.push_back ({ prefix + "g" + S (k), Kind::real, 50.0 });
            layout.push_back ({ prefix + "pc" + S (k), Kind::real, 0.0 });
            layout.push_back ({ prefix + "p" + S (k), Kind::real, 100.0 });
            layout.push_back ({ prefix + "st" + S (k), Kind::real, 0.0 });
            layout.push_back ({ prefix + "r" + S (k), Kind::real, 0.0 });
        }
    }
    return layout;
}

Layout chainerSnapshotLayout (int n)
{
    const auto c = "c" + S (n);
    Layout layout { { c + "_dr", Kind::integer, 0 }, { c + "_sd", Kind::integer, 2 }, { c + "_sz", Kind::integer, 2 } };
    // 3 header properties and 128 pairs give 259 properties per snapshot.
    for (int l = 1; l <= 128; ++l)
    {
        // The default cycles through 0, 1, 2, 3: step 5 gives 4 % 4 = 0, step 7 gives 2 and step
        // 128 gives 127 % 4 = 3. Tests below rely on these three results.
        layout.push_back ({ c + "_sbk" + S (l), Kind::integer, (l - 1) % 4 });
        layout.push_back ({ c + "_ssp" + S (l), Kind::integer, 0 });
    }
    return layout;
}

// The kind enters only the names of the last 32 properties, as in tk1_vsv1 for kind "v". The base
// value is expected both in "bv" and in each of those 32.
Layout euclidKindLayout (int l, const juce::String& kind, double base)
{
    const auto p = "tk" + S (l) + "_";
    // These three names carry no track prefix, so they are the same in each track and only the
    // parent node tells them apart.
    Layout layout { { "bv", Kind::real, base }, { "sr", Kind::real, 8.0 }, { "rr", Kind::real, 1.0 } };
    for (int i = 1; i <= 32; ++i)
    {
        layout.push_back ({ p + "scm" + S (i), Kind::integer, 0 });
        layout.push_back ({ p + "ssv" + S (i), Kind::real, 0.0 });
    }
    // A loop of its own, since these values follow the 32 pairs as one run. The node totals 3 + 64
    // + 32 = 99 properties.
    for (int m = 1; m <= 32; ++m)
        layout.push_back ({ p + kind + "sv" + S (m), Kind::real, base });
    return layout;
}

// The names hold track and step but no kind, so the chord nodes under all four kinds share the
// same property names.
Layout chordNodeLayout (int l, int i)
{
    Layout layout;
    for (int m = 1; m <= 5; ++m)
        layout.push_back ({ "tk" + S (l) + "_s" + S (i) + "_cn" + S (m), Kind::integer, 0 });
    return layout;
}

// Describes the root as buildTree returns it, after addMacroButtonModes has run: 7 values and 4
// modes make the 11 properties.
Layout rootLayout()
{
    Layout layout { { "ssrndrng", Kind::real, 1.0 }, { "stal1", Kind::real, 100.0 }, { "stal2", Kind::real, 50.0 },
                    { "stal3", Kind::real, 0.0 }, { "stal4", Kind::real, 100.0 }, { "stal5", Kind::real, 0.0 },
                    { "stal6", Kind::real, 0.0 } };
    for (int m = 1; m <= 4; ++m)
        layout.push_back ({ "mcrb_mode" + S (m), Kind::integer, 1 });
    return layout;
}

Layout scaleLayout()
{
    Layout layout { { "scale_type1_presetname", Kind::text, juce::String() } };
    for (int m = 1; m <= 7; ++m)
        layout.push_back ({ "scale_type1_wkey" + S (m), Kind::integer, 1 });
    for (int m = 1; m <= 5; ++m)
        layout.push_back ({ "scale_type1_bkey" + S (m), Kind::integer, 1 });
    return layout;
}

// Checks the count, then name, type and text of each property in order. The ASSERT macros return
// from this helper only, so the calling test goes on after a failure here.
void expectLayout (const juce::ValueTree& node, const Layout& expected, const juce::String& where)
{
    ASSERT_TRUE (node.isValid()) << where;
    // Equal sizes keep the index loop below within both the node and the expected list.
    ASSERT_EQ (node.getNumProperties(), (int) expected.size()) << where;
    for (int i = 0; i < (int) expected.size(); ++i)
    {
        const auto& want = expected[(size_t) i];
        const auto name = node.getPropertyName (i).toString();
        // A wrong name ends the walk, because an inserted or missing property would shift the ones
        // after it and flood the output.
        ASSERT_EQ (name, want.name) << where << " property " << i;
        const auto& got = node[node.getPropertyName (i)];
        // The text comparison alone can't tell the int 1 from the string "1", so the type is
        // checked separately.
        EXPECT_EQ (kindOf (got), want.kind) << where << " " << name;
        EXPECT_EQ (got.toString(), want.value.toString()) << where << " " << name;
    }
}

juce::ValueTree buildTree()
{
    auto tree = PatternTree::createMainTree();
    PatternTree::addMacroButtonModes (tree);
    return tree;
}

class PatternTreeLayout : public ::testing::Test
{
protected:
    // GoogleTest constructs a new fixture object for each test, so each one starts from a newly
    // built tree.
    juce::ValueTree tree = buildTree();
};

TEST_F (PatternTreeLayout, RootHoldsTenChildrenAndElevenPropertiesInOrder)
{
    EXPECT_EQ (tree.getType().toString(), "maintree");
    expectLayout (tree, rootLayout(), "root");

    ASSERT_EQ (tree.getNumChildren(), 10);
    for (int t = 1; t <= 8; ++t)
        EXPECT_EQ (tree.getChild (t - 1).getType().toString(), "tk" + S (t) + "te");
    // Tests below fetch these two branches by index 8 and 9, so they depend on the order checked
    // here.
    EXPECT_EQ (tree.getChild (8).getType().toString(), "cte");
    EXPECT_EQ (tree.getChild (9).getType().toString(), "smt");
}

TEST_F (PatternTreeLayout, GridTrackNodesHoldInstrumentNameAndEightSnapshots)
{
    for (int t = 1; t <= 8; ++t)
    {
        const auto track = tree.getChild (t - 1);
        expectLayout (track, { { "in", Kind::text, juce::String() } }, "track " + S (t));
        // A fatal check, because getChild returns an invalid tree past the end and the loop would
        // only repeat that failure.
        ASSERT_EQ (track.getNumChildren(), 8);
        for (int s = 1; s <= 8; ++s)
        {
            const auto snapshot = track.getChild (s - 1);
            EXPECT_EQ (snapshot.getType().toString(), "sp" + S (s) + "te");
            EXPECT_EQ (snapshot.getNumChildren(), 0);
            expectLayout (snapshot, gridSnapshotLayout (t), "track " + S (t) + " snapshot " + S (s));
        }
    }
}

TEST_F (PatternTreeLayout, ChainerNodesHoldEightSnapshotsOfChainSteps)
{
    const auto chainers = tree.getChild (8);
    expectLayout (chainers, {}, "cte");
    ASSERT_EQ (chainers.getNumChildren(), 8);
    for (int n = 1; n <= 8; ++n)
    {
        const auto chainer = chainers.getChild (n - 1);
        EXPECT_EQ (chainer.getType().toString(), "tk" + S (n) + "te");
        expectLayout (chainer, {}, "chainer " + S (n));
        ASSERT_EQ (chainer.getNumChildren(), 8);
        for (int s = 1; s <= 8; ++s)
        {
            const auto snapshot = chainer.getChild (s - 1);
            EXPECT_EQ (snapshot.getType().toString(), "sp" + S (s) + "te");
            expectLayout (snapshot, chainerSnapshotLayout (n), "chainer " + S (n) + " snapshot " + S (s));
        }
    }
}

TEST_F (PatternTreeLayout, EuclidBranchHoldsFourKindNodesPerTrackWithChordNodes)
{
    struct KindCase { const char* key; double base; };
    // The array order is the expected child order within a track, and base is the default handed
    // to euclidKindLayout.
    const KindCase kinds[] = { { "pc", 60.0 }, { "v", 100.0 }, { "g", 50.0 }, { "p", 100.0 } };

    const auto euclid = tree.getChild (9);
    expectLayout (euclid, {}, "smt");
    ASSERT_EQ (euclid.getNumChildren(), 8);
    for (int l = 1; l <= 8; ++l)
    {
        const auto track = euclid.getChild (l - 1);
        EXPECT_EQ (track.getType().toString(), "tk" + S (l) + "st");
        expectLayout (track, {}, "euclid track " + S (l));
        ASSERT_EQ (track.getNumChildren(), 4);
        for (int k = 0; k < 4; ++k)
        {
            const auto node = track.getChild (k);
            const juce::String key (kinds[k].key);
            EXPECT_EQ (node.getType().toString(), key + "te");
            expectLayout (node, euclidKindLayout (l, key, kinds[k].base), "euclid " + S (l) + " " + key);
            // With 8 tracks and 4 kinds this makes 8 * 4 * 32 = 1024 chord nodes.
            ASSERT_EQ (node.getNumChildren(), 32);
            for (int i = 1; i <= 32; ++i)
            {
                const auto chord = node.getChild (i - 1);
                EXPECT_EQ (chord.getType().toString(), "tk" + S (l) + "_scn" + S (i));
                EXPECT_EQ (chord.getNumChildren(), 0);
                expectLayout (chord, chordNodeLayout (l, i), "chord " + S (l) + " " + S (i));
            }
        }
    }
}

TEST (PatternTreeScale, ScaleTreeHoldsPresetNameAndTwelveKeys)
{
    const auto scale = PatternTree::createScaleTree();
    EXPECT_EQ (scale.getType().toString(), "scale");
    EXPECT_EQ (scale.getNumChildren(), 0);
    expectLayout (scale, scaleLayout(), "scale");
}

TEST_F (PatternTreeLayout, ChainerLookupsShareTypeNamesWithGridTracks)
{
    const auto gridTrack = tree.getChildWithName ("tk1te");
    // Grid tracks and chainers both use the type name "tk1te". getChildWithName searches direct
    // children only, so the chainer is reached by way of "cte" and the root lookup gives the grid
    // track.
    const auto chainer = tree.getChildWithName ("cte").getChildWithName ("tk1te");
    EXPECT_TRUE (gridTrack.hasProperty ("in"));
    EXPECT_TRUE (chainer.getChild (0).hasProperty ("c1_dr"));
    // Track 3 defaults to 3 - 1 = 2. The chain steps below follow the cycle of four: step 5 gives
    // 0, step 128 gives 3.
    EXPECT_EQ (PatternTree::findGridSnapshot (tree, 3, 8)["tk3_mcr"].toString(), "2");
    EXPECT_EQ (PatternTree::findChainerSnapshot (tree, 2, 1)["c2_sbk5"].toString(), "0");
    EXPECT_EQ (PatternTree::findChainerSnapshot (tree, 2, 1)["c2_sbk128"].toString(), "3");
    // A track number beyond 8 has to give an invalid tree, not a neighbouring node.
    EXPECT_FALSE (PatternTree::findGridSnapshot (tree, 9, 1).isValid());
}

// Reset ------------------------------------------------------------------------

class PatternTreeReset : public ::testing::Test
{
protected:
    // The first three tracks and chainer 3 get edits that the reset must undo. Track 4, chainer 4,
    // the track name, the root values and the "smt" branch get edits that it must keep.
    void SetUp() override
    {
        edit (PatternTree::findGridSnapshot (tree, 1, 2), "tk1_bk3_v4", 12.5);
        edit (PatternTree::findGridSnapshot (tree, 1, 2), "tk1_mcr", 2);
        edit (PatternTree::findGridSnapshot (tree, 3, 8), "tk3_bk8_oo8", 1);
        edit (PatternTree::findGridSnapshot (tree, 2, 1), "tk2_bk1_sz", 7);
        edit (PatternTree::findGridSnapshot (tree, 4, 1), "tk4_bk1_v1", 33.0);
        edit (PatternTree::findChainerSnapshot (tree, 3, 5), "c3_sbk7", 8);
        edit (PatternTree::findChainerSnapshot (tree, 4, 1), "c4_ssp1", 4);
        edit (tree.getChildWithName ("tk1te"), "in", "Kick");
        edit (tree, "stal1", 64.0);
        edit (tree, "mcrb_mode3", 7);
        edit (tree.getChildWithName ("smt").getChild (0).getChild (0), "bv", 61.0);
        // The edits above bypass the undo manager. With an empty history and a new transaction, a
        // later undo can only touch what the reset recorded.
        undoManager.clearUndoHistory();
        undoManager.beginNewTransaction();
    }

    // Taking the node by value still changes the tree, as a ValueTree is a handle to shared data.
    // The null undo manager keeps the edit out of the history.
    static void edit (juce::ValueTree node, const juce::String& name, const juce::var& value)
    {
        ASSERT_TRUE (node.isValid());
        node.setProperty (name, value, nullptr);
    }

    // Comparing text also shows the type of a number: a double reads "33.0", an int "33".
    juce::String read (juce::ValueTree node, const juce::String& name) const { return node[name].toString(); }

    juce::ValueTree tree = buildTree();
    juce::UndoManager undoManager;
};

TEST_F (PatternTreeReset, RestoresTracksAndChainersOneToThreeOnly)
{
    PatternTree::resetPattern (tree, &undoManager);

    const auto velocity = PatternTree::findGridSnapshot (tree, 1, 2)["tk1_bk3_v4"];
    // The text check isn't used here, so the type is tested explicitly: the reset has to write a
    // double, not the int 100.
    EXPECT_TRUE (velocity.isDouble());
    EXPECT_EQ ((double) velocity, 100.0);
    EXPECT_EQ (read (PatternTree::findGridSnapshot (tree, 1, 2), "tk1_mcr"), "0");
    EXPECT_EQ (read (PatternTree::findGridSnapshot (tree, 3, 8), "tk3_bk8_oo8"), "0");
    EXPECT_EQ (read (PatternTree::findGridSnapshot (tree, 2, 1), "tk2_bk1_sz"), "3");
    // Step 7 returns to its own default, (7 - 1) % 4 = 2, and not to a common zero.
    EXPECT_EQ (read (PatternTree::findChainerSnapshot (tree, 3, 5), "c3_sbk7"), "2");

    // From here on each value must still be the one written in SetUp.
    EXPECT_EQ (read (PatternTree::findGridSnapshot (tree, 4, 1), "tk4_bk1_v1"), "33.0");
    EXPECT_EQ (read (PatternTree::findChainerSnapshot (tree, 4, 1), "c4_ssp1"), "4");
    EXPECT_EQ (read (tree.getChildWithName ("tk1te"), "in"), "Kick");
    EXPECT_EQ (read (tree, "stal1"), "64.0");
    EXPECT_EQ (read (tree, "mcrb_mode3"), "7");
    EXPECT_EQ (read (tree.getChildWithName ("smt").getChild (0).getChild (0), "bv"), "61.0");
}

TEST_F (PatternTreeReset, UndoRestoresEverythingButTheMasterChainer)
{
    PatternTree::resetPattern (tree, &undoManager);
    // One undo call must bring back the edits in several tracks and in the chainer, so the reset
    // has to record them as a single transaction.
    ASSERT_TRUE (undoManager.undo());

    EXPECT_EQ (read (PatternTree::findGridSnapshot (tree, 1, 2), "tk1_bk3_v4"), "12.5");
    EXPECT_EQ (read (PatternTree::findGridSnapshot (tree, 3, 8), "tk3_bk8_oo8"), "1");
    EXPECT_EQ (read (PatternTree::findGridSnapshot (tree, 2, 1), "tk2_bk1_sz"), "7");
    EXPECT_EQ (read (PatternTree::findChainerSnapshot (tree, 3, 5), "c3_sbk7"), "8");
    // SetUp wrote 2 and the reset wrote 0. Undo leaves the 0, so this write stays outside the undo
    // history.
    EXPECT_EQ (read (PatternTree::findGridSnapshot (tree, 1, 2), "tk1_mcr"), "0");
}

TEST_F (PatternTreeReset, SkipsMissingNodesAndResetsTheRest)
{
    // Removes snapshot 1 of track 2, then the whole of grid track 1. The nodes checked below have
    // higher numbers than the missing ones, so a reset that gave up at a gap would leave their
    // edits in place.
    tree.getChildWithName ("tk2te").removeChild (0, nullptr);
    tree.removeChild (tree.getChildWithName ("tk1te"), nullptr);
    edit (PatternTree::findGridSnapshot (tree, 2, 2), "tk2_bk1_v1", 1.0);

    PatternTree::resetPattern (tree, &undoManager);

    EXPECT_EQ (read (PatternTree::findGridSnapshot (tree, 2, 2), "tk2_bk1_v1"), "100.0");
    EXPECT_EQ (read (PatternTree::findChainerSnapshot (tree, 3, 5), "c3_sbk7"), "2");
}

TEST_F (PatternTreeReset, WritesNothingWhenDefaultsAlreadyHold)
{
    auto fresh = buildTree();
    juce::UndoManager freshUndo;
    freshUndo.beginNewTransaction();
    PatternTree::resetPattern (fresh, &freshUndo);
    // ValueTree records no undo action when the new value equals the old one, so a reset may still
    // set each property and leave the history empty.
    EXPECT_FALSE (freshUndo.canUndo());
}

// Reading values -----------------------------------------------------------------

TEST (PatternTreeValues, NumbersReadThroughTheirText)
{
    // One input with the result expected from each reader, since the two can differ for the same
    // text.
    struct Case { juce::var value; double number; int integer; };
    // Only a missing value yields the fallback; text without a leading number gives 0. Fractions
    // are cut towards zero, so -2.5 reads as -2. "1e999" is 0.0 as a number, like the infinities,
    // but 1 as an integer, where reading stops at the "e". Integers beyond the int range are
    // clamped to its ends.
    const Case cases[] = {
        { juce::var(), 7.0, 7 },                       // missing: the fallback
        { 3.9, 3.9, 3 },
        { -2.5, -2.5, -2 },
        { 100, 100.0, 100 },
        { true, 1.0, 1 },
        { false, 0.0, 0 },
        { "3.9", 3.9, 3 },
        { "  -12", -12.0, -12 },
        { "+5", 5.0, 5 },
        { "84abc", 84.0, 84 },
        { "abc", 0.0, 0 },
        { "", 0.0, 0 },
        { "nan", 0.0, 0 },
        { "inf", 0.0, 0 },
        { "-inf", 0.0, 0 },
        { "1e999", 0.0, 1 },
        { "99999999999", 99999999999.0, 2147483647 },
        { "-99999999999", -99999999999.0, -2147483647 - 1 },
    };

    for (const auto& c : cases)
    {
        // The fallback of 7 equals no other expected result, so a reader that wrongly falls back
        // is noticed.
        EXPECT_DOUBLE_EQ (PatternTree::readNumber (c.value, 7.0), c.number) << c.value.toString();
        EXPECT_EQ (PatternTree::readInt (c.value, 7), c.integer) << c.value.toString();
    }
}
}
