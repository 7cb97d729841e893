/*
 * Extends a slider with a popup click that opens a small window instead of moving the value.
 * Posted commands arm or remove a MIDI assignment for the knob's parameter. Both paths find the
 * surrounding editor through its anchor and do nothing visible without one.
 */
#include "gui/widgets/FxKnob.h"
#include "gui/widgets/AssignedCcText.h"
#include "gui/widgets/PopupClick.h"
#include "gui/widgets/QoEditorAnchor.h"
#include "gui/widgets/QoMidiLearnWndw3.h"

namespace
{
constexpr int windowColourIndex = 23;
const juce::Colour windowTextColour (0xffdddddd);
const juce::Colour boxOutlineColour (0xff707070);
} // namespace

FxKnob::FxKnob() = default;

FxKnob::~FxKnob()
{
    // The window was given a pointer to this knob, so an open box is dismissed before the knob
    // goes.
    if (valueBox != nullptr)
        valueBox->dismiss();
}

void FxKnob::mouseDown (const juce::MouseEvent& e)
{
    if (isPopupClickHeldNow())
        openValueWindow();
    else
        juce::Slider::mouseDown (e);
}

void FxKnob::mouseDrag (const juce::MouseEvent& e)
{
    // A popup click never reached the slider's mouseDown, so its drag must not reach the slider
    // either.
    if (isPopupClickHeldNow() || ! isEnabled())
        return;

    juce::Slider::mouseDrag (e);
}

void FxKnob::handleCommandMessage (int commandId)
{
    auto* anchor = QoEditorAnchor::find (*this);
    if (anchor == nullptr)
        return;

    if (commandId == armLearnCommand)
        anchor->armMidiLearn (parameterId);
    else if (commandId == unlearnCommand)
        anchor->unlearnMidiCc (parameterId);
}

juce::CallOutBox* FxKnob::openValueWindow()
{
    const auto p = palette.get()[windowColourIndex];
    auto window = std::make_unique<QoMidiLearnWndw3> (this, getParentComponent(), parameterId, p, windowTextColour, p,
                                                      windowTextColour, windowTextColour, p);

    auto* anchor = QoEditorAnchor::find (*this);
    // The window is still owned here, so returning deletes it.
    if (anchor == nullptr)
        return nullptr;

    auto& editor = anchor->getAnchorComponent();
    const float editorWidth = (float) editor.getWidth();
    // An editor 1000 wide gives a window of 115 by 140.
    window->setSize ((int) (editorWidth * 0.115f), (int) (editorWidth * 0.14f));
    window->setAssignedCcText (getAssignedCcText (anchor->getAnchorProcessor(), parameterId));

    // The box takes over the window and lives inside the editor, so the knob's bounds are
    // converted to editor coordinates.
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (window), editor.getLocalArea (this, getLocalBounds()),
                                                        &editor);
    box.setColour (juce::BubbleComponent::backgroundColourId, p);
    box.setColour (juce::BubbleComponent::outlineColourId, boxOutlineColour);
    box.setAlwaysOnTop (true);
    valueBox = &box;
    return &box;
}
