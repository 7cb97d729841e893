/*
 * Snapshot copying on the grid page is tried with the real pointer: a held drag from one snapshot
 * button to another opens a confirmation box, and the target is written only after its OK button
 * is clicked. The tests move the pointer, pump messages so the editor can react, then check the
 * call-out box, the tree, the grid data or a parameter. Track and snapshot arguments count from 0,
 * while the names inside the strings count tracks, blocks and steps from 1.
 */
#include "tests/gui/grid/display/LiveGridFixture.h"
#include "tests/gui/support/GuiTestSupport.h"
#include "widgets/display/LiveInput.h"

namespace
{
    // The editor in a real window, its snapshot buttons dragged with the real
    // pointer: a drag cannot start from synthetic mouse events.
    class SnapshotDragLive : public LiveGridFixture
    {
    protected:
        SnapshotDragLive() : LiveGridFixture (300) {}

        void releaseInput() override
        {
            // A failed assertion can end a test with the button still down, so it is let go before
            // the box is dismissed.
            LiveInput::release (1);
            if (auto* box = findCallOutBox())
                box->dismiss();
        }

        SnapButtonBase& trackSnapshot (int track, int snapshot)
        {
            return page->getTrackPanel (track).getControlPanel().getSnapshotPanel().getSnapshotSelector().getSnapButton (
                snapshot);
        }

        void drag (juce::Component& from, juce::Component& to, int holdMs)
        {
            const auto start = LiveInput::centreOf (from), end = LiveInput::centreOf (to);
            LiveInput::moveTo (start);
            LiveInput::press (1);
            // The pointer rests here before its first movement. This hold is what makes the press
            // a drag; the quick gesture tested below gets none.
            pumpMessages (holdMs);
            // A nudge of 3 pixels, then the midpoint, then the target, each with time to be
            // handled, so the drag sees several moves instead of one jump.
            LiveInput::moveTo (start + juce::Point<int> (3, 0));
            pumpMessages (30);
            LiveInput::moveTo ((start + end) / 2);
            pumpMessages (30);
            LiveInput::moveTo (end);
            pumpMessages (50);
            LiveInput::release (1);
            pumpMessages (150);
        }
    };
}

TEST_F (SnapshotDragLive, HeldDragAsksAndCopiesOnOk)
{
    snapshotNode (0, 0).setProperty ("tk1_bk4_oo5", 1, nullptr);
    drag (trackSnapshot (0, 0), trackSnapshot (1, 2), 350);

    auto* box = findCallOutBox();
    ASSERT_NE (box, nullptr) << "the drop asks first";
    SnapButtonBase::QoConfirmWndw* window = nullptr;
    for (auto* c : box->getChildren())
        if (auto* w = dynamic_cast<SnapButtonBase::QoConfirmWndw*> (c))
            window = w;
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getText(), "Copy Snapshot from A into C ?");
    EXPECT_EQ ((int) snapshotNode (1, 2).getProperty ("tk2_bk4_oo5"), 0) << "nothing copied before OK";

    LiveInput::click (LiveInput::centreOf (window->getOkButton()), 1);
    pumpMessages (150);
    EXPECT_EQ (findCallOutBox(), nullptr);
    EXPECT_EQ ((int) snapshotNode (1, 2).getProperty ("tk2_bk4_oo5"), 1);
    // The same step by zero-based indices: tk2_bk4_oo5 is tracks[1], blocks[3], stepOn[4]. The
    // copy must reach the processor as well as the tree.
    EXPECT_TRUE (processor->gridData.tracks[1].snapshots[2].blocks[3].stepOn[4].get());
    EXPECT_EQ (plain ("trk1_snap"), 0.0f) << "the drag chose no snapshot";
}

TEST_F (SnapshotDragLive, APressReleasedWithinTheHoldNeverStartsADrag)
{
    snapshotNode (0, 0).setProperty ("tk1_bk4_oo5", 1, nullptr);
    const auto start = LiveInput::centreOf (trackSnapshot (0, 0));
    const auto end = LiveInput::centreOf (trackSnapshot (1, 2));
    LiveInput::moveTo (start);
    // One xdotool run: press, move across and release within a few milliseconds.
    const auto mid = (start + end) / 2;
    juce::ChildProcess gesture;
    ASSERT_TRUE (gesture.start (juce::StringArray { "/usr/bin/xdotool", "mousedown", "1", "mousemove",
                                                    juce::String (mid.x), juce::String (mid.y), "mousemove",
                                                    juce::String (end.x), juce::String (end.y), "mouseup", "1" }));
    gesture.waitForProcessToFinish (5000);
    // Gives a late drag or box time to appear before its absence is checked.
    pumpMessages (300);
    EXPECT_EQ (findCallOutBox(), nullptr);
    EXPECT_EQ ((int) snapshotNode (1, 2).getProperty ("tk2_bk4_oo5"), 0);
}

TEST_F (SnapshotDragLive, AClickSelectsTheSnapshotAndARightClickDoesNot)
{
    LiveInput::click (LiveInput::centreOf (trackSnapshot (2, 5)), 1);
    pumpMessages (100);
    EXPECT_EQ (plain ("trk3_snap"), 5.0f);

    // Button 3 is the right one. A menu it may open is dismissed before the checks, so it does not
    // stay up into the teardown.
    LiveInput::click (LiveInput::centreOf (trackSnapshot (2, 1)), 3);
    pumpMessages (100);
    juce::PopupMenu::dismissAllActiveMenus();
    pumpMessages (50);
    EXPECT_EQ (plain ("trk3_snap"), 5.0f);
    EXPECT_FALSE (trackSnapshot (2, 1).getToggleState());
}
