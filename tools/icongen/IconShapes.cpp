/*
 * Draws a set of icons as juce::Path outlines from plain numbers and returns them under their
 * names. Shapes come either from polygons, with holes cut by reversed winding, or from centre
 * lines turned into filled strokes. Directional variants are derived from one drawn shape by
 * mirroring or swapping axes. Each icon keeps its own units, from 8 x 6 to 1000 x 1200, so whoever
 * draws one has to scale it. As in JUCE, y grows downwards.
 */
#include "icongen/IconShapes.h"

namespace
{
using Points = std::vector<juce::Point<float>>;

// A closed polygon; holes are added reversed so non-zero winding leaves them empty.
void addPolygon (juce::Path& path, const Points& points, bool reversed = false)
{
    const auto count = points.size();
    for (size_t i = 0; i < count; ++i)
    {
        // Reversed, four points are taken as 3, 2, 1, 0. An empty list never enters the loop, so
        // count - 1 can't wrap around.
        const auto& p = points[reversed ? count - 1 - i : i];
        if (i == 0)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }
    path.closeSubPath();
}

Points circlePoints (juce::Point<float> centre, float radius, int count)
{
    Points points;
    for (int i = 0; i < count; ++i)
    {
        // Angle 0 is the top and angles grow clockwise: count 4 gives top, right, bottom, left.
        // The first point isn't repeated at the end, as addPolygon closes the shape.
        const auto angle = juce::MathConstants<float>::twoPi * (float) i / (float) count;
        points.push_back (centre + juce::Point<float> (std::sin (angle), -std::cos (angle)) * radius);
    }
    return points;
}

// Clockwise on screen, each corner an arc of cornerPoints points.
Points roundedSquarePoints (juce::Rectangle<float> box, float corner, int cornerPoints)
{
    Points points;
    // The order has to match the angles below: corner c sweeps from c to c + 1 quarter turns,
    // beginning at the top right.
    const juce::Point<float> centres[] = { { box.getRight() - corner, box.getY() + corner },
                                           { box.getRight() - corner, box.getBottom() - corner },
                                           { box.getX() + corner, box.getBottom() - corner },
                                           { box.getX() + corner, box.getY() + corner } };
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < cornerPoints; ++i)
        {
            // Dividing by cornerPoints - 1 includes both ends of the arc, so at least 2 points are
            // needed. With 33, each step is 90 / 32 = 2.8 degrees. The straight sides arise
            // between the last point of one corner and the first of the next.
            const auto angle = juce::MathConstants<float>::halfPi
                               * ((float) c + (float) i / (float) (cornerPoints - 1));
            points.push_back (centres[c] + juce::Point<float> (std::sin (angle), -std::cos (angle)) * corner);
        }
    return points;
}

juce::Path stroked (const juce::Path& centreLine, float thickness, juce::PathStrokeType::JointStyle joint,
                    juce::PathStrokeType::EndCapStyle cap)
{
    juce::Path outline;
    juce::PathStrokeType (thickness, joint, cap).createStrokedPath (outline, centreLine);
    // Keeps places where a stroke overlaps itself filled; even-odd filling would punch holes
    // there.
    outline.setUsingNonZeroWinding (true);
    return outline;
}

// Takes the path by value, so the caller's shape stays as it was and can be used for further
// variants.
juce::Path transformed (juce::Path path, const juce::AffineTransform& transform)
{
    path.applyTransform (transform);
    return path;
}

juce::Path mirroredHorizontally (const juce::Path& path)
{
    const auto box = path.getBounds();
    // Maps x to left + right - x, so the bounding box stays put: between 0 and 1000, 0 becomes
    // 1000 and 300 becomes 700. Every subpath changes direction alike, so holes remain holes.
    return transformed (path, juce::AffineTransform::scale (-1.0f, 1.0f).translated (box.getRight() + box.getX(), 0.0f));
}

juce::Path mirroredVertically (const juce::Path& path)
{
    const auto box = path.getBounds();
    // The same for y: in a shape from 0 to 328, a tip at 0 moves to 328.
    return transformed (path, juce::AffineTransform::scale (1.0f, -1.0f).translated (0.0f, box.getBottom() + box.getY()));
}

