#pragma once

#include "gui/grid/RadioGroupSelector.h"
#include "gui/look/QoCLAF_UpperTrkSelButton.h"

// The chainer panel's selector on "chnersel": the chainer unit shown.
class ChainerSelButton : public RadioGroupSelector
{
public:
    ChainerSelButton();

    void selectByValue (float value);

protected:
    void clickExtras() override;
    void afterFollow (bool selectionChanged) override;
    void layoutButtons (int innerWidth, int innerHeight) override;

private:
    juce::SharedResourcePointer<QoCLAF_UpperTrkSelButton> lookAndFeel;
};
