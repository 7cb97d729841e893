#pragma once

#include "gui/look/QoCLAF_Base.h"

// A rotary slider drawn as a number box, with a proportional bar when "barflag" is set.
class QoCLAF_NumbBox : public QoCLAF_Base
{
public:
    QoCLAF_NumbBox() = default;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

protected:
    // The mouse is over the slider or dragging it (a seam for tests without a pointer).
    virtual bool isHovered (const juce::Slider& slider) const { return slider.isMouseOverOrDragging(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoCLAF_NumbBox)
};
