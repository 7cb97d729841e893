/*
 * Checks the panel above the grid, which edits the step values of the focused track on the page
 * chosen by its stepparam parameter. A box value or a command goes from the panel to the bars of
 * that track's eight blocks and from there into the pattern tree. The box settings themselves are
 * stored at the root of the main tree and read back on a refresh. Writing to the tree can lag
 * behind the bars, so some tests compare it before and after pumping messages.
 */
#include "gui/grid/GridCommand.h"
#include "tests/gui/grid/StepValueFixture.h"
#include "tests/gui/support/GuiTestSupport.h"

using UpperPanel = StepValueFixture;

namespace
{
    struct SetAllCase
    {
        int page;
        double boxValue;
        // What the box displays. It need not match the value applied: -5.5 shows as "-6" while the
        // bars take -5.
        const char* text;
        double applied;   // what the bars take
    };

    class UpperPanelSetAll : public StepValueFixture,
                             public ::testing::WithParamInterface<SetAllCase>
    {
    };

    // Indexed by page; the letters form part of the tree names, so page 0 has "tk2_bk8_v8" for the
    // last step of track 2's last block.
    const char* const keys[] = { "v", "g", "pc", "p", "st", "r" };
}

// Track 2 is focused and its page chosen first, because the box acts on whatever is shown at that
// moment.
TEST_P (UpperPanelSetAll, ShowsAndAppliesTheBoxValueToTheShownTracksRows)
{
    const auto c = GetParam();
    page->setFocusedTrack (1);
    setPlain ("trk2_stepparam", (float) c.page);
    pumpMessages (150);
    auto& box = upper().getSetAllBox (c.page);
    ASSERT_TRUE (box.isVisible());
    EXPECT_EQ (box.getTextFromValue (c.boxValue), juce::String (c.text));

    // A slider sends no notification when it is set to the value it already has. Moving it
    // elsewhere silently first makes the next call a real change, and 1.0 itself needs a different
    // detour.
    box.setValue (c.boxValue == 1.0 ? 2.0 : 1.0, juce::dontSendNotification);
    box.setValue (c.boxValue, juce::sendNotificationSync);
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ (rowValues (row (1, b, c.page)), std::vector<double> (8, c.applied)) << b;
    EXPECT_EQ (row (0, 0, c.page).getBar (0).getValue(), row (0, 0, c.page).getBar (1).getValue())
        << "track 1 untouched";
    // The tree keeps the box value with its fraction, such as 64.7, although the bars take 64.
    EXPECT_EQ ((double) processor->mainTree.getProperty ("stal" + juce::String (c.page + 1)), c.boxValue);

    const auto name = "tk2_bk8_" + juce::String (keys[c.page]) + "8";
    EXPECT_NE (treeValue (1, 0, name), c.applied);
    pumpMessages (60);
    EXPECT_EQ (treeValue (1, 0, name), c.applied) << "the rows write themselves 30 ms later";
}

// In these cases the text rounds down and the applied value drops the fraction, so 7.9 gives 7 for
// both but -40.5 gives "-41" and -40. On page 5 the box holds an index one below the value: 3
// shows "4" and applies 4, and 0 shows "-" and applies 1.
INSTANTIATE_TEST_SUITE_P (Pages, UpperPanelSetAll,
                          ::testing::Values (SetAllCase { 0, 64.7, "64", 64 }, SetAllCase { 1, 12.2, "12", 12 },
                                             SetAllCase { 2, -5.5, "-6", -5 }, SetAllCase { 2, 7.9, "+7", 7 },
                                             SetAllCase { 3, 33.0, "33", 33 }, SetAllCase { 4, -40.5, "-41", -40 },
                                             SetAllCase { 5, 0.0, "-", 1 }, SetAllCase { 5, 3.0, "4", 4 }),
                          [] (const auto& info) {
                              // Pages 2 and 5 occur twice, so the index is needed to keep the test
                              // names unique.
                              return "page" + std::to_string (info.param.page) + "_index" + std::to_string (info.index);
                          });

// The range is stored as a fraction of 1 and shown in whole percent; 0.255 shows as "25%".
TEST_F (UpperPanel, RangeBoxShowsPercentAndIsWrittenToTheTree)
{
    auto& box = upper().getRangeBox();
    EXPECT_EQ (box.getValue(), 1.0);
    EXPECT_EQ (box.getTextFromValue (1.0), "100%");
    EXPECT_EQ (box.getTextFromValue (0.255), "25%");
    box.setValue (0.5, juce::sendNotificationSync);
    EXPECT_EQ ((double) processor->mainTree.getProperty ("ssrndrng"), 0.5);
}

