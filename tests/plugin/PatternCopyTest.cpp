/*
 * Checks the processor's copy calls for grid blocks, track snapshots and chainer snapshots. A
 * pattern lives in two forms, the models that play and the tree that is saved, and a copy has to
 * write both or, when a node is missing, neither. The tests edit a source, call one copy and
 * compare the destination in both forms, along with the neighbours that must stay. Tree helpers
 * and property names count from 1, models and copy arguments from 0, so the same snapshot appears
 * as (2, 3) in one form and (1, 2) in the other.
 */
#include "tests/plugin/support/ProcessorFixture.h"
#include "model/PatternTree.h"
#include <functional>

namespace
{
    // Floats are compared exactly on purpose, since a copy between two model records must not
    // change a value.
    bool sameBlock (const GridBlock& a, const GridBlock& b)
    {
        if (a.direction.get() != b.direction.get() || a.size.get() != b.size.get())
            return false;
        for (size_t s = 0; s < 8; ++s)
            if (a.stepOn[s].get() != b.stepOn[s].get() || a.velocity[s].get() != b.velocity[s].get()
                || a.gate[s].get() != b.gate[s].get() || a.pitch[s].get() != b.pitch[s].get()
                || a.probability[s].get() != b.probability[s].get() || a.shift[s].get() != b.shift[s].get()
                || a.roll[s].get() != b.roll[s].get())
                return false;
        return true;
    }

    // Same properties with the same values, whatever the node types.
    bool sameProperties (const juce::ValueTree& a, const juce::ValueTree& b)
    {
        if (a.getNumProperties() != b.getNumProperties())
            return false;
        for (int i = 0; i < a.getNumProperties(); ++i)
        {
            // Looked up by name, so the order of the properties does not matter. With equal
            // counts, finding each of a's properties in b proves that the sets match.
            const auto name = a.getPropertyName (i);
            if (! b.hasProperty (name) || ! (b[name] == a[name]))
                return false;
        }
        return true;
    }

    // Runs on the fixture's processor and adds access to both forms of a pattern, plus an edit
    // that gives block 1 of track 1 values of its own.
    class PatternCopyTest : public ProcessorFixture
    {
    protected:
        // A ValueTree is a handle to shared data: setting a property on the returned node changes
        // the processor's own tree.
        juce::ValueTree node (int track, int snapshot) const
        {
            return PatternTree::findGridSnapshot (processor->mainTree, track, snapshot);
        }

        juce::var stepValue (int track, int snapshot, int block, const char* key, int step) const
        {
            return node (track, snapshot)[juce::Identifier (PatternTree::stepProperty (track, block, key, step))];
        }

        // Edits block 1 of track 1's snapshot A the way the editor does.
        void editSourceBlock()
        {
            // Direction and size are parameters as well as tree properties, so both are set to the
            // same values.
            setPlain ("trk1_dir1", 2.0f);
            setPlain ("trk1_size1", 5.0f);
            auto source = node (1, 1);
            source.setProperty ("tk1_bk1_dr", 2, nullptr);
            source.setProperty ("tk1_bk1_sz", 5, nullptr);
            for (int k = 1; k <= 8; ++k)
            {
                // Each field gets its own range, so swapped fields or steps show up: step 3 has
                // velocity 13, gate 23, pitch -3, probability 33, shift 0.3 and roll 3. Roll wraps
                // at 5, so step 4 has 4 and step 5 has 0.
                const double n = k;
                source.setProperty (PatternTree::stepProperty (1, 1, "oo", k), k % 2, nullptr);
                source.setProperty (PatternTree::stepProperty (1, 1, "v", k), 10.0 + n, nullptr);
                source.setProperty (PatternTree::stepProperty (1, 1, "g", k), 20.0 + n, nullptr);
                source.setProperty (PatternTree::stepProperty (1, 1, "pc", k), -n, nullptr);
                source.setProperty (PatternTree::stepProperty (1, 1, "p", k), 30.0 + n, nullptr);
                source.setProperty (PatternTree::stepProperty (1, 1, "st", k), 0.1 * n, nullptr);
                source.setProperty (PatternTree::stepProperty (1, 1, "r", k), (double) (k % 5), nullptr);
            }
        }

