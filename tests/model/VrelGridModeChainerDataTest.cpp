/*
 * Checks a chainer model through its inputs, parameter values by id and a saved tree, and its
 * outputs, XML and an observable playing position. Values given by id land in the snapshot that is
 * current at that moment, so tests select a snapshot before setting a step. Reading a tree
 * replaces snapshot contents but leaves the unit's selection, speed flag and playing step alone.
 * Comparing whole descriptions before and after a change catches side effects that single-field
 * checks would miss.
 */
#include "ModelDescriptions.h"
#include "model/PatternTree.h"
#include <gtest/gtest.h>
#include <functional>

namespace
{
juce::String S (int n) { return juce::String (n); }

class ChainerModel : public ::testing::Test
{
protected:
    void SetUp() override { model.buildIdList(); }

    void set (const juce::String& id, float value) { ASSERT_TRUE (model.handleValue (id, value)) << id; }

    ChainerSnapshot& snapshot (int chainer, int snapshotNumber)
    {
        // Callers count from 1, as the ids do, while the arrays count from 0. Passing 0 would wrap
        // to a huge index.
        return model.units[(size_t) chainer - 1].snapshots[(size_t) snapshotNumber - 1];
    }

    VrelGridModeChainerData model;
};

TEST_F (ChainerModel, IdListRunsParametersThenBlocksThenSnapshots)
{
    juce::StringArray expected;
    for (int n = 1; n <= 8; ++n)
    {
        for (auto* suffix : { "_dir", "_spd", "_size", "_snap" })
            expected.add ("chner" + S (n) + suffix);
        for (int l = 1; l <= 128; ++l)
            expected.add ("c" + S (n) + "_sbk" + S (l));
        for (int l = 1; l <= 128; ++l)
            expected.add ("c" + S (n) + "_ssp" + S (l));
    }
    // Each chainer has 4 + 128 + 128 = 260 ids, and 8 * 260 = 2080. Chainer 1's snapshot ids
    // therefore start at 4 + 128 = 132, and chainer 2 starts at 260.
    ASSERT_EQ (model.ids.size(), 2080);
    EXPECT_EQ (model.ids, expected);
    EXPECT_EQ (model.ids[4], "c1_sbk1");
    EXPECT_EQ (model.ids[132], "c1_ssp1");
    EXPECT_EQ (model.ids[260], "chner2_dir");

    // The tree's own direction, speed and size properties belong to no model.
    for (auto* id : { "c1_dr", "c1_sd", "c1_sz" })
        EXPECT_FALSE (model.handleValue (id, 1.0f)) << id;
}

TEST_F (ChainerModel, StartsWithTheTreeDefaults)
{
    for (const auto& unit : model.units)
    {
        EXPECT_EQ (unit.currentSnapshot.get(), 0);
        EXPECT_FALSE (unit.speedChanged.get());
        for (const auto& s : unit.snapshots)
        {
            ASSERT_EQ (s.direction.get(), 0);
            ASSERT_EQ (s.size.get(), 2);
            // A stored size of 2 plays 4 steps: the count is the size plus 2.
            ASSERT_EQ (s.numPlayedSteps(), 4);
            ASSERT_EQ (s.speed.get(), 2);
            for (size_t i = 0; i < 128; ++i)
            {
                ASSERT_EQ (s.stepBlock[i].get(), (int) i % 4);
                ASSERT_EQ (s.stepSnapshot[i].get(), 0);
            }
        }
    }

    VrelGridModeChainerData fromTree;
    fromTree.readFromTree (PatternTree::createMainTree());
    EXPECT_EQ (describe (fromTree), describe (model));
}

TEST_F (ChainerModel, ValuesLandInTheCurrentSnapshotOnly)
{
    const auto before = describe (model);
    set ("chner1_snap", 5.0f);
    set ("c1_sbk10", 7.0f);
    EXPECT_EQ (snapshot (1, 6).stepBlock[9].get(), 7);

    // Puts back the default 9 % 4 = 1 and then the selection by hand. If the description equals
    // the first one again, no other described value was changed.
    snapshot (1, 6).stepBlock[9] = 9 % 4;
    model.units[0].currentSnapshot = 0;
    EXPECT_EQ (describe (model), before);
}

TEST_F (ChainerModel, SpeedRaisesTheFlagEvenWhenUnchanged)
{
    // The default speed is already 2, so setting 2 changes no value and still has to raise the
    // flag. takeSpeedChanged returns the flag and clears it, which is why a second call gives
    // false.
    EXPECT_FALSE (model.units[1].takeSpeedChanged());
    set ("chner2_spd", 2.0f);
    EXPECT_TRUE (model.units[1].speedChanged.get());
    EXPECT_FALSE (model.units[0].speedChanged.get());
    EXPECT_TRUE (model.units[1].takeSpeedChanged());
    EXPECT_FALSE (model.units[1].takeSpeedChanged());

    set ("chner2_dir", 3.0f);
    set ("chner2_size", 7.0f);
    EXPECT_FALSE (model.units[1].speedChanged.get());
}

TEST_F (ChainerModel, ValuesAreTruncatedAndClamped)
{
    struct Case
    {
        const char* id;
        float value;
        std::function<int (const ChainerUnit&)> read;
        int expected;
    };

    // Fractions are dropped and the result is held in the field's range: 5.9 becomes direction 5,
    // and 6 is held at 5. The upper limits are 126 for size, 5 for direction, 4 for speed, 7 for
    // the current snapshot and 8 for both step arrays.
    const Case cases[] = {
        { "chner1_size", 126.0f, [] (auto& u) { return u.snapshots[0].numPlayedSteps(); }, 128 },
        { "chner1_size", 0.0f, [] (auto& u) { return u.snapshots[0].numPlayedSteps(); }, 2 },
        { "chner1_size", 300.0f, [] (auto& u) { return u.snapshots[0].size.get(); }, 126 },
        { "chner1_dir", 5.9f, [] (auto& u) { return u.snapshots[0].direction.get(); }, 5 },
        { "chner1_dir", 6.0f, [] (auto& u) { return u.snapshots[0].direction.get(); }, 5 },
        { "chner1_spd", 4.5f, [] (auto& u) { return u.snapshots[0].speed.get(); }, 4 },
        { "chner1_spd", -1.0f, [] (auto& u) { return u.snapshots[0].speed.get(); }, 0 },
        { "chner1_snap", 7.9f, [] (auto& u) { return u.currentSnapshot.get(); }, 7 },
        { "chner1_snap", 8.0f, [] (auto& u) { return u.currentSnapshot.get(); }, 7 },
        { "c1_sbk128", 8.0f, [] (auto& u) { return u.snapshots[0].stepBlock[127].get(); }, 8 },
        { "c1_sbk128", 12.0f, [] (auto& u) { return u.snapshots[0].stepBlock[127].get(); }, 8 },
        { "c1_ssp1", 8.0f, [] (auto& u) { return u.snapshots[0].stepSnapshot[0].get(); }, 8 },
        { "c1_ssp1", -3.0f, [] (auto& u) { return u.snapshots[0].stepSnapshot[0].get(); }, 0 },
        { "c1_ssp1", 2.7f, [] (auto& u) { return u.snapshots[0].stepSnapshot[0].get(); }, 2 },
    };

    for (const auto& c : cases)
    {
        VrelGridModeChainerData fresh;
        fresh.buildIdList();
        ASSERT_TRUE (fresh.handleValue (c.id, c.value)) << c.id;
        EXPECT_EQ (c.read (fresh.units[0]), c.expected) << c.id << " " << c.value;
    }
}

// Reading the tree ---------------------------------------------------------------

class ChainerModelFromTree : public ChainerModel
{
protected:
    void changeEverySnapshot (VrelGridModeChainerData& m)
    {
        // Moves values away from their defaults, so a read that skipped a snapshot would show.
        // Index 4 of stepBlock defaults to 4 % 4 = 0, so 7 differs.
        for (auto& unit : m.units)
            for (auto& s : unit.snapshots)
            {
                s.direction = 4;
                s.size = 100;
                s.stepBlock[4] = 7;
            }
    }

