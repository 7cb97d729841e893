/*
 * Ties together the views of one block's step values: six bar rows stacked in a holder, six number
 * displays, a page selector and a control strip. The displays share the bars' value objects, so an
 * edited or reloaded bar updates its number without a call from here. Stored values live in the
 * tree, and loading a snapshot rereads every row from it. setTrackAndBlock has to run before
 * attachToState, because the track number goes into the page parameter's id. The row on show and
 * the page held by the selector are separate values; showPage changes only the first.
 */
#include "gui/grid/QoVREL_GridMode_Upper_StepSliderUnit.h"
#include "gui/grid/GridCommand.h"
#include "gui/grid/GridIndex.h"
#include "gui/grid/QoVREL_GridMode_MainPanel.h"
#include "gui/grid/QoVREL_GridMode_UpperPanel.h"
#include "gui/grid/QoVREL_GridMode_Upper_StepSliderPanel.h"
#include <cmath>

namespace
{
    // The four tables share one row order, so a row added to one needs an entry at the same place
    // in the others, with numRows and the clamp limits to match.
    const char* const rowKeys[] = { "v", "g", "pc", "p", "st", "r" };
    const double rowDefaults[] = { 100.0, 50.0, 0.0, 100.0, 0.0, 0.0 };
    const int rowPols[] = { 0, 0, 1, 0, 1, 0 };
    const char* const displayKinds[] = { "velo", "gate", "ptch", "prob", "shft", "roll" };
}

const char* QoVREL_GridMode_Upper_StepSliderUnit::rowKey (int row) { return rowKeys[juce::jlimit (0, 5, row)]; }
double QoVREL_GridMode_Upper_StepSliderUnit::rowDefault (int row) { return rowDefaults[juce::jlimit (0, 5, row)]; }
int QoVREL_GridMode_Upper_StepSliderUnit::rowPol (int row) { return rowPols[juce::jlimit (0, 5, row)]; }
const char* QoVREL_GridMode_Upper_StepSliderUnit::displayKind (int row) { return displayKinds[juce::jlimit (0, 5, row)]; }

QoVREL_GridMode_Upper_StepSliderUnit::QoVREL_GridMode_Upper_StepSliderUnit()
{
    for (int i = 0; i < numRows; ++i)
    {
        rows[(size_t) i].setRowStyle (rowPol (i), rowDefault (i));
        pageHolder.addChildComponent (rows[(size_t) i]);
    }
    // Each label refers to its bar's own value object, so rows that are out of view keep their
    // numbers current too.
    for (int r = 0; r < numRows; ++r)
    {
        for (int k = 0; k < GridIndex::numSteps; ++k)
            displays[(size_t) r].linkStep (k, rows[(size_t) r].getBar (k).getValueObject());
        displays[(size_t) r].setKind (displayKind (r));
    }

    addAndMakeVisible (pageHolder);
    for (auto& display : displays)
        addAndMakeVisible (display);
    addAndMakeVisible (stepCtrl);
    addAndMakeVisible (pageSelector);
    showPage (0);
}

QoVREL_GridMode_Upper_StepSliderUnit::~QoVREL_GridMode_Upper_StepSliderUnit()
{
    // The displays' labels let go of the bars' values before the bars go.
    for (auto& display : displays)
        for (int k = 0; k < GridIndex::numSteps; ++k)
            display.getLabel (k).getTextValue().referTo (juce::Value());
}

void QoVREL_GridMode_Upper_StepSliderUnit::setTrackAndBlock (int track, int block)
{
    trackIndex = track;
    blockIndex = block;
    pageSelector.ownerIndex = track;

    // Only the colour lookup is clamped to tracks 0 to 7; the stored index stays as given.
    const auto c = (*palette)[ColourPalette::trackColourIndex (juce::jlimit (0, 7, track))];
    for (auto& row : rows)
    {
        row.setTrackAndBlock (track, block);
        row.setTrackColour (c);
    }
    stepCtrl.setTrackColour (c);
    for (int i = 0; i < pageSelector.getNumButtons(); ++i)
    {
        auto& b = pageSelector.getButton (i);
        b.setColour (juce::TextButton::buttonOnColourId, c.darker (0.15f));
        b.setColour (juce::TextButton::buttonColourId, c.withAlpha ((juce::uint8) 26));
        b.setColour (juce::TextButton::textColourOffId, c.darker (0.7f));
    }
}

void QoVREL_GridMode_Upper_StepSliderUnit::attachToState (juce::AudioProcessorValueTreeState& valueTreeState,
                                                          juce::ValueTree mainTree, int snapshot)
{
    snapshotIndex = juce::jlimit (0, GridIndex::numSnapshots - 1, snapshot);
    for (int i = 0; i < numRows; ++i)
        rows[(size_t) i].attachToState (mainTree, rowKey (i), snapshotIndex, rowDefault (i));
    // Parameter ids count tracks from 1, so track 0 binds to "trk1_stepparam".
    pageSelector.attachToState (valueTreeState, "trk" + juce::String (trackIndex + 1) + "_stepparam");
    tree = mainTree;
}

// Reads the hidden slider, which can already hold a new page while the bars still show the old
// one.
int QoVREL_GridMode_Upper_StepSliderUnit::getSelectedPage() const
{
    return GridIndex::truncateAndClamp (pageSelector.getHiddenSlider().getValue(), 0, numRows - 1);
}

