/*
 * Checks the settings column of a track: note names, the arrows that move the note, the channel
 * box, the instrument name and the layout. Some tests use a bare TrkSettingPanel, which has no
 * track behind it; the TrackSettings tests take the panels from a built page, where the boxes
 * follow parameters and the name lives in the track's tree node. Box ids are one higher than the
 * note or channel number they stand for, since a JUCE combo box uses id 0 for no selection.
 */
#include "gui/grid/QoVREL_GridMode_TrackPanel.h"
#include "gui/grid/TrkSettingPanel.h"
#include "tests/gui/grid/GridPageFixture.h"
#include "tests/gui/support/GuiTestSupport.h"

// The octave is the note divided by 12, less the host's offset, and a minus sign goes in front of
// the letter. Note 13 with offset 2 gives 1 - 2 = -1, so "-C#1". Note 60 is octave 5 before the
// offset: "C3" with 2, "C4" with 1 in Reaper, and "C5" with 0 in FruityLoops.
TEST (NoteNames, FollowTheHostsOctaveNumbering)
{
    using H = juce::PluginHostType;
    struct Case { H::HostType host; int note; const char* name; };
    for (auto c : { Case { H::UnknownHost, 0, "-C2" }, Case { H::UnknownHost, 24, "C0" },
                    Case { H::UnknownHost, 60, "C3" }, Case { H::UnknownHost, 127, "G8" },
                    Case { H::UnknownHost, 13, "-C#1" }, Case { H::Reaper, 60, "C4" },
                    Case { H::AvidProTools, 0, "-C1" }, Case { H::CakewalkByBandlab, 24, "C1" },
                    Case { H::FruityLoops, 60, "C5" }, Case { H::FruityLoops, 0, "C0" },
                    Case { H::FruityLoops, 127, "G10" }, Case { H::SteinbergCubase10, 60, "C3" } })
        EXPECT_EQ (TrkSettingPanel::noteName (c.note, TrkSettingPanel::octaveOffsetFor (c.host)), c.name)
            << c.note << " in host " << (int) c.host;
}

// Id 1 is note 0 and id 128 is note 127. A step down from an empty box lands on id 1, and a step
// up from 128 stays there.
TEST (NoteShiftArrows, StepTheNoteAndStopAtTheEnds)
{
    TrkSettingPanel panel;
    auto& box = panel.getNoteBox();
    auto& arrows = panel.getNoteShiftArrow();
    arrows.shiftNote (-1);   // nothing selected: note 0
    EXPECT_EQ (box.getSelectedId(), 1);
    box.setSelectedId (128, juce::dontSendNotification);
    arrows.shiftNote (1);
    EXPECT_EQ (box.getSelectedId(), 128);
    // Arrow 1 moves the note down, from id 128 to 127. The click is posted, hence the pump before
    // reading.
    arrows.getArrow (1).triggerClick();
    pumpMessages (10);
    EXPECT_EQ (box.getSelectedId(), 127);

    NoteShiftArrow alone;   // no panel: nothing happens
    alone.shiftNote (1);
}

class TrackSettings : public GridProcessorFixture
{
protected:
    TrkSettingPanel& settings (int t) { return page->getTrackPanel (t).getControlPanel().getSettingsPanel(); }
};

