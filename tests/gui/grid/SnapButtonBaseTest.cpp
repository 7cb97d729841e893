/*
 * Drives the copying of one snapshot onto another by drag and drop, for track and chainer snapshot
 * buttons alike. A copying test seeds the source snapshot's tree node, hands a made-up drag
 * straight to the target's itemDropped and answers the question that opens in a CallOutBox on the
 * editor. It then looks for the values in the target's tree node, in the processor's data and, in
 * one test, in the saved XML. Indices in the code count from zero while node and property names
 * count from one, so snapshotNode (1, 2) holds names that start with tk2. Two tests build their
 * buttons alone, without a page.
 */
#include "gui/grid/SnapButton.h"
#include "tests/gui/grid/GridPageFixture.h"
#include "tests/gui/support/GuiTestSupport.h"

namespace
{
    // A drag as the framework's container hands it to a target: the source
    // button carries the properties it sets when its drag starts.
    juce::DragAndDropTarget::SourceDetails dragFrom (SnapButtonBase& source)
    {
        // The snapshot travels counted from one and the track from zero: button A of the first
        // track sends snapindex 1 and trkindex 0.
        source.getProperties().set ("snapindex", source.getIndex() + 1);
        source.getProperties().set ("trkindex", source.trackIndex);
        source.getProperties().set ("gridflag", source.gridFlag);
        // The properties stay on the source component after the drag, so a button that went
        // through here once still carries them in later checks.
        return { SnapButtonBase::dragDescription, &source, {} };
    }

    // Looks at direct children alone and returns the first match. Null means that no question is
    // open, which several tests rely on.
    juce::CallOutBox* findCallOutBox (juce::Component& editor)
    {
        for (auto* c : editor.getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (c))
                return box;
        return nullptr;
    }

    SnapButtonBase::QoConfirmWndw* findConfirmWindow (juce::CallOutBox& box)
    {
        for (auto* c : box.getChildren())
            if (auto* w = dynamic_cast<SnapButtonBase::QoConfirmWndw*> (c))
                return w;
        return nullptr;
    }

    // Keeps a page open for the length of one test, with shortcuts to its snapshot buttons and to
    // the question a drop raises.
    class SnapshotCopy : public GridProcessorFixture
    {
    protected:
        void SetUp() override
        {
            // The base set-up runs before the page is built; the messages pumped afterwards let
            // the page finish its start-up work before a test touches it.
            GridProcessorFixture::SetUp();
            buildPage (1260, 400);
            pumpMessages (150);
        }

        SnapButtonBase& trackSnapshot (int track, int snapshot)
        {
            return page->getTrackPanel (track).getControlPanel().getSnapshotPanel().getSnapshotSelector().getSnapButton (
                snapshot);
        }

        SnapButtonBase& chainerSnapshot (int chainer, int snapshot)
        {
            return page->getUpperPanel().getChainerPanel().getUnit (chainer).getSnapshotSelector().getSnapButton (
                snapshot);
        }

        // Drops and answers the question; returns the question's text.
        juce::String dropAndAnswer (SnapButtonBase& source, SnapButtonBase& target, bool confirm)
        {
            // The drop itself copies nothing yet: it opens the question, and the copy waits for
            // the answer. An empty result therefore means that no question came up, and "(no
            // window)" that a box opened without the expected content.
            target.itemDropped (dragFrom (source));
            auto* box = findCallOutBox (*editor);
            if (box == nullptr)
                return {};
            auto* window = findConfirmWindow (*box);
            if (window == nullptr)
                return "(no window)";
            // Taken by value before the answer, because answering closes the box that holds the
            // window.
            const auto text = window->getText();
            auto& answer = confirm ? window->getOkButton() : window->getCancelButton();
            // Calls the handler directly, so its work is done on return. The messages pumped next
            // let the box go away, which callers check with findCallOutBox.
            answer.onClick();
            pumpMessages (50);
            return text;
        }

        // Reads one attribute of a snapshot node in the saved XML. Track 1 and snapshot 2 look for
        // "tk2te" and, inside it, "sp3te", below each top-level element in turn. The first element
        // that has both nodes decides the result: if the attribute is absent there, the string is
        // empty, while "(missing)" means the nodes were not found at all.
        static juce::String savedStepSwitch (const juce::XmlElement& state, int track, int snapshot,
                                             const juce::String& property)
        {
            for (auto* e = state.getFirstChildElement(); e != nullptr; e = e->getNextElement())
                if (auto* trackNode = e->getChildByName ("tk" + juce::String (track + 1) + "te"))
                    if (auto* node = trackNode->getChildByName ("sp" + juce::String (snapshot + 1) + "te"))
                        return node->getStringAttribute (property);
            return "(missing)";
        }
    };
}