// Swaps x and y: a shape pointing right then points down.
juce::Path transposed (const juce::Path& path)
{
    // The first three numbers give the new x, the last three the new y. The narrow chevron's tip
    // at (11.1, 9.7) lands on (9.7, 11.1), and its size becomes 19.4 x 11.1.
    return transformed (path, juce::AffineTransform (0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f));
}

// Six dots filling the upper-right triangle of a 16 x 16 square.
juce::Path cornerResizer()
{
    juce::Path path;
    const float lines[] = { 1.76f, 8.0f, 14.24f };
    // Starting each row at its own index leaves 3, 2 and 1 dots, all on or above the diagonal.
    // Centres are 6.24 apart and dots 3.53 wide, so 2.71 stays free between neighbours.
    for (int row = 0; row < 3; ++row)
        for (int column = row; column < 3; ++column)
            addPolygon (path, circlePoints ({ lines[column], lines[row] }, 3.53f * 0.5f, 130));
    return path;
}

juce::Path triangleLeft()
{
    juce::Path path;
    addPolygon (path, { { 0.0f, 600.0f }, { 1000.0f, 0.0f }, { 1000.0f, 1200.0f } });
    return path;
}

// A caret 512 x 328 whose arms are 100 units thick at 45 degrees.
juce::Path chevronWideUp()
{
    // Measured straight down, an arm at 45 degrees is thicker than across it: 100 x 1.414 = 141.4
    // is where the inner corner lies below the tip.
    const float armDrop = 100.0f * std::sqrt (2.0f);
    // The arm ends run 72 across and 72 down, square to the arm, which makes them 101.8 long and
    // so close to the thickness of 100.
    const float armEnd = 328.0f - 256.0f;
    juce::Path path;
    addPolygon (path, { { 256.0f, 0.0f }, { 512.0f, 256.0f }, { 512.0f - armEnd, 328.0f },
                        { 256.0f, armDrop }, { armEnd, 328.0f }, { 0.0f, 256.0f } });
    return path;
}

// A thin chevron 11.1 x 19.4 pointing right, arms about 2 units thick.
juce::Path chevronNarrowRight()
{
    juce::Path path;
    // The arm ends are cut from (0, 1.45) to (1.45, 0), a length of 2.05.
    addPolygon (path, { { 1.45f, 0.0f }, { 11.1f, 9.7f }, { 1.45f, 19.4f }, { 0.0f, 17.95f },
                        { 8.2f, 9.7f }, { 0.0f, 1.45f } });
    return path;
}

// A die showing five: a rounded square with five rounded-square holes.
juce::Path dice()
{
    juce::Path path;
    addPolygon (path, roundedSquarePoints ({ 0.0f, 0.0f, 440.0f, 440.0f }, 70.0f, 33));
    const float pip = 78.0f;
    // A quarter, a half and three quarters of 440. With a width of 78, the outer pips begin 71
    // from the edge, clear of the rounded corners.
    const float centres[][2] = { { 110.0f, 110.0f }, { 330.0f, 110.0f }, { 220.0f, 220.0f },
                                 { 110.0f, 330.0f }, { 330.0f, 330.0f } };
    // Both squares come out clockwise from the same function, so only the reversed flag makes the
    // windings cancel inside a pip.
    for (const auto& c : centres)
        addPolygon (path, roundedSquarePoints (juce::Rectangle<float> (pip, pip).withCentre ({ c[0], c[1] }), 18.0f, 33),
                    true);
    return path;
}

