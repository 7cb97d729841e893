#pragma once

#include "gui/look/QoCLAF_Base.h"

// The information icon of the tooltip bar, in the label's text colour.
class QoCLAF_InfoSvgLabel : public QoCLAF_Base
{
public:
    QoCLAF_InfoSvgLabel() = default;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoCLAF_InfoSvgLabel)
};
