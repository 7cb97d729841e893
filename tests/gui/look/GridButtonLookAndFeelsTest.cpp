/*
 * Five button looks are checked by the drawing operations they issue, not by pixels. A TestButton
 * gets its toggle state, enablement and properties first, then recordButton draws it with the
 * given hover and press flags and returns the recorded operations. The tests compare their order,
 * colours, bounds, fonts and text. Fixed indices into ops follow the paint order, so an added or
 * moved fill fails here even if the result looks the same.
 */
#include "gui/look/QoCLAF_BlkPageButton.h"
#include "gui/look/QoCLAF_GridButton.h"
#include "gui/look/QoCLAF_StepSnapButton.h"
#include "gui/look/QoCLAF_TrkSelButton.h"
#include "gui/look/QoCLAF_UpperTrkSelButton.h"
#include "gui/look/TypefaceTable.h"
#include "support/GuiTestSupport.h"
#include "support/RecordingContext.h"
#include <gtest/gtest.h>

using Kind = RecordingContext::Kind;

// Keeps the base look-and-feel alive for the plain tests. The parameterised suites do not derive
// from this class, so each of their tests makes its own.
class GridButtonDrawing : public ::testing::Test
{
protected:
    ScopedBaseLookAndFeel base;
};

TEST_F (GridButtonDrawing, StepCellOffOnDisabledAndHovered)
{
    juce::SharedResourcePointer<QoCLAF_GridButton> lookAndFeel;
    TestButton cell ("x", 20, 30);
    cell.getProperties().set ("bgcolor", "ff050505");

    auto context = recordButton (*lookAndFeel, cell);
    ASSERT_EQ (context.ops.size(), 2u);
    EXPECT_EQ (context.ops[0].colour, juce::Colour (0xff050505));
    EXPECT_EQ (context.ops[1].colour, testOffColour);

    cell.setToggleState (true, juce::dontSendNotification);
    context = recordButton (*lookAndFeel, cell);
    ASSERT_EQ (context.ops.size(), 4u);
    // Switching on adds two operations to the two of the off state: a darker fill 2 pixels inside
    // the 20 x 30 cell, then a brighter one.
    EXPECT_EQ (context.ops[2].colour, testOnColour.darker (0.1f));
    expectBoundsNear (context.ops[2].bounds, { 2, 2, 16, 26 });
    EXPECT_EQ (context.ops[3].colour, testOnColour.brighter (0.25f));

    context = recordButton (*lookAndFeel, cell, true, false);
    // The hover frame may take several operations, so only its presence after the first four and
    // its last colour are checked.
    ASSERT_GT (context.ops.size(), 4u);
    EXPECT_EQ (context.ops.back().colour, testOnColour.withAlpha ((juce::uint8) 128));

    cell.setEnabled (false);
    context = recordButton (*lookAndFeel, cell, true, false);
    ASSERT_EQ (context.ops.size(), 4u); // no hover frame while disabled
    EXPECT_EQ (context.ops[2].colour, testOnColour.withAlpha ((juce::uint8) 76).darker (0.1f));
}

struct PageCase
{
    int height;
    juce::Rectangle<float> upper, lower;
};

// GoogleTest finds this by its parameter type and prints the case with it instead of as raw bytes.
void PrintTo (const PageCase& c, std::ostream* os) { *os << "height " << c.height; }

class BlockPageDots : public ::testing::TestWithParam<PageCase> {};

TEST_P (BlockPageDots, DotsSitInTheMiddleBand)
{
    ScopedBaseLookAndFeel base;
    juce::SharedResourcePointer<QoCLAF_BlkPageButton> lookAndFeel;
    const auto& c = GetParam();
    TestButton button ("R", 20, c.height);
    const auto context = recordButton (*lookAndFeel, button);

    const auto paths = context.opsOfKind (Kind::path);
    ASSERT_EQ (paths.size(), 2u);
    expectBoundsNear (paths[0].bounds, c.upper, 0.05f);
    expectBoundsNear (paths[1].bounds, c.lower, 0.05f);
    EXPECT_EQ (paths[0].colour, testOnColour);  // page 1: the upper dot is lit
    EXPECT_EQ (paths[1].colour, testOffColour);
    EXPECT_EQ (context.drawnText(), "");
}

