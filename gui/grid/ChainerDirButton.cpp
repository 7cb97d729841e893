/*
 * Builds a joined row of six direction buttons that share one set of colours and leaves the
 * selection to the base class. After attaching, each button is given the parameter's id.
 */
#include "gui/grid/ChainerDirButton.h"
#include "gui/widgets/MappableButton.h"

ChainerDirButton::ChainerDirButton() : RadioGroupSelector (100, 2)
{
    const auto& p = *palette;
    const ButtonColours colours { p[2], p[3].withAlpha ((juce::uint8) 0x1a), p[3].darker (0.3f), p[3].darker (0.3f),
                                  juce::Colour (0xff000000) };
    // Both arrays run parallel to the button index. Another choice needs an entry in each, and the
    // loop, the edges, selectByValue and layoutButtons changed to match.
    const char* texts[] = { ">", "<", "><1", "><2", "?", "??" };
    const char* tips[] = { "Forward direction",
                           "Backward direction",
                           "For/Back:  e.g.  1 > 2 > 3 > 4 > 3 > 2 > 1 > 2...",
                           "For/Back2:  e.g.  1 > 2 > 3 > 4 > 4 > 3 > 2 > 1 > 1 > 2...",
                           "Random direction",
                           "Random direction without repeating same step pos" };
    for (int i = 0; i < 6; ++i)
    {
        addButton (std::make_unique<MappableButton>(), texts[i], *lookAndFeel, colours, 0.8);
        getButton (i).setTooltip (tips[i]);
    }
    setButtonEdges (0, juce::Button::ConnectedOnRight);
    for (int i = 1; i <= 4; ++i)
        setButtonEdges (i, juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    setButtonEdges (5, juce::Button::ConnectedOnLeft);
    finishConstruction ("Chainer Dir");
}

// The limit is the last button's index, 5 for six buttons.
void ChainerDirButton::selectByValue (float value) { selectValueWithin (value, 5); }

void ChainerDirButton::afterAttach (const juce::String& parameterId)
{
    // The unchecked cast holds because the constructor adds only MappableButton objects.
    for (auto* b : buttons)
        static_cast<MappableButton*> (b)->setParameterId (parameterId);
    // Replaces any earlier callback with an empty one, so a change of the hidden slider triggers
    // nothing through onValueChange.
    hiddenSlider.onValueChange = [] {};
}

void ChainerDirButton::layoutButtons (int innerWidth, int innerHeight)
{
    layoutRow (6, innerWidth, 1, innerHeight);
}