// The four uneven values make any disturbance visible, even a small one.
TEST_F (UpperPanel, RandomiseWithRangeZeroChangesNothing)
{
    upper().getRangeBox().setValue (0.0, juce::sendNotificationSync);
    setRowValues (row (0, 0, 0), { 29, 57, 1, 126 });
    const auto before = rowValues (row (0, 0, 0));
    upper().handleCommandMessage (GridCommand::randomise);
    EXPECT_EQ (rowValues (row (0, 0, 0)), before);
}

// Row (2, 3, 0) is the one that must change. Another page of the same block and the same page of
// track 1 must keep their 50s and 100s.
TEST_F (UpperPanel, RandomiseTouchesTheShownPageOfTheShownTrack)
{
    page->setFocusedTrack (2);
    pumpMessages (20);
    setRowValues (row (2, 3, 0), { 127, 127, 127, 127 });
    upper().handleCommandMessage (GridCommand::randomise);
    const auto v = rowValues (row (2, 3, 0));
    EXPECT_NE (std::vector<double> (v.begin(), v.begin() + 4), std::vector<double> (4, 127.0));
    EXPECT_EQ (rowValues (row (2, 3, 1)), std::vector<double> (8, 50.0));
    EXPECT_EQ (rowValues (row (0, 3, 0)), std::vector<double> (8, 100.0));
    // Read without pumping: the command has already written the tree when it returns, unlike the
    // set-all box.
    EXPECT_EQ (treeValue (2, 0, "tk3_bk4_v1"), v[0]);
}

TEST_F (UpperPanel, InitialiseOnTheRollPageUsesWhatTheRollBoxShows)
{
    setPlain ("trk1_stepparam", 5.0f);
    pumpMessages (150);
    // Set silently, so the bars still hold their old values and the 4 can come only from the
    // command reading the box: index 3 plus 1.
    upper().getSetAllBox (5).setValue (3.0, juce::dontSendNotification);
    upper().handleCommandMessage (GridCommand::initialise);
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ (rowValues (row (0, b, 5)), std::vector<double> (8, 4.0)) << b;
    EXPECT_EQ (treeValue (0, 0, "tk1_bk1_r1"), 4.0);

    upper().getSetAllBox (5).setValue (0.0, juce::dontSendNotification);
    unit (0, 0).randomiseOrClearRow (1);
    EXPECT_EQ (rowValues (row (0, 0, 5)), std::vector<double> (8, 1.0));
}

TEST_F (UpperPanel, ShowTrackColoursAndShowsOnlyThatPanel)
{
    page->setFocusedTrack (1);
    const auto c = (*juce::SharedResourcePointer<ColourPalette>())[4];
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ (upper().getStepSliderPanel (t).isVisible(), t == 1);
    EXPECT_EQ (upper().getRangeBox().findColour (juce::Slider::textBoxTextColourId), c);
    const auto label = upper().getLabel (0).findColour (juce::Label::textColourId);
    // The label uses the track colour darkened, with the product cut to a whole number: a red of
    // 200 would become 148.
    EXPECT_EQ (label.getRed(), (juce::uint8) (int) (c.getRed() * 0.7407407f));
    pumpMessages (20);
    EXPECT_EQ (plain ("trksel"), 1.0f);
}

TEST_F (UpperPanel, BoxesReadTheTreeAgainAfterALoad)
{
    processor->mainTree.setProperty ("stal1", 64.0, nullptr);
    processor->mainTree.setProperty ("ssrndrng", 0.25, nullptr);
    page->refreshAll();
    EXPECT_EQ (upper().getSetAllBox (0).getValue(), 64.0);
    EXPECT_EQ (upper().getRangeBox().getValue(), 0.25);
}

// Value 12 is stored in snapshot 0 and the unit is then moved to snapshot 3, so the bar can show
// 12 only if reloadAll goes back to index 0 and reads the tree again.
TEST_F (UpperPanel, ReloadAllShowsSnapshotAOfEveryTrack)
{
    snapshotNode (1, 0).setProperty ("tk2_bk1_v1", 12.0, nullptr);
    unit (1, 0).loadSnapshot (3);
    upper().reloadAll();
    EXPECT_EQ (unit (1, 0).getSnapshotIndex(), 0);
    EXPECT_EQ (row (1, 0, 0).getBar (0).getValue(), 12.0);
}