// Follows one step switch and one step value from the first track's snapshot A to the second
// track's snapshot C.
TEST_F (SnapshotCopy, ConfirmedDropCopiesAcrossTracksInModelTreeAndSavedState)
{
    // The name counts from one: tk1_bk2_oo3 is track 0, block 1, step 2 in the processor's arrays.
    snapshotNode (0, 0).setProperty ("tk1_bk2_oo3", 1, nullptr);
    snapshotNode (0, 0).setProperty ("tk1_bk2_v3", 77.0, nullptr);
    // The tree write must already have reached the model without any pumping; otherwise the later
    // checks would say nothing about the copy.
    ASSERT_TRUE (processor->gridData.tracks[0].snapshots[0].blocks[1].stepOn[2].get());

    const auto question = dropAndAnswer (trackSnapshot (0, 0), trackSnapshot (1, 2), true);
    EXPECT_EQ (question, "Copy Snapshot from A into C ?");
    EXPECT_EQ (findCallOutBox (*editor), nullptr) << "OK closes the box";

    EXPECT_TRUE (processor->gridData.tracks[1].snapshots[2].blocks[1].stepOn[2].get());
    // The copy has to rename as it goes: tk1_bk2_oo3 in the source becomes tk2_bk2_oo3 in the
    // target, since each property name carries its track.
    EXPECT_EQ ((int) snapshotNode (1, 2).getProperty ("tk2_bk2_oo3"), 1);
    EXPECT_EQ ((double) snapshotNode (1, 2).getProperty ("tk2_bk2_v3"), 77.0);

    auto state = processor->createStateXml();
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (savedStepSwitch (*state, 1, 2, "tk2_bk2_oo3"), "1");
}

// Two buttons with the same letter are still different snapshots when their tracks differ, so
// comparing the snapshot index alone is not enough to spot a drop onto itself. Block 8 and step 8
// also exercise the upper end of both ranges.
TEST_F (SnapshotCopy, SameLetterOfAnotherTrackAsksAndCopies)
{
    snapshotNode (2, 4).setProperty ("tk3_bk8_oo8", 1, nullptr);
    EXPECT_EQ (dropAndAnswer (trackSnapshot (2, 4), trackSnapshot (0, 4), true), "Copy Snapshot from E into E ?");
    EXPECT_EQ ((int) snapshotNode (0, 4).getProperty ("tk1_bk8_oo8"), 1);
}

// Asks the same kind of question but answers with Cancel, then checks that neither the tree nor
// the model has changed.
TEST_F (SnapshotCopy, CancelledDropCopiesNothing)
{
    snapshotNode (0, 0).setProperty ("tk1_bk1_oo1", 1, nullptr);
    EXPECT_EQ (dropAndAnswer (trackSnapshot (0, 0), trackSnapshot (2, 1), false), "Copy Snapshot from A into B ?");
    EXPECT_EQ (findCallOutBox (*editor), nullptr) << "Cancel closes the box";
    // A property that was never written converts to 0 as well, so this holds whether the target
    // has the name or not.
    EXPECT_EQ ((int) snapshotNode (2, 1).getProperty ("tk3_bk1_oo1"), 0);
    EXPECT_FALSE (processor->gridData.tracks[2].snapshots[1].blocks[0].stepOn[0].get());
}

// Four drops that must end before the question: onto itself, from a component without properties,
// from a track out of range and from no component at all. They call itemDropped directly, without
// the interest check a drag container makes first, so the target has to refuse them itself.
TEST_F (SnapshotCopy, DropsThatCopyNothingAskNothing)
{
    auto& target = trackSnapshot (1, 3);

    target.itemDropped (dragFrom (target));   // onto itself
    EXPECT_EQ (findCallOutBox (*editor), nullptr);

    juce::TextButton stranger;   // not a snapshot button: no properties
    target.itemDropped ({ SnapButtonBase::dragDescription, &stranger, {} });
    EXPECT_EQ (findCallOutBox (*editor), nullptr);

    auto& source = trackSnapshot (0, 1);
    // dragFrom copies this field into the drag properties when it is called, so it has to change
    // beforehand. It is put back after the drop because the button belongs to the live page.
    source.trackIndex = 5;   // no shown track
    target.itemDropped (dragFrom (source));
    source.trackIndex = 0;
    EXPECT_EQ (findCallOutBox (*editor), nullptr);

    // The source component can be null, as when it is deleted while the drag is under way.
    target.itemDropped ({ SnapButtonBase::dragDescription, nullptr, {} });
    EXPECT_EQ (findCallOutBox (*editor), nullptr);
}

