#pragma once

#include "gui/grid/RadioGroupSelector.h"
#include "gui/look/QoCLAF_DirButton.h"

// A chainer unit's direction selector on "chner" N "_dir".
class ChainerDirButton : public RadioGroupSelector
{
public:
    ChainerDirButton();

    void selectByValue (float value);

protected:
    void afterAttach (const juce::String& parameterId) override;
    void layoutButtons (int innerWidth, int innerHeight) override;

private:
    juce::SharedResourcePointer<QoCLAF_DirButton> lookAndFeel;
};
