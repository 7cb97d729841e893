/*
 * Draws and edits a chain as a grid with one column per chain step and one row per block, row 0 at
 * the bottom. The values in stepBlocks are what is painted; edits change them first and then write
 * them to the tree, without undo. Set the chainer index before attaching, since node and property
 * names come from it. Layout caches the cell rectangles column by column, and painting and hit
 * testing both depend on that order.
 */
#include "gui/grid/QoVREL_GridMode_ChainerGrid.h"
#include "gui/grid/GridCommand.h"

QoVREL_GridMode_ChainerGrid::QoVREL_GridMode_ChainerGrid() : trackColour ((*palette)[3]) {}

void QoVREL_GridMode_ChainerGrid::setChainerIndex (int index)
{
    chainerIndex = index;
    // Only the colour follows at once; the blocks shown stay those of the old index until the next
    // load.
    trackColour = (*palette)[3 + index];
    repaint();
}

void QoVREL_GridMode_ChainerGrid::setChainLength (int count)
{
    // Columns past the length keep their blocks but are neither painted nor editable.
    chainLength = juce::jlimit (0, numColumns, count);
    repaint();
}

void QoVREL_GridMode_ChainerGrid::attachToState (juce::ValueTree mainTree, int snapshot)
{
    tree = mainTree;
    loadFromTree (snapshot);
}

juce::ValueTree QoVREL_GridMode_ChainerGrid::snapshotNode() const
{
    // Chainer 0 with snapshot 2 leads to "cte", "tk1te", "sp3te"; a missing level gives an invalid
    // node.
    const auto n = juce::String (chainerIndex + 1);
    return tree.getChildWithName ("cte")
        .getChildWithName ("tk" + n + "te")
        .getChildWithName ("sp" + juce::String (chainerSnapshot + 1) + "te");
}

juce::String QoVREL_GridMode_ChainerGrid::stepPropertyName (int step) const
{
    return "c" + juce::String (chainerIndex + 1) + "_sbk" + juce::String (step + 1);
}

void QoVREL_GridMode_ChainerGrid::loadFromTree (int snapshot)
{
    chainerSnapshot = snapshot;
    // Without the chainer's node the blocks on show are kept, although the snapshot index has
    // already moved. If only the snapshot's node is missing, the load goes on and yields the
    // default chain.
    if (! tree.getChildWithName ("cte").getChildWithName ("tk" + juce::String (chainerIndex + 1) + "te").isValid())
        return;
    const auto node = snapshotNode();
    // A missing step reads as the default chain 1, 2, 3, 4, 1, ...
    for (int i = 0; i < numColumns; ++i)
        stepBlocks[(size_t) i] = juce::jlimit (0, restBlock, (int) node.getProperty (stepPropertyName (i), i % 4));
    repaint();
}

void QoVREL_GridMode_ChainerGrid::writeStepBlockToTree (int step)
{
    auto node = snapshotNode();
    // With no valid node the edit stays in stepBlocks alone and is lost at the next load that
    // replaces them.
    if (node.isValid() && step >= 0 && step < numColumns)
        node.setProperty (stepPropertyName (step), stepBlocks[(size_t) step], nullptr);
}

void QoVREL_GridMode_ChainerGrid::writeAllStepBlocksToTree()
{
    for (int i = 0; i < numColumns; ++i)
        writeStepBlockToTree (i);
}

void QoVREL_GridMode_ChainerGrid::randomiseOrInitialiseBlocks (int command)
{
    if (command == GridCommand::initialise)
    {
        // Resets the columns past the chain length too, while randomising below changes only those
        // within it.
        for (int i = 0; i < numColumns; ++i)
            stepBlocks[(size_t) i] = i % 4;
    }
    else if (command == GridCommand::randomise)
    {
        random.setSeedRandomly();
        for (int i = 0; i < chainLength; ++i)
            stepBlocks[(size_t) i] = random.nextInt (8);
    }
    else
    {
        // An unknown command leaves before the write, so it touches neither the tree nor the
        // display.
        return;
    }
    writeAllStepBlocksToTree();
    repaint();
}

bool QoVREL_GridMode_ChainerGrid::findCell (juce::Point<float> point, int& column, int& row) const
{
    // Before the first layout the rectangle lists are empty, so there is nothing to hit. The
    // outputs are meaningful only when true is returned, as column may be set on the way to a
    // false.
    if (columnRects.size() != numColumns || rowRects.size() != numRows)
        return false;
    // Only the half holding the point is searched. The columns are centred, so the boundary
    // between the halves falls on centreLine.
    const int first = point.x < centreLine ? 0 : numColumns / 2;
    column = -1;
    for (int c = first; c < first + numColumns / 2; ++c)
        if (columnRects.getReference (c).contains (point))
        {
            column = c;
            break;
        }
    if (column < 0 || column >= chainLength)
        return false;
    // The row rectangles are those of the first column, so the probe borrows their x and tests
    // only the height.
    const juce::Point<float> rowProbe (rowRects.getReference (0).getCentreX(), point.y);
    for (int r = 0; r < numRows; ++r)
        if (rowRects.getReference (r).contains (rowProbe))
        {
            row = r;
            return true;
        }
    return false;
}

