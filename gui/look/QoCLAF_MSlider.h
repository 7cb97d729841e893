#pragma once

#include "gui/look/QoCLAF_Base.h"

// One step bar of a step-value row: the value as a bar (from the bottom, or
// from the middle when "pol" is 1), filled when "isactive", outlined when not,
// and the value text in a band at the bottom.
class QoCLAF_MSlider : public QoCLAF_Base
{
public:
    QoCLAF_MSlider() = default;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                           juce::Slider& slider) override;

protected:
    // The mouse is over the slider or dragging it (a seam for tests without a pointer).
    virtual bool isHovered (const juce::Slider& slider) const { return slider.isMouseOverOrDragging(); }

private:
    void drawBar (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, juce::Slider& slider);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoCLAF_MSlider)
};
