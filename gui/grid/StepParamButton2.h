#pragma once

#include "gui/grid/RadioGroupSelector.h"
#include "gui/look/QoCLAF_DirButton.h"

// A step slider unit's own page selector, bound to the same "trk" T
// "_stepparam" as its panel's, so every unit of a track shows the same row.
class StepParamButton2 : public RadioGroupSelector
{
public:
    StepParamButton2();

protected:
    void afterAttach (const juce::String& parameterId) override;
    void layoutButtons (int innerWidth, int innerHeight) override;

private:
    juce::SharedResourcePointer<QoCLAF_DirButton> lookAndFeel;
};
