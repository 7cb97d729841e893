/*
 * Checks how the chord notes of VrelEuclidModeData travel between parameter ids, the model's array
 * and the pattern tree. Ids and tree names count tracks, steps and notes from 1, while the array
 * and getChordNote count from 0. The tests edit the tree or the model, run readFromTree or
 * writeToTree, and compare the other side. The id list is built in SetUp, ahead of each test.
 */
#include "model/PatternTree.h"
#include "model/VrelEuclidModeData.h"
#include <gtest/gtest.h>

namespace
{
juce::String S (int n) { return juce::String (n); }

class EuclidModel : public ::testing::Test
{
protected:
    void SetUp() override { model.buildIdList(); }

    // Follows the path through "pcte", the pitch kind; the other kinds hold nodes of the same
    // name. A missing link anywhere gives an invalid tree.
    juce::ValueTree chordNode (int track, int step)
    {
        return tree.getChildWithName ("smt").getChildWithName ("tk" + S (track) + "st")
                   .getChildWithName ("pcte").getChildWithName ("tk" + S (track) + "_scn" + S (step));
    }

    VrelEuclidModeData model;
    juce::ValueTree tree = PatternTree::createMainTree();
};

TEST_F (EuclidModel, IdListNestsTrackStepNote)
{
    // 8 tracks * 32 steps * 5 notes. The index is (track - 1) * 160 + (step - 1) * 5 + note - 1,
    // so tk2_s1_cn1 stands at 160.
    ASSERT_EQ (model.ids.size(), 1280);
    EXPECT_EQ (model.ids[0], "tk1_s1_cn1");
    EXPECT_EQ (model.ids[4], "tk1_s1_cn5");
    EXPECT_EQ (model.ids[5], "tk1_s2_cn1");
    EXPECT_EQ (model.ids[160], "tk2_s1_cn1");
    EXPECT_EQ (model.ids[1279], "tk8_s32_cn5");

    ASSERT_TRUE (model.handleValue ("tk2_s5_cn3", 61.7f));
    // The id's 2, 5, 3 become the indices 1, 4, 2, and 61.7 is cut to 61, not rounded.
    EXPECT_EQ (model.getChordNote (1, 4, 2), 61);
    EXPECT_EQ (model.getChordNote (8, 0, 0), 0);
}

TEST_F (EuclidModel, SlotsReadAsLeadingIntegersAndWriteBackAsIntegers)
{
    struct Case { int track, step, note; juce::var value; int expected; };
    const Case cases[] = {
        { 2, 5, 3, 61, 61 },
        { 2, 5, 4, "61.7", 61 },
        { 1, 1, 1, "-2.5", -2 },
        { 8, 32, 5, "abc", 0 },
        { 3, 7, 2, "  12x", 12 },
    };

    for (const auto& c : cases)
        chordNode (c.track, c.step).setProperty (VrelEuclidModeData::slotName (c.track, c.step, c.note), c.value, nullptr);

    model.readFromTree (tree);
    for (const auto& c : cases)
        EXPECT_EQ (model.getChordNote (c.track - 1, c.step - 1, c.note - 1), c.expected) << c.value.toString();

    model.writeToTree (tree);
    for (const auto& c : cases)
    {
        const auto written = chordNode (c.track, c.step)[VrelEuclidModeData::slotName (c.track, c.step, c.note)];
        // Slots that held text such as "61.7" come back as true ints, so a save also normalises
        // the type.
        EXPECT_TRUE (written.isInt());
        EXPECT_EQ ((int) written, c.expected);
    }
}

TEST_F (EuclidModel, MissingSlotsReadZeroAndReturnOnTheNextSave)
{
    auto node = chordNode (4, 9);
    node.setProperty ("tk4_s9_cn1", 70, nullptr);
    node.removeProperty ("tk4_s9_cn3", nullptr);
    // A leftover 5 shows that reading a missing slot sets it to zero and does not keep the old
    // note.
    model.chordNotes[3][8][2] = 5;

    model.readFromTree (tree);
    EXPECT_EQ (model.getChordNote (3, 8, 0), 70);
    EXPECT_EQ (model.getChordNote (3, 8, 2), 0);

    model.writeToTree (tree);
    // The save adds the removed slot again, which brings the node back to five.
    EXPECT_EQ (node.getNumProperties(), 5);
    EXPECT_EQ (node["tk4_s9_cn3"].toString(), "0");
}

TEST_F (EuclidModel, OnlyTheChordSlotsOfPitchNodesAreTouched)
{
    // This chord node of the "v" kind has a property with the same name as the pitch slot. The 99
    // must be neither read nor overwritten.
    auto velocityChord = tree.getChildWithName ("smt").getChild (0).getChildWithName ("vte").getChild (0);
    velocityChord.setProperty ("tk1_s1_cn1", 99, nullptr);
    const auto before = tree.createXml()->toString();

    model.readFromTree (tree);
    EXPECT_EQ (model.getChordNote (0, 0, 0), 0);

    model.writeToTree (tree);
    EXPECT_EQ (tree.createXml()->toString(), before);
}

TEST_F (EuclidModel, ATreeWithoutTheBranchChangesNothing)
{
    model.chordNotes[0][0][0] = 64;
    tree.removeChild (tree.getChildWithName ("smt"), nullptr);
    model.readFromTree (tree);
    // A missing branch leaves the model as it was, unlike a missing slot, which reads as zero.
    EXPECT_EQ (model.getChordNote (0, 0, 0), 64);
    model.writeToTree (tree);
    EXPECT_FALSE (tree.getChildWithName ("smt").isValid());
}

TEST_F (EuclidModel, EqualValuesDoNotNotify)
{
    // A listener on the root also hears property changes in its descendants, so one counter covers
    // the whole tree.
    struct Counter : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
        int changes = 0;
    } counter;

    tree.addListener (&counter);
    model.writeToTree (tree);
    // Model and tree both start with zeros, so none of the writes alters a value. After one note
    // is changed, exactly one notification may follow.
    EXPECT_EQ (counter.changes, 0);
    model.chordNotes[1][4][2] = 61;
    model.writeToTree (tree);
    EXPECT_EQ (counter.changes, 1);
    // The counter is local and the tree belongs to the fixture, so the counter must be detached
    // before it goes out of scope.
    tree.removeListener (&counter);
}
}
