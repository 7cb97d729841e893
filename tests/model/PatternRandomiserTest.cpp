/*
 * Checks which properties of the pattern tree the randomiser writes and which values it may
 * choose. The fixture plays the host: it keeps an array of parameter values, starting from the
 * table's defaults, and the randomiser reads selection, snapshot and sizes from it through a
 * callback. Tests first mark the tree with values the randomiser would not produce, then run it
 * and see which marks survive. The static value rule is tested apart, with fixed random numbers.
 */
#include "model/PatternRandomiser.h"
#include "model/ParameterTable.h"
#include "model/PatternTree.h"
#include <gtest/gtest.h>

namespace
{
    class PatternRandomiserTest : public ::testing::Test
    {
    protected:
        PatternRandomiserTest()
        {
            for (int i = 0; i < ParameterTable::numParameters; ++i)
                parameters[(size_t) i] = table.defaults[(size_t) i];
        }

        // The id must exist in the table, since indexOf returns -1 otherwise and the write would
        // land outside the array.
        void setParameter (const juce::String& id, float value) { parameters[(size_t) table.indexOf (id)] = value; }

        juce::var property (int track, int snapshot, const juce::String& name) const
        {
            // Tracks and snapshots count from 1 here, as in the property names, while the
            // randomiser's methods and the snapshot parameters count from 0.
            return PatternTree::findGridSnapshot (tree, track, snapshot)[juce::Identifier (name)];
        }

        void fillSwitches (int track, int snapshot, const juce::var& value)
        {
            // A ValueTree is a handle to shared data, so setting properties on this node changes
            // the fixture's tree.
            auto node = PatternTree::findGridSnapshot (tree, track, snapshot);
            for (int b = 1; b <= 8; ++b)
                for (int k = 1; k <= 8; ++k)
                    node.setProperty (PatternTree::stepProperty (track, b, "oo", k), value, nullptr);
        }

        ParameterTable table;
        std::array<float, ParameterTable::numParameters> parameters {};
        juce::ValueTree tree { PatternTree::createMainTree() };
        juce::Random random;
        // Declared last because it is given the tree, the random source and a callback into the
        // parameters, which must be constructed before it and outlive it. The callback looks a
        // value up when called, so setParameter takes effect without a new randomiser.
        PatternRandomiser randomiser { tree, random, [this] (int i) { return parameters[(size_t) i]; } };
    };
}

TEST_F (PatternRandomiserTest, TrackRandomiserWritesOnlyTheStepsWithinEachBlocksSize)
{
    // Size parameters hold the number of steps minus one: 3 lets steps 1 to 4 be written, 0 only
    // step 1 and 7 all eight.
    const int sizes[8] = { 3, 0, 7, 1, 2, 4, 5, 6 };
    for (int b = 0; b < 8; ++b)
        setParameter ("trk2_size" + juce::String (b + 1), (float) sizes[b]);
    // Parameter value 4 selects snapshot 5 of the tree. Snapshot 1 is marked as well, to catch
    // writes to the wrong one.
    setParameter ("trk2_snap", 4.0f);
    fillSwitches (2, 5, 9);
    fillSwitches (2, 1, 9);

    randomiser.randomiseTrack (1);

    for (int b = 1; b <= 8; ++b)
        for (int k = 1; k <= 8; ++k)
        {
            // The marks are integers and the randomiser writes booleans, so the type alone tells
            // whether a step was written.
            const auto value = property (2, 5, PatternTree::stepProperty (2, b, "oo", k));
            if (k <= sizes[b - 1] + 1)
                EXPECT_TRUE (value.isBool()) << b << "/" << k;
            else
                EXPECT_EQ ((int) value, 9) << b << "/" << k;

            EXPECT_EQ ((int) property (2, 1, PatternTree::stepProperty (2, b, "oo", k)), 9)
                << "other snapshots stay";
        }
}

