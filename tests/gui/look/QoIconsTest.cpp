/*
 * Guards the icon set in three stages: the embedded path data must equal what the generator builds
 * now, the loaded paths must have the expected proportions, winding, holes and gaps, and each must
 * cover a sensible share of its cell when drawn. The shape checks are driven by two tables, with
 * points given relative to a path's bounds so that they do not depend on its scale. Loops over the
 * icons rely on the Id values running without gaps from 0 to info.
 */
#include "gui/look/QoIcons.h"
#include "icongen/IconShapes.h"
#include "support/GuiTestSupport.h"
#include <QovrelBinaryData.h>
#include <gtest/gtest.h>

using Id = QoIcons::Id;

// Fails when a shape is changed in the generator but the embedded data has not been built again
// from it.
TEST (QoIcons, EmbeddedDataMatchesTheGenerator)
{
    const auto shapes = IconShapes::buildAll();
    // Takes info as the last enumerator, so an icon added after it would need this bound, and the
    // count in the drawing test, changed. A wrong count does not end the test, and the loop still
    // reports on the individual shapes.
    EXPECT_EQ (shapes.size(), (size_t) Id::info + 1);

    for (const auto& shape : shapes)
    {
        int size = 0;
        // The lookup goes by the shape's name plus "_path" and fills in the size. An unknown name
        // yields null, which ends the test before the comparison could read from it.
        const auto* data = BinaryData::getNamedResource ((shape.name + "_path").toRawUTF8(), size);
        ASSERT_NE (data, nullptr) << shape.name << " is not embedded; run the icon generator";
        const auto expected = IconShapes::toStream (shape.path);
        // This compares serialized bytes, not appearance, so even a change that draws the same
        // picture fails. A mismatch lets the loop go on, so one run can list several outdated
        // icons.
        EXPECT_TRUE (expected.matches (data, (size_t) size)) << shape.name << " is out of date; run the icon generator";
    }
}

// The nominal size of an icon. Only the ratio of width to height is used, so the units may differ
// from row to row: 1000 x 1200 and 5 x 6 would test the same thing.
struct DesignBox
{
    Id icon;
    float width;
    float height;
};

// GoogleTest finds this by the type of its argument and uses it to print the parameter, so a case
// is shown by its icon's name and not as raw bytes. It has to stay in the namespace of the struct.
void PrintTo (const DesignBox& c, std::ostream* os) { *os << QoIcons::getResourceStem (c.icon); }

class IconDesignBox : public ::testing::TestWithParam<DesignBox> {};

TEST_P (IconDesignBox, LoadsWithNonZeroWindingAndItsProportions)
{
    const auto& c = GetParam();
    const auto path = QoIcons::load (c.icon);
    // An empty path would have a height of zero and spoil the division below, so the test stops
    // here.
    ASSERT_FALSE (path.isEmpty()) << QoIcons::getResourceStem (c.icon);
    // Under the non-zero rule an inner outline cuts a hole only if it runs against the outer one,
    // so the winding flag decides how the holes checked further down come out.
    EXPECT_TRUE (path.isUsingNonZeroWinding()) << QoIcons::getResourceStem (c.icon);

    const auto bounds = path.getBounds();
    // The tolerance is two percent of the expected ratio. For the triangles, 1000 / 1200 is 0.833,
    // so anything within about 0.017 of it passes.
    EXPECT_NEAR (bounds.getWidth() / bounds.getHeight(), c.width / c.height, 0.02f * c.width / c.height)
        << QoIcons::getResourceStem (c.icon);
}

// The rows are written by hand, so a new icon needs its own entry here. Turned versions swap their
// numbers: the narrow chevrons are 11.1 x 19.4 when pointing sideways and 19.4 x 11.1 when
// pointing up or down.
INSTANTIATE_TEST_SUITE_P (AllIcons, IconDesignBox,
                          ::testing::Values (DesignBox { Id::cornerResizer, 16, 16 }, DesignBox { Id::triangleLeft, 1000, 1200 },
                                             DesignBox { Id::triangleRight, 1000, 1200 }, DesignBox { Id::chevronWideUp, 512, 328 },
                                             DesignBox { Id::chevronWideDown, 512, 328 }, DesignBox { Id::chevronNarrowRight, 11.1f, 19.4f },
                                             DesignBox { Id::chevronNarrowLeft, 11.1f, 19.4f }, DesignBox { Id::chevronNarrowUp, 19.4f, 11.1f },
                                             DesignBox { Id::chevronNarrowDown, 19.4f, 11.1f }, DesignBox { Id::dice, 440, 440 },
                                             DesignBox { Id::eraser, 831, 804 }, DesignBox { Id::roundChevronRight, 346, 582 },
                                             DesignBox { Id::roundChevronLeft, 346, 582 }, DesignBox { Id::menu, 700, 500 },
                                             DesignBox { Id::power, 487, 512 }, DesignBox { Id::undo, 8, 6 },
                                             DesignBox { Id::redo, 8, 6 }, DesignBox { Id::speaker, 513, 374 },
                                             DesignBox { Id::exit, 980, 978 }, DesignBox { Id::info, 920, 920 }));

