/*
 * Runs the value window of one knob. The constructor reads the knob's range and display limits
 * once, then wires the controls. A typed number passes through applyTypedValue() and toKnobValue()
 * into the knob, while the two buttons post FxKnob commands to it; both routes then dismiss the
 * surrounding call-out box. The knob and its parent are held by safe pointers, since either can be
 * deleted first. resized() computes the areas and the divider that paint() draws.
 */
#include "gui/widgets/QoMidiLearnWndw3.h"
#include "gui/look/ButtonPainting.h"
#include "gui/widgets/FxKnob.h"
#include <cstdio>

namespace
{
// Up to six significant digits, no trailing zeros: 0, 1, 0.5, 127.
juce::String shortNumber (double v)
{
    char text[32];
    std::snprintf (text, sizeof (text), "%g", v);
    return text;
}

// int(share * n) with the product in single precision.
int part (float share, int n)
{
    return (int) (share * (float) n);
}
} // namespace

QoMidiLearnWndw3::QoMidiLearnWndw3 (FxKnob* knobToSet, juce::Component* parentOfKnob, const juce::String&,
                                    juce::Colour background, juce::Colour text, juce::Colour buttonColour,
                                    juce::Colour buttonOnColour, juce::Colour buttonTextColour,
                                    juce::Colour buttonTextOnColour)
    : backgroundColour (background),
      textColour (text),
      knob (knobToSet),
      knobParent (parentOfKnob)
{
    // Later changes to the knob's range or display properties are not picked up by this window.
    readKnob();

    setUpButton (learnButtons[0], "Start Midi Learn", buttonColour, buttonOnColour, buttonTextColour, buttonTextOnColour);
    setUpButton (learnButtons[1], "Delete Midi Assign", buttonColour, buttonOnColour, buttonTextColour,
                 buttonTextOnColour);
    // The touching edges are marked as connected so that the two buttons can be drawn as one
    // block.
    learnButtons[0].setConnectedEdges (juce::Button::ConnectedOnBottom);
    learnButtons[1].setConnectedEdges (juce::Button::ConnectedOnTop);
    // The command is queued, so the knob handles it after this click handler has returned.
    learnButtons[0].onClick = [this] { postToKnob (FxKnob::armLearnCommand); dismissBox(); };
    learnButtons[1].onClick = [this] { postToKnob (FxKnob::unlearnCommand); dismissBox(); };

    setUpLabel (ccLabels[0], "Assigned CC", juce::Colour (0xff777777));
    // Placeholder until setAssignedCcText() supplies the real text.
    setUpLabel (ccLabels[1], "--", juce::Colour (0xffcccccc));

    addAndMakeVisible (valueField);
    valueField.setWantsKeyboardFocus (true);
    valueField.setColour (juce::TextEditor::textColourId, textColour);
    valueField.setColour (juce::TextEditor::backgroundColourId, backgroundColour.brighter (0.1f));
    valueField.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff808080));
    valueField.onReturnKey = [this] { applyTypedValue(); };
}

QoMidiLearnWndw3::~QoMidiLearnWndw3()
{
    // The parent may already be gone, in which case there is nothing to repaint.
    if (knobParent != nullptr)
        knobParent->repaint();
}

void QoMidiLearnWndw3::readKnob()
{
    if (knob == nullptr)
        return;

    rangeMin = knob->getMinimum();
    // Keeps the range from being negative when the maximum lies below the minimum.
    rangeMax = juce::jmax (knob->getMinimum(), knob->getMaximum());
    // Going through a string lets the property be stored as a number or as text. Without the
    // properties the display range is 0 to 1.
    displayHigh = knob->getProperties().getWithDefault ("disphigh", 1.0).toString().getDoubleValue();
    displayLow = knob->getProperties().getWithDefault ("displow", 0.0).toString().getDoubleValue();
    // A low limit above the high one collapses onto it: 5 and 2 become 2 and 2, and toKnobValue()
    // then returns typed numbers unchanged.
    displayLow = juce::jmin (displayLow, displayHigh);
}

void QoMidiLearnWndw3::setUpButton (juce::TextButton& button, const juce::String& text, juce::Colour buttonColour,
                                    juce::Colour buttonOnColour, juce::Colour buttonTextColour,
                                    juce::Colour buttonTextOnColour)
{
    addAndMakeVisible (button);
    button.setButtonText (text);
    // The button does not own its look. learnButtonLook is declared before the buttons, so it is
    // destroyed after them; keep that order, which labelLook and the labels follow too.
    button.setLookAndFeel (&learnButtonLook.get());
    button.getProperties().set ("outlinecolor", "ff505050");
    button.setColour (juce::TextButton::buttonOnColourId, buttonOnColour);
    button.setColour (juce::TextButton::buttonColourId, buttonColour);
    button.setColour (juce::TextButton::textColourOffId, buttonTextColour);
    button.setColour (juce::TextButton::textColourOnId, buttonTextOnColour);
}

