/*
 * Sends a popup click to the MIDI-learn menu and leaves other presses to juce::Slider.
 */
#include "gui/widgets/MappableSlider.h"
#include "gui/widgets/MidiLearnPopup.h"
#include "gui/widgets/PopupClick.h"

MappableSlider::MappableSlider() = default;

MappableSlider::~MappableSlider() = default;

void MappableSlider::mouseDown (const juce::MouseEvent& e)
{
    if (isPopupClickHeldNow())
        openMidiLearnPopup (e);
    else
        juce::Slider::mouseDown (e);
}

void MappableSlider::mouseUp (const juce::MouseEvent& e)
{
    if (! e.mods.isPopupMenu())
        juce::Slider::mouseUp (e);
}

void MappableSlider::openMidiLearnPopup (const juce::MouseEvent& e)
{
    MidiLearnPopup::show (*this, popMenuLook.get(), false);
    // mouseUp() skips the base class for a popup click, so the base handling of the release runs
    // here.
    juce::Slider::mouseUp (e);
}