// Runs both directions: a parameter change must reach the box, and a change in the box or by the
// arrow must reach the parameter. The expected names rely on an octave offset of 2.
TEST_F (TrackSettings, NoteAndChannelBoxesFollowTheirParameters)
{
    buildPage();
    pumpMessages (50);
    const char* defaults[] = { "C1", "D1", "E1" };
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ (settings (t).getNoteBox().getText(), defaults[t]) << t;

    struct Case { int id; const char* text; };
    for (auto c : { Case { 1, "-C2" }, Case { 25, "C0" }, Case { 61, "C3" }, Case { 128, "G8" } })
    {
        setPlain ("trk2_note", (float) (c.id - 1));
        pumpMessages (10);
        EXPECT_EQ (settings (1).getNoteBox().getSelectedId(), c.id);
        EXPECT_EQ (settings (1).getNoteBox().getText(), c.text);
    }
    // Track 1 starts on "C1", which is note 36 with that offset, so one step up gives 37.
    settings (0).getNoteShiftArrow().shiftNote (1);
    pumpMessages (20);
    EXPECT_EQ ((int) plain ("trk1_note"), 37);

    setPlain ("trk3_ch", 0);
    pumpMessages (10);
    EXPECT_EQ (settings (2).getChannelBox().getText(), "1");
    setPlain ("trk3_ch", 15);
    pumpMessages (10);
    EXPECT_EQ (settings (2).getChannelBox().getText(), "16");
    // Id 5 is the fifth channel, stored as 4. The box reports its change asynchronously, so the
    // parameter is read after a pump.
    settings (2).getChannelBox().setSelectedId (5);
    pumpMessages (10);
    EXPECT_EQ ((int) plain ("trk3_ch"), 4);
}

TEST_F (TrackSettings, TheInstrumentNameGoesIntoTheTrackNodeWithoutUndo)
{
    buildPage();
    pumpMessages (50);
    auto& label = settings (1).getInstrumentLabel();
    // Starts a fresh transaction, so that a recorded name change would be what the undo below
    // takes back. The name surviving shows that it was written outside the undo history.
    processor->undoManager.beginNewTransaction();
    label.setText ("Kick 909", juce::sendNotificationSync);
    auto node = processor->mainTree.getChildWithName ("tk2te");
    EXPECT_EQ (node.getProperty ("in").toString(), "Kick 909");
    processor->undoManager.undo();
    EXPECT_EQ (node.getProperty ("in").toString(), "Kick 909");
    EXPECT_EQ (processor->mainTree.getChildWithName ("tk1te").getProperty ("in").toString(), "");

    node.setProperty ("in", "Snare", nullptr);
    EXPECT_EQ (label.getText(), "Kick 909");   // only a reload shows it
    settings (1).reloadInstrumentName();
    EXPECT_EQ (label.getText(), "Snare");

    // With no track node to read from, a reload leaves the typed text alone.
    TrkSettingPanel unbound;
    unbound.getInstrumentLabel().setText ("typed", juce::sendNotificationSync);
    unbound.reloadInstrumentName();
    EXPECT_EQ (unbound.getInstrumentLabel().getText(), "typed");
}

// The three column widths 61, 85 and 46 add up to IW 192, and U 23 and L 29 to RH 52. The second
// title starts at 67, which is the first one's 6 plus 61.
TEST (TrkSettingPanelLayout, ThreeColumnsOfTitleAndControl)
{
    TrkSettingPanel panel;
    panel.setBounds (0, 0, 202, 62);
    // W 200, Hh 60; m 4, IW 192; Hi 56, RH 52, U 23, L 29; C1 61, C2 85, C3 46
    EXPECT_EQ (panel.getTitleLabel (0).getBounds(), juce::Rectangle<int> (6, 5, 59, 19));
    EXPECT_EQ (panel.getInstrumentLabel().getBounds(), juce::Rectangle<int> (7, 28, 57, 25));
    EXPECT_EQ (panel.getTitleLabel (1).getBounds(), juce::Rectangle<int> (67, 5, 83, 19));
    EXPECT_EQ (panel.getNoteShiftArrow().getBounds(), juce::Rectangle<int> (129, 28, 20, 25));
    // Box and arrow share the second column: the box ends at 128, and the arrow runs from 129 to
    // 149, within the title's right edge at 150.
    EXPECT_EQ (panel.getNoteBox().getBounds(), juce::Rectangle<int> (68, 28, 60, 25));
    EXPECT_EQ (panel.getTitleLabel (2).getBounds(), juce::Rectangle<int> (153, 5, 42, 19));
    EXPECT_EQ (panel.getChannelBox().getBounds(), juce::Rectangle<int> (153, 28, 42, 25));
}