// The band runs from 0.2 to 0.8 of the height inside a 1 pixel margin. At 40 that height is 38 and
// the band 8.6 to 31.4, so the upper dot takes 18 and leaves 4.8 for the lower one. At 70 the band
// is 14.6 to 55.4, and a full lower dot ends at its bottom edge.
INSTANTIATE_TEST_SUITE_P (Sizes, BlockPageDots,
                          ::testing::Values (PageCase { 40, { 1, 8.6f, 18, 18 }, { 1, 26.6f, 18, 4.8f } },
                                             PageCase { 70, { 1, 14.6f, 18, 18 }, { 1, 37.4f, 18, 18 } }));

TEST_F (GridButtonDrawing, BlockPageToggleDisableAndHover)
{
    juce::SharedResourcePointer<QoCLAF_BlkPageButton> lookAndFeel;
    TestButton button ("R", 20, 40);
    button.setToggleState (true, juce::dontSendNotification);
    auto paths = recordButton (*lookAndFeel, button).opsOfKind (Kind::path);
    ASSERT_EQ (paths.size(), 2u);
    EXPECT_EQ (paths[0].colour, testOffColour);
    EXPECT_EQ (paths[1].colour, testOnColour);

    button.setEnabled (false);
    const auto context = recordButton (*lookAndFeel, button, true, false);
    paths = context.opsOfKind (Kind::path);
    ASSERT_EQ (paths.size(), 4u); // two dots and the two hover lines, even while disabled
    // Disabling fades the dots to alpha 97, but the hover lines keep their own alpha of 128.
    EXPECT_EQ (paths[0].colour, testOffColour.withAlpha ((juce::uint8) 97));
    EXPECT_EQ (paths[1].colour, testOnColour.withAlpha ((juce::uint8) 97));
    EXPECT_EQ (paths[2].colour, testOnColour.withAlpha ((juce::uint8) 128));
    // Lines at 1 + 0.06 h0 and 0.88 h0 below it, 1.5 thick.
    EXPECT_NEAR (paths[2].bounds.getCentreY(), 1.0f + 0.06f * 38.0f, 0.01f);
    // Here h0 is 38, the height of 40 less the margins, which puts the lines at 3.28 and 36.72.
    EXPECT_NEAR (paths[3].bounds.getCentreY(), 1.0f + 0.06f * 38.0f + 0.88f * 38.0f, 0.01f);
    EXPECT_NEAR (paths[2].bounds.getHeight(), 1.5f, 0.01f);
}

struct CaptionCase
{
    juce::var ssp; // void: property missing
    const char* caption;
};

void PrintTo (const CaptionCase& c, std::ostream* os) { *os << "ssp " << c.ssp.toString() << " shows \"" << c.caption << "\""; }

class ChainStepCaptions : public ::testing::TestWithParam<CaptionCase> {};

TEST_P (ChainStepCaptions, SnapshotPropertyChoosesTheCaption)
{
    ScopedBaseLookAndFeel base;
    juce::SharedResourcePointer<QoCLAF_StepSnapButton> lookAndFeel;
    const auto& c = GetParam();
    TestButton button ("Z", 20, 20);
    // Void leaves the property unset, so the case tests a missing property and not a stored void.
    if (! c.ssp.isVoid())
        button.getProperties().set ("ssp", c.ssp);

    const auto context = recordButton (*lookAndFeel, button);
    EXPECT_EQ (context.drawnText(), juce::String (c.caption));
}

