#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A text button that remembers whether its last click came with the
// pop-up-menu click, for its owner's onClick to read.
class RndButton : public juce::TextButton
{
public:
    RndButton();

    bool lastClickWasPopupClick() const noexcept { return popupClick; }

protected:
    void clicked (const juce::ModifierKeys& modifiers) override;

private:
    bool popupClick = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RndButton)
};
