/*
 * Declares the eight-way snapshot selector, which fills in the radio selector's hooks and button
 * layout.
 */
#pragma once

#include "gui/grid/RadioGroupSelector.h"
#include "gui/grid/SnapButtonBase.h"
#include "gui/look/QoCLAF_DirButton.h"

// A track's snapshot selector "A".."H" on "trk" T "_snap".
class SnapButton : public RadioGroupSelector
{
public:
    SnapButton();

    void selectByValue (float value);
    // The cast holds because the constructor adds only SnapButtonBase objects; the index must be
    // that of an existing button.
    SnapButtonBase& getSnapButton (int i) { return static_cast<SnapButtonBase&> (getButton (i)); }

protected:
    void clickExtras() override;
    void hiddenSliderMoved() override;
    void afterAttach (const juce::String& parameterId) override;
    void layoutButtons (int innerWidth, int innerHeight) override;

private:
    juce::SharedResourcePointer<QoCLAF_DirButton> lookAndFeel;
};
