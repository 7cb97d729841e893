#pragma once

#include "gui/look/QoCLAF_StepCtrlButton.h"
#include "gui/widgets/QoVrel_GuiBase.h"
#include "gui/widgets/RndButton.h"
#include <array>

// The strip of five step-control buttons under a step slider unit: shift
// left and right, step up and down (all repeating while held) and the dice.
class StepCtrlButton : public QoVrel_GuiBase
{
public:
    static constexpr int numButtons = 5;

    StepCtrlButton();
    ~StepCtrlButton() override;

    // The three track-coloured button colours from colour c.
    void setTrackColour (juce::Colour c);
    RndButton& getButton (int index) { return buttons[(size_t) index]; }
    // What a click of button `index` does; `popupClick` is the right button.
    void handleClick (int index, bool popupClick);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::SharedResourcePointer<QoCLAF_StepCtrlButton> lookAndFeel;
    std::array<RndButton, numButtons> buttons;
    juce::StringArray texts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepCtrlButton)
};