TEST_F (PatternRandomiserTest, BlockRandomiserWritesOnlyItsBlock)
{
    setParameter ("trk3_size8", 7.0f);
    fillSwitches (3, 1, 9);

    // Zero-based arguments: track 3, block 8. Its size of 7 opens all eight steps, so each of them
    // must turn boolean and no other step may.
    randomiser.randomiseBlock (2, 7);

    for (int b = 1; b <= 8; ++b)
        for (int k = 1; k <= 8; ++k)
            EXPECT_EQ (property (3, 1, PatternTree::stepProperty (3, b, "oo", k)).isBool(), b == 8) << b << "/" << k;
}

TEST_F (PatternRandomiserTest, ChainerRandomiserWritesOnlyTheChainLength)
{
    struct Case { float size; int written; };
    // The chain length is the parameter plus 2, so 0 writes two steps, 5 writes seven and 126 the
    // full 128.
    for (const auto& c : { Case { 0.0f, 2 }, Case { 126.0f, 128 }, Case { 5.0f, 7 } })
    {
        setParameter ("chner2_size", c.size);
        setParameter ("chner2_snap", 2.0f);
        auto node = PatternTree::findChainerSnapshot (tree, 2, 3);
        for (int l = 1; l <= 128; ++l)
        {
            // 77 is no block index from 0 to 7, so an untouched step cannot be mistaken for a
            // random one. The snapshot marks of 66 must survive throughout, as only blocks are
            // randomised.
            node.setProperty (PatternTree::chainStepBlockProperty (2, l), 77, nullptr);
            node.setProperty (PatternTree::chainStepSnapshotProperty (2, l), 66, nullptr);
        }

        randomiser.randomiseChainer (1);

        for (int l = 1; l <= 128; ++l)
        {
            const int block = node[juce::Identifier (PatternTree::chainStepBlockProperty (2, l))];
            if (l <= c.written)
                EXPECT_TRUE (block >= 0 && block <= 7) << l;
            else
                EXPECT_EQ (block, 77) << l;
            EXPECT_EQ ((int) node[juce::Identifier (PatternTree::chainStepSnapshotProperty (2, l))], 66);
        }
    }
}

TEST_F (PatternRandomiserTest, FullRangeValuesCoverThePageWithoutItsMaximum)
{
    for (int b = 1; b <= 8; ++b)
        setParameter ("trk1_size" + juce::String (b), 7.0f);

    struct Case { int page; const char* key; int minimum, maximum; };
    // The upper bound is one below the page's own maximum, for instance 126 for velocities and 23
    // for pitches.
    const Case cases[] = { { 0, "v", 0, 126 }, { 2, "pc", -24, 23 }, { 4, "st", -100, 99 }, { 5, "r", 0, 6 } };
    for (const auto& c : cases)
    {
        setParameter ("trk1_stepparam", (float) c.page);
        // Random draws can only be sampled: 20 runs over 64 steps check 1280 values for each page.
        for (int run = 0; run < 20; ++run)
        {
            randomiser.randomiseStepValues();
            for (int b = 1; b <= 8; ++b)
                for (int k = 1; k <= 8; ++k)
                {
                    const auto value = property (1, 1, PatternTree::stepProperty (1, b, c.key, k));
                    // Values are stored as doubles yet must be whole numbers, which the floor
                    // comparison confirms.
                    ASSERT_TRUE (value.isDouble());
                    const double v = value;
                    ASSERT_EQ (v, std::floor (v));
                    ASSERT_GE (v, c.minimum) << c.key;
                    ASSERT_LE (v, c.maximum) << c.key;
                }
        }
    }
}

TEST_F (PatternRandomiserTest, StepValuesOfTheSelectedTrackWithinBlockSizesOnly)
{
    setParameter ("trksel", 1.0f);
    setParameter ("trk2_stepparam", 1.0f);
    // Size 0 leaves only step 1 open, so the marks of 555 on steps 2 to 8 must stay. Step 1
    // falling below 100 shows that it was overwritten.
    setParameter ("trk2_size1", 0.0f);
    auto node = PatternTree::findGridSnapshot (tree, 2, 1);
    for (int k = 1; k <= 8; ++k)
        node.setProperty (PatternTree::stepProperty (2, 1, "g", k), 555.0, nullptr);

    randomiser.randomiseStepValues();

    EXPECT_LT ((double) property (2, 1, PatternTree::stepProperty (2, 1, "g", 1)), 100.0);
    for (int k = 2; k <= 8; ++k)
        EXPECT_EQ ((double) property (2, 1, PatternTree::stepProperty (2, 1, "g", k)), 555.0);
    EXPECT_EQ ((double) property (1, 1, PatternTree::stepProperty (1, 1, "g", 1)), 50.0) << "track 1 is not selected";
}