// Points given as fractions of the icon's bounds; filled or left empty.
struct Containment
{
    // Fractions count from the left and top edges of the bounds, with y growing downwards, so
    // (0.5, 0.1) is the middle near the top.
    Id icon;
    float fx;
    float fy;
    bool filled;
    // Serves both as the printed parameter and as the failure message, so it should name the icon
    // and the feature that the point probes.
    const char* what;
};

void PrintTo (const Containment& c, std::ostream* os) { *os << c.what; }

class IconContainment : public ::testing::TestWithParam<Containment> {};

TEST_P (IconContainment, ShapeHasItsHolesAndGaps)
{
    const auto& c = GetParam();
    const auto path = QoIcons::load (c.icon);
    const auto b = path.getBounds();
    // Turns the fractions into path coordinates: with bounds at (10, 20) sized 100 x 50, the
    // fractions 0.5 and 0.1 give the point (60, 25). The contains call applies the path's own
    // winding rule, so a hole whose outline runs the wrong way is reported as filled.
    EXPECT_EQ (path.contains (b.getX() + c.fx * b.getWidth(), b.getY() + c.fy * b.getHeight()), c.filled) << c.what;
}

// Mirrored icons are probed at mirrored points, for example the triangle tips at 0.05 and 0.95 or
// the undo and redo heads at 0.2 and 0.8, so a swapped or unflipped pair fails. Filled and empty
// points are mixed, because a solid block would satisfy the filled ones alone. The menu points
// step through its bars and gaps in turn. The resizer points describe the shape as stored, before
// any turning.
INSTANTIATE_TEST_SUITE_P (
    Shapes, IconContainment,
    ::testing::Values (Containment { Id::dice, 0.25f, 0.25f, false, "dice: top-left pip is a hole" },
                       Containment { Id::dice, 0.75f, 0.25f, false, "dice: top-right pip is a hole" },
                       Containment { Id::dice, 0.5f, 0.5f, false, "dice: centre pip is a hole" },
                       Containment { Id::dice, 0.25f, 0.75f, false, "dice: bottom-left pip is a hole" },
                       Containment { Id::dice, 0.75f, 0.75f, false, "dice: bottom-right pip is a hole" },
                       Containment { Id::dice, 0.375f, 0.375f, true, "dice: face between pips" },
                       Containment { Id::dice, 0.5f, 0.05f, true, "dice: face near the edge" },
                       Containment { Id::power, 0.68f, 0.155f, false, "power: gap beside the bar" },
                       Containment { Id::power, 0.5f, 0.2f, true, "power: the bar" },
                       Containment { Id::power, 0.5f, 0.93f, true, "power: bottom of the ring" },
                       Containment { Id::power, 0.5f, 0.6f, false, "power: inside the ring" },
                       Containment { Id::power, 0.93f, 0.52f, true, "power: right of the ring" },
                       Containment { Id::menu, 0.5f, 0.1f, true, "menu: top bar" },
                       Containment { Id::menu, 0.5f, 0.3f, false, "menu: gap" },
                       Containment { Id::menu, 0.5f, 0.5f, true, "menu: middle bar" },
                       Containment { Id::menu, 0.5f, 0.7f, false, "menu: gap" },
                       Containment { Id::menu, 0.5f, 0.9f, true, "menu: bottom bar" },
                       Containment { Id::triangleLeft, 0.05f, 0.5f, true, "left triangle: tip on the left" },
                       Containment { Id::triangleLeft, 0.05f, 0.1f, false, "left triangle: left corners empty" },
                       Containment { Id::triangleRight, 0.95f, 0.5f, true, "right triangle: tip on the right" },
                       Containment { Id::triangleRight, 0.95f, 0.1f, false, "right triangle: right corners empty" },
                       Containment { Id::chevronWideUp, 0.5f, 0.15f, true, "wide up: apex at the top" },
                       Containment { Id::chevronWideUp, 0.5f, 0.8f, false, "wide up: open below" },
                       Containment { Id::chevronWideDown, 0.5f, 0.85f, true, "wide down: apex at the bottom" },
                       Containment { Id::chevronWideDown, 0.5f, 0.2f, false, "wide down: open above" },
                       Containment { Id::chevronNarrowRight, 0.9f, 0.5f, true, "narrow right: tip" },
                       Containment { Id::chevronNarrowRight, 0.3f, 0.5f, false, "narrow right: open left" },
                       Containment { Id::chevronNarrowLeft, 0.1f, 0.5f, true, "narrow left: tip" },
                       Containment { Id::chevronNarrowUp, 0.5f, 0.1f, true, "narrow up: tip" },
                       Containment { Id::chevronNarrowDown, 0.5f, 0.9f, true, "narrow down: tip" },
                       Containment { Id::chevronNarrowDown, 0.5f, 0.3f, false, "narrow down: open above" },
                       Containment { Id::roundChevronRight, 0.85f, 0.5f, true, "round right: tip" },
                       Containment { Id::roundChevronRight, 0.3f, 0.5f, false, "round right: open left" },
                       Containment { Id::roundChevronLeft, 0.15f, 0.5f, true, "round left: tip" },
                       Containment { Id::undo, 0.2f, 0.85f, true, "undo: arrowhead at the left end" },
                       Containment { Id::undo, 0.8f, 0.85f, false, "undo: right end has no head" },
                       Containment { Id::undo, 0.57f, 0.05f, true, "undo: ring over the top" },
                       Containment { Id::undo, 0.57f, 0.5f, false, "undo: open inside the ring" },
                       Containment { Id::redo, 0.8f, 0.85f, true, "redo: arrowhead at the right end" },
                       Containment { Id::redo, 0.2f, 0.85f, false, "redo: left end has no head" },
                       Containment { Id::speaker, 0.03f, 0.5f, true, "speaker: outline wall" },
                       Containment { Id::speaker, 0.15f, 0.5f, false, "speaker: hollow body" },
                       Containment { Id::speaker, 0.805f, 0.5f, true, "speaker: cross" },
                       Containment { Id::speaker, 0.805f, 0.2f, false, "speaker: between the cross arms" },
                       Containment { Id::exit, 0.04f, 0.5f, true, "exit: left wall" },
                       Containment { Id::exit, 0.3f, 0.25f, false, "exit: inside the box" },
                       Containment { Id::exit, 0.9f, 0.5f, true, "exit: arrowhead outside" },
                       Containment { Id::exit, 0.75f, 0.05f, false, "exit: box open on the right" },
                       Containment { Id::info, 0.5f, 0.1f, true, "info: disc" },
                       Containment { Id::info, 0.543f, 0.255f, false, "info: dot cut out" },
                       Containment { Id::info, 0.53f, 0.55f, false, "info: stem cut out" },
                       Containment { Id::cornerResizer, 0.11f, 0.11f, true, "resizer: top-left dot before turning" },
                       Containment { Id::cornerResizer, 0.11f, 0.89f, false, "resizer: bottom-left is empty before turning" }));

