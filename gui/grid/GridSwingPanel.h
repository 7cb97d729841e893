#pragma once

#include "gui/grid/GridGroovePanel.h"

// The global swing amount ("swing") with its per-track switches.
class GridSwingPanel : public GridGroovePanel
{
public:
    GridSwingPanel();

    static juce::String valueText (double value);
};