// Numbers from 1 stand for letters from A, up to 8 for H. Zero and a missing property show a dash,
// the text "5" counts as the number, and 9 and -1, just outside the range, draw no text.
INSTANTIATE_TEST_SUITE_P (Table, ChainStepCaptions,
                          ::testing::Values (CaptionCase { juce::var(), "-" }, CaptionCase { 0, "-" }, CaptionCase { 1, "A" },
                                             CaptionCase { 3, "C" }, CaptionCase { 8, "H" }, CaptionCase { "5", "E" },
                                             CaptionCase { 9, "" }, CaptionCase { -1, "" }));

TEST_F (GridButtonDrawing, ChainStepBackgroundFontAndStates)
{
    juce::SharedResourcePointer<QoCLAF_StepSnapButton> lookAndFeel;
    // Inside the 1 pixel margin 18 x 30 remain, so the default font factor of 0.6 gives a height
    // of 18 and the stored 0.5 gives 15.
    TestButton button ("", 20, 32);
    button.getProperties().set ("ssp", 2);

    auto context = recordButton (*lookAndFeel, button);
    auto paths = context.opsOfKind (Kind::path);
    ASSERT_EQ (paths.size(), 1u);
    EXPECT_EQ (paths[0].colour, testOnColour.withAlpha ((juce::uint8) 26));
    expectBoundsNear (paths[0].bounds, { 1, 1, 18, 30 });
    auto glyphs = context.opsOfKind (Kind::glyph);
    ASSERT_EQ (glyphs.size(), 1u);
    EXPECT_EQ (glyphs[0].colour, testOffTextColour);
    EXPECT_NEAR (glyphs[0].font.getHeight(), 0.6f * 30.0f, 1e-4f);
    EXPECT_EQ (glyphs[0].font.getTypefacePtr().get(), TypefaceTable::getSemiBoldTypeface().get());

    button.getProperties().set ("fontsize", 0.5);
    button.getProperties().set ("fontface", "Bold");
    // Hovered and pressed, the button gets a second, stronger fill over the first and the on text
    // colour, although its toggle state is still off.
    context = recordButton (*lookAndFeel, button, true, true);
    paths = context.opsOfKind (Kind::path);
    ASSERT_EQ (paths.size(), 2u);
    EXPECT_EQ (paths[1].colour, testOnColour.withAlpha ((juce::uint8) 204));
    glyphs = context.opsOfKind (Kind::glyph);
    EXPECT_EQ (glyphs[0].colour, testOnTextColour);
    EXPECT_NEAR (glyphs[0].font.getHeight(), 15.0f, 1e-4f);
    EXPECT_EQ (glyphs[0].font.getTypefacePtr().get(), TypefaceTable::getBoldTypeface().get());
}

TEST_F (GridButtonDrawing, TrackFocusNumberGrowsUnderTheMouse)
{
    juce::SharedResourcePointer<QoCLAF_TrkSelButton> lookAndFeel;
    TestButton button ("2", 30, 30);

    auto glyphs = recordButton (*lookAndFeel, button).opsOfKind (Kind::glyph);
    ASSERT_EQ (glyphs.size(), 1u);
    // This is 0.6 of 28, the height less 1 pixel on each side; hovering multiplies it by 1.2 to
    // give 20.16.
    EXPECT_NEAR (glyphs[0].font.getHeight(), 16.8f, 1e-4f);
    EXPECT_EQ (glyphs[0].font.getTypefacePtr().get(), TypefaceTable::getSemiBoldTypeface().get());
    EXPECT_EQ (glyphs[0].colour, testOffTextColour);

    glyphs = recordButton (*lookAndFeel, button, true, false).opsOfKind (Kind::glyph);
    ASSERT_EQ (glyphs.size(), 1u);
    EXPECT_NEAR (glyphs[0].font.getHeight(), 20.16f, 1e-4f);

    button.setEnabled (false);
    // The press alone selects the on text colour, and disabling then lowers its alpha to 97.
    glyphs = recordButton (*lookAndFeel, button, false, true).opsOfKind (Kind::glyph);
    EXPECT_EQ (glyphs[0].colour, testOnTextColour.withAlpha ((juce::uint8) 97));
}

