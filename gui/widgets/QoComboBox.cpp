/*
 * Replaces the standard combo box list with a menu that opens inside the editor. showPopup()
 * builds a ticked copy of the items, sizes it from the editor's width and shows it asynchronously;
 * the callback then closes the popup state and applies the choice.
 */
#include "gui/widgets/QoComboBox.h"
#include "gui/widgets/MenuCloser.h"
#include "gui/widgets/QoEditorAnchor.h"

QoComboBox::QoComboBox (const juce::String& tooltip) : juce::ComboBox (juce::String())
{
    if (tooltip.isNotEmpty())
        setTooltip (tooltip);
}

int QoComboBox::columnsFor (int numItems)
{
    if (numItems <= 8)
        return 1;
    return numItems <= 16 ? 2 : 4;
}

int QoComboBox::countChoices (const juce::PopupMenu& menu)
{
    int n = 0;
    // The iterator does not descend, so a submenu counts as one choice whatever it holds.
    for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
        if (! it.getItem().isSeparator)
            ++n;
    return n;
}

juce::PopupMenu QoComboBox::makePopupMenu() const
{
    // A copy: the box keeps its own items untouched.
    auto menu = *getRootMenu();

    if (countChoices (menu) == 0)
    {
        menu.addItem (1, "----", false, false);
        return menu;
    }

    const int selectedId = getSelectedId();
    // This iterator does descend, so a selected item inside a submenu is ticked too.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        auto& item = it.getItem();
        // With nothing selected selectedId is 0, and without this test items that have no id would
        // all be ticked.
        if (item.itemID != 0)
            item.isTicked = item.itemID == selectedId;
    }
    return menu;
}

juce::PopupMenu::Options QoComboBox::makePopupOptions (const juce::PopupMenu& menu, juce::ComboBox& box,
                                                       juce::Component& editor)
{
    // At an editor width of 1000 the list is at least 55 wide with items 23 high. At 300 the
    // shares give 16 and 6, so the floors of 20 and 12 apply.
    const float w = (float) editor.getWidth();
    return juce::PopupMenu::Options()
        .withTargetComponent (&box)
        .withParentComponent (&editor)
        .withItemThatMustBeVisible (box.getSelectedId())
        .withMinimumWidth (juce::jmax (20, (int) (w * 0.055f)))
        .withMaximumNumColumns (16)
        .withMinimumNumColumns (columnsFor (countChoices (menu)))
        .withStandardItemHeight (juce::jmax (12, (int) (w * 0.023f)));
}

void QoComboBox::showPopup()
{
    auto menu = makePopupMenu();

    auto* anchor = QoEditorAnchor::find (*this);
    if (anchor == nullptr)
    {
        // Otherwise the box would think its list is still open and never open it again.
        hidePopup();
        return;
    }

    menu.setLookAndFeel (&getLookAndFeel());
    menu.showMenuAsync (makePopupOptions (menu, *this, anchor->getAnchorComponent()),
                        [safeBox = juce::Component::SafePointer<juce::ComboBox> (this),
                         closer = MenuCloser::watch (*this)] (int result)
                        {
                            // The box may have been deleted while its menu was open.
                            if (safeBox == nullptr)
                                return;

                            safeBox->hidePopup();
                            // A result of 0 means the menu was dismissed, and the selection stays
                            // as it was.
                            if (result != 0)
                                safeBox->setSelectedId (result);
                        });
}
