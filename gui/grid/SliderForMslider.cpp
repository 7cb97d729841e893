/*
 * Drops the fraction from attempted values, so 63.9 becomes 63, and repaints the bar whenever its
 * linked switch changes.
 */
#include "gui/grid/SliderForMslider.h"

SliderForMslider::SliderForMslider() = default;

SliderForMslider::~SliderForMslider()
{
    isactive.removeListener (this);
}

double SliderForMslider::snapValue (double attemptedValue, DragMode)
{
    return (double) (juce::int64) attemptedValue;
}

void SliderForMslider::valueChanged (juce::Value& value)
{
    getProperties().set ("isactive", (int) value.getValue());
    repaint();
}
