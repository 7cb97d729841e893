#pragma once

#include "gui/grid/RadioGroupSelector.h"
#include "gui/look/QoCLAF_DirButton.h"

// A track's master-chainer selector on "trk" T "_masterchainer": three
// labelled buttons for chainers 1 to 3 and five empty ones that ignore the mouse.
class ChannerSrcButton : public RadioGroupSelector
{
public:
    ChannerSrcButton();

    void selectByValue (float value);

protected:
    void clickExtras() override;
    void afterAttach (const juce::String& parameterId) override;
    void layoutButtons (int innerWidth, int innerHeight) override;

private:
    juce::SharedResourcePointer<QoCLAF_DirButton> lookAndFeel;
};
