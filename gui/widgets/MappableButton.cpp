/*
 * Sends a popup click to the MIDI-learn menu and leaves other presses to juce::TextButton.
 */
#include "gui/widgets/MappableButton.h"
#include "gui/widgets/MidiLearnPopup.h"
#include "gui/widgets/PopupClick.h"

MappableButton::MappableButton() : juce::TextButton (juce::String()) {}

MappableButton::~MappableButton() = default;

void MappableButton::mouseDown (const juce::MouseEvent& e)
{
    if (isPopupClickHeldNow())
        openMidiLearnPopup();
    else
        juce::TextButton::mouseDown (e);
}

void MappableButton::mouseUp (const juce::MouseEvent& e)
{
    // The base class never saw this press, so its release only resets the look and cannot count as
    // a click.
    if (e.mods.isPopupMenu())
        setState (juce::Button::buttonNormal);
    else
        juce::TextButton::mouseUp (e);
}

void MappableButton::openMidiLearnPopup()
{
    MidiLearnPopup::show (*this, popMenuLook.get(), false);
    setState (juce::Button::buttonNormal);
}
