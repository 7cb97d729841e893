/*
 * Lights the cell of the playing step over a dark bar. setCellRects() supplies the geometry,
 * valueChanged() records the step, and updateHighlight() combines both with the enabled state into
 * the path that paint() fills. Painting uses only the prepared paths, so a change of state has to
 * rebuild them first.
 */
#include "gui/grid/QoVREL_GridMode_BlockLed.h"
#include "gui/grid/GridIndex.h"

QoVREL_GridMode_BlockLed::QoVREL_GridMode_BlockLed() = default;

QoVREL_GridMode_BlockLed::~QoVREL_GridMode_BlockLed()
{
    position.removeListener (this);
}

void QoVREL_GridMode_BlockLed::setCellRects (const juce::Array<juce::Rectangle<float>>& cellRects)
{
    cells = cellRects;
    highlightCells.clearQuick();
    // Scales about the origin, so y shrinks along with the height: a cell at y 10 and 20 high
    // becomes y 8 and 16 high.
    for (const auto& cell : cells)
        highlightCells.add (cell.transformedBy (juce::AffineTransform::scale (1.0f, 0.8f)));
    if (! cells.isEmpty())
    {
        rebuildBackground();
        repaint();
    }
}

void QoVREL_GridMode_BlockLed::rebuildBackground()
{
    backgroundPath.clear();
    // Needs at least one cell; both callers check for that.
    const auto& first = cells.getReference (0);
    const auto& last = cells.getReference (cells.size() - 1);
    backgroundPath.addRectangle (first.getX(), 0.0f, (last.getX() + last.getWidth()) - 2.0f, (float) ledHeight);
}

void QoVREL_GridMode_BlockLed::resized()
{
    ledHeight = getHeight();
    if (! cells.isEmpty())
        rebuildBackground();
    // The old highlight no longer fits the new size; the next position or enablement change builds
    // it again.
    highlightPath.clear();
}

void QoVREL_GridMode_BlockLed::valueChanged (juce::Value&)
{
    // Recorded even while the light is disabled, so that enablementChanged() can show it later.
    heardStep = GridIndex::playingStep (position.getValue());
    updateHighlight();
}

void QoVREL_GridMode_BlockLed::enablementChanged()
{
    updateHighlight();
}

// A stopped or never played block, a position beyond the block's eight steps,
// a disabled light (powered-off track, hidden page) or no cells light nothing;
// a step at or beyond the shown count lights the last shown cell.
void QoVREL_GridMode_BlockLed::updateHighlight()
{
    highlightPath.clear();
    if (! highlightCells.isEmpty() && isEnabled() && GridIndex::isStep (heardStep))
    {
        const auto& cell = highlightCells.getReference (juce::jmin (heardStep, highlightCells.size() - 1));
        // Leaves a one-pixel border around the lit cell; the lower limit keeps tiny cells from
        // getting a negative size.
        highlightPath.addRectangle (cell.getX() + 1.0f, cell.getY() + 1.0f, juce::jmax (0.0f, cell.getWidth() - 2.0f),
                                    juce::jmax (0.0f, cell.getHeight() - 2.0f));
    }
    repaint();
}

void QoVREL_GridMode_BlockLed::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[1]);
    if (! backgroundPath.isEmpty())
    {
        g.setColour (juce::Colour (0xff101010));
        g.fillPath (backgroundPath);
    }
    if (! highlightPath.isEmpty())
    {
        g.setColour (highlightColour);
        g.fillPath (highlightPath);
    }
}
