/*
 * Opens the snapshot menu of a chain step with a real click and follows the answer. Choosing an
 * entry must change both the step in the panel and its property in the tree; dismissing the menu
 * must change neither. The menu answers later, through the message loop, so messages are pumped
 * after each action, and the editor may even be gone by then.
 */
#include "gui/grid/QoVREL_GridMode_ChainerPanel.h"
#include "tests/gui/grid/display/LiveGridFixture.h"
#include "tests/gui/support/GuiTestSupport.h"
#include "widgets/display/LiveInput.h"

namespace
{
    // The editor in a real window: a chain-step button opens its snapshot
    // menu on the editor, and the menu's answer reaches the tree.
    class ChainStepMenuLive : public LiveGridFixture
    {
    protected:
        // Replaces the base version, because what a failed test can leave behind here is an open
        // menu.
        void releaseInput() override
        {
            juce::PopupMenu::dismissAllActiveMenus();
        }

        QoVREL_GridMode_ChainerGridPanel& gridPanel()
        {
            return *page->getUpperPanel().getChainerPanel().getUnit (0).getGridPanel();
        }

        // The menu window the editor holds while a menu is open.
        juce::Component* findOpenMenu() const
        {
            for (auto* child : editor->getChildren())
                if (child != &editor->mainPanel && dynamic_cast<juce::ResizableCornerComponent*> (child) == nullptr
                    && child->isVisible())
                    return child;
            return nullptr;
        }

        // Step 1 reads "c1_ssp2", in the first snapshot node of track 1 under "cte".
        juce::var stepSnapshotInTree (int step) const
        {
            return processor->mainTree.getChildWithName ("cte").getChildWithName ("tk1te")
                .getChildWithName ("sp1te").getProperty ("c1_ssp" + juce::String (step + 1));
        }
    };
}

TEST_F (ChainStepMenuLive, AClickOpensTheMenuAndTheChoiceIsWritten)
{
    auto& button = gridPanel().getStepButton (1);
    ASSERT_TRUE (button.isShowing());
    LiveInput::click (LiveInput::centreOf (button), 1);
    pumpMessages (300);
    auto* menu = findOpenMenu();
    ASSERT_NE (menu, nullptr) << "the menu opens on the editor";
    // The least width is 8 percent of the editor's 1260: 100.8, cut to 100.
    EXPECT_GE (menu->getWidth(), (int) (1260 * 0.08f));

    // Down four times from the top: "-", A, B, C.
    for (int i = 0; i < 4; ++i)
    {
        // Keys go straight to the menu window, so the test does not depend on keyboard focus. The
        // first press selects "-", which makes the fourth C, stored as 3.
        menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        pumpMessages (20);
    }
    menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pumpMessages (200);
    EXPECT_EQ (findOpenMenu(), nullptr);
    EXPECT_EQ ((int) stepSnapshotInTree (1), 3);
    EXPECT_EQ (gridPanel().getStepSnapshot (1), 3);
}

TEST_F (ChainStepMenuLive, ADismissedMenuChangesNothingAndAClosedEditorIsSafe)
{
    auto& button = gridPanel().getStepButton (2);
    LiveInput::click (LiveInput::centreOf (button), 1);
    pumpMessages (300);
    ASSERT_NE (findOpenMenu(), nullptr);
    juce::PopupMenu::dismissAllActiveMenus();
    pumpMessages (200);
    EXPECT_EQ ((int) stepSnapshotInTree (2), 0);
    EXPECT_EQ (gridPanel().getStepSnapshot (2), 0);

    LiveInput::click (LiveInput::centreOf (button), 1);
    pumpMessages (300);
    ASSERT_NE (findOpenMenu(), nullptr);
    // The order matters: the menu has to be still open when the editor goes, so that its answer
    // arrives without a panel to receive it. The tree belongs to the processor and can still be
    // read afterwards.
    editor->removeFromDesktop();
    page = nullptr;
    editor.reset();   // the menu answers with its panel gone
    juce::PopupMenu::dismissAllActiveMenus();
    pumpMessages (100);
    EXPECT_EQ ((int) stepSnapshotInTree (2), 0);
}
