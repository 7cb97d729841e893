/*
 * Exercises copying a block by dropping its name label on another block's label. The source's
 * track and block indices travel as properties of the dragged component; the target's drop handler
 * uses them to open a question in a call-out box, and the copy follows only when OK is clicked.
 * Results are read from the value tree, the processor's grid data, the step buttons and the
 * parameters, with messages pumped in between so that deferred updates can arrive.
 */
#include "gui/grid/BlackLabelBase.h"
#include "gui/grid/QoVREL_GridMode_BlockPanel.h"
#include "tests/gui/grid/TrackSideSupport.h"
#include "tests/gui/support/GuiTestSupport.h"

namespace
{
    // Drops are driven through the target's handlers with a real source label:
    // a drag cannot start from synthetic mouse events.
    class BlockCopy : public GridProcessorFixture
    {
    protected:
        void SetUp() override
        {
            GridProcessorFixture::SetUp();
            buildPage();
            pumpMessages (400);
        }

        QoVREL_GridMode_BlockPanel& block (int t, int b)
        {
            return page->getTrackPanel (t).getGridSection().getBlockPanel (b);
        }
        BlackLabelBase& label (int t, int b) { return block (t, b).getControlPanel().getNameLabel(); }

        // What the source label carries once its drag has started.
        static void carry (juce::Component& source, int track, int b)
        {
            source.getProperties().set ("blkindex", b);
            source.getProperties().set ("trkindex", track);
        }

        void drop (BlackLabelBase& source, BlackLabelBase& target)
        {
            carry (source, source.trackIndex, source.blockIndex);
            dropFrom (source, target);
        }

        void dropFrom (juce::Component& source, BlackLabelBase& target)
        {
            const juce::DragAndDropTarget::SourceDetails details (BlackLabelBase::dragDescription, &source, { 2, 2 });
            // A failed ASSERT_TRUE returns from this helper only, so the calling test carries on
            // and then finds no box.
            ASSERT_TRUE (target.isInterestedInDragSource (details));
            target.itemDropped (details);
            pumpMessages (30);
        }

        juce::CallOutBox* openBox()
        {
            // The box is searched for afresh on each call, because it leaves the editor's children
            // once the question is answered; a pointer kept across the click could dangle.
            for (auto* child : editor->getChildren())
                if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                    return box;
            return nullptr;
        }

        BlackLabelBase::QoConfirmWndw* openWindow()
        {
            auto* box = openBox();
            if (box == nullptr)
                return nullptr;
            for (auto* child : box->getChildren())
                if (auto* window = dynamic_cast<BlackLabelBase::QoConfirmWndw*> (child))
                    return window;
            return nullptr;
        }

        // Track 2's block 1 of its current snapshot (C): direction 2, size 5, steps 1, 3, 8.
        void prepareSource()
        {
            // The snapshot is switched first so that the direction and size set below belong to
            // snapshot C. Values count from 0, so 2 is the third snapshot.
            setPlain ("trk2_snap", 2.0f);
            pumpMessages (200);
            setPlain ("trk2_dir1", 2.0f);
            setPlain ("trk2_size1", 5.0f);
            // A size of 5 shows six steps, so step 8 is hidden here. Having it on lets the copy
            // test prove that hidden steps are copied too.
            writeTreeRow (snapshotNode (1, 2), 1, 0, "10100001");
            pumpMessages (150);
        }
    };
}