void QoVREL_GridMode_ChainerGrid::mouseMove (const juce::MouseEvent& e)
{
    int column = -1, row = -1;
    if (findCell (e.getPosition().toFloat(), column, row))
        hoverColumn = column, hoverRow = row;
    else
        hoverColumn = hoverRow = -1;
    repaint();
}

void QoVREL_GridMode_ChainerGrid::mouseExit (const juce::MouseEvent&)
{
    hoverColumn = hoverRow = -1;
    repaint();
}

void QoVREL_GridMode_ChainerGrid::setBlockAt (juce::Point<float> point)
{
    // The pointer is held inside the grid so a drag past an edge keeps editing the edge cells.
    point.y = juce::jlimit (topRowCentreY, bottomRowCentreY, point.y);
    point.x = juce::jlimit (firstColumnCentreX, lastColumnCentreX, point.x);
    int column = -1, row = -1;
    if (! findCell (point, column, row))
        return;
    // The row number is the block number, so a click on the bottom row stores 0.
    stepBlocks[(size_t) column] = juce::jmin (row, restBlock);
    repaint();
    writeStepBlockToTree (column);
}

void QoVREL_GridMode_ChainerGrid::mouseDown (const juce::MouseEvent& e)
{
    setBlockAt (e.getPosition().toFloat());
}

void QoVREL_GridMode_ChainerGrid::mouseDrag (const juce::MouseEvent& e)
{
    // No move events arrive during a drag, so the outline would otherwise stay on the cell where
    // it began.
    hoverColumn = hoverRow = -1;
    setBlockAt (e.getPosition().toFloat());
}

void QoVREL_GridMode_ChainerGrid::resized()
{
    cellRects.clearQuick();
    columnRects.clearQuick();
    rowRects.clearQuick();
    const float w = (float) juce::jmax (0, getWidth() - 2), h = (float) juce::jmax (0, getHeight() - 2);
    // The factors are slightly under 1/128 and 1/9, and they must change together with the column
    // and row counts. At w = 1000 a column is 7.8 wide, all of them take 998.4, and the remaining
    // 1.6 is shared by both sides.
    const float cw = w * 0.0078f, rh = h * 0.1111f;
    const float x0 = (w - 128.0f * cw) * 0.5f + 1.0f;
    const float margin = (h - 9.0f * rh) * 0.5f;
    const float bottomY = h + 1.0f - margin - rh;
    float x = x0;
    for (int c = 0; c < numColumns; ++c)
    {
        columnRects.add ({ x, 0.0f, cw, (float) getHeight() });
        // Rows are built upwards from the bottom, which puts column c, row r at index c * numRows
        // + r.
        float y = bottomY;
        for (int r = 0; r < numRows; ++r)
        {
            cellRects.add ({ x, y, cw, rh });
            y -= rh;
        }
        x += cw;
    }
    for (int r = 0; r < numRows; ++r)
        rowRects.add (cellRects.getReference (r));
    centreLine = (float) getWidth() * 0.5f;
    firstColumnCentreX = x0 + cw * 0.5f;
    lastColumnCentreX = columnRects.getReference (numColumns - 1).getX() + cw * 0.5f;
    // Centres rather than edges are kept as drag limits, so a held pointer lands well inside a
    // cell.
    topRowCentreY = rowRects.getReference (restBlock).getY() + rh * 0.5f;
    bottomRowCentreY = rowRects.getReference (0).getY() + rh * 0.5f;
    gridLines.clear();
    // The lines are gathered once per layout, leaving paint a single path to stroke.
    for (const auto& cell : cellRects)
        gridLines.addRectangle (cell);
}

void QoVREL_GridMode_ChainerGrid::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[2]);
    if (! gridLines.isEmpty())
    {
        g.setColour (juce::Colour (0xff454545));
        g.strokePath (gridLines, juce::PathStrokeType (0.5f));
    }
    if (cellRects.size() == numColumns * numRows)
    {
        for (int i = 0; i < chainLength; ++i)
        {
            // With nine rows, column 2 playing block 5 is cell 2 * 9 + 5 = 23. This is why loading
            // limits each block to restBlock: a larger value would pick a cell in the next column.
            const auto cell = cellRects.getReference (i * numRows + stepBlocks[(size_t) i]);
            juce::Path p;
            p.addRectangle (cell.getX() + 1.5f, cell.getY() + 1.5f, juce::jmax (0.0f, cell.getWidth() - 3.0f),
                            juce::jmax (0.0f, cell.getHeight() - 3.0f));
            g.setColour (trackColour.darker (0.2f));
            g.fillPath (p);
            g.setColour (trackColour);
            g.strokePath (p, juce::PathStrokeType (1.0f));
        }
    }
    // Drawn last, so the outline stays visible over a filled cell.
    if (hoverColumn >= 0 && hoverRow >= 0 && ! cellRects.isEmpty())
    {
        const int index = juce::jlimit (0, cellRects.size() - 1, hoverColumn * numRows + hoverRow);
        g.setColour (trackColour.brighter (0.3f));
        g.drawRect (cellRects.getReference (index), 1.0f);
    }
}
