/*
 * Arranges eight buttons in two rows of four, of which the first three choose a track's master
 * chainer. The other five have no text and fill up the grid. A click also focuses the owning track
 * on the enclosing main panel.
 */
#include "gui/grid/ChannerSrcButton.h"
#include "gui/widgets/MappableButton.h"
#include "gui/grid/QoVREL_GridMode_MainPanel.h"

ChannerSrcButton::ChannerSrcButton() : RadioGroupSelector (100, 1)
{
    const auto& p = *palette;
    for (int i = 0; i < 8; ++i)
    {
        const auto text = i < 3 ? juce::String (i + 1) : juce::String();
        // Each button has its own on colour, from palette entries 3 to 10.
        const auto on = p[3 + i].darker (0.3f);
        addButton (std::make_unique<MappableButton>(), text, *lookAndFeel,
                   { p[1], p[11], on, juce::Colour (0xff656565), juce::Colour (0xff000000) }, 0.78);
    }
    using B = juce::Button;
    // Buttons 0 to 3 are the top row and 4 to 7 the bottom one, so each is joined to its row
    // neighbours and to the button above or below it.
    setButtonEdges (0, B::ConnectedOnRight | B::ConnectedOnBottom);
    setButtonEdges (1, B::ConnectedOnLeft | B::ConnectedOnRight | B::ConnectedOnBottom);
    setButtonEdges (2, B::ConnectedOnLeft | B::ConnectedOnRight | B::ConnectedOnBottom);
    setButtonEdges (3, B::ConnectedOnLeft | B::ConnectedOnBottom);
    setButtonEdges (4, B::ConnectedOnRight | B::ConnectedOnTop);
    setButtonEdges (5, B::ConnectedOnLeft | B::ConnectedOnRight | B::ConnectedOnTop);
    setButtonEdges (6, B::ConnectedOnLeft | B::ConnectedOnRight | B::ConnectedOnTop);
    setButtonEdges (7, B::ConnectedOnLeft | B::ConnectedOnTop);
    setAllTooltips ("Selects the master chainer for this track");
    // With both flags false, clicks pass through to whatever lies behind, so these five cannot be
    // chosen with the mouse.
    for (int i = 3; i < 8; ++i)
        buttons.getUnchecked (i)->setInterceptsMouseClicks (false, false);
    finishConstruction ("ArpMode");
}

// The limit is the last labelled button, 2, and not the last button, 7.
void ChannerSrcButton::selectByValue (float value) { selectValueWithin (value, 2); }

void ChannerSrcButton::clickExtras()
{
    if (auto* page = findPanel<QoVREL_GridMode_MainPanel>())
        page->focusTrack (ownerIndex);
}

void ChannerSrcButton::afterAttach (const juce::String& parameterId)
{
    for (auto* b : buttons)
        static_cast<MappableButton*> (b)->setParameterId (parameterId);
}

void ChannerSrcButton::layoutButtons (int innerWidth, int innerHeight)
{
    // Sizes are cut to whole pixels and half of the spare width goes to the left: an inner width
    // of 103 gives 25 per button, 3 spare and a first x of 2.
    const int w = (int) ((float) innerWidth / 4.0f);
    const int h = (int) ((float) innerHeight / 2.0f);
    const int x0 = 1 + (innerWidth - 4 * w) / 2;
    // The remainder picks the column, so button 5 sits second in the bottom row.
    for (int i = 0; i < buttons.size(); ++i)
        buttons.getUnchecked (i)->setBounds (x0 + (i % 4) * w, i < 4 ? 1 : h + 1, w, h);
}
