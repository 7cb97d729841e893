#pragma once

#include "gui/look/QoCLAF_Base.h"

// The common label: a rounded body on "bgcolor" and its text, or for the
// step read-outs ("velo", "gate", "ptch", "prob", "shft", "roll") its value formatted.
class QoCLAF_Label : public QoCLAF_Base
{
public:
    QoCLAF_Label() = default;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoCLAF_Label)
};
