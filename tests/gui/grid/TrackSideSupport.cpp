/*
 * Helpers that feed hand-made mouse events to a step grid and turn its buttons, or the matching
 * switches in the tree, into short strings that tests can compare. Tracks, blocks and steps are
 * counted from 0 in the calls and from 1 in the tree names.
 */
#include "tests/gui/grid/TrackSideSupport.h"
#include "gui/grid/QoVREL_GridMode_Block_GridPanel.h"

juce::MouseEvent leftMouseAt (juce::Component& c, juce::Point<int> position, juce::Point<int> downPosition,
                              juce::Time downTime, juce::Time eventTime)
{
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position.toFloat(),
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f,
                             0.0f, &c, &c, eventTime, downPosition.toFloat(), downTime, 1, false);
}

void pressDragRelease (juce::Component& grid, juce::Point<int> press, std::initializer_list<juce::Point<int>> drags)
{
    // Each event keeps the press point as its down position. The down time is left to its default,
    // so it is taken anew for every event.
    grid.mouseDown (leftMouseAt (grid, press, press));
    for (auto p : drags)
        grid.mouseDrag (leftMouseAt (grid, p, press));
    // Without drags there is no last point to read, so the release falls on the press.
    grid.mouseUp (leftMouseAt (grid, drags.size() > 0 ? *(drags.end() - 1) : press, press));
}

juce::Point<int> cellCentre (QoVREL_GridMode_Block_GridPanel& grid, int step)
{
    return grid.getCellRects()[step].getCentre();
}

std::string stepStates (QoVREL_GridMode_Block_GridPanel& grid)
{
    std::string s;
    for (int k = 0; k < 8; ++k)
        s += grid.getStepButton (k).getToggleState() ? '1' : '0';
    return s;
}

// Track 1, block 0, step 2 gives "tk2_bk1_oo3".
static juce::Identifier switchName (int track, int block, int step)
{
    return "tk" + juce::String (track + 1) + "_bk" + juce::String (block + 1) + "_oo" + juce::String (step + 1);
}

std::string treeRow (juce::ValueTree node, int track, int block)
{
    std::string s;
    for (int k = 0; k < 8; ++k)
    {
        const auto name = switchName (track, block, k);
        // A missing property would also read as 0, so it is tested first to keep it apart from a
        // switch that is off.
        s += node.hasProperty (name) ? ((int) node.getProperty (name) > 0 ? '1' : '0') : '-';
    }
    return s;
}

// The row needs eight characters; anything but '1' is stored as 0.
void writeTreeRow (juce::ValueTree node, int track, int block, const std::string& row)
{
    for (int k = 0; k < 8; ++k)
        node.setProperty (switchName (track, block, k), row[(size_t) k] == '1' ? 1 : 0, nullptr);
}
