#pragma once

#include "gui/look/QoCLAF_Base.h"

// The tooltip text of the bottom bar, sized from the label's height.
class QoCLAF_TooltipLabel : public QoCLAF_Base
{
public:
    QoCLAF_TooltipLabel() = default;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;
    juce::Font getLabelFont (juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoCLAF_TooltipLabel)
};
