#pragma once

#include "gui/grid/RadioGroupSelector.h"
#include "gui/look/QoCLAF_DirButton.h"

// The step slider panel's page selector on "trk" T "_stepparam": which of the
// six step-value rows every unit of the track shows.
class StepParamButton : public RadioGroupSelector
{
public:
    StepParamButton();

    static const juce::StringArray& pageTexts();

protected:
    void afterAttach (const juce::String& parameterId) override;
    void layoutButtons (int innerWidth, int innerHeight) override;

private:
    void switchPanelPage();

    juce::SharedResourcePointer<QoCLAF_DirButton> lookAndFeel;
};