TEST (QoIcons, EveryIconFillsPartOfItsCellWhenDrawn)
{
    const int cell = 64;
    const int count = (int) Id::info + 1;
    // One row of square cells, where icon i owns the columns from i * 64 up to but not including
    // (i + 1) * 64.
    juce::Image sheet (juce::Image::ARGB, cell * count, cell, true);
    {
        // The scope closes the Graphics before the sheet is read back.
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (0xff202020));
        g.setColour (juce::Colour (0xffe0e0e0));
        for (int i = 0; i < count; ++i)
        {
            const auto path = QoIcons::load ((Id) i);
            // A margin of 6 leaves 52 x 52 for the icon, so its edges cannot spill into a
            // neighbour's cell and be counted there.
            const auto area = juce::Rectangle<float> ((float) (i * cell), 0.0f, (float) cell, (float) cell).reduced (6.0f);
            // The true argument keeps the proportions, so a wide or narrow icon fills one
            // dimension of the area and is centred in the other.
            g.fillPath (path, path.getTransformToScaleToFit (area, true, juce::Justification::centred));
        }
    }
    saveRender (sheet.rescaled (sheet.getWidth() * 2, sheet.getHeight() * 2), "iconSheet");

    for (int i = 0; i < count; ++i)
    {
        int lit = 0;
        // The threshold of 0x80 lies midway between the background 0x20 and the icon colour 0xe0,
        // so an edge pixel counts once the icon covers more than about half of it.
        for (int y = 0; y < cell; ++y)
            for (int x = i * cell; x < (i + 1) * cell; ++x)
                lit += sheet.getPixelAt (x, y).getRed() > 0x80 ? 1 : 0;
        // With 4096 pixels in a cell the limits are 102 and 3686 after integer division. The lower
        // one catches an icon that comes out blank or nearly so. The 52 x 52 area holds just 2704
        // pixels, so exceeding the upper one means that something painted over the margin as well.
        EXPECT_GT (lit, cell * cell / 40) << QoIcons::getResourceStem ((Id) i);
        EXPECT_LT (lit, cell * cell * 9 / 10) << QoIcons::getResourceStem ((Id) i);
    }
}
