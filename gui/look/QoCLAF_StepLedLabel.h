#pragma once

#include "gui/look/QoCLAF_Base.h"

// The chain-step lights; the owner lights a step through the background colour.
class QoCLAF_StepLedLabel : public QoCLAF_Base
{
public:
    QoCLAF_StepLedLabel() = default;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoCLAF_StepLedLabel)
};
