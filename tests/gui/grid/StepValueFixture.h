#pragma once

#include "tests/gui/grid/GridPageFixture.h"

// The grid page at base size with handles to the step-value panels.
class StepValueFixture : public GridProcessorFixture
{
protected:
    void SetUp() override;

    QoVREL_GridMode_UpperPanel& upper() { return page->getUpperPanel(); }
    QoVREL_GridMode_Upper_StepSliderUnit& unit (int track, int block)
    {
        return upper().getStepSliderPanel (track).getUnit (block);
    }
    Mslider& row (int track, int block, int page) { return unit (track, block).getRow (page); }

    double treeValue (int track, int snapshot, const juce::String& name) const;
    void setRowValues (Mslider& r, std::initializer_list<double> values);
    std::vector<double> rowValues (Mslider& r) const;

    // A mouse event on `c` at `at` (c's coordinates), the button held as given.
    static juce::MouseEvent mouseAt (juce::Component& c, juce::Point<int> at, juce::ModifierKeys mods);
    static juce::ModifierKeys leftButton() { return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier); }
    static juce::ModifierKeys rightButton() { return juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier); }
};
