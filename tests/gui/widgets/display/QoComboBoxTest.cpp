/*
 * Tests a combo box whose list opens as a menu inside the editor. The static helpers for columns,
 * options and counting are checked with plain numbers first. The fixture then opens the real list,
 * drives it by keyboard and checks selection and notification after pumping messages. The last
 * tests cover a box destroyed while its list is open and a box that has no editor around it.
 */
#include "gui/look/QoCLAF_FlatMenu.h"
#include "gui/widgets/QoComboBox.h"
#include "support/EditorFixture.h"
#include "widgets/display/LiveInput.h"
#include <set>

namespace
{
void fill (juce::ComboBox& box, int numItems)
{
    // The box is emptied first because one test refills it for several cases. Ids start at 1,
    // since JUCE keeps 0 for "nothing selected".
    box.clear (juce::dontSendNotification);
    for (int i = 1; i <= numItems; ++i)
        box.addItem ("Item " + juce::String (i), i);
}

class QoComboBoxTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        if (IsSkipped())
            return;
        box.setLookAndFeel (&flatMenu.get());
        addToPanel (box, { 100, 100, 102, 22 });
        // Menus close themselves in a process that is not in the foreground.
        onScreen = std::make_unique<ScopedOnScreen> (*editor);
    }

    void TearDown() override
    {
        // The list is closed while its box and editor still exist. The look is detached last,
        // before the shared pointer lets go of it, because JUCE expects a look to outlive its use
        // by components.
        closeMenusAndBoxes();
        onScreen.reset();
        EditorFixture::TearDown();
        box.setLookAndFeel (nullptr);
    }

    // Declared before the box, so it is destroyed after it and the look is still alive when the
    // box goes.
    juce::SharedResourcePointer<QoCLAF_FlatMenu> flatMenu;
    QoComboBox box { "Sets the note" };
    std::unique_ptr<ScopedOnScreen> onScreen;
};
} // namespace

TEST (QoComboBoxColumns, ColumnsFromTheNumberOfItems)
{
    struct Case { int items, columns; };
    // The cases sit on both sides of the limits: up to 8 items give one column, 9 to 16 give two,
    // and from 17 on there are four, never three.
    for (const auto& c : { Case { 0, 1 }, Case { 1, 1 }, Case { 8, 1 }, Case { 9, 2 }, Case { 16, 2 },
                           Case { 17, 4 }, Case { 128, 4 } })
        EXPECT_EQ (QoComboBox::columnsFor (c.items), c.columns) << c.items;
}

TEST (QoComboBoxTooltip, ConstructorTooltipReachesBoxAndLabel)
{
    QoComboBox withTip ("Sets the direction");
    EXPECT_EQ (withTip.getTooltip(), "Sets the direction");
    // The text sits in a child label that is a tooltip client of its own, so the tip has to be
    // passed on to it as well.
    for (auto* child : withTip.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            EXPECT_EQ (label->getTooltip(), "Sets the direction");

    QoComboBox without;
    EXPECT_TRUE (without.getTooltip().isEmpty());
}

TEST_F (QoComboBoxTest, OptionsFollowTheEditorWidthAndTheItemCount)
{
    struct Case { int editorWidth, items, minimumWidth, itemHeight, columns; };
    // Sizes scale with the width and drop the fraction: 69 at 1260 becomes 34 at 630. At 300,
    // scaling would give about 16 by 7, but the list stays at 20 by 12 to remain readable.
    const Case cases[] = {
        { 1260, 8, 69, 28, 1 },
        { 1260, 9, 69, 28, 2 },
        { 1260, 16, 69, 28, 2 },
        { 1260, 17, 69, 28, 4 },
        { 630, 12, 34, 14, 2 },
        { 300, 3, 20, 12, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.editorWidth) + " " + juce::String (c.items));
        setEditorWidth (c.editorWidth);
        fill (box, c.items);
        // Id 2 exists in all the cases and is not the first item, so the item to keep visible must
        // really come from the selection.
        box.setSelectedId (2, juce::dontSendNotification);
        const auto menu = box.makePopupMenu();
        const auto options = QoComboBox::makePopupOptions (menu, box, *editor);
        EXPECT_EQ (options.getMinimumWidth(), c.minimumWidth);
        EXPECT_EQ (options.getStandardItemHeight(), c.itemHeight);
        EXPECT_EQ (options.getMinimumNumColumns(), c.columns);
        EXPECT_EQ (options.getMaximumNumColumns(), 16);
        EXPECT_EQ (options.getItemThatMustBeVisible(), 2);
        EXPECT_EQ (options.getTargetComponent(), &box);
        EXPECT_EQ (options.getParentComponent(), editor.get());
    }
}

TEST_F (QoComboBoxTest, SeparatorsDoNotCountAsColumnsItems)
{
    fill (box, 8);
    box.addSeparator();
    // Eight items are the most that fit in one column, so counting the separator would wrongly
    // give two.
    EXPECT_EQ (QoComboBox::countChoices (box.makePopupMenu()), 8);
}

