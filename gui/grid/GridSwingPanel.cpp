/*
 * Sets up the groove panel for swing, with floored whole-percent text that gains a plus sign only
 * above zero.
 */
#include "gui/grid/GridSwingPanel.h"

GridSwingPanel::GridSwingPanel()
    : GridGroovePanel ({ "Swing", "Swing > Trk On/Off", "Swing", "Sets the swing amount(-100 to +100 %)", "swing",
                         "_swgonoff", -100.0, 100.0, valueText })
{
}

juce::String GridSwingPanel::valueText (double value)
{
    return (value > 0.0 ? "+" : "") + juce::String ((int) std::floor (value * 100.0)) + " %";
}
