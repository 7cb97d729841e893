#pragma once

#include "gui/grid/RadioGroupSelector.h"
#include "gui/look/QoCLAF_DirButton.h"

// A block's direction selector on "trk" T "_dir" B; every click on it also
// focuses the block's track.
class DirButton : public RadioGroupSelector
{
public:
    DirButton();

    void selectByValue (float value);

protected:
    void afterAttach (const juce::String& parameterId) override;
    void layoutButtons (int innerWidth, int innerHeight) override;

private:
    void focusOwnTrack();

    juce::SharedResourcePointer<QoCLAF_DirButton> lookAndFeel;
};
