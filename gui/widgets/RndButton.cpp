/*
 * Records a click's popup modifier before passing the click on to juce::TextButton.
 */
#include "gui/widgets/RndButton.h"

RndButton::RndButton() : juce::TextButton (juce::String()) {}

void RndButton::clicked (const juce::ModifierKeys& modifiers)
{
    popupClick = modifiers.isPopupMenu();
    juce::TextButton::clicked (modifiers);
}