TEST_F (QoComboBoxTest, EmptyMenuShowsADisabledPlaceholder)
{
    auto menu = box.makePopupMenu();
    juce::PopupMenu::MenuItemIterator it (menu);
    ASSERT_TRUE (it.next());
    // The placeholder exists only in the menu that is built. It is disabled, so its id 1 can never
    // come back as a choice.
    EXPECT_EQ (it.getItem().itemID, 1);
    EXPECT_EQ (it.getItem().text, "----");
    EXPECT_FALSE (it.getItem().isEnabled);
    EXPECT_FALSE (it.next());
    EXPECT_EQ (box.getNumItems(), 0) << "the box's own list stays empty";

    box.addSeparator();
    EXPECT_EQ (QoComboBox::countChoices (box.makePopupMenu()), 1) << "separators alone are empty too";

    // Even an empty box opens a list, which then holds the placeholder.
    box.showPopup();
    auto* shown = findOpenMenu();
    ASSERT_NE (shown, nullptr);
}

TEST_F (QoComboBoxTest, SelectedItemIsTickedAtAnyDepth)
{
    fill (box, 3);
    juce::PopupMenu sub;
    sub.addItem (40, "Deep");
    box.getRootMenu()->addSubMenu ("More", sub);
    box.setSelectedId (40, juce::dontSendNotification);

    std::vector<std::pair<int, bool>> ticks;
    auto menu = box.makePopupMenu();
    // Passing true makes the iterator enter submenus. The "More" entry itself has id 0 and is left
    // out.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().itemID != 0)
            ticks.emplace_back (it.getItem().itemID, it.getItem().isTicked);
    EXPECT_EQ (ticks, (std::vector<std::pair<int, bool>> { { 1, false }, { 2, false }, { 3, false }, { 40, true } }));
}

TEST_F (QoComboBoxTest, ChoosingSelectsAndNotifiesLater)
{
    // Twenty items are above the limit of 16, so the list uses four columns.
    fill (box, 20);
    int changes = 0;
    box.onChange = [&] { ++changes; };

    box.showPopup();
    auto* menu = findOpenMenu();
    ASSERT_NE (menu, nullptr);
    EXPECT_GE (menu->getWidth(), 69);

    // Four columns: the items sit at four different x positions, 28 high.
    std::set<int> columnsX;
    for (auto* item : menu->getChildren())
    {
        EXPECT_EQ (item->getHeight(), 28);
        columnsX.insert (item->getX());
    }
    EXPECT_EQ (columnsX.size(), 4u);
    saveRender (renderComponent (*editor).getClippedImage (menu->getBounds()), "qocombobox-20-items-1260");

    // Dismissed: nothing selected.
    closeMenusAndBoxes();
    // Dismissing must also clear the popup state, otherwise the box would not open a second time
    // below.
    EXPECT_EQ (box.getSelectedId(), 0);
    EXPECT_EQ (changes, 0);
    EXPECT_FALSE (box.isPopupActive());

    // Chosen with the keyboard: selected, listeners told afterwards.
    box.showPopup();
    menu = findOpenMenu();
    ASSERT_NE (menu, nullptr);
    // The down key highlights the first item and return chooses it, giving id 1. The result
    // arrives through the message queue, so it is checked only after pumping.
    menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pumpMessages (40);
    EXPECT_EQ (box.getSelectedId(), 1);
    EXPECT_EQ (changes, 1);
    EXPECT_FALSE (box.isPopupActive());
}

TEST_F (QoComboBoxTest, BoxGoneBeforeTheChoiceIsHarmless)
{
    auto gone = std::make_unique<QoComboBox>();
    fill (*gone, 3);
    addToPanel (*gone, { 300, 100, 80, 20 });
    gone->showPopup();
    auto* menu = findOpenMenu();
    ASSERT_NE (menu, nullptr);
    // An item is highlighted but not confirmed, so the list is in the middle of a choice when its
    // box is destroyed.
    menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    gone.reset();
    pumpMessages (40);
    EXPECT_EQ (findOpenMenu(), nullptr) << "the list closes with its box";
}

TEST_F (QoComboBoxTest, OutsideAnEditorNothingOpensAndTheBoxCanOpenAgain)
{
    QoComboBox loose;
    fill (loose, 4);
    loose.setSize (100, 20);
    loose.setVisible (true);

    juce::Component& c = loose;
    c.mouseDown (mouseEvent (loose, juce::ModifierKeys::leftButtonModifier));
    // The press marks the popup as active at once, while the attempt to open follows later. With
    // no editor that attempt must clear the mark again, or further presses would be ignored.
    EXPECT_TRUE (loose.isPopupActive());
    pumpMessages (30);
    EXPECT_FALSE (loose.isPopupActive()) << "no editor: the popup state is closed again";
    // JUCE returns false here when there was no open menu to dismiss.
    EXPECT_EQ (juce::PopupMenu::dismissAllActiveMenus(), false);
}