    juce::ValueTree tree = PatternTree::createMainTree();
};

TEST_F (ChainerModelFromTree, MissingNodesAndPropertiesGiveTheDefaults)
{
    struct Case { const char* name; std::function<void (juce::ValueTree&)> damage; };
    // The lambdas loop by value, yet they change the tree: a ValueTree is a handle to shared data.
    // That is also why each case works on createCopy, a deep copy.
    const Case cases[] = {
        { "no cte", [] (auto& t) { t.removeChild (t.getChildWithName ("cte"), nullptr); } },
        { "no units", [] (auto& t) { t.getChildWithName ("cte").removeAllChildren (nullptr); } },
        { "no snapshots", [] (auto& t) {
              for (auto unit : t.getChildWithName ("cte"))
                  unit.removeAllChildren (nullptr);
          } },
        { "no properties", [] (auto& t) {
              for (auto unit : t.getChildWithName ("cte"))
                  for (auto s : unit)
                      s.removeAllProperties (nullptr);
          } },
    };

    for (const auto& c : cases)
    {
        auto damaged = tree.createCopy();
        c.damage (damaged);
        VrelGridModeChainerData m;
        changeEverySnapshot (m);
        m.readFromTree (damaged);
        EXPECT_EQ (describe (m), describe (VrelGridModeChainerData())) << c.name;
    }
}

TEST_F (ChainerModelFromTree, OneMissingChainStepBlockTakesItsOwnDefault)
{
    // c2_sbk5 is index 4, whose default is 4 % 4 = 0. The 6 put in the model beforehand proves
    // that the 0 came from the read.
    PatternTree::findChainerSnapshot (tree, 2, 3).removeProperty ("c2_sbk5", nullptr);
    snapshot (2, 3).stepBlock[4] = 6;
    model.readFromTree (tree);
    EXPECT_EQ (snapshot (2, 3).stepBlock[4].get(), 0);
}

TEST_F (ChainerModelFromTree, OddAndHostilePropertiesAreReadAndClamped)
{
    struct Case { const char* property; juce::var value; std::function<int (const ChainerSnapshot&)> read; int expected; };
    // Text that starts with a number uses that number, so 6xyz gives 6. Text without one gives 0,
    // not the field's default: abc as a size reads 0, where a missing size gives 2. 99999999999
    // exceeds 32 bits and must end at the limit 8 instead of wrapping.
    const Case cases[] = {
        { "c1_dr", "9", [] (auto& s) { return s.direction.get(); }, 5 },
        { "c1_dr", "-9", [] (auto& s) { return s.direction.get(); }, 0 },
        { "c1_sd", "7", [] (auto& s) { return s.speed.get(); }, 4 },
        { "c1_sd", "3.9", [] (auto& s) { return s.speed.get(); }, 3 },
        { "c1_sz", "1000", [] (auto& s) { return s.size.get(); }, 126 },
        { "c1_sz", "abc", [] (auto& s) { return s.size.get(); }, 0 },
        { "c1_sz", "nan", [] (auto& s) { return s.size.get(); }, 0 },
        { "c1_sbk1", "9", [] (auto& s) { return s.stepBlock[0].get(); }, 8 },
        { "c1_sbk1", "6xyz", [] (auto& s) { return s.stepBlock[0].get(); }, 6 },
        { "c1_ssp2", "99999999999", [] (auto& s) { return s.stepSnapshot[1].get(); }, 8 },
        { "c1_ssp2", " -4", [] (auto& s) { return s.stepSnapshot[1].get(); }, 0 },
        { "c1_ssp2", 3.0, [] (auto& s) { return s.stepSnapshot[1].get(); }, 3 },
    };

    for (const auto& c : cases)
    {
        // node shares its data with tree, so readFromTree sees the change. Restoring the value at
        // the end keeps the next case independent.
        auto node = PatternTree::findChainerSnapshot (tree, 1, 1);
        const auto original = node[c.property];
        node.setProperty (c.property, c.value, nullptr);
        VrelGridModeChainerData fresh;
        fresh.readFromTree (tree);
        EXPECT_EQ (c.read (fresh.units[0].snapshots[0]), c.expected) << c.property << " = " << c.value.toString();
        node.setProperty (c.property, original, nullptr);
    }
}

TEST_F (ChainerModelFromTree, UnitStateIsNotTouched)
{
    set ("chner3_snap", 4.0f);
    set ("chner3_spd", 1.0f);
    model.units[2].setPlayingChainStep (17);
    model.readFromTree (tree);
    EXPECT_EQ (model.units[2].currentSnapshot.get(), 4);
    EXPECT_TRUE (model.units[2].speedChanged.get());
    EXPECT_EQ (model.units[2].playingChainStep.get(), 17);
}

// Writing the saved state ---------------------------------------------------------

void fillWithOddValues (VrelGridModeChainerData& model)
{
    // n counts steps across all snapshots, and the modulo keeps each value inside the range a read
    // accepts, so clamping can't alter it. The second snapshot starts at n = 128: direction 128 %
    // 6 = 2, speed 128 % 5 = 3, size 896 % 127 = 7, first block 640 % 9 = 1.
    int n = 0;
    for (auto& unit : model.units)
        for (auto& s : unit.snapshots)
        {
            s.direction = n % 6;
            s.speed = n % 5;
            s.size = (n * 7) % 127;
            for (size_t i = 0; i < 128; ++i, ++n)
            {
                s.stepBlock[i] = (n * 5) % 9;
                s.stepSnapshot[i] = (n * 3) % 9;
            }
        }
}

TEST_F (ChainerModelFromTree, XmlRoundTripLosesNothing)
{
    fillWithOddValues (model);
    const auto xml = tree.createXml();
    model.writeToXml (*xml);

    VrelGridModeChainerData restored;
    restored.readFromTree (juce::ValueTree::fromXml (*xml));
    EXPECT_EQ (describe (restored), describe (model));

    // Starting from the same tree gives the same attribute order, so the two texts can be compared
    // directly. Equal text shows that a second save adds no drift.
    auto second = tree.createXml();
    restored.writeToXml (*second);
    EXPECT_EQ (second->toString(), xml->toString());
}

TEST_F (ChainerModelFromTree, XmlWithoutChainerElementsIsLeftAlone)
{
    fillWithOddValues (model);
    auto xml = tree.createXml();
    xml->removeChildElement (xml->getChildByName ("cte"), true);
    const auto before = xml->toString();
    model.writeToXml (*xml);
    EXPECT_EQ (xml->toString(), before);

    // Writing fills in elements that exist: the deleted tk2te isn't recreated, while the emptied
    // sp1te gets its attributes back.
    auto partial = tree.createXml();
    auto* chainers = partial->getChildByName ("cte");
    chainers->removeChildElement (chainers->getChildByName ("tk2te"), true);
    auto* unit3 = chainers->getChildByName ("tk3te");
    unit3->getChildByName ("sp1te")->removeAllAttributes();
    model.writeToXml (*partial);
    EXPECT_EQ (chainers->getChildByName ("tk2te"), nullptr);
    const auto* written = unit3->getChildByName ("sp1te");
    // 3 properties plus 2 * 128 step values make 259. On a bare element block and snapshot
    // alternate per step, unlike the id list, which holds all blocks first.
    ASSERT_EQ (written->getNumAttributes(), 259);
    EXPECT_EQ (written->getAttributeName (0), "c3_dr");
    EXPECT_EQ (written->getAttributeName (1), "c3_sd");
    EXPECT_EQ (written->getAttributeName (2), "c3_sz");
    EXPECT_EQ (written->getAttributeName (3), "c3_sbk1");
    EXPECT_EQ (written->getAttributeName (4), "c3_ssp1");
    EXPECT_EQ (written->getIntAttribute ("c3_sz"), snapshot (3, 1).size.get());
}

TEST_F (ChainerModel, PlayingChainStepReachesTheValueOnSync)
{
    auto& unit = model.units[2];
    // Syncing before a step was set must leave the Value void. The check uses isVoid because a
    // void var converts to int 0, which would look like step 0.
    model.syncPlayingPositions();
    EXPECT_TRUE (unit.stepPosition.getValue().isVoid());

    unit.setPlayingChainStep (127);
    model.syncPlayingPositions();
    EXPECT_EQ ((int) unit.stepPosition.getValue(), 127);
    EXPECT_TRUE (model.units[0].stepPosition.getValue().isVoid());
}
}

namespace
{
TEST (ChainerRecords, WholeChainerSnapshotsCopyEveryField)
{
    VrelGridModeChainerData model;
    fillWithOddValues (model);

    // Assigns the record as a whole. The comparison with a default snapshot guards against both
    // descriptions matching merely because nothing was filled in.
    model.units[0].snapshots[0] = model.units[5].snapshots[3];
    EXPECT_EQ (describeChainerSnapshot (model.units[0].snapshots[0]), describeChainerSnapshot (model.units[5].snapshots[3]));
    EXPECT_NE (describeChainerSnapshot (model.units[0].snapshots[0]), describeChainerSnapshot (ChainerSnapshot()));
}
}
