/*
 * Offers the step value rows as a column of six radio buttons and makes the enclosing slider panel
 * show the chosen page. The value change callback and the end of attaching both go through
 * switchPanelPage, which does nothing when no such panel is found.
 */
#include "gui/grid/StepParamButton.h"
#include "gui/grid/QoVREL_GridMode_Upper_StepSliderPanel.h"

const juce::StringArray& StepParamButton::pageTexts()
{
    static const juce::StringArray texts { "Velo", "Gate", "Pitch", "Prob", "Shift", "Roll" };
    return texts;
}

StepParamButton::StepParamButton() : RadioGroupSelector (100, 2)
{
    const auto& p = *palette;
    const ButtonColours colours { p[2], p[3].withAlpha ((juce::uint8) 0x1a), p[3].darker (0.15f), p[3].darker (0.5f),
                                  juce::Colour (0xff000000) };
    for (auto& text : pageTexts())
        addButton (std::make_unique<juce::TextButton>(), text, *lookAndFeel, colours, 0.9);

    using B = juce::Button;
    // Only the top edge of the first button and the bottom edge of the last stay unconnected, so
    // the column reads as one block.
    setButtonEdges (0, B::ConnectedOnRight | B::ConnectedOnBottom);
    for (int i = 1; i <= 4; ++i)
        setButtonEdges (i, B::ConnectedOnRight | B::ConnectedOnTop | B::ConnectedOnBottom);
    setButtonEdges (5, B::ConnectedOnRight | B::ConnectedOnTop);
    finishConstruction ("StepParam");
}

void StepParamButton::switchPanelPage()
{
    if (auto* panel = findPanel<QoVREL_GridMode_Upper_StepSliderPanel>())
        panel->showPage();
}

void StepParamButton::afterAttach (const juce::String&)
{
    hiddenSlider.onValueChange = [this] { switchPanelPage(); };
    // The callback was installed just now, so this call shows the page already selected.
    switchPanelPage();
}

void StepParamButton::layoutButtons (int innerWidth, int innerHeight)
{
    // An inner height of 100 gives rows of 16 and a first y of 3, which centres the 4 spare
    // pixels.
    const int h = (int) ((float) innerHeight / 6.0f);
    const int y0 = 1 + (innerHeight - 6 * h) / 2;
    for (int i = 0; i < buttons.size(); ++i)
        buttons.getUnchecked (i)->setBounds (1, y0 + i * h, innerWidth, h);
}
