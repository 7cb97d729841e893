/*
 * Builds a block's joined row of four direction buttons. Each click first selects the button
 * through the base class and then focuses the owning track on the enclosing main panel.
 */
#include "gui/grid/DirButton.h"
#include "gui/widgets/MappableButton.h"
#include "gui/grid/QoVREL_GridMode_MainPanel.h"

DirButton::DirButton() : RadioGroupSelector (100, 1)
{
    const auto& p = *palette;
    const ButtonColours colours { p[1], p[11], p[3].darker (0.3f), p[3].darker (0.3f), juce::Colour (0xff000000) };
    const char* texts[] = { ">", "<", "?", "??" };
    const char* tips[] = { "Forward direction", "Backward direction", "Random direction",
                           "Random direction without repeating same step" };
    for (int i = 0; i < 4; ++i)
    {
        addButton (std::make_unique<MappableButton>(), texts[i], *lookAndFeel, colours, 0.9);
        auto& b = getButton (i);
        b.setTooltip (tips[i]);
        // Assigned after addButton, so this handler is the one that stays. b refers to the button
        // itself, not to a loop variable, so the captured reference remains valid after the loop.
        b.onClick = [this, &b] {
            buttonClicked (&b);
            focusOwnTrack();
        };
    }
    setButtonEdges (0, juce::Button::ConnectedOnRight);
    setButtonEdges (1, juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    setButtonEdges (2, juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    setButtonEdges (3, juce::Button::ConnectedOnLeft);
    finishConstruction ("ArpMode");
}

void DirButton::afterAttach (const juce::String& parameterId)
{
    // The cast relies on the constructor adding only MappableButton objects.
    for (auto* b : buttons)
        static_cast<MappableButton*> (b)->setParameterId (parameterId);
}

// The limit is the last button's index, 3 for four buttons.
void DirButton::selectByValue (float value) { selectValueWithin (value, 3); }

void DirButton::focusOwnTrack()
{
    // ownerIndex is the track here; outside a main panel the click only selects.
    if (auto* page = findPanel<QoVREL_GridMode_MainPanel>())
        page->setFocusedTrack (ownerIndex);
}

void DirButton::layoutButtons (int innerWidth, int innerHeight)
{
    layoutRow (4, innerWidth, 1, innerHeight);
}