        const GridBlock& modelBlock (int track, int snapshot, int block) const
        {
            return processor->gridData.tracks[(size_t) track].snapshots[(size_t) snapshot].blocks[(size_t) block];
        }
    };
}

TEST_F (PatternCopyTest, BlockCopyAcrossTracksChangesOnlyTheDestinationBlockInBothForms)
{
    editSourceBlock();
    // Moves track 2 to snapshot C, index 2, because a block copy works on the current snapshot of
    // each track.
    setPlain ("trk2_snap", 2.0f);
    // A deep copy; a plain ValueTree would be another handle to the same node and would change
    // along with it.
    const auto otherSnapshots = processor->mainTree.getChildWithName ("tk2te").createCopy();

    // Source track, destination track, source block, destination block: block 1 of track 1 goes to
    // block 3 of track 2.
    processor->copyGridBlock (0, 1, 0, 2);

    EXPECT_TRUE (sameBlock (modelBlock (1, 2, 2), modelBlock (0, 0, 0)));
    // Two untouched blocks would also compare equal, so edited values are checked as well; roll[3]
    // is step 4, which was given 4.
    EXPECT_EQ (modelBlock (1, 2, 2).direction.get(), 2);
    EXPECT_EQ (modelBlock (1, 2, 2).roll[3].get(), 4);
    EXPECT_TRUE (sameBlock (modelBlock (1, 0, 2), GridBlock())) << "snapshot A of track 2 stays";

    // The same destination as modelBlock (1, 2, 2), now counted from 1.
    const auto destination = node (2, 3);
    EXPECT_EQ ((int) destination["tk2_bk3_dr"], 2);
    EXPECT_EQ ((int) destination["tk2_bk3_sz"], 5);
    for (int k = 1; k <= 8; ++k)
    {
        EXPECT_EQ ((int) stepValue (2, 3, 3, "oo", k), k % 2);
        EXPECT_EQ ((double) stepValue (2, 3, 3, "v", k), 10.0 + k);
        EXPECT_EQ ((double) stepValue (2, 3, 3, "pc", k), -(double) k);
        EXPECT_EQ ((double) stepValue (2, 3, 3, "st", k), (double) (float) (0.1 * k)) << "reals pass through single precision";
        EXPECT_EQ ((double) stepValue (2, 3, 3, "r", k), (double) (k % 5));
    }

    // Child s - 1 of the saved track node is snapshot s; the destination, 3, is left out.
    for (int s = 1; s <= 8; ++s)
        if (s != 3)
            EXPECT_TRUE (node (2, s).isEquivalentTo (otherSnapshots.getChild (s - 1))) << s;
}

TEST_F (PatternCopyTest, BlockCopyWithinATrackUsesTheSameSnapshotNode)
{
    auto source = node (1, 1);
    source.setProperty ("tk1_bk2_v4", 77.0, nullptr);
    // Block 2 to block 5 on one track, where source and destination properties sit in one node and
    // differ only in the block number.
    processor->copyGridBlock (0, 0, 1, 4);
    EXPECT_EQ ((double) stepValue (1, 1, 5, "v", 4), 77.0);
    EXPECT_EQ (modelBlock (0, 0, 4).velocity[3].get(), 77.0f);
}

TEST_F (PatternCopyTest, SnapshotCopyAcrossTracksRenamesBlockPropertiesAndKeepsTheRest)
{
    editSourceBlock();
    // Source track, destination track, source snapshot, destination snapshot: snapshot A of track
    // 1 goes to snapshot B of track 3.
    processor->copyTrackSnapshot (0, 2, 0, 1);

    EXPECT_TRUE (sameBlock (modelBlock (2, 1, 0), modelBlock (0, 0, 0)));
    EXPECT_EQ (processor->gridData.tracks[2].snapshots[1].masterChainer.get(), 0) << "the record is copied whole";
    EXPECT_EQ ((int) node (3, 2)["tk3_mcr"], 2) << "non-block properties of the node stay";
    EXPECT_EQ ((double) stepValue (3, 2, 1, "g", 8), 28.0);
    // Property names carry the track number, so tk1_bk1_g8 must arrive as tk3_bk1_g8 and leave no
    // copy under the old name.
    EXPECT_FALSE (node (3, 2).hasProperty ("tk1_bk1_g8"));
}