void QoMidiLearnWndw3::setUpLabel (juce::Label& label, const juce::String& text, juce::Colour colour)
{
    addAndMakeVisible (label);
    label.setLookAndFeel (&labelLook.get());
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false);
    label.setColour (juce::Label::backgroundColourId, backgroundColour);
    label.getProperties().set ("fontsize", 0.85);
    label.getProperties().set ("fontface", "Medium");
    label.setText (text, juce::dontSendNotification);
    label.setColour (juce::Label::textColourId, colour);
}

void QoMidiLearnWndw3::setAssignedCcText (const juce::String& text)
{
    ccLabels[1].setText (text, juce::dontSendNotification);
}

double QoMidiLearnWndw3::toKnobValue (double displayValue) const
{
    // A display range without width has no units of its own: take the
    // typed number in the knob's units.
    if (displayHigh == displayLow)
        return displayValue;

    // Linear mapping: with a knob range of 20 to 220 and a display range of 0 to 100, 25 gives 200
    // * 25 / 100 + 20 = 70. Nothing is clamped here, so 150 gives 320 and it is the slider's
    // setValue() that limits it.
    return (rangeMax - rangeMin) * (displayValue - displayLow) / (displayHigh - displayLow) + rangeMin;
}

void QoMidiLearnWndw3::applyTypedValue()
{
    const auto text = valueField.getText();
    // Return in an empty field leaves both the knob and the window as they are.
    if (text.isEmpty())
        return;

    // Text that does not start with a number reads as 0 and is mapped like any other value. The
    // notification lets the knob's listeners react as they would to a drag.
    if (knob != nullptr)
        knob->setValue (toKnobValue (text.getDoubleValue()), juce::sendNotification);

    dismissBox();
}

juce::String QoMidiLearnWndw3::getRangeText() const
{
    return "( " + shortNumber (displayLow) + " ~ " + shortNumber (displayHigh) + " )";
}

void QoMidiLearnWndw3::postToKnob (int command)
{
    // A command for a deleted knob is dropped.
    if (knob != nullptr)
        knob->postCommandMessage (command);
}

void QoMidiLearnWndw3::dismissBox()
{
    // Outside a call-out box this does nothing.
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void QoMidiLearnWndw3::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    // The path is empty until resized() has run.
    if (! dividerPath.isEmpty())
    {
        g.setColour (juce::Colour (0xff7c7c7c));
        g.strokePath (dividerPath, juce::PathStrokeType (0.5f));
    }

    // The font follows the title row's height, so the text scales with the window.
    g.setFont (ButtonPainting::font ("Medium", (float) titleArea.getHeight() * 0.75f));
    g.setColour (juce::Colour (0xff909090));
    // Text too wide for its row is squeezed on one line, down to 0.3 of its normal width.
    g.drawFittedText ("Value Input", titleArea, juce::Justification::centred, 1, 0.3f);
    g.drawFittedText (getRangeText(), rangeArea, juce::Justification::centred, 1, 0.3f);
}

void QoMidiLearnWndw3::resized()
{
    // At 200 by 400 the margins are 14 and 10, leaving 172 by 380. The two minus signs cancel out.
    auto area = getLocalBounds().reduced (-(int) ((float) getWidth() * -0.07f),
                                          -(int) ((float) getHeight() * -0.025f));
    const auto inner = area;
    const int innerWidth = inner.getWidth();

    // Title and range rows get the same height: 0.105 of 380 is 39.9, cut to 39.
    const int t = part (0.105f, inner.getHeight());
    titleArea = area.removeFromTop (t);
    rangeArea = area.removeFromTop (t);
    // From here most heights are shares of what is still left, so reordering the steps changes the
    // layout. In the example 302 remain and the gap is 9.
    area.removeFromTop (juce::jmax (2, part (0.03f, area.getHeight())));

    // The field is 1.3 title rows high, here 50, and is inset by 25 on both sides.
    valueField.setBounds (area.removeFromTop ((int) ((float) t * 1.3f)).reduced (part (0.15f, innerWidth), 0));

    // The gap takes 63 of the remaining 243, and the divider runs through its middle across the
    // full inner width.
    const int g = part (0.26f, area.getHeight());
    const auto gap = area.removeFromTop (g);
    const float y = (float) gap.getY() + (float) g * 0.5f;
    dividerPath.clear();
    dividerPath.addLineSegment ({ (float) inner.getX(), y, (float) inner.getRight(), y }, 1.0f);

    // Of the 180 left, both buttons get 41. The height is computed once, before the first removal,
    // so that they match.
    const int b = part (0.23f, area.getHeight());
    const int side = part (0.05f, innerWidth);
    learnButtons[0].setBounds (area.removeFromTop (b).reduced (side, 0));
    learnButtons[1].setBounds (area.removeFromTop (b).reduced (side, 0));

    area.removeFromTop (part (0.2f, area.getHeight()));

    // After a gap of 19, 79 remain and both labels get 33. The second is cut from the bottom, so
    // the spare 13 falls between them.
    const int l = part (0.43f, area.getHeight());
    ccLabels[0].setBounds (area.removeFromTop (l));
    ccLabels[1].setBounds (area.removeFromBottom (l));
}
