/*
 * Moves the note box of the enclosing settings panel by one entry per click or held repeat. The
 * constructor wires each button to shiftNote(), which looks up the panel at click time and does
 * nothing without one. The box's own change notification carries the new note onward.
 */
#include "gui/grid/NoteShiftArrow.h"
#include "gui/grid/TrkSettingPanel.h"

NoteShiftArrow::NoteShiftArrow()
{
    const auto outline = (*palette)[11];
    const char* texts[] = { "up", "down" };
    for (int i = 0; i < 2; ++i)
    {
        auto& arrow = arrows[(size_t) i];
        addAndMakeVisible (arrow);
        arrow.setButtonText (texts[i]);
        arrow.setLookAndFeel (&arrowLook.get());
        arrow.setClickingTogglesState (true);
        arrow.getProperties().set ("fontsize", 0.78);
        arrow.getProperties().set ("bgcolor", juce::String::toHexString ((int) outline.getARGB()));
        arrow.setColour (juce::TextButton::buttonOnColourId, outline.darker (0.3f));
        arrow.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff202020));
        arrow.setColour (juce::TextButton::textColourOffId, outline.darker (0.3f));
        arrow.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
        arrow.setTooltip ("Note shift arrows");
        arrow.setRepeatSpeed (350, 180, -1);
        arrow.onClick = [this, i] { shiftNote (i == 0 ? 1 : -1); };
    }
}

NoteShiftArrow::~NoteShiftArrow()
{
    // Detaches the buttons from the shared look before it can be released.
    for (auto& arrow : arrows)
        arrow.setLookAndFeel (nullptr);
}

void NoteShiftArrow::shiftNote (int direction)
{
    auto* panel = findParentComponentOfClass<TrkSettingPanel>();
    if (panel == nullptr)
        return;
    auto& box = panel->getNoteBox();
    // Stops at both ends instead of wrapping: 127 plus 1 stays 127. With nothing selected the
    // index is -1, so either arrow picks entry 0.
    const int index = juce::jlimit (0, 127, box.getSelectedItemIndex() + direction);
    box.setSelectedId (box.getItemId (index), juce::sendNotificationAsync);
}

void NoteShiftArrow::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[11]);
}

void NoteShiftArrow::resized()
{
    // A height of 42 gives h 40 and top 20, so the arrows sit at y 2 and 22, each 18 high.
    const int w = juce::jmax (0, getWidth() - 2), h = juce::jmax (0, getHeight() - 2);
    const int top = juce::jmin (h, (int) ((float) h * 0.5f));
    arrows[0].setBounds (2, 2, juce::jmax (0, w - 2), juce::jmax (0, top - 2));
    arrows[1].setBounds (2, top + 2, juce::jmax (0, w - 2), juce::jmax (0, h - top - 2));
}
