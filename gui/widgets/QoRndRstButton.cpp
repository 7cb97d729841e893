#include "gui/widgets/QoRndRstButton.h"
#include "gui/widgets/MidiLearnPopup.h"

QoRndRstButton::QoRndRstButton() : juce::TextButton (juce::String())
{
    // Taking focus on the press would let the framework redraw it pressed.
    setMouseClickGrabsKeyboardFocus (false);
}

QoRndRstButton::~QoRndRstButton() = default;

void QoRndRstButton::mouseDown (const juce::MouseEvent&)
{
    // The last known state, not the system's: the press that brought us here.
    if (juce::ModifierKeys::currentModifiers.isPopupMenu())
    {
        openMidiLearnPopup();
        return;
    }

    // The framework hands presses to disabled components too.
    if (auto* parent = getParentComponent(); parent != nullptr && isEnabled())
        parent->postCommandMessage (randomiseCommand);
}

void QoRndRstButton::mouseDrag (const juce::MouseEvent&) {}

void QoRndRstButton::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
    {
        setState (juce::Button::buttonNormal);
        return;
    }

    // The press already did the work: the release only ends it, never as a click.
    setState (isMouseOver (true) ? juce::Button::buttonOver : juce::Button::buttonNormal);
}

void QoRndRstButton::openMidiLearnPopup()
{
    MidiLearnPopup::show (*this, popMenuLook.get(), true);
    setState (juce::Button::buttonNormal);
}
