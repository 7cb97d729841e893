#pragma once

#include "gui/grid/RadioGroupSelector.h"
#include "gui/look/QoCLAF_UpperTrkSelButton.h"

// The upper panel's track selector on "trksel": the track whose step values are edited.
class UpperPanelTrkSelButton : public RadioGroupSelector
{
public:
    UpperPanelTrkSelButton();

    void selectByValue (float value);

protected:
    void clickExtras() override;
    void afterFollow (bool selectionChanged) override;
    void layoutButtons (int innerWidth, int innerHeight) override;

private:
    juce::SharedResourcePointer<QoCLAF_UpperTrkSelButton> lookAndFeel;
};