// Both kinds use the same button class and the same drag description; gridflag is what tells them
// apart. A target takes its own kind from another track or chainer and refuses the other kind.
TEST_F (SnapshotCopy, TrackAndChainerSnapshotsDoNotMix)
{
    auto& track = trackSnapshot (0, 0);
    auto& chainer = chainerSnapshot (0, 1);
    EXPECT_FALSE (chainer.isInterestedInDragSource (dragFrom (track)));
    EXPECT_FALSE (track.isInterestedInDragSource (dragFrom (chainer)));
    EXPECT_TRUE (trackSnapshot (1, 1).isInterestedInDragSource (dragFrom (track)));
    EXPECT_TRUE (chainerSnapshot (2, 1).isInterestedInDragSource (dragFrom (chainer)));

    juce::TextButton other;
    // The track button still has its properties from the drags above, so the description "block"
    // is the one thing wrong with this source.
    EXPECT_FALSE (track.isInterestedInDragSource ({ "block", &track, {} }));
    EXPECT_FALSE (track.isInterestedInDragSource ({ SnapButtonBase::dragDescription, &other, {} }))
        << "a source without a flag reads as a chainer snapshot";
}

// The same round trip for the chainer, whose values live in other nodes and under other names than
// the tracks' step data.
TEST_F (SnapshotCopy, ConfirmedChainerDropCopiesTheChainerSnapshot)
{
    // Chainer snapshots sit below "cte" but reuse the tracks' node names: chainer 2, snapshot 3 is
    // cte, tk3te, sp4te.
    auto chainerNode = [this] (int chainer, int snapshot) {
        return processor->mainTree.getChildWithName ("cte")
            .getChildWithName ("tk" + juce::String (chainer + 1) + "te")
            .getChildWithName ("sp" + juce::String (snapshot + 1) + "te");
    };
    // c1_sbk5 is stepBlock[4] of the first unit; in the third unit the copy must appear as
    // c3_sbk5.
    chainerNode (0, 0).setProperty ("c1_sbk5", 7, nullptr);
    ASSERT_EQ (processor->chainerData.units[0].snapshots[0].stepBlock[4].get(), 7);

    EXPECT_EQ (dropAndAnswer (chainerSnapshot (0, 0), chainerSnapshot (2, 3), true), "Copy Snapshot from A into D ?");
    EXPECT_EQ (processor->chainerData.units[2].snapshots[3].stepBlock[4].get(), 7);
    EXPECT_EQ ((int) chainerNode (2, 3).getProperty ("c3_sbk5"), 7);
}

// A copy into the snapshot on display has to reach the widgets as well as the data.
TEST_F (SnapshotCopy, CopyOntoTheShownSnapshotRefreshesTheTrack)
{
    // Track 2 shows snapshot C; a copy into C reaches its step grid at once.
    trackSnapshot (1, 2).triggerClick();
    // triggerClick is asynchronous, so the snapshot change is not there until messages have run.
    pumpMessages (200);
    ASSERT_EQ (processor->gridData.tracks[1].currentSnapshot.get(), 2);
    snapshotNode (0, 0).setProperty ("tk1_bk3_oo2", 1, nullptr);

    dropAndAnswer (trackSnapshot (0, 0), trackSnapshot (1, 2), true);
    // bk3 and oo2 count from one, hence block panel 2 and step button 1.
    auto& grid = page->getTrackPanel (1).getGridSection().getBlockPanel (2).getGrid();
    EXPECT_TRUE (grid.getStepButton (1).getToggleState());
}

