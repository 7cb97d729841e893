#pragma once

#include "gui/look/QoCLAF_Base.h"

// The row captions beside the chainer grid: "1" to "8" and "X" in nine rows
// from the bottom up; the label's own text is not drawn.
class QoCLAF_GridVerLabel : public QoCLAF_Base
{
public:
    QoCLAF_GridVerLabel();

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    juce::String captions[9];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoCLAF_GridVerLabel)
};
