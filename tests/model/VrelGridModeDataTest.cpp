/*
 * Checks a grid model of 8 tracks, whose snapshots hold 8 blocks of 8 steps, along the paths that
 * data takes: parameter values by id, a saved tree, XML and playing positions. A parameter value
 * goes to the track's current snapshot and is converted for its field, while a tree read fills the
 * snapshots and leaves track state alone. A missing property gives its default, but a missing node
 * keeps what the model held, so the state before a read matters. Playing steps are stored first
 * and reach their observable values only on sync.
 */
#include "ModelDescriptions.h"
#include "model/PatternTree.h"
#include <gtest/gtest.h>
#include <limits>

namespace
{
juce::String S (int n) { return juce::String (n); }

class GridModel : public ::testing::Test
{
protected:
    void SetUp() override { model.buildIdList(); }

    // A failed ASSERT_TRUE returns from this helper only, so the calling test carries on after a
    // rejected id, with the failure recorded.
    void set (const juce::String& id, float value) { ASSERT_TRUE (model.handleValue (id, value)) << id; }

    GridBlock& block (int track, int snapshot, int blockNumber)
    {
        return model.tracks[(size_t) track - 1].snapshots[(size_t) snapshot - 1].blocks[(size_t) blockNumber - 1];
    }

    VrelGridModeData model;
};

TEST_F (GridModel, IdListRunsTrackIdsThenBlocksThenStepKeys)
{
    // Written out from the id rules: ten track ids, then per block direction,
    // size and eight ids per step key.
    juce::StringArray expected;
    for (int t = 1; t <= 8; ++t)
    {
        const auto trk = "trk" + S (t);
        for (auto* suffix : { "_dummych", "_note", "_snap", "_masterchainer", "_mutedummy", "_solodummy", "_dummy1", "_dummy2", "_snaplink" })
            expected.add (trk + suffix);
        expected.add ("trkonoff" + S (t));
        for (int b = 1; b <= 8; ++b)
        {
            expected.add (trk + "_dir" + S (b));
            expected.add (trk + "_size" + S (b));
            // The key is the outer loop, so the eight steps of one key lie together: in block 1 of
            // track 1, oo takes positions 12 to 19 and v starts at 20.
            for (auto* key : { "oo", "v", "g", "pc", "p", "st", "r" })
                for (int k = 1; k <= 8; ++k)
                    expected.add ("tk" + S (t) + "_bk" + S (b) + "_" + key + S (k));
        }
    }
    // A block has 2 + 7 * 8 = 58 ids, a track 10 + 8 * 58 = 474, and 8 tracks give 3792.
    ASSERT_EQ (model.ids.size(), 3792);
    EXPECT_EQ (model.ids, expected);

    struct Sample { int position; const char* id; };
    // The computed sample walks the layout: 474 skips track 1, 10 the track ids, 58 * 2 two
    // blocks, 26 the direction, size and three keys (2 + 3 * 8), and 3 more reaches step 4 of pc.
    const Sample samples[] = {
        { 0, "trk1_dummych" }, { 9, "trkonoff1" }, { 10, "trk1_dir1" }, { 12, "tk1_bk1_oo1" },
        { 20, "tk1_bk1_v1" }, { 67, "tk1_bk1_r8" }, { 68, "trk1_dir2" }, { 474, "trk2_dummych" },
        { 474 + 10 + 58 * 2 + 26 + 3, "tk2_bk3_pc4" }, { 3791, "tk8_bk8_r8" },
    };
    for (const auto& s : samples)
        EXPECT_EQ (model.ids[s.position], s.id);
}

TEST_F (GridModel, StartsWithTheTreeDefaults)
{
    for (int t = 1; t <= 8; ++t)
    {
        const auto& track = model.tracks[(size_t) t - 1];
        EXPECT_EQ (track.currentSnapshot.get(), 0);
        EXPECT_FALSE (track.snapLink.get());
        EXPECT_TRUE (track.trackOn.get());
        for (const auto& snapshot : track.snapshots)
        {
            // The default depends on the track: track 1 points to 0 and track 8 to 7, so one
            // constant can't serve all tracks.
            EXPECT_EQ (snapshot.masterChainer.get(), t - 1);
            for (const auto& b : snapshot.blocks)
            {
                ASSERT_EQ (b.direction.get(), 0);
                ASSERT_EQ (b.size.get(), 3);
                for (size_t s = 0; s < 8; ++s)
                {
                    ASSERT_FALSE (b.stepOn[s].get());
                    ASSERT_EQ (b.velocity[s].get(), 100.0f);
                    ASSERT_EQ (b.gate[s].get(), 50.0f);
                    ASSERT_EQ (b.pitch[s].get(), 0.0f);
                    ASSERT_EQ (b.probability[s].get(), 100.0f);
                    ASSERT_EQ (b.shift[s].get(), 0.0f);
                    ASSERT_EQ (b.roll[s].get(), 0);
                }
            }
        }
    }

    // A model read from a freshly built tree is the same as a fresh model.
    VrelGridModeData fromTree;
    fromTree.readFromTree (PatternTree::createMainTree());
    EXPECT_EQ (describe (fromTree), describe (model));
}

TEST_F (GridModel, BlockValuesLandInTheCurrentSnapshotOnly)
{
    const auto before = describe (model);
    // Index 3 selects snapshot 4, where trk1_dir2 then writes to block 2. Undoing both by hand
    // must bring back the first description, which shows that no other described value moved.
    set ("trk1_snap", 3.0f);
    set ("trk1_dir2", 1.0f);
    EXPECT_EQ (block (1, 4, 2).direction.get(), 1);

    block (1, 4, 2).direction = 0;
    model.tracks[0].currentSnapshot = 0;
    EXPECT_EQ (describe (model), before);
}

TEST_F (GridModel, ValuesAreConvertedPerField)
{
    struct Case
    {
        const char* id;
        float value;
        // Returning double lets one table cover bool, int and float fields. A double holds a float
        // exactly, so the comparison needs no tolerance.
        std::function<double (VrelGridModeData&)> read;
        double expected;
    };

    // The table's lambdas hold b111 by reference, so it has to stay in scope until the loop below
    // has run.
    auto b111 = [] (VrelGridModeData& m) -> GridBlock& { return m.tracks[0].snapshots[0].blocks[0]; };
    // Integer fields drop the fraction and are clamped, so a roll of 3.7 gives 3 and 42 gives 8. A
    // step is on only above 0.5; 0.5 itself is off. The gate of 250 passes unchanged, but NaN
    // becomes 0.
    const Case cases[] = {
        { "tk1_bk1_v1", 64.5f, [&] (auto& m) { return (double) (b111 (m).velocity[0].get()); }, 64.5 },
        { "tk1_bk1_r1", 3.7f, [&] (auto& m) { return (double) (b111 (m).roll[0].get()); }, 3 },
        { "tk1_bk1_r1", 42.0f, [&] (auto& m) { return (double) (b111 (m).roll[0].get()); }, 8 },
        { "tk1_bk1_r1", -2.0f, [&] (auto& m) { return (double) (b111 (m).roll[0].get()); }, 0 },
        { "tk1_bk1_oo1", 0.5f, [&] (auto& m) { return (double) ((int) b111 (m).stepOn[0].get()); }, 0 },
        { "tk1_bk1_oo1", 0.5000001f, [&] (auto& m) { return (double) ((int) b111 (m).stepOn[0].get()); }, 1 },
        { "tk1_bk1_pc8", -12.25f, [&] (auto& m) { return (double) (b111 (m).pitch[7].get()); }, -12.25 },
        { "tk1_bk1_g2", 250.0f, [&] (auto& m) { return (double) (b111 (m).gate[1].get()); }, 250.0 },
        { "tk1_bk1_p3", 0.0f, [&] (auto& m) { return (double) (b111 (m).probability[2].get()); }, 0.0 },
        { "tk1_bk1_st4", std::numeric_limits<float>::quiet_NaN(), [&] (auto& m) { return (double) (b111 (m).shift[3].get()); }, 0.0 },
        { "trk1_size1", 6.99f, [&] (auto& m) { return (double) (b111 (m).size.get()); }, 6 },
        { "trk1_size1", -0.5f, [&] (auto& m) { return (double) (b111 (m).size.get()); }, 0 },
        { "trk1_size1", 11.0f, [&] (auto& m) { return (double) (b111 (m).size.get()); }, 7 },
        { "trk1_dir1", 9.0f, [&] (auto& m) { return (double) (b111 (m).direction.get()); }, 3 },
        { "trk1_masterchainer", 2.9f, [] (auto& m) { return (double) (m.tracks[0].snapshots[0].masterChainer.get()); }, 2 },
        { "trk1_masterchainer", 99.0f, [] (auto& m) { return (double) (m.tracks[0].snapshots[0].masterChainer.get()); }, 7 },
        { "trk2_snap", 12.0f, [] (auto& m) { return (double) (m.tracks[1].currentSnapshot.get()); }, 7 },
        { "trk2_snap", -1.0f, [] (auto& m) { return (double) (m.tracks[1].currentSnapshot.get()); }, 0 },
        { "trk2_snaplink", 1.0f, [] (auto& m) { return (double) ((int) m.tracks[1].snapLink.get()); }, 1 },
        { "trkonoff7", 0.0f, [] (auto& m) { return (double) ((int) m.tracks[6].trackOn.get()); }, 0 },
    };

    for (const auto& c : cases)
    {
        VrelGridModeData fresh;
        fresh.buildIdList();
        ASSERT_TRUE (fresh.handleValue (c.id, c.value)) << c.id;
        EXPECT_EQ (c.read (fresh), c.expected) << c.id << " " << c.value;
    }
}

TEST_F (GridModel, PlaceholderIdsAreClaimedWithoutEffect)
{
    // handleValue returns true for these ids although it drops the value, so its result means that
    // the id was recognised, not that something changed.
    const auto before = describe (model);
    for (auto* id : { "trk2_dummych", "trk2_note", "trk2_mutedummy", "trk2_solodummy", "trk2_dummy1", "trk8_dummy2" })
        EXPECT_TRUE (model.handleValue (id, 5.0f)) << id;
    EXPECT_EQ (describe (model), before);
}

// Reading the tree -----------------------------------------------------------------

class GridModelFromTree : public GridModel
{
protected:
    // Returns a handle to the node inside tree, so edits through it are what readFromTree sees.
    // Track and snapshot count from 1.
    juce::ValueTree snapshotNode (int track, int snapshot) { return PatternTree::findGridSnapshot (tree, track, snapshot); }

