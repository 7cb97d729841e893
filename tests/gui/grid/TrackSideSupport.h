#pragma once

#include "tests/gui/grid/GridPageFixture.h"

// Mouse events for the step grids and drag sources, built by hand: the left
// button paths read only the event, so they can be driven without a pointer.
juce::MouseEvent leftMouseAt (juce::Component& c, juce::Point<int> position, juce::Point<int> downPosition,
                              juce::Time downTime = juce::Time::getCurrentTime(),
                              juce::Time eventTime = juce::Time::getCurrentTime());

// A press, then drags through the given points, then the release, on a step grid.
void pressDragRelease (juce::Component& grid, juce::Point<int> press, std::initializer_list<juce::Point<int>> drags);

// The centre of step k's cell of a grid.
class QoVREL_GridMode_Block_GridPanel;
juce::Point<int> cellCentre (QoVREL_GridMode_Block_GridPanel& grid, int step);

// The toggle states of a grid's eight steps as a string of '0' and '1'.
std::string stepStates (QoVREL_GridMode_Block_GridPanel& grid);

// The pattern tree's switches of one block's row as a string of '0' and '1' ('-' for a missing property).
std::string treeRow (juce::ValueTree snapshotNode, int track, int block);

// Writes a row of switches ("10100000") into the tree, without undo.
void writeTreeRow (juce::ValueTree snapshotNode, int track, int block, const std::string& row);
