#pragma once

#include "gui/look/QoCLAF_Base.h"

// The editable instrument-name label, with an outline in "outlinecolor".
class QoCLAF_InstLabel : public QoCLAF_Base
{
public:
    QoCLAF_InstLabel() = default;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoCLAF_InstLabel)
};