TEST_F (BlockCopy, ConfirmedDropCopiesTheBlockOfEachTracksCurrentSnapshot)
{
    prepareSource();
    drop (label (1, 0), label (0, 2));
    auto* window = openWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getText(), "Copy Block1 of Track2 to Block3 of Track1");
    EXPECT_EQ (window->getWidth(), (int) (0.2 * editor->getWidth()));
    // The height is also a fraction of the editor's width, not of its height.
    EXPECT_EQ (window->getHeight(), (int) (0.1 * editor->getWidth()));
    saveRender (renderComponent (*window), "trackside_block_copy_question");

    window->getOkButton().triggerClick();
    pumpMessages (100);
    // Only track 2 changed its snapshot, so track 1 is still on its first one and the copy must
    // land there, in block index 2.
    EXPECT_EQ (treeRow (snapshotNode (0, 0), 0, 2), "10100001");
    const auto& copied = processor->gridData.tracks[0].snapshots[0].blocks[2];
    EXPECT_EQ (copied.direction.get(), 2);
    EXPECT_EQ (copied.size.get(), 5);
    EXPECT_EQ (stepStates (block (0, 2).getGrid()), "10100001") << "the destination track shows the copy";
    pumpMessages (100);
    // The parameter is read after a second pump, which leaves it time to follow the grid data
    // checked above.
    EXPECT_EQ (plain ("trk1_size3"), 5.0f);
    EXPECT_EQ (block (0, 2).getGrid().getStepCount(), 6);
    EXPECT_EQ (openBox(), nullptr) << "the box closes";
    EXPECT_EQ (treeRow (snapshotNode (1, 2), 1, 0), "10100001") << "the source is untouched";
}

TEST_F (BlockCopy, CancelCopiesNothing)
{
    prepareSource();
    drop (label (1, 0), label (0, 2));
    auto* window = openWindow();
    ASSERT_NE (window, nullptr);
    window->getCancelButton().triggerClick();
    pumpMessages (100);
    EXPECT_EQ (treeRow (snapshotNode (0, 0), 0, 2), "00000000");
    // 3 is the size this block holds without a copy; a copy would have made it 5.
    EXPECT_EQ (processor->gridData.tracks[0].snapshots[0].blocks[2].size.get(), 3);
    EXPECT_EQ (openBox(), nullptr);
}

TEST_F (BlockCopy, WithinATrackAndOntoItself)
{
    writeTreeRow (snapshotNode (2, 0), 2, 1, "11000000");
    drop (label (2, 1), label (2, 1));
    EXPECT_EQ (openBox(), nullptr) << "a label dropped on itself asks nothing";

    drop (label (2, 1), label (2, 3));
    auto* window = openWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getText(), "Copy Block2 of Track3 to Block4 of Track3");
    window->getOkButton().triggerClick();
    pumpMessages (100);
    EXPECT_EQ (treeRow (snapshotNode (2, 0), 2, 3), "11000000");
}

TEST_F (BlockCopy, ADropWithoutAValidSourceBlockOrTrackDoesNothing)
{
    juce::Label stranger;
    dropFrom (stranger, label (0, 0));
    EXPECT_EQ (openBox(), nullptr) << "no source properties";

    // Each pair is a track and a block with exactly one index out of range: 8 is one past the last
    // block, 3 is one past the last track, and the other two are negative.
    const std::pair<int, int> bad[] = { { 0, 8 }, { 3, 0 }, { -1, 2 }, { 1, -1 } };
    for (auto [track, b] : bad)
    {
        // The same label is used again, so each pass overwrites both properties and nothing is
        // left over from the pair before.
        carry (stranger, track, b);
        dropFrom (stranger, label (0, 0));
        EXPECT_EQ (openBox(), nullptr) << track << ", " << b;
    }
}

TEST_F (BlockCopy, OnlyBlockDragsAreOfInterest)
{
    auto& target = label (0, 0);
    EXPECT_FALSE (target.isInterestedInDragSource ({ "snapshot", &label (1, 0), {} }));
    // The same source label is refused under one description and accepted under the other, so the
    // description string alone decides.
    EXPECT_TRUE (target.isInterestedInDragSource ({ "blkcp", &label (1, 0), {} }));
}

TEST_F (BlockCopy, CopyBlockReachesTheProcessorAndReloadsTheDestinationTrack)
{
    writeTreeRow (snapshotNode (0, 0), 0, 1, "00011000");
    // The arguments run source track, destination track, source block, destination block. This
    // copies block 2 of track 1 to block 5 of track 3, without a question because the drop handler
    // is not involved.
    label (2, 4).copyBlock (0, 2, 1, 4);
    EXPECT_EQ (treeRow (snapshotNode (2, 0), 2, 4), "00011000");
    EXPECT_EQ (stepStates (block (2, 4).getGrid()), "00011000");

    label (2, 4).copyBlock (0, 3, 1, 4);   // no such track: nothing
    // Here the track is valid but the destination block is past the last index, 7.
    label (2, 4).copyBlock (0, 2, 1, 9);
}
