/*
 * Declares a look-and-feel that replaces only the way labels are painted.
 */
#pragma once

#include "gui/look/QoCLAF_Base.h"

// The menu bar's labels.
class QoCLAF_MenuLabel : public QoCLAF_Base
{
public:
    QoCLAF_MenuLabel() = default;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoCLAF_MenuLabel)
};
