#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The setting panels' combo box: its list opens inside the editor, sized from
// the editor's width, and long lists open as columns.
class QoComboBox : public juce::ComboBox
{
public:
    explicit QoComboBox (const juce::String& tooltip = {});

    void showPopup() override;

    // The menu shown: the box's items with the selected one ticked, or a
    // disabled "----" when there is nothing to choose.
    juce::PopupMenu makePopupMenu() const;
    static juce::PopupMenu::Options makePopupOptions (const juce::PopupMenu& menu, juce::ComboBox& box,
                                                      juce::Component& editor);

    // 1 up to 8 items, 2 up to 16, else 4.
    static int columnsFor (int numItems);
    static int countChoices (const juce::PopupMenu& menu);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoComboBox)
};
