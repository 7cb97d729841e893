/*
 * Supplies the groove panel with the humanize labels, parameter names and range, plus its floored
 * whole-percent value text.
 */
#include "gui/grid/GridHumizePanel.h"

GridHumizePanel::GridHumizePanel()
    : GridGroovePanel ({ "Humanize", "Humanize > Trk On/Off", "Humanize", "", "humanize", "_humonoff", 0.0, 100.0,
                         valueText })
{
}

juce::String GridHumizePanel::valueText (double value)
{
    return juce::String ((int) std::floor (value * 100.0)) + " %";
}
