/*
 * Shows the playing chain step as one coloured label in a row of 128. The position value drives
 * it: a change arrives in valueChanged, which darkens the light remembered in lastLitStep and
 * colours the new one. The layout comes from outside, as column rectangles that are stored first
 * and applied by resized().
 */
#include "gui/grid/QoVREL_GridMode_ChainerStepLed.h"
#include "gui/grid/GridIndex.h"

QoVREL_GridMode_ChainerStepLed::QoVREL_GridMode_ChainerStepLed()
{
    const auto background = (*palette)[2];
    for (int i = 0; i < numLights; ++i)
    {
        auto light = std::make_unique<juce::Label>();
        light->setText (juce::String (i + 1), juce::dontSendNotification);
        light->setJustificationType (juce::Justification::centred);
        // The numbers 1, 5, 9 and so on are brighter, which marks groups of four steps.
        light->setColour (juce::Label::textColourId, juce::Colour (i % 4 == 0 ? 0xff787878u : 0xff3a3a3au));
        light->setColour (juce::Label::backgroundColourId, background);
        light->setLookAndFeel (&ledLook.get());
        light->getProperties().set ("bgcolor", juce::String::toHexString ((int) background.getARGB()));
        light->getProperties().set ("fontsize", 1.2);
        light->getProperties().set ("fontface", "Medium");
        light->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*light);
        lights[(size_t) i] = std::move (light);
    }
    position.addListener (this);
}

QoVREL_GridMode_ChainerStepLed::~QoVREL_GridMode_ChainerStepLed()
{
    position.removeListener (this);
    for (auto& light : lights)
        light->setLookAndFeel (nullptr);
}

// Only stores the columns; the lights move when resized() runs afterwards.
void QoVREL_GridMode_ChainerStepLed::setColumnRectangles (const juce::Array<juce::Rectangle<float>>& columns)
{
    columnRectangles = columns;
}

void QoVREL_GridMode_ChainerStepLed::referTo (juce::Value& source)
{
    // Refer first, then listen: referring calls the listeners at once.
    position.removeListener (this);
    position.referTo (source);
    position.addListener (this);
}

void QoVREL_GridMode_ChainerStepLed::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[2]);
}

void QoVREL_GridMode_ChainerStepLed::resized()
{
    const auto c0 = columnRectangles.isEmpty() ? juce::Rectangle<float>() : columnRectangles.getReference (0);
    const int y = juce::roundToInt (c0.getY()) + 1;
    const int w = juce::jmax (0, juce::roundToInt (c0.getWidth()) - 2);
    const int h = juce::jmax (0, getHeight() - 2);
    // x stays unrounded while it adds up, so rounding errors do not grow along the row: with
    // columns 7.6 wide from 0, the lights start at 1, 9 and 16. Without columns the width is 0 and
    // nothing shows.
    float x = c0.getX();
    for (int i = 0; i < numLights; ++i)
    {
        lights[(size_t) i]->setBounds (juce::roundToInt (x) + 1, y, w, h);
        x += c0.getWidth();
    }
}

void QoVREL_GridMode_ChainerStepLed::setLightColour (int index, juce::Colour colour)
{
    // The range test lets callers pass -1 for "no light".
    if (index >= 0 && index < numLights)
        lights[(size_t) index]->setColour (juce::Label::backgroundColourId, colour);
}

void QoVREL_GridMode_ChainerStepLed::valueChanged (juce::Value&)
{
    const int p = GridIndex::playingStep (position.getValue());
    // isEnabled() is also false when a parent is disabled, so the row of a chainer that is not
    // selected ends up in the branch below.
    if (isEnabled())
    {
        if (p == lastLitStep)
            return;
        // Steps outside the chain and an empty position light nothing; the old light still goes dark.
        setLightColour (lastLitStep, (*palette)[2]);
        lastLitStep = p;
        setLightColour (p, (*palette)[3 + chainerIndex]);
        return;
    }
    if (lastLitStep == -1)
        return;
    // Clears the row once; with -1 stored, further changes return early until the row is enabled
    // and lights a step again.
    lastLitStep = -1;
    for (int i = 0; i < numLights; ++i)
        setLightColour (i, (*palette)[2]);
}