// The outline of an eraser tilted by 45 degrees, resting on a short base line.
juce::Path eraser()
{
    const float thickness = 56.0f;
    juce::Path body;
    body.addRoundedRectangle (0.0f, 0.0f, 330.0f, 760.0f, 40.0f);
    // An open line across the body at y = 500, stroked together with the rim, divides the eraser
    // into two parts.
    body.startNewSubPath (0.0f, 500.0f);
    body.lineTo (330.0f, 500.0f);
    auto outline = stroked (body, thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    outline.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi * 0.25f));

    // Measured after the rotation, because the base line is placed by the tilted shape: from 60
    // left of its centre to its right edge, 10 below its lowest point.
    const auto box = outline.getBounds();
    juce::Path base;
    base.startNewSubPath (box.getCentreX() - 60.0f, box.getBottom() + 10.0f);
    base.lineTo (box.getRight(), box.getBottom() + 10.0f);
    outline.addPath (stroked (base, thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // Moved to the origin before scaling, since scaling about the origin then leaves the top left
    // corner at 0, 0.
    outline.applyTransform (juce::AffineTransform::translation (-outline.getBounds().getX(), -outline.getBounds().getY()));
    const auto fitted = outline.getBounds();
    // Width and height get separate factors, so the result is exactly 831 x 804 even if the
    // proportions shift a little.
    outline.applyTransform (juce::AffineTransform::scale (831.0f / fitted.getWidth(), 804.0f / fitted.getHeight()));
    return outline;
}

// A thick chevron with rounded ends, 346 x 582, pointing right.
juce::Path roundChevronRight()
{
    const float thickness = 90.0f;
    const float half = thickness * 0.5f;
    juce::Path centreLine;
    // The centre line stays half a thickness inside the box, and the round caps and joint fill the
    // rest: the tip lies at 346 - 45 = 301 and the stroke reaches 346.
    centreLine.startNewSubPath (half, half);
    centreLine.lineTo (346.0f - half, 291.0f);
    centreLine.lineTo (half, 582.0f - half);
    return stroked (centreLine, thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
}

// Three bars 100 units thick with rounded ends.
juce::Path menu()
{
    juce::Path path;
    for (float top : { 0.0f, 200.0f, 400.0f })
        path.addRoundedRectangle (0.0f, top, 700.0f, 100.0f, 50.0f);
    return path;
}

// A ring open at the top with a rounded bar in the gap, 487 x 512.
juce::Path power()
{
    const float thickness = 70.0f;
    // The stroke adds 35 on the outside: 208.5 + 35 = 243.5, half the width of 487. The centre
    // lies 243.5 above the bottom, so the ring starts at y = 25 and the bar rises above it.
    const float radius = (487.0f - thickness) * 0.5f;
    const juce::Point<float> centre (243.5f, 512.0f - 243.5f);
    const float gap = 0.2f * juce::MathConstants<float>::pi;

    juce::Path arc;
    // JUCE measures these angles clockwise from the top, so the arc runs from 36 to 324 degrees.
    // The round caps narrow the 72 degree gap somewhat.
    arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, gap, juce::MathConstants<float>::twoPi - gap, true);
    auto path = stroked (arc, thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    path.addRoundedRectangle (243.5f - thickness * 0.5f, 0.0f, thickness, 250.0f, thickness * 0.5f);
    return path;
}

// A half ring over the top with an arrowhead pointing down at its left end, 8 x 6.
juce::Path undo()
{
    const float outer = 3.4f;
    const float inner = 2.3f;
    const juce::Point<float> centre (8.0f - outer, outer);

    juce::Path path;
    Points ring;
    const int steps = 48;
    // Goes from the left end over the top to the right end, with both ends included: 49 points.
    for (int i = 0; i <= steps; ++i)
    {
        const auto angle = -juce::MathConstants<float>::halfPi + juce::MathConstants<float>::pi * (float) i / (float) steps;
        ring.push_back (centre + juce::Point<float> (std::sin (angle), -std::cos (angle)) * outer);
    }
    // Comes back along the inner edge from right to left. Taken in the other order, the outline
    // would cross itself.
    for (int i = steps; i >= 0; --i)
    {
        const auto angle = -juce::MathConstants<float>::halfPi + juce::MathConstants<float>::pi * (float) i / (float) steps;
        ring.push_back (centre + juce::Point<float> (std::sin (angle), -std::cos (angle)) * inner);
    }
    addPolygon (path, ring);

    // The middle of the ring's left arm: 4.6 - 2.85 = 1.75. The arrowhead spans 0.05 to 3.45,
    // wider than the arm of 1.1 that it joins at the height of the centre.
    const float armMiddle = centre.x - (outer + inner) * 0.5f;
    addPolygon (path, { { armMiddle - 1.7f, centre.y }, { armMiddle + 1.7f, centre.y }, { armMiddle, 6.0f } });
    return path;
}

// The outline of a loudspeaker with a small diagonal cross to its right, 513 x 374.
juce::Path speaker()
{
    const Points outline { { 0.0f, 112.0f }, { 110.0f, 112.0f }, { 260.0f, 0.0f },
                           { 260.0f, 374.0f }, { 110.0f, 262.0f }, { 0.0f, 262.0f } };
    // Listed in the same clockwise order as the outline, so adding it reversed leaves the middle
    // empty and only the wall filled.
    const Points inside { { 36.0f, 148.0f }, { 122.0f, 148.0f }, { 224.0f, 72.0f },
                          { 224.0f, 302.0f }, { 122.0f, 226.0f }, { 36.0f, 226.0f } };
    juce::Path path;
    addPolygon (path, outline);
    addPolygon (path, inside, true);

    juce::Path cross;
    // Two separate lines stroked as one path. Round ends add half the thickness of 40, which takes
    // the right side from 493 to 513.
    cross.startNewSubPath (333.0f, 117.0f);
    cross.lineTo (493.0f, 257.0f);
    cross.startNewSubPath (493.0f, 117.0f);
    cross.lineTo (333.0f, 257.0f);
    path.addPath (stroked (cross, 40.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
    return path;
}

// A box open on its right side with an arrow leaving it to the right, 980 x 978.
juce::Path exitArrow()
{
    juce::Path path;
    const float wall = 90.0f;
    addPolygon (path, { { 0.0f, 0.0f }, { 560.0f, 0.0f }, { 560.0f, wall }, { wall, wall },
                        { wall, 978.0f - wall }, { 560.0f, 978.0f - wall }, { 560.0f, 978.0f }, { 0.0f, 978.0f } });
    // The shaft is centred on 489, half of 978, and is as thick as the wall. It starts inside the
    // box at 300 and passes the open side at 560 without touching the walls.
    addPolygon (path, { { 300.0f, 489.0f - 45.0f }, { 760.0f, 489.0f - 45.0f }, { 760.0f, 489.0f - 200.0f },
                        { 980.0f, 489.0f }, { 760.0f, 489.0f + 200.0f }, { 760.0f, 489.0f + 45.0f },
                        { 300.0f, 489.0f + 45.0f } });
    return path;
}

// A filled circle 920 across with an italic lower-case i cut out of it.
juce::Path info()
{
    juce::Path path;
    addPolygon (path, circlePoints ({ 460.0f, 460.0f }, 460.0f, 128));
    addPolygon (path, circlePoints ({ 500.0f, 235.0f }, 68.0f, 48), true);
    // The points are listed clockwise like the circle's, which the reversed flag relies on; listed
    // the other way, the stem would be filled instead of cut out.
    addPolygon (path, { { 445.0f, 360.0f }, { 555.0f, 360.0f }, { 490.0f, 640.0f }, { 500.0f, 660.0f },
                        { 560.0f, 630.0f }, { 585.0f, 690.0f }, { 480.0f, 745.0f }, { 400.0f, 740.0f },
                        { 375.0f, 680.0f } },
                true);
    return path;
}
} // namespace

std::vector<IconShape> IconShapes::buildAll()
{
    // Shapes that serve more than one entry are built once and copied or transformed below.
    const auto left = triangleLeft();
    const auto wideUp = chevronWideUp();
    const auto narrowRight = chevronNarrowRight();
    const auto roundRight = roundChevronRight();
    const auto undoArrow = undo();

    // The narrow chevron pointing up needs two steps: swapping the axes turns right into down, and
    // mirroring then turns down into up.
    return { { "cornerResizer", cornerResizer() },
             { "triangleLeft", left },
             { "triangleRight", mirroredHorizontally (left) },
             { "chevronWideUp", wideUp },
             { "chevronWideDown", mirroredVertically (wideUp) },
             { "chevronNarrowRight", narrowRight },
             { "chevronNarrowLeft", mirroredHorizontally (narrowRight) },
             { "chevronNarrowDown", transposed (narrowRight) },
             { "chevronNarrowUp", mirroredVertically (transposed (narrowRight)) },
             { "dice", dice() },
             { "eraser", eraser() },
             { "roundChevronRight", roundRight },
             { "roundChevronLeft", mirroredHorizontally (roundRight) },
             { "menu", menu() },
             { "power", power() },
             { "undo", undoArrow },
             { "redo", mirroredHorizontally (undoArrow) },
             { "speaker", speaker() },
             { "exit", exitArrow() },
             { "info", info() } };
}

juce::MemoryBlock IconShapes::toStream (const juce::Path& path)
{
    // Uses JUCE's own binary path format, which Path::loadPathFromData reads back. The returned
    // block is a copy and doesn't depend on the stream.
    juce::MemoryOutputStream out;
    path.writePathToStream (out);
    return out.getMemoryBlock();
}
