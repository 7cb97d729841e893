/*
 * Checks how key codes are decoded into actions and how the table of 128 grid and 128 euclid codes
 * is filled. Codes arrive either in bulk from a tree or one at a time by id, and both ways raise a
 * change flag for the half they touch. A reader takes the grid flag, which clears it, and then
 * copies the codes. The fixture builds the id list first, since values are applied by id.
 */
#include "model/KeyMapTable.h"
#include <gtest/gtest.h>

namespace
{
using Kind = KeyMapTable::Action::Kind;

TEST (KeyMapCodes, DecodingTable)
{
    struct Case { int code; Kind kind; int target; int snapshot; };
    // Codes 1 to 80 form eight groups of ten, one per track: 13 - 1 = 12 gives track 1 and
    // remainder 2, so snapshot 2, while remainders 8 and 9 mean mute and solo. Codes 81 to 88
    // address all tracks. From 89 to 152 there are eight codes per chainer: 100 - 89 = 11 gives
    // unit 1, snapshot 3. Anything else decodes to none, with -1 for both indices.
    const Case cases[] = {
        { 0, Kind::none, -1, -1 },
        { -5, Kind::none, -1, -1 },
        { 1, Kind::trackSnapshot, 0, 0 },
        { 3, Kind::trackSnapshot, 0, 2 },
        { 8, Kind::trackSnapshot, 0, 7 },
        { 9, Kind::toggleMute, 0, -1 },
        { 10, Kind::toggleSolo, 0, -1 },
        { 11, Kind::trackSnapshot, 1, 0 },
        { 13, Kind::trackSnapshot, 1, 2 },
        { 79, Kind::toggleMute, 7, -1 },
        { 80, Kind::toggleSolo, 7, -1 },
        { 81, Kind::allTracksSnapshot, -1, 0 },
        { 84, Kind::allTracksSnapshot, -1, 3 },
        { 88, Kind::allTracksSnapshot, -1, 7 },
        { 89, Kind::chainerSnapshot, 0, 0 },
        { 100, Kind::chainerSnapshot, 1, 3 },
        { 152, Kind::chainerSnapshot, 7, 7 },
        { 153, Kind::none, -1, -1 },
        { 168, Kind::none, -1, -1 },
        { 200, Kind::none, -1, -1 },
    };

    for (const auto& c : cases)
    {
        const auto action = KeyMapTable::decodeGridCode (c.code);
        EXPECT_EQ (action.kind, c.kind) << c.code;
        EXPECT_EQ (action.target, c.target) << c.code;
        EXPECT_EQ (action.snapshot, c.snapshot) << c.code;
    }
}

class KeyMap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        table.buildIdList();
        for (int i = 0; i < 128; ++i)
        {
            tree.setProperty ("key" + juce::String (i), 0, nullptr);
            tree.setProperty ("ekey" + juce::String (i), 0, nullptr);
        }
    }

    KeyMapTable table;
    juce::ValueTree tree { "keymap" };
};

TEST_F (KeyMap, IdListHoldsGridThenEuclidKeys)
{
    ASSERT_EQ (table.ids.size(), 256);
    EXPECT_EQ (table.ids[0], "key0");
    EXPECT_EQ (table.ids[127], "key127");
    EXPECT_EQ (table.ids[128], "ekey0");
    EXPECT_EQ (table.ids[255], "ekey127");
    // The euclid keys follow the 128 grid keys, so ekey5 stands at 128 + 5 = 133.
    EXPECT_EQ (table.positionOf ("ekey5"), 133);
    EXPECT_EQ (table.positionOf ("key128"), -1);
}

TEST_F (KeyMap, LoadsCodesReadAsLeadingIntegers)
{
    struct Case { const char* property; juce::var value; int note; bool grid; int code; };
    // Text is read up to the first character that cannot belong to an integer: "12abc" gives 12,
    // "3.9" gives 3 and "abc" gives 0. Loading does not limit the range either, so 200 is stored
    // although it decodes to no action.
    const Case cases[] = {
        { "key60", 9, 60, true, 9 },
        { "key61", "81", 61, true, 81 },
        { "key62", "12abc", 62, true, 12 },
        { "key63", "abc", 63, true, 0 },
        { "key64", " -5", 64, true, -5 },
        { "key65", "3.9", 65, true, 3 },
        { "key66", "200", 66, true, 200 },
        { "ekey7", "44", 7, false, 44 },
    };

    for (const auto& c : cases)
        tree.setProperty (c.property, c.value, nullptr);
    // With the property gone, the 5 set beforehand must be overwritten by 0, not left standing.
    tree.removeProperty ("key0", nullptr);
    table.gridCodes[0] = 5;

    table.loadFromTree (tree);
    for (const auto& c : cases)
        EXPECT_EQ (c.grid ? table.gridCodes[(size_t) c.note].get() : table.euclidCodes[(size_t) c.note].get(), c.code) << c.property;
    EXPECT_EQ (table.gridCodes[0].get(), 0);
    EXPECT_TRUE (table.gridChanged.load());
    EXPECT_TRUE (table.euclidChanged.load());
}

TEST_F (KeyMap, AnInvalidTreeKeepsTheCodesButRaisesTheFlags)
{
    table.gridCodes[3] = 9;
    table.euclidCodes[4] = 2;
    table.loadFromTree (juce::ValueTree());
    EXPECT_EQ (table.gridCodes[3].get(), 9);
    EXPECT_EQ (table.euclidCodes[4].get(), 2);
    // Taking the flag clears it, so the second call reports no change.
    EXPECT_TRUE (table.takeGridChange());
    EXPECT_FALSE (table.takeGridChange());
    EXPECT_TRUE (table.euclidChanged.load());
}

TEST_F (KeyMap, AppliedValuesSetTheCodeAndItsFlag)
{
    EXPECT_TRUE (table.applyValue ("key60", 9.9f));
    EXPECT_EQ (table.gridCodes[60].get(), 9);
    EXPECT_TRUE (table.gridChanged.load());
    EXPECT_FALSE (table.euclidChanged.load());

    // Clears the grid flag, so that the euclid write below can be seen to raise only its own flag.
    EXPECT_TRUE (table.takeGridChange());
    EXPECT_TRUE (table.applyValue ("ekey127", 30.0f));
    EXPECT_EQ (table.euclidCodes[127].get(), 30);
    EXPECT_FALSE (table.gridChanged.load());
    EXPECT_TRUE (table.euclidChanged.load());

    // A bare prefix without a number is no id of the table, and a refused value must leave the
    // flag down.
    EXPECT_FALSE (table.applyValue ("key", 1.0f));
    EXPECT_FALSE (table.applyValue ("trk1_snap", 1.0f));
    EXPECT_FALSE (table.gridChanged.load());

    std::array<int, 128> copy {};
    table.copyGridCodes (copy);
    EXPECT_EQ (copy[60], 9);
    EXPECT_EQ (copy[61], 0);
}
}
