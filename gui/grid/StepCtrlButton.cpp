/*
 * Builds a strip of five buttons and passes their clicks to the enclosing step slider unit. Each
 * click reaches handleClick with the button's index and whether it was a popup click. The index is
 * also the command: the last one randomises or clears the row, the other four go to applyStepCtrl
 * as they are. The order of the text and tooltip arrays must therefore match the unit's commands.
 */
#include "gui/grid/StepCtrlButton.h"
#include "gui/grid/QoVREL_GridMode_Upper_StepSliderUnit.h"

namespace
{
    const char* const buttonTexts[] = { "left", "right", "up", "down", "dice" };
    const char* const buttonTooltips[] = {
        "Shifts the step values left", "Shifts the step values right", "Increments the step values",
        "Decrements the step values",
        "Rndomize/Clear the step values, Left click = Randomize, Right click = Clear"
    };
    constexpr int diceIndex = 4;
}

StepCtrlButton::StepCtrlButton()
{
    const auto& p = *palette;
    for (int i = 0; i < numButtons; ++i)
    {
        auto& b = buttons[(size_t) i];
        texts.add (buttonTexts[i]);
        b.setButtonText (buttonTexts[i]);
        b.setTooltip (buttonTooltips[i]);
        b.setLookAndFeel (&lookAndFeel.get());
        b.setComponentID (juce::String (i + 1));
        b.getProperties().set ("index", i);
        b.getProperties().set ("bgcolor", p[2].toString());
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
        // The first repeat comes after 350 ms, then one every 100 ms, and -1 turns off the
        // speed-up. The dice is left out, so holding it does not randomise again and again.
        if (i != diceIndex)
            b.setRepeatSpeed (350, 100, -1);
        b.onClick = [this, i] { handleClick (i, buttons[(size_t) i].lastClickWasPopupClick()); };
        addAndMakeVisible (b);
    }
    setTrackColour (p[3]);
}

StepCtrlButton::~StepCtrlButton()
{
    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

void StepCtrlButton::setTrackColour (juce::Colour c)
{
    for (auto& b : buttons)
    {
        b.setColour (juce::TextButton::buttonOnColourId, c.darker (0.1f));
        b.setColour (juce::TextButton::buttonColourId, c.withAlpha ((juce::uint8) 26));
        b.setColour (juce::TextButton::textColourOffId, c.darker (0.1f));
    }
}

void StepCtrlButton::handleClick (int index, bool popupClick)
{
    auto* unit = findParentComponentOfClass<QoVREL_GridMode_Upper_StepSliderUnit>();
    if (unit == nullptr)
        return;
    // The row method takes 1 to clear and 0 to randomise.
    if (index == diceIndex)
        unit->randomiseOrClearRow (popupClick ? 1 : 0);
    else if (index >= 0 && index < diceIndex)
        unit->applyStepCtrl (index);
}

void StepCtrlButton::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[2]);
}

void StepCtrlButton::resized()
{
    const int w = juce::jmax (getWidth() - 2, 0);
    // A width of 106 gives w 104 and bw 20; the 4 pixels lost to rounding are split, so the
    // buttons run from x 3 to 103.
    const int bw = (int) ((float) w * 0.2f);
    const int x0 = 1 + (w - numButtons * bw) / 2;
    for (int i = 0; i < numButtons; ++i)
        buttons[(size_t) i].setBounds (x0 + i * bw, 1, bw, juce::jmax (getHeight() - 3, 0));
}