    juce::ValueTree tree = PatternTree::createMainTree();
};

TEST_F (GridModelFromTree, OddAndHostilePropertiesAreReadAndClamped)
{
    struct Case
    {
        const char* property;
        juce::var value;
        std::function<double (const GridBlock&)> read;
        double expected;
    };

    // The tree path differs from the parameter path: a step is read as a whole number, so 0.7
    // gives 0 and is off, where a parameter of 0.7 would be on. For velocity, abc, nan, inf and
    // 1e999 read as 0.0, not as the default of 100.
    const Case cases[] = {
        { "tk2_bk1_oo1", "2", [] (auto& b) { return (double) ((int) b.stepOn[0].get()); }, 1 },
        { "tk2_bk1_oo1", true, [] (auto& b) { return (double) ((int) b.stepOn[0].get()); }, 1 },
        { "tk2_bk1_oo1", "-1", [] (auto& b) { return (double) ((int) b.stepOn[0].get()); }, 0 },
        { "tk2_bk1_oo1", "0", [] (auto& b) { return (double) ((int) b.stepOn[0].get()); }, 0 },
        { "tk2_bk1_oo1", "0.7", [] (auto& b) { return (double) ((int) b.stepOn[0].get()); }, 0 },
        { "tk2_bk1_sz", "5.9", [] (auto& b) { return (double) (b.size.get()); }, 5 },
        { "tk2_bk1_sz", 5.9, [] (auto& b) { return (double) (b.size.get()); }, 5 },
        { "tk2_bk1_sz", "12", [] (auto& b) { return (double) (b.size.get()); }, 7 },
        { "tk2_bk1_sz", "-3", [] (auto& b) { return (double) (b.size.get()); }, 0 },
        { "tk2_bk1_dr", "99999999999", [] (auto& b) { return (double) (b.direction.get()); }, 3 },
        { "tk2_bk1_dr", "2abc", [] (auto& b) { return (double) (b.direction.get()); }, 2 },
        { "tk2_bk1_r1", "40", [] (auto& b) { return (double) (b.roll[0].get()); }, 8 },
        { "tk2_bk1_r1", "3.7", [] (auto& b) { return (double) (b.roll[0].get()); }, 3 },
        { "tk2_bk1_v1", "abc", [] (auto& b) { return (double) (b.velocity[0].get()); }, 0.0 },
        { "tk2_bk1_v1", "nan", [] (auto& b) { return (double) (b.velocity[0].get()); }, 0.0 },
        { "tk2_bk1_v1", "inf", [] (auto& b) { return (double) (b.velocity[0].get()); }, 0.0 },
        { "tk2_bk1_v1", "1e999", [] (auto& b) { return (double) (b.velocity[0].get()); }, 0.0 },
        { "tk2_bk1_v1", "64.5", [] (auto& b) { return (double) (b.velocity[0].get()); }, 64.5 },
        { "tk2_bk1_pc1", "-7", [] (auto& b) { return (double) (b.pitch[0].get()); }, -7.0 },
    };

    for (const auto& c : cases)
    {
        auto node = snapshotNode (2, 1);
        const auto original = node[c.property];
        node.setProperty (c.property, c.value, nullptr);
        VrelGridModeData fresh;
        fresh.readFromTree (tree);
        EXPECT_EQ (c.read (fresh.tracks[1].snapshots[0].blocks[0]), c.expected) << c.property << " = " << c.value.toString();
        node.setProperty (c.property, original, nullptr);
    }
}

TEST_F (GridModelFromTree, MasterChainerIsClampedAndDefaultsToTheTrack)
{
    snapshotNode (3, 2).setProperty ("tk3_mcr", "12", nullptr);
    snapshotNode (3, 3).setProperty ("tk3_mcr", "-1", nullptr);
    snapshotNode (3, 4).removeProperty ("tk3_mcr", nullptr);
    // Holds 6 so that the expected 2 can't be a leftover: a missing property falls back to the
    // track's own index, which is 2 for track 3.
    model.tracks[2].snapshots[3].masterChainer = 6;

    model.readFromTree (tree);
    EXPECT_EQ (model.tracks[2].snapshots[1].masterChainer.get(), 7);
    EXPECT_EQ (model.tracks[2].snapshots[2].masterChainer.get(), 0);
    EXPECT_EQ (model.tracks[2].snapshots[3].masterChainer.get(), 2);
}

TEST_F (GridModelFromTree, MissingPropertiesGiveTheirDefaults)
{
    auto node = snapshotNode (1, 1);
    node.removeAllProperties (nullptr);
    // Values other than the defaults go into the model first, because a read that merely skipped
    // missing properties would leave them there.
    block (1, 1, 5).velocity[2] = 3.0f;
    block (1, 1, 5).roll[2] = 4;
    block (1, 1, 5).size = 6;
    block (1, 1, 5).stepOn[2] = true;

    model.readFromTree (tree);
    // Track 1 suits this comparison: its missing master chainer falls back to index 0, while a
    // GridSnapshot built on its own knows no track.
    EXPECT_EQ (describeSnapshot (model.tracks[0].snapshots[0]), describeSnapshot (GridSnapshot()));
}

TEST_F (GridModelFromTree, MissingNodesKeepTheModelsValues)
{
    // Removes one snapshot and one whole track. With sp3te gone, sp4te moves up a place among the
    // children, so snapshot 3 keeping its 1.0 also shows that nodes aren't matched by position.
    tree.getChildWithName ("tk2te").removeChild (tree.getChildWithName ("tk2te").getChildWithName ("sp3te"), nullptr);
    tree.removeChild (tree.getChildWithName ("tk5te"), nullptr);
    block (2, 3, 1).velocity[0] = 1.0f;
    block (2, 4, 1).velocity[0] = 1.0f;
    block (5, 1, 1).velocity[0] = 1.0f;

    model.readFromTree (tree);
    EXPECT_EQ (block (2, 3, 1).velocity[0].get(), 1.0f);
    EXPECT_EQ (block (2, 4, 1).velocity[0].get(), 100.0f);
    EXPECT_EQ (block (5, 1, 1).velocity[0].get(), 1.0f);
}

TEST_F (GridModelFromTree, TrackStateBelongsToTheParameters)
{
    set ("trk1_snap", 5.0f);
    set ("trk1_snaplink", 1.0f);
    set ("trkonoff1", 0.0f);
    model.tracks[0].setPlayingStep (2, 4);

    model.readFromTree (tree);
    EXPECT_EQ (model.tracks[0].currentSnapshot.get(), 5);
    EXPECT_TRUE (model.tracks[0].snapLink.get());
    EXPECT_FALSE (model.tracks[0].trackOn.get());
    EXPECT_EQ (model.tracks[0].getPlayingStep (2), 4);
}

// Writing the saved state ---------------------------------------------------------

void fillWithOddValues (VrelGridModeData& model)
{
    // n counts steps through the whole model. At n = 8, the first step of the second block,
    // velocity is 1.2 + 8 = 9.2, gate 8 / 3 = 2.667, pitch -24 + 8 = -16, shift -0.8 and roll 8.
    int n = 0;
    for (auto& track : model.tracks)
        for (auto& snapshot : track.snapshots)
        {
            snapshot.masterChainer = n % 8;
            for (auto& b : snapshot.blocks)
            {
                b.direction = n % 4;
                b.size = (n * 3) % 8;
                for (size_t s = 0; s < 8; ++s, ++n)
                {
                    b.stepOn[s] = n % 3 == 0;
                    b.velocity[s] = 1.2f + (float) (n % 126);   // within 0..127, which a read keeps
                    // Most thirds have no finite decimal form, so they test whether the XML text
                    // keeps enough digits to give back the same float.
                    b.gate[s] = (float) (n % 100) / 3.0f;
                    b.pitch[s] = -24.0f + (float) (n % 49);
                    b.probability[s] = (float) (n % 101);
                    b.shift[s] = -0.1f * (float) (n % 11);
                    b.roll[s] = n % 9;
                }
            }
        }
}

TEST_F (GridModelFromTree, XmlRoundTripLosesNothing)
{
    fillWithOddValues (model);
    const auto xml = tree.createXml();
    model.writeToXml (*xml);

    // fromXml turns attributes into text properties, so this read has to parse each value from a
    // string.
    VrelGridModeData restored;
    restored.readFromTree (juce::ValueTree::fromXml (*xml));
    EXPECT_EQ (describe (restored), describe (model));

    auto second = tree.createXml();
    restored.writeToXml (*second);
    EXPECT_EQ (second->toString(), xml->toString());
}

TEST_F (GridModelFromTree, XmlTextFormOfEachKind)
{
    // The helper and the attribute names count from 1, but the step arrays count from 0: pitch[1]
    // in block 3 is written as tk1_bk3_pc2.
    block (1, 2, 3).velocity[0] = 100.0f;
    block (1, 2, 3).pitch[1] = -12.0f;
    block (1, 2, 3).stepOn[2] = true;
    block (1, 2, 3).roll[3] = 5;
    block (1, 2, 3).size = 7;
    model.tracks[0].snapshots[1].masterChainer = 2;

    const auto xml = tree.createXml();
    model.writeToXml (*xml);
    const auto* element = xml->getChildByName ("tk1te")->getChildByName ("sp2te");

    // Floats keep a decimal point even when whole, integers have none, and a step is 1 or 0. oo4
    // was left off and holds 0.
    EXPECT_EQ (element->getStringAttribute ("tk1_bk3_v1"), "100.0");
    EXPECT_EQ (element->getStringAttribute ("tk1_bk3_pc2"), "-12.0");
    EXPECT_EQ (element->getStringAttribute ("tk1_bk3_oo3"), "1");
    EXPECT_EQ (element->getStringAttribute ("tk1_bk3_oo4"), "0");
    EXPECT_EQ (element->getStringAttribute ("tk1_bk3_r4"), "5");
    EXPECT_EQ (element->getStringAttribute ("tk1_bk3_sz"), "7");
    EXPECT_EQ (element->getStringAttribute ("tk1_mcr"), "2");
    EXPECT_EQ (element->getNumAttributes(), 465);
}

TEST_F (GridModelFromTree, XmlWithoutSomeElementsIsWrittenWhereTheyExist)
{
    fillWithOddValues (model);
    auto xml = tree.createXml();
    xml->removeChildElement (xml->getChildByName ("tk8te"), true);
    auto* track2 = xml->getChildByName ("tk2te");
    track2->removeChildElement (track2->getChildByName ("sp4te"), true);
    auto* snapshot = xml->getChildByName ("tk3te")->getChildByName ("sp1te");
    // Emptying the element and adding an unknown attribute shows which attributes the writer adds,
    // in which order, and that it leaves one it doesn't know.
    snapshot->removeAllAttributes();
    snapshot->setAttribute ("foreign", "kept");

    model.writeToXml (*xml);

    EXPECT_EQ (xml->getChildByName ("tk8te"), nullptr);
    EXPECT_EQ (track2->getChildByName ("sp4te"), nullptr);
    // 1 master chainer and 8 * 58 block values make 465, plus the foreign one. Within a block the
    // order is direction, size, then all seven keys of step 1, so r1 sits at 10; the id list
    // groups by key instead.
    EXPECT_EQ (snapshot->getNumAttributes(), 466);
    EXPECT_EQ (snapshot->getAttributeName (0), "foreign");
    EXPECT_EQ (snapshot->getAttributeName (1), "tk3_mcr");
    EXPECT_EQ (snapshot->getAttributeName (2), "tk3_bk1_dr");
    EXPECT_EQ (snapshot->getAttributeName (4), "tk3_bk1_oo1");
    EXPECT_EQ (snapshot->getAttributeName (5), "tk3_bk1_v1");
    EXPECT_EQ (snapshot->getAttributeName (10), "tk3_bk1_r1");

    VrelGridModeData restored;
    restored.readFromTree (juce::ValueTree::fromXml (*xml));
    EXPECT_EQ (describeSnapshot (restored.tracks[2].snapshots[0]), describeSnapshot (model.tracks[2].snapshots[0]));
    EXPECT_EQ (describeSnapshot (restored.tracks[6].snapshots[7]), describeSnapshot (model.tracks[6].snapshots[7]));
}

// Playing positions -----------------------------------------------------------------

TEST_F (GridModel, PlayingStepsReachTheValuesOnSync)
{
    auto& track = model.tracks[1];
    model.syncPlayingPositions();
    EXPECT_TRUE (track.blockPositions[0].getValue().isVoid());

    track.setPlayingStep (0, 5);
    // notPlaying is published as -1 like a step number, while a block that was never set stays
    // void.
    track.setPlayingStep (3, GridTrack::notPlaying);
    track.setPlayingStep (8, 1);   // no such block: ignored
    EXPECT_TRUE (track.blockPositions[0].getValue().isVoid());

    model.syncPlayingPositions();
    EXPECT_EQ ((int) track.blockPositions[0].getValue(), 5);
    EXPECT_EQ ((int) track.blockPositions[3].getValue(), -1);
    EXPECT_TRUE (track.blockPositions[1].getValue().isVoid());

    // Step 0 is a real position, so it must replace the 5 and not be taken for an empty value.
    track.setPlayingStep (0, 0);
    model.syncPlayingPositions();
    EXPECT_EQ ((int) track.blockPositions[0].getValue(), 0);
}
}

namespace
{
TEST (GridRecords, WholeBlocksAndSnapshotsCopyEveryField)
{
    VrelGridModeData model;
    fillWithOddValues (model);

    // Covers copy construction, then assignment of a snapshot, then of a single block. The last
    // check makes sure that the copied block differs from a default one, without which equal
    // descriptions would prove little.
    GridSnapshot copy = model.tracks[3].snapshots[5];
    EXPECT_EQ (describeSnapshot (copy), describeSnapshot (model.tracks[3].snapshots[5]));

    model.tracks[0].snapshots[0] = model.tracks[3].snapshots[5];
    EXPECT_EQ (describeSnapshot (model.tracks[0].snapshots[0]), describeSnapshot (copy));

    model.tracks[1].snapshots[2].blocks[7] = copy.blocks[4];
    EXPECT_EQ (describeBlock (model.tracks[1].snapshots[2].blocks[7]), describeBlock (copy.blocks[4]));
    EXPECT_NE (describeBlock (copy.blocks[4]), describeBlock (GridBlock()));
}
}
