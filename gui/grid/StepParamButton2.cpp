/*
 * Offers the pages of StepParamButton as a single row, taking the texts from there so that both
 * selectors keep the same order. Once attached it asks the enclosing slider panel to show its
 * page; it installs no value change callback here.
 */
#include "gui/grid/StepParamButton2.h"
#include "gui/grid/StepParamButton.h"
#include "gui/grid/QoVREL_GridMode_Upper_StepSliderPanel.h"

StepParamButton2::StepParamButton2() : RadioGroupSelector (100, 2)
{
    const auto& p = *palette;
    const ButtonColours colours { p[2], p[3].withAlpha ((juce::uint8) 0x1a), p[3].darker (0.15f), p[3].darker (0.5f),
                                  juce::Colour (0xff000000) };
    for (auto& text : StepParamButton::pageTexts())
        addButton (std::make_unique<juce::TextButton>(), text, *lookAndFeel, colours, 1.0);
    // The outer sides of the first and last button count as connected too, so no button is drawn
    // as a row end.
    for (int i = 0; i < buttons.size(); ++i)
        setButtonEdges (i, juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    finishConstruction ("ArpMode");
}

void StepParamButton2::afterAttach (const juce::String&)
{
    if (auto* panel = findPanel<QoVREL_GridMode_Upper_StepSliderPanel>())
        panel->showPage();
}

void StepParamButton2::layoutButtons (int innerWidth, int innerHeight)
{
    layoutRow (6, innerWidth, 1, innerHeight);
}