TEST_F (PatternCopyTest, SnapshotCopyWithinATrackCopiesThePropertySet)
{
    editSourceBlock();
    auto destination = node (1, 4);
    // Within a track the names are already right and the whole property set is replaced, so an
    // extra property of the destination has to go. Across tracks the other properties stay.
    destination.setProperty ("stray", 1, nullptr);

    processor->copyTrackSnapshot (0, 0, 0, 3);
    EXPECT_TRUE (sameProperties (node (1, 4), node (1, 1)));
    EXPECT_FALSE (node (1, 4).hasProperty ("stray"));
    EXPECT_TRUE (sameBlock (modelBlock (0, 3, 0), modelBlock (0, 0, 0)));
}

TEST_F (PatternCopyTest, CopiesOntoThemselvesChangeNothing)
{
    editSourceBlock();
    const auto before = node (1, 1).createCopy();
    // A copy by value, because modelBlock returns a reference to the record that the calls below
    // write to.
    const GridBlock modelBefore = modelBlock (0, 0, 0);

    // A snapshot copied onto itself must not clear the properties before reading them, and its
    // reals keep their full precision.
    processor->copyTrackSnapshot (0, 0, 0, 0);
    EXPECT_TRUE (node (1, 1).isEquivalentTo (before));
    EXPECT_TRUE (sameBlock (modelBlock (0, 0, 0), modelBefore));

    // A block copied onto itself rewrites its reals in single precision.
    processor->copyGridBlock (0, 0, 0, 0);
    EXPECT_TRUE (sameBlock (modelBlock (0, 0, 0), modelBefore));
    // 0.1 has no exact form as a float and comes back as about 0.1000000015; 11 does have one and
    // stays the same.
    EXPECT_EQ ((double) stepValue (1, 1, 1, "st", 1), (double) 0.1f);
    EXPECT_EQ ((double) stepValue (1, 1, 1, "v", 1), 11.0);
}

TEST_F (PatternCopyTest, MissingSourcePropertyGivesTheTreeDefault)
{
    editSourceBlock();
    // Four properties go from the source node alone. The source model keeps its edited values,
    // which lets the two forms of the copy be told apart.
    node (1, 1).removeProperty ("tk1_bk1_v1", nullptr);
    node (1, 1).removeProperty ("tk1_bk1_g2", nullptr);
    node (1, 1).removeProperty ("tk1_bk1_p3", nullptr);
    node (1, 1).removeProperty ("tk1_bk1_sz", nullptr);

    processor->copyGridBlock (0, 1, 0, 0);
    EXPECT_EQ ((double) stepValue (2, 1, 1, "v", 1), 100.0);
    EXPECT_EQ ((double) stepValue (2, 1, 1, "g", 2), 50.0);
    EXPECT_EQ ((double) stepValue (2, 1, 1, "p", 3), 100.0);
    // The source had size 5 before its property was removed, so 3 is the default and not a value
    // carried over.
    EXPECT_EQ ((int) node (2, 1)["tk2_bk1_sz"], 3);
    // Edited velocity of step 1, 10 + 1: the model is copied from the model and does not go
    // through the tree's defaults.
    EXPECT_EQ (modelBlock (1, 0, 0).velocity[0].get(), 11.0f) << "the model takes the source record";
}

TEST_F (PatternCopyTest, MissingSourceNodeLeavesTheDestinationNodeAlone)
{
    editSourceBlock();
    auto destinationBefore = node (2, 1).createCopy();
    // Child 0 is snapshot A, the node that editSourceBlock filled and the copies below ask for.
    processor->mainTree.getChildWithName ("tk1te").removeChild (0, nullptr);

    processor->copyTrackSnapshot (0, 1, 0, 0);
    processor->copyGridBlock (0, 1, 0, 0);
    EXPECT_TRUE (node (2, 1).isEquivalentTo (destinationBefore));

    auto sameTrackDestination = node (1, 2).createCopy();
    // The same check for a copy within one track, which replaces whole property sets and could
    // otherwise empty the destination.
    processor->copyTrackSnapshot (0, 0, 7, 1);
    EXPECT_TRUE (node (1, 2).isEquivalentTo (sameTrackDestination));
}

