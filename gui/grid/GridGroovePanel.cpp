/*
 * Builds a panel from a set of texts: two labels, an amount knob and a row of track switches. The
 * constructor names and styles the children, and attachToState later binds the knob and the
 * switches to their parameters. resized deals out the width from left to right and rebuilds the
 * separator that paint fills.
 */
#include "gui/grid/GridGroovePanel.h"

// t is moved from here, so the body must read the member texts.
GridGroovePanel::GridGroovePanel (Texts t) : texts (std::move (t))
{
    addAndMakeVisible (trackSwitches);
    const auto background = (*palette)[2];
    const juce::String labelTexts[] = { texts.title, texts.caption };
    // The order matters: label 0 is the title and label 1 the caption, as resized and getLabel
    // expect.
    for (size_t i = 0; i < labels.size(); ++i)
    {
        auto& label = labels[i];
        label.setText (labelTexts[i], juce::dontSendNotification);
        label.setEditable (false);
        label.setLookAndFeel (&labelLook.get());
        label.setJustificationType (juce::Justification::centred);
        label.setColour (juce::Label::backgroundColourId, background);
        label.setColour (juce::Label::textColourId, juce::Colour (0xff686868));
        label.getProperties().set ("bgcolor", juce::String::toHexString ((int) background.getARGB()));
        label.getProperties().set ("fontsize", 0.85);
        label.getProperties().set ("fontface", "Medium");
        addAndMakeVisible (label);
    }

    addAndMakeVisible (knob);
    knob.setName (texts.knobName);
    knob.setTooltip (texts.knobTooltip);
    knob.setLookAndFeel (&knobLook.get());
    knob.setMouseCursor (juce::MouseCursor::UpDownLeftRightResizeCursor);
    // Holds until attachToState, where the attachment puts the parameter's own range on the knob.
    knob.setRange (0.0, 1.0);
    knob.getProperties().set ("barflag", 1);
    knob.getProperties().set ("fontsize", 0.8);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffc0c0c0));
    for (auto id : { juce::Slider::backgroundColourId, juce::Slider::textBoxBackgroundColourId,
                     juce::Slider::thumbColourId, juce::Slider::trackColourId, juce::Slider::textBoxOutlineColourId,
                     juce::Slider::textBoxHighlightColourId })
        knob.setColour (id, background);
    // The true lets a held ctrl, alt or command key switch between velocity and plain dragging.
    knob.setVelocityModeParameters (1.0, 1, boxVelocityOffset, true, juce::ModifierKeys::ctrlAltCommandModifiers);
}

GridGroovePanel::~GridGroovePanel()
{
    // The attachment goes first, so no parameter change reaches the knob during teardown; the
    // shared looks are let go after that.
    knobAttachment.reset();
    knob.setLookAndFeel (nullptr);
    for (auto& label : labels)
        label.setLookAndFeel (nullptr);
}

void GridGroovePanel::attachToState (juce::AudioProcessorValueTreeState& valueTreeState)
{
    trackSwitches.attachToState (valueTreeState, texts.switchSuffix);
    // Dropped before a new one is made, so two attachments never drive the knob together. An
    // unknown parameter id leaves the knob unattached.
    knobAttachment.reset();
    if (auto* parameter = valueTreeState.getParameter (texts.parameterId))
        knobAttachment = std::make_unique<juce::SliderParameterAttachment> (*parameter, knob,
                                                                            valueTreeState.undoManager);
    // Must follow the attachment, which installs its own text function on the slider and would
    // replace this one.
    knob.textFromValueFunction = texts.valueText;
    knob.setParameterId (texts.parameterId);
    knob.getProperties().set ("displow", texts.displayLow);
    knob.getProperties().set ("disphigh", texts.displayHigh);
}

void GridGroovePanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[2]);
    if (! separator.isEmpty())
    {
        g.setColour (juce::Colour (0xff484848));
        g.fillPath (separator);
    }
}

void GridGroovePanel::resized()
{
    // Two pixels go on each side, so the content starts at 2: a panel of 304 by 104 leaves 300 by
    // 100.
    const int w = juce::jmax (0, juce::jmax (0, getWidth() - 2) - 2);
    const int h = juce::jmax (0, juce::jmax (0, getHeight() - 2) - 2);
    separator.clear();
    separator.addRectangle (2.0f, 2.0f, (float) w, 1.0f);
    // The children start below a top band of 23 percent, at least 2 pixels but never more than h,
    // so rh cannot go negative. With h at 100, y is 25 and rh is 77.
    const int top = juce::jmin (h, juce::jmax (2, (int) ((float) h * 0.23f)));
    const int y = 2 + top, rh = h - top;
    int x = 2, rest = w;
    // Returns the left edge of the next piece and moves on. Later shares are of what is left, not
    // of w: with w at 300 the title takes 33 and the gap 2, so the knob gets 21 percent of 265,
    // which is 55.
    auto take = [&] (int width) { const int left = x; x += width; rest -= width; return left; };
    const int titleW = juce::jmin (rest, (int) ((float) w * 0.11f));
    labels[0].setBounds (take (titleW), y, titleW, rh);
    take (juce::jmin (2, rest));
    const int knobW = (int) ((float) rest * 0.21f);
    knob.setBounds (take (knobW), y, knobW, rh);
    take ((int) ((float) rest * 0.08f));
    const int captionW = (int) ((float) rest * 0.45f);
    labels[1].setBounds (take (captionW), y, captionW, rh);
    const int switchesW = (int) ((float) rest * 0.98f);
    // Aligned to the right edge: in the same example 107 pixels are left from x 195, so the
    // switches are 104 wide from x 198 to 302.
    trackSwitches.setBounds (x + rest - switchesW, y, switchesW, rh);
}