TEST (StepValueRule, ZeroRangeKeepsTheValueOrDropsOneInSinglePrecision)
{
    // Expected results follow the single-precision arithmetic; double precision
    // would give the value in brackets.
    struct Case { int page; float current; float expected; };
    const Case cases[] = {
        { 0, 100.0f, 100.0f }, { 0, 127.0f, 127.0f },
        { 1, 29.0f, 29.0f },   // [28]
        { 1, 53.0f, 52.0f },   // [53]
        { 1, 59.0f, 58.0f },   // [59]
        { 2, 12.0f, 12.0f }, { 2, -14.0f, -15.0f },   // [-14]
        { 2, -13.0f, -13.0f },                        // [-14]
        { 4, 100.0f, 100.0f }, { 4, 5.0f, 4.0f },     // [5]
        { 4, 13.0f, 13.0f },                          // [12]
        { 5, 3.0f, 3.0f } };

    for (const auto& c : cases)
        for (const bool positive : { true, false })
            EXPECT_EQ (PatternRandomiser::newStepValue (PatternRandomiser::stepPage (c.page), 0.0, c.current, 0.7f, positive),
                       c.expected) << "page " << c.page << " value " << c.current;
}

TEST (StepValueRule, PartialRangeMovesAtMostTheRangeAndStopsAtTheEnds)
{
    const auto& velocity = PatternRandomiser::stepPage (0);
    // Both moves would leave the page, so they stop at its ends: 127 going up from 120, and 0
    // going down from 10.
    EXPECT_EQ (PatternRandomiser::newStepValue (velocity, 0.5, 120.0f, 0.99f, true), 127.0f);
    EXPECT_EQ (PatternRandomiser::newStepValue (velocity, 0.5, 10.0f, 0.99f, false), 0.0f);

    const auto& pitch = PatternRandomiser::stepPage (2);
    // With the same random number the step has the same width both ways, here 3 up or 3 down from
    // 0.
    EXPECT_EQ (PatternRandomiser::newStepValue (pitch, 0.25, 0.0f, 0.5f, true), 3.0f);
    EXPECT_EQ (PatternRandomiser::newStepValue (pitch, 0.25, 0.0f, 0.5f, false), -3.0f);
    // At range 1.0 the value is drawn from the whole page, not moved from the current one: a
    // random number of 0 gives the minimum of -24, where a move of nothing would have stayed at 0.
    EXPECT_EQ (PatternRandomiser::newStepValue (pitch, 1.0, 0.0f, 0.0f, false), -24.0f);
}

TEST_F (PatternRandomiserTest, MissingSnapshotNodeWritesNothing)
{
    // The default selection is track 1, so randomiseStepValues also meets the emptied node. A
    // missing snapshot must not be created on the way.
    tree.getChildWithName ("tk1te").removeAllChildren (nullptr);
    // A deep copy is needed: plain assignment would share the data, and the comparison would then
    // hold whatever was written.
    const auto before = tree.createCopy();
    randomiser.randomiseTrack (0);
    randomiser.randomiseBlock (0, 0);
    randomiser.randomiseStepValues();
    EXPECT_TRUE (tree.isEquivalentTo (before));
}

TEST_F (PatternRandomiserTest, UnitsWithoutParametersAreLeftAlone)
{
    const auto before = tree.createCopy();
    // Parameters exist for three tracks and three chainers, so indices 3, 7 and 5 lie past the
    // last unit and -1 before the first. Such calls must return without a write.
    randomiser.randomiseTrack (3);
    randomiser.randomiseBlock (7, 0);
    randomiser.randomiseChainer (5);
    randomiser.randomiseTrack (-1);
    EXPECT_TRUE (tree.isEquivalentTo (before));
}
