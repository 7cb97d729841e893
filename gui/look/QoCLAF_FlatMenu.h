#pragma once

#include "gui/look/QoCLAF_Base.h"

// Flat combo boxes: a rounded body with a small triangle. Style properties:
// "bgcolor", "corner", "arrowsize", "fontsize", "fontface".
class QoCLAF_FlatMenu : public QoCLAF_Base
{
public:
    QoCLAF_FlatMenu() = default;

    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;

    // A combo box hands its own look-and-feel to its list; the list is drawn
    // by the default look-and-feel so it matches the editor's other menus.
    void drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width, int height,
                                             const juce::PopupMenu::Options& options) override;
    void drawPopupMenuItemWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area, bool isHighlighted,
                                       const juce::PopupMenu::Item& item,
                                       const juce::PopupMenu::Options& options) override;
    void drawPopupMenuSectionHeaderWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                const juce::String& sectionName,
                                                const juce::PopupMenu::Options& options) override;

    static constexpr double defaultArrowSize = 0.1;
    static constexpr double defaultFontSize = 0.6;

private:
    juce::LookAndFeel* menuLookAndFeel();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoCLAF_FlatMenu)
};