TEST_F (PatternCopyTest, AMissingNodeCopiesNothingIntoTheModelEither)
{
    // Every field of a destination record, to see whether a copy touched it.
    const auto gridRecord = [this] (int track, int snapshot)
    {
        // The record is flattened into one list of floats, so a single comparison covers it: one
        // master chainer value, then 58 per block, which is direction, size and 7 fields for 8
        // steps.
        const auto& record = processor->gridData.tracks[(size_t) track].snapshots[(size_t) snapshot];
        std::vector<float> values { (float) record.masterChainer.get() };
        for (const auto& b : record.blocks)
        {
            values.push_back ((float) b.direction.get());
            values.push_back ((float) b.size.get());
            for (size_t k = 0; k < 8; ++k)
                values.insert (values.end(), { (float) b.stepOn[k].get(), b.velocity[k].get(), b.gate[k].get(),
                                               b.pitch[k].get(), b.probability[k].get(), b.shift[k].get(),
                                               (float) b.roll[k].get() });
        }
        return values;
    };
    const auto chainerRecord = [this] (int chainer, int snapshot)
    {
        // Three settings, then a block and a snapshot number for each chain step.
        const auto& record = processor->chainerData.units[(size_t) chainer].snapshots[(size_t) snapshot];
        std::vector<float> values { (float) record.direction.get(), (float) record.size.get(), (float) record.speed.get() };
        for (size_t l = 0; l < ChainerSnapshot::numChainSteps; ++l)
            values.insert (values.end(), { (float) record.stepBlock[l].get(), (float) record.stepSnapshot[l].get() });
        return values;
    };
    const auto removeGridNode = [this] (int track, int snapshot)
    {
        auto trackNode = processor->mainTree.getChildWithName ("tk" + juce::String (track) + "te");
        trackNode.removeChild (node (track, snapshot), nullptr);
    };
    const auto removeChainerNode = [this] (int chainer, int snapshot)
    {
        // Chainer units sit under cte but reuse the track names: tk1te there is chainer 1, not
        // track 1.
        auto unit = processor->mainTree.getChildWithName ("cte").getChildWithName ("tk" + juce::String (chainer) + "te");
        unit.removeChild (PatternTree::findChainerSnapshot (processor->mainTree, chainer, snapshot), nullptr);
    };

    // Which node goes (1-based, as in the tree), the copy (0-based), and the
    // destination record that must stay as it was.
    struct Case
    {
        // The actions are stored as functions because the processor is replaced for each case;
        // they look it up when called and not when the table is built.
        const char* what;
        std::function<void()> removeNode, copy;
        std::function<std::vector<float>()> destination;
    };
    // A removed node and a copy argument can mean the same snapshot with different numbers:
    // removeGridNode (1, 4) takes away the destination of copyTrackSnapshot (0, 0, 0, 3).
    const Case cases[] = {
        { "block, source node missing", [&] { removeGridNode (1, 1); },
          [this] { processor->copyGridBlock (0, 1, 0, 0); }, [&] { return gridRecord (1, 0); } },
        { "block, destination node missing", [&] { removeGridNode (2, 1); },
          [this] { processor->copyGridBlock (0, 1, 0, 0); }, [&] { return gridRecord (1, 0); } },
        { "snapshot across tracks, source node missing", [&] { removeGridNode (1, 1); },
          [this] { processor->copyTrackSnapshot (0, 2, 0, 1); }, [&] { return gridRecord (2, 1); } },
        { "snapshot within a track, source node missing", [&] { removeGridNode (1, 1); },
          [this] { processor->copyTrackSnapshot (0, 0, 0, 3); }, [&] { return gridRecord (0, 3); } },
        { "snapshot within a track, destination node missing", [&] { removeGridNode (1, 4); },
          [this] { processor->copyTrackSnapshot (0, 0, 0, 3); }, [&] { return gridRecord (0, 3); } },
        { "chainer snapshot, source node missing", [&] { removeChainerNode (1, 1); },
          [this] { processor->copyChainerSnapshot (0, 2, 0, 5); }, [&] { return chainerRecord (2, 5); } },
        { "chainer snapshot, destination node missing", [&] { removeChainerNode (3, 6); },
          [this] { processor->copyChainerSnapshot (0, 2, 0, 5); }, [&] { return chainerRecord (2, 5); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A fresh processor for each case, since a node removed for one would still be missing in
        // the next.
        processor = std::make_unique<ProcessorWithRecordingEditor>();
        // Sources that differ from every destination, in the model and in the tree.
        editSourceBlock();
        setPlain ("chner1_spd", 4.0f);
        setPlain ("chner1_size", 60.0f);
        // If source and destination were equal, an unwanted copy would go unnoticed and the checks
        // below would prove nothing.
        ASSERT_NE (modelBlock (0, 0, 0).direction.get(), modelBlock (1, 0, 0).direction.get());

        c.removeNode();
        // Taken after the removal: the tree without its node is the state that the copy must leave
        // alone.
        const auto treeBefore = processor->mainTree.createCopy();
        const auto before = c.destination();

        c.copy();
        EXPECT_EQ (c.destination(), before) << "the played pattern changed without the tree";
        EXPECT_TRUE (processor->mainTree.isEquivalentTo (treeBefore));
    }
}

TEST_F (PatternCopyTest, ChainerSnapshotCopyCarriesEveryValueWithoutSpeedChange)
{
    // Speed and size are set as parameters here; the properties below go directly into the tree,
    // which is the form compared at the end.
    setPlain ("chner1_spd", 4.0f);
    setPlain ("chner1_size", 60.0f);
    auto source = PatternTree::findChainerSnapshot (processor->mainTree, 1, 1);
    source.setProperty ("c1_sd", 4, nullptr);
    source.setProperty ("c1_sbk7", 6, nullptr);
    source.setProperty ("c1_ssp9", 3, nullptr);
    // Cleared on the destination unit just before the copy, so a flag found set afterwards could
    // only come from the copy itself.
    processor->chainerData.units[2].speedChanged = false;

    processor->copyChainerSnapshot (0, 2, 0, 5);

    const auto& copied = processor->chainerData.units[2].snapshots[5];
    EXPECT_EQ (copied.speed.get(), 4);
    EXPECT_EQ (copied.size.get(), 60);
    // Index 6 holds what the tree calls c1_sbk7, and index 8 what it calls c1_ssp9.
    EXPECT_EQ (copied.stepBlock[6].get(), 6);
    EXPECT_EQ (copied.stepSnapshot[8].get(), 3);
    EXPECT_FALSE (processor->chainerData.units[2].speedChanged.get());

    auto destination = PatternTree::findChainerSnapshot (processor->mainTree, 3, 6);
    EXPECT_EQ ((int) destination["c3_sd"], 4);
    EXPECT_EQ ((int) destination["c3_sbk7"], 6);
    EXPECT_EQ ((int) destination["c3_ssp9"], 3);
    EXPECT_EQ ((int) destination["c3_sbk128"], 3);

    // Within one chainer the names need no new number, so snapshot C must end with the same
    // property set as A.
    processor->copyChainerSnapshot (0, 0, 0, 2);
    EXPECT_TRUE (sameProperties (PatternTree::findChainerSnapshot (processor->mainTree, 1, 3), source));
}

TEST_F (PatternCopyTest, TreeListenerSeesNoneOfTheCopysWrites)
{
    editSourceBlock();
    // Lets delayed effects of the edits run out first; otherwise they could change the preset name
    // after it is set to Clean.
    runMessageLoopFor (400);
    processor->setPresetName ("Clean");
    // Held by value, so it still shows the playing snapshot as it was before the copy.
    const GridBlock currentBefore = modelBlock (1, 0, 0);

    // Track 2 plays snapshot A; the copy goes into its snapshot D.
    processor->copyTrackSnapshot (0, 1, 0, 3);

    EXPECT_TRUE (sameBlock (modelBlock (1, 0, 0), currentBefore));
    // The same wait again, so that a late reaction to the copy's tree writes would have time to
    // change the name.
    runMessageLoopFor (400);
    EXPECT_EQ (presetName(), "Clean");
}