// Pins the size, text area, button places and OK colour of the question window.
TEST_F (SnapshotCopy, ConfirmWindowLayoutAndLook)
{
    ScopedBaseLookAndFeel look;
    trackSnapshot (0, 0).itemDropped (dragFrom (trackSnapshot (1, 6)));
    auto* box = findCallOutBox (*editor);
    ASSERT_NE (box, nullptr);
    auto* window = findConfirmWindow (*box);
    ASSERT_NE (window, nullptr);

    // The editor is 1260 wide: the window is 214 by 100.
    EXPECT_EQ (window->getWidth(), 214);
    EXPECT_EQ (window->getHeight(), 100);
    // The text is centred by equal margins: 15 + 184 + 15 makes the width of 214.
    EXPECT_EQ (window->getTextArea(), juce::Rectangle<int> (15, 21, 184, 15));
    EXPECT_EQ (window->getText(), "Copy Snapshot from G into A ?");
    // Below the text: y 37 to 99 (m = 62), less 21 at the sides and 16 at top and bottom, then 3 from the top.
    EXPECT_EQ (window->getCancelButton().getBounds(), juce::Rectangle<int> (21, 56, 74, 27));
    // Mirrors Cancel: it ends at 119 + 74 = 193, which leaves 21 on the right. The height of 27 is
    // what remains of 62 after 2 x 16 and 3.
    EXPECT_EQ (window->getOkButton().getBounds(), juce::Rectangle<int> (119, 56, 74, 27));
    EXPECT_EQ (window->getOkButton().findColour (juce::TextButton::buttonColourId), juce::Colour (0xff98605e));

    saveRender (renderComponent (*window), "snapshot_copy_question");
    // Closes the question before teardown, so the box does not outlive the test's interest in it.
    window->getCancelButton().onClick();
    pumpMessages (50);
}

// A right press and release must leave the selection alone. Button 3 is used because index 0 is
// already selected, so a selection made by mistake would show.
TEST (SnapButtonBaseAlone, RightClickNeverChangesTheSelection)
{
    SnapButton selector;
    selector.setBounds (0, 0, 160, 20);
    auto& button = selector.getSnapButton (3);
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    // Press and release use one event, at the same place and time, marked as a single click
    // without dragging.
    const juce::MouseEvent right (source, { 5.0f, 5.0f }, juce::ModifierKeys::rightButtonModifier, 1.0f, 0, 0, 0, 0,
                                  &button, &button, now, { 5.0f, 5.0f }, now, 1, false);
    button.mouseDown (right);
    button.mouseUp (right);
    // Gives any deferred click the chance to arrive before the selection is checked.
    pumpMessages (20);
    EXPECT_EQ (selector.getSelectedIndex(), 0);
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (button.getState(), juce::Button::buttonNormal);
}

// The state of a button that nobody has bound yet: a track snapshot of track 0 with no parameter.
// Chainer buttons must have their flag cleared by whoever sets them up.
TEST (SnapButtonBaseAlone, CarriesItsSnapshotAndKind)
{
    SnapButtonBase button (6);
    EXPECT_EQ (button.getIndex(), 6);
    EXPECT_TRUE (button.gridFlag);
    EXPECT_EQ (button.trackIndex, 0);
    EXPECT_TRUE (button.parameterId.isEmpty());
    EXPECT_TRUE (button.shouldDrawDragImageWhenOver());
    // The argument is the source's index counted from zero, so 1 gives B, and the button's own
    // index 6 gives G.
    EXPECT_EQ (button.confirmationText (1), "Copy Snapshot from B into G ?");
}

// The highlight is the button's over state, set on entering and dropped on leaving.
TEST_F (SnapshotCopy, DragOverShowsTheTargetHighlighted)
{
    auto& target = trackSnapshot (2, 5);
    target.itemDragEnter (dragFrom (trackSnapshot (0, 0)));
    EXPECT_EQ (target.getState(), juce::Button::buttonOver);
    target.itemDragExit (dragFrom (trackSnapshot (0, 0)));
    EXPECT_EQ (target.getState(), juce::Button::buttonNormal);

    juce::TextButton stranger;
    // Entering is called directly here too, so the target must check the source itself before it
    // lights up.
    target.itemDragEnter ({ SnapButtonBase::dragDescription, &stranger, {} });
    EXPECT_EQ (target.getState(), juce::Button::buttonNormal);
}

// Checks the binding of each of the eight buttons in the three tracks and three chainers. The
// eight buttons of one track share one parameter, for example trk1_snap, and differ by index.
TEST_F (SnapshotCopy, ButtonsKnowTheirTrackAndParameter)
{
    for (int t = 0; t < 3; ++t)
        for (int s = 0; s < 8; ++s)
        {
            EXPECT_EQ (trackSnapshot (t, s).trackIndex, t);
            EXPECT_EQ (trackSnapshot (t, s).parameterId, "trk" + juce::String (t + 1) + "_snap");
            EXPECT_TRUE (trackSnapshot (t, s).gridFlag);
            EXPECT_EQ (chainerSnapshot (t, s).trackIndex, t);
            EXPECT_EQ (chainerSnapshot (t, s).parameterId, "chner" + juce::String (t + 1) + "_snap");
            EXPECT_FALSE (chainerSnapshot (t, s).gridFlag);
        }
}
