#pragma once

#include "gui/grid/GridGroovePanel.h"

// The global humanize amount ("humanize") with its per-track switches.
class GridHumizePanel : public GridGroovePanel
{
public:
    GridHumizePanel();

    static juce::String valueText (double value);
};