void QoVREL_GridMode_Upper_StepSliderUnit::loadSnapshot (int snapshot)
{
    snapshotIndex = juce::jlimit (0, GridIndex::numSnapshots - 1, snapshot);
    for (auto& row : rows)
        row.loadFromTree (snapshotIndex);
}

void QoVREL_GridMode_Upper_StepSliderUnit::showPage (int newPage)
{
    page = juce::jlimit (0, numRows - 1, newPage);
    for (int i = 0; i < numRows; ++i)
        rows[(size_t) i].setVisible (i == page);
}

void QoVREL_GridMode_Upper_StepSliderUnit::setBlockSize (int size)
{
    for (auto& row : rows)
        row.setStepCount (size);
    for (auto& display : displays)
        display.setStepCount (size);
}

void QoVREL_GridMode_Upper_StepSliderUnit::shiftSteps (int mode)
{
    for (auto& row : rows)
        row.rotateOrStep (mode);
}

void QoVREL_GridMode_Upper_StepSliderUnit::applyStepCtrl (int mode)
{
    if (mode < 0 || mode > 3)
        return;
    // Up and down change the selected row alone. Left and right go on to turn all six rows, so the
    // values belonging to one step stay together.
    if (mode >= 2)
    {
        rows[(size_t) getSelectedPage()].rotateOrStep (mode);
        return;
    }

    for (auto& row : rows)
        row.rotateOrStep (mode);

    // The on/off row is turned through the grid page. If any of these parents is absent, the
    // values still rotate but the switches stay put.
    auto* panel = findParentComponentOfClass<QoVREL_GridMode_Upper_StepSliderPanel>();
    auto* upper = findParentComponentOfClass<QoVREL_GridMode_UpperPanel>();
    auto* gridPage = findParentComponentOfClass<QoVREL_GridMode_MainPanel>();
    if (panel != nullptr && upper != nullptr && gridPage != nullptr)
        gridPage->shiftBlockSteps (panel->getTrackIndex(), blockIndex, mode);
}

void QoVREL_GridMode_Upper_StepSliderUnit::randomiseOrClearRow (int mode)
{
    const int shown = page;
    double range = 1.0, value = 0.0;
    if (auto* upper = findParentComponentOfClass<QoVREL_GridMode_UpperPanel>())
    {
        range = upper->getRandomRange();
        value = upper->initialValueForPage (shown);
    }
    // The exponent bends the range downwards between its ends: 0.5 becomes about 0.44, while 0 and
    // 1 are unchanged.
    rows[(size_t) shown].randomiseOrInitialise (mode, std::pow (range, (double) 1.2f), value);
}

void QoVREL_GridMode_Upper_StepSliderUnit::setAllSteps (double value, int row)
{
    // A row out of range is ignored here, whereas the table lookups clamp it to the nearest row.
    if (row >= 0 && row < numRows)
        rows[(size_t) row].setAllSteps (value);
}

void QoVREL_GridMode_Upper_StepSliderUnit::handleCommandMessage (int command)
{
    // Neither command draws new values: the first rereads the selected row from the tree, the
    // second rereads all six.
    if (command == GridCommand::randomise)
        rows[(size_t) getSelectedPage()].loadFromTree (snapshotIndex);
    else if (command == GridCommand::reload)
        loadSnapshot (snapshotIndex);
}

juce::Rectangle<int> QoVREL_GridMode_Upper_StepSliderUnit::getRowBounds (int index) const
{
    // Index 0 is the bar area and 1 to 7 are the slots below it. The JUCE array gives an empty
    // rectangle for an index it doesn't hold, as before the first layout.
    return rowBounds[index];
}

void QoVREL_GridMode_Upper_StepSliderUnit::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[2]);
}

void QoVREL_GridMode_Upper_StepSliderUnit::resized()
{
    rowBounds.clearQuick();
    const int W = getWidth(), H = getHeight();
    // With a height of 312, h is 310, top 158, p 23 and b 135; below them g is 1, rh 21 and y 162.
    // The jmin and jmax calls keep sizes from going negative in a tiny window.
    const int w = juce::jmax (W - 2, 0), h = juce::jmax (H - 2, 0);
    const int top = juce::jmin (h, (int) ((float) h * 0.51f));
    const int rest = h - top;
    const int p = juce::jmin (top, (int) ((float) top * 0.15f));
    const int b = top - p;

    pageSelector.setBounds (2, b + 2, juce::jmax (w - 2, 0), juce::jmax (p - 2, 0));
    pageHolder.setBounds (2, 2, juce::jmax (w - 2, 0), juce::jmax (b - 4, 0));
    rowBounds.add ({ 1, 1, w, b - juce::jmin (b, 2) });

    const int g = juce::jmin (rest, juce::jmax (1, (int) ((float) rest * 0.01f)));
    const int rest2 = rest - g;
    const int rh = (int) ((float) rest2 * 0.14f);
    const int y = top + g + 1 + (int) std::floor ((float) (rest2 - 7 * rh) / 2.0f);
    for (int i = 0; i < 7; ++i)
    {
        const juce::Rectangle<int> r (1, y + i * rh, w, rh);
        rowBounds.add (r);
        if (i < numRows)
            displays[(size_t) i].setBounds (r);
    }

    // The strip starts in the seventh slot and also takes the rounding remainder. In the example
    // above y6 is 288, so it begins at 290 and is 21 high, ending one pixel above the bottom edge.
    const int y6 = y + 6 * rh;
    const int m = juce::jmin (2, H - 1 - juce::jmin (y6, H - 1));
    stepCtrl.setBounds (1, y6 + m, w, juce::jmax (0, H - 1 - y6 - m));
}