TEST_F (GridButtonDrawing, TrackFocusTabHasRoundedTopAndOutlineWhenSelected)
{
    juce::SharedResourcePointer<QoCLAF_TrkSelButton> lookAndFeel;
    TestButton button ("1", 30, 30);
    auto paths = recordButton (*lookAndFeel, button).opsOfKind (Kind::path);
    ASSERT_EQ (paths.size(), 1u);
    EXPECT_EQ (paths[0].colour, testOffColour);
    EXPECT_FALSE (paths[0].path.contains (0.7f, 0.7f));  // rounded top-left
    // This point is as far from the left edge as the one above. It lies inside, so the shape does
    // reach that far, and the upper point is missed only because of the rounding.
    EXPECT_TRUE (paths[0].path.contains (0.7f, 28.3f));  // square bottom-left

    button.setToggleState (true, juce::dontSendNotification);
    paths = recordButton (*lookAndFeel, button).opsOfKind (Kind::path);
    ASSERT_EQ (paths.size(), 2u);
    EXPECT_EQ (paths[1].colour, testOnColour);

    button.setEnabled (false);
    // The button is still toggled on, but a disabled tab loses its outline and keeps just the
    // fill.
    EXPECT_EQ (recordButton (*lookAndFeel, button).opsOfKind (Kind::path).size(), 1u);
}

struct SelectorCase
{
    bool toggle;
    bool highlighted;
    std::vector<juce::uint8> fillAlphas; // the translucent fills over "bgcolor", in order
    bool sideLines;
};

void PrintTo (const SelectorCase& c, std::ostream* os) { *os << (c.toggle ? "on" : "off") << (c.highlighted ? " hovered" : ""); }

class UpperSelector : public ::testing::TestWithParam<SelectorCase> {};

TEST_P (UpperSelector, FillsAndSideLinesByState)
{
    ScopedBaseLookAndFeel base;
    juce::SharedResourcePointer<QoCLAF_UpperTrkSelButton> lookAndFeel;
    const auto& c = GetParam();
    TestButton button ("Track1", 80, 30);
    button.setToggleState (c.toggle, juce::dontSendNotification);
    const auto context = recordButton (*lookAndFeel, button, c.highlighted, false);

    std::vector<juce::uint8> fills;
    int lines = 0;
    // Entry 0 is the "bgcolor" fill and is skipped. Of the rest, rectangles covering the whole 78
    // x 28 inside count as fills and paths in the on colour as side lines; glyphs match neither
    // test.
    for (size_t i = 1; i < context.ops.size(); ++i)
    {
        const auto& op = context.ops[i];
        if (op.kind == Kind::rect && op.bounds == juce::Rectangle<float> (1, 1, 78, 28))
            fills.push_back (op.colour.getAlpha());
        if (op.kind == Kind::path && op.colour == testOnColour)
            ++lines;
    }
    EXPECT_EQ (fills, c.fillAlphas);
    EXPECT_EQ (lines, c.sideLines ? 2 : 0);

    const auto glyphs = context.opsOfKind (Kind::glyph);
    ASSERT_FALSE (glyphs.empty());
    // The text colour follows the toggle state alone, so hovering must not change it.
    EXPECT_EQ (glyphs[0].colour, c.toggle ? testOnTextColour : testOffTextColour);
    // d = 3: text area 24 high, font 0.82 of it.
    EXPECT_NEAR (glyphs[0].font.getHeight(), 0.82f * 24.0f, 1e-4f);
    EXPECT_EQ (glyphs[0].font.getTypefacePtr().get(), TypefaceTable::getMediumTypeface().get());
    EXPECT_EQ (context.drawnText(), "Track1");
}

// Hovering adds the fill of alpha 51 and selection the one of 26. A selected, hovered button has
// both, with the hover fill painted first.
INSTANTIATE_TEST_SUITE_P (States, UpperSelector,
                          ::testing::Values (SelectorCase { false, false, {}, false }, SelectorCase { false, true, { 51 }, false },
                                             SelectorCase { true, false, { 26 }, true },
                                             SelectorCase { true, true, { 51, 26 }, true }));
