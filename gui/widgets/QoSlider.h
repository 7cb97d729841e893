#pragma once

// Marks the plug-in's own slider kinds; it adds nothing to juce::Slider.
class QoSlider
{
public:
    virtual ~QoSlider() = default;
};
