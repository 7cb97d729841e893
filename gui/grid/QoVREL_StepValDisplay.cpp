/*
 * Shows a row of step values as centred labels, each bound to a value owned elsewhere, so the text
 * follows that value by itself. The step count decides which labels are visible and how wide they
 * are, while the row's kind travels to them as their component name.
 */
#include "gui/grid/QoVREL_StepValDisplay.h"
#include "gui/grid/GridIndex.h"

QoVREL_StepValDisplay::QoVREL_StepValDisplay()
{
    const auto background = (*palette)[2].brighter (0.05f);
    for (int k = 0; k < GridIndex::numSteps; ++k)
    {
        auto& label = labels[(size_t) k];
        addAndMakeVisible (label);
        label.setText ("100", juce::dontSendNotification);
        label.setLookAndFeel (&lookAndFeel.get());
        label.setJustificationType (juce::Justification::centred);
        label.setColour (juce::Label::backgroundColourId, background);
        label.setColour (juce::Label::textColourId, juce::Colour (0xffb5b5b5));
        label.getProperties().set ("bgcolor", background.toString());
        label.getProperties().set ("fontsize", 1.2);
        label.getProperties().set ("fontface", "Regular");
        label.setMouseCursor (juce::MouseCursor::PointingHandCursor);
        label.setVisible (k < stepCount);
        label.setEnabled (k < stepCount);
    }
}

QoVREL_StepValDisplay::~QoVREL_StepValDisplay()
{
    for (auto& label : labels)
    {
        // Both ties reach outside this object: the value belongs to a bar, and the look is shared
        // and may be destroyed along with its last user.
        label.getTextValue().referTo (juce::Value());
        label.setLookAndFeel (nullptr);
    }
}

void QoVREL_StepValDisplay::setKind (const juce::String& rowName)
{
    for (auto& label : labels)
    {
        label.setName (rowName);
        label.repaint();
    }
}

void QoVREL_StepValDisplay::linkStep (int step, juce::Value& value)
{
    if (GridIndex::isStep (step))
        labels[(size_t) step].getTextValue().referTo (value);
}

void QoVREL_StepValDisplay::setStepCount (int count)
{
    // The lower limit of 1 keeps the division in resized away from zero.
    stepCount = juce::jlimit (1, GridIndex::numSteps, count);
    for (int k = 0; k < GridIndex::numSteps; ++k)
    {
        labels[(size_t) k].setVisible (k < stepCount);
        labels[(size_t) k].setEnabled (k < stepCount);
    }
    // The component's own size hasn't changed, so JUCE wouldn't lay out the labels again by
    // itself.
    resized();
}

void QoVREL_StepValDisplay::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[2]);
    g.setColour ((*palette)[2].brighter (0.05f));
    g.fillRect (innerBounds);
}

void QoVREL_StepValDisplay::resized()
{
    innerBounds = { 1.0f, 1.0f, (float) juce::jmax (getWidth() - 2, 0), (float) juce::jmax (getHeight() - 2, 0) };
    const int w = (int) innerBounds.getWidth();
    const int n = stepCount;
    if (n < 1)
        return;
    // Slots are whole pixels and the remainder is split between both sides: with w 200 and 3
    // steps, d is 66 and x0 is 2, which puts 64-pixel labels at 3, 69 and 135.
    const int d = (int) ((1.0f / (float) n) * (float) w);
    const int x0 = 1 + (w - n * d) / 2;
    for (int k = 0; k < n; ++k)
        labels[(size_t) k].setBounds (x0 + 1 + k * d, 2, juce::jmax (d - 2, 0), juce::jmax (getHeight() - 4, 0));
}
