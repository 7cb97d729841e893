/*
 * Checks three slider look-and-feels, a vertical step bar and two number boxes, by recording what
 * they draw. Helpers call the linear or rotary drawing method directly on a slider whose parts
 * have distinct colours, and the tests then pick operations by colour and compare their bounds.
 * Component properties such as "isactive", "pol" and "barflag" switch the drawing modes, and a
 * small subclass stands in for hovering. The bars take their geometry from the position passed in,
 * whereas the boxes take it from the slider's value.
 */
#include "gui/look/QoCLAF_MSlider.h"
#include "gui/look/QoCLAF_NumbBox.h"
#include "gui/look/QoCLAF_NumbBoxSliderNoLabel.h"
#include "gui/look/TypefaceTable.h"
#include "support/GuiTestSupport.h"
#include "support/RecordingContext.h"
#include <gtest/gtest.h>

using Kind = RecordingContext::Kind;
using Op = RecordingContext::Op;

namespace
{
// These colours must stay distinct and opaque, because the tests recognise a part by its exact
// colour. Alpha counts in the comparison, so a half-alpha thumb colour does not match the plain
// one.
const juce::Colour sliderBackground (0xff101820);
const juce::Colour sliderTrack (0xff2080c0);
const juce::Colour sliderThumb (0xffe0a040);
const juce::Colour sliderText (0xffd0d0d0);
const juce::Colour sliderOutline (0xff606060);

struct Slider : juce::Slider
{
    // An interval of 0 leaves the value continuous. The tests that check text pass 1, so that the
    // value prints without decimals, as in "64".
    Slider (int w, int h, double minimum = 0.0, double maximum = 1.0, double interval = 0.0)
    {
        setRange (minimum, maximum, interval);
        setSize (w, h);
        setColour (backgroundColourId, sliderBackground);
        setColour (trackColourId, sliderTrack);
        setColour (thumbColourId, sliderThumb);
        setColour (textBoxTextColourId, sliderText);
        setColour (textBoxOutlineColourId, sliderOutline);
    }
};

// Stand-ins for the pointer being over the slider.
template <typename LookAndFeel>
struct Hovered : LookAndFeel
{
    // The override keyword ties this to a virtual isHovered in the look and feel, so a changed
    // signature there breaks the build and does not silently disable the hover tests.
    bool isHovered (const juce::Slider&) const override { return true; }
};

// The position is passed straight through and is not derived from the slider's value, so a test
// that needs both has to supply a matching pair. It is a y coordinate: smaller means a taller bar.
RecordingContext recordBar (juce::LookAndFeel& lookAndFeel, juce::Slider& slider, float sliderPos)
{
    RecordingContext context (slider.getLocalBounds());
    juce::Graphics g (context);
    lookAndFeel.drawLinearSlider (g, 0, 0, slider.getWidth(), slider.getHeight(), sliderPos, 0.0f, 0.0f,
                                  juce::Slider::LinearBarVertical, slider);
    return context;
}

// The proportional position is always 0 here, so any bar width that changes with the value must
// come from the slider itself.
RecordingContext recordBox (juce::LookAndFeel& lookAndFeel, juce::Slider& slider)
{
    RecordingContext context (slider.getLocalBounds());
    juce::Graphics g (context);
    lookAndFeel.drawRotarySlider (g, 0, 0, slider.getWidth(), slider.getHeight(), 0.0f, 0.0f, 1.0f, slider);
    return context;
}

// Returns copies in drawing order, so the result stays valid after the recording, often a
// temporary, is gone.
std::vector<Op> withColour (const RecordingContext& c, juce::Colour colour)
{
    std::vector<Op> ops;
    for (const auto& op : c.ops)
        if (op.colour == colour)
            ops.push_back (op);
    return ops;
}

// Joins the four edge rectangles that a drawn outline is recorded as into the frame they form. The
// first one replaces the empty start value, since a union with an empty rectangle at the origin
// would stretch the result to (0, 0). An empty list gives an empty rectangle.
juce::Rectangle<float> unionOf (const std::vector<Op>& ops)
{
    juce::Rectangle<float> box;
    for (const auto& op : ops)
        box = box.isEmpty() ? op.bounds : box.getUnion (op.bounds);
    return box;
}

// Vertical centre of a line of glyphs, from their baseline and font metrics.
float textCentre (const Op& glyph)
{
    // The line reaches from baseline - ascent to baseline + descent, and this is the middle of the
    // two. With a baseline of 50, an ascent of 9 and a descent of 3, it spans 41 to 53 and the
    // centre is 47.
    return glyph.bounds.getY() - (glyph.font.getAscent() - glyph.font.getDescent()) * 0.5f;
}
} // namespace

class StepBarDrawing : public ::testing::Test
{
protected:
    ScopedBaseLookAndFeel base;
    juce::SharedResourcePointer<QoCLAF_MSlider> bar;
};

struct BandCase
{
    int height;
    // The middle of the band noted below: 77 + 20 / 2 = 87 for a height of 100, and 30 + 8 / 2 =
    // 34 for a height of 40.
    float textCentreY;
    float fontHeight;
};

void PrintTo (const BandCase& c, std::ostream* os) { *os << "height " << c.height; }

class StepBarTextBand : public ::testing::TestWithParam<BandCase> {};

TEST_P (StepBarTextBand, ValueTextSitsInTheBottomBand)
{
    // A parameterised suite has its own fixture class, so the look-and-feels are created here,
    // with the base first so that it is destroyed last.
    ScopedBaseLookAndFeel base;
    juce::SharedResourcePointer<QoCLAF_MSlider> bar;
    const auto& c = GetParam();
    Slider slider (20, c.height, 0, 127, 1);
    slider.setValue (64);
    const auto context = recordBar (*bar, slider, (float) c.height * 0.5f);

    const auto glyphs = context.opsOfKind (Kind::glyph);
    ASSERT_FALSE (glyphs.empty());
    EXPECT_EQ (context.drawnText(), "64");
    EXPECT_NEAR (glyphs[0].font.getHeight(), c.fontHeight, 1e-3f);
    EXPECT_EQ (glyphs[0].font.getTypefacePtr().get(), TypefaceTable::getMediumTypeface().get());
    EXPECT_EQ (glyphs[0].colour, sliderText);
    // Half a pixel of tolerance leaves room for rounding of the baseline.
    EXPECT_NEAR (textCentre (glyphs[0]), c.textCentreY, 0.5f);
}

// (0, 77, W, 20) at 100 high, (0, 30, W, 8) at 40 high.
INSTANTIATE_TEST_SUITE_P (Heights, StepBarTextBand,
                          ::testing::Values (BandCase { 100, 87.0f, 12.7075f }, BandCase { 40, 34.0f, 8.4f * 0.65f }));

TEST_F (StepBarDrawing, ActiveUnipolarBarHasATwoPixelCap)
{
    Slider slider (20, 100);
    slider.setValue (0.5);
    slider.getProperties().set ("isactive", 1);
    const auto context = recordBar (*bar, slider, 40.0f);

    EXPECT_EQ (context.ops[0].colour, juce::Colours::black);
    EXPECT_EQ (context.ops[1].colour, sliderBackground);
    const auto track = withColour (context, sliderTrack);
    ASSERT_EQ (track.size(), 1u);
    // The fill runs from the given position, 40, down to the bottom at 100, hence a height of 60.
    // The cap lies on its top two pixels.
    EXPECT_EQ (track[0].bounds, juce::Rectangle<float> (0, 40, 20, 60));
    const auto cap = withColour (context, sliderThumb);
    ASSERT_EQ (cap.size(), 1u);
    EXPECT_EQ (cap[0].bounds, juce::Rectangle<float> (0, 40, 20, 2));
}

TEST_F (StepBarDrawing, InactiveUnipolarBarIsAHalfAlphaOutline)
{
    Slider slider (20, 100);
    // Without an "isactive" property the bar counts as inactive. The value is still 0 here, yet
    // the outline starts at 40, which shows that the shape follows the position.
    const auto context = recordBar (*bar, slider, 40.0f);
    EXPECT_TRUE (withColour (context, sliderTrack).empty());
    const auto outline = withColour (context, sliderThumb.withAlpha ((juce::uint8) 128));
    ASSERT_EQ (outline.size(), 4u);
    EXPECT_EQ (unionOf (outline), juce::Rectangle<float> (0, 40, 20, 60));
    EXPECT_TRUE (withColour (context, sliderThumb).empty()); // no cap
}

// One signed value with its matching position. The bar spans the distance between the middle, 50,
// and the position: for 25.5 that is 24.5 upwards, for 74.7 it is 24.7 downwards.
struct BipolarCase
{
    double value;
    float sliderPos;
    bool active;
    juce::Rectangle<float> body; // track fill, or the outline when inactive
    // Read for active bars only; the inactive rows leave it empty.
    juce::Rectangle<float> cap;  // thumb-coloured mark
};

void PrintTo (const BipolarCase& c, std::ostream* os) { *os << "value " << c.value << (c.active ? " active" : " inactive"); }

class BipolarBars : public ::testing::TestWithParam<BipolarCase> {};

TEST_P (BipolarBars, BarGrowsFromTheMiddle)
{
    ScopedBaseLookAndFeel base;
    juce::SharedResourcePointer<QoCLAF_MSlider> bar;
    const auto& c = GetParam();
    Slider slider (20, 100, -1.0, 1.0);
    slider.setValue (c.value);
    // "pol" switches to the two-sided bar, which starts from the middle instead of the bottom.
    slider.getProperties().set ("pol", 1);
    slider.getProperties().set ("isactive", c.active ? 1 : 0);
    const auto context = recordBar (*bar, slider, c.sliderPos);

    if (c.active)
    {
        const auto track = withColour (context, sliderTrack);
        ASSERT_EQ (track.size(), 1u);
        EXPECT_EQ (track[0].bounds, c.body);
        const auto cap = withColour (context, sliderThumb);
        ASSERT_EQ (cap.size(), 1u);
        EXPECT_EQ (cap[0].bounds, c.cap);
    }
    else
    {
        EXPECT_TRUE (withColour (context, sliderTrack).empty());
        // The body is now the frame formed by the half-alpha outline, and no track colour may
        // appear.
        EXPECT_EQ (unionOf (withColour (context, sliderThumb.withAlpha ((juce::uint8) 128))), c.body);
    }
}

// The bounds are compared exactly, so the height is written as the float subtraction 74.7f -
// 50.0f; the literal 24.7f can differ from it in the last bits.
INSTANTIATE_TEST_SUITE_P (Table, BipolarBars,
                          ::testing::Values (BipolarCase { 0.5, 25.5f, true, { 0, 25.5f, 20, 24.5f }, { 0, 26.5f, 20, 2 } },
                                             BipolarCase { -0.5, 74.7f, true, { 0, 50, 20, 74.7f - 50.0f }, { 0, 73, 20, 2 } },
                                             BipolarCase { 0.5, 25.5f, false, { 0, 25.5f, 20, 24.5f }, {} },
                                             BipolarCase { -0.5, 74.7f, false, { 0, 50, 20, 74.7f - 50.0f }, {} }));

TEST_F (StepBarDrawing, BipolarZeroIsALineAcrossTheMiddle)
{
    Slider slider (20, 100, -1.0, 1.0);
    slider.setValue (0.0);
    slider.getProperties().set ("pol", 1);
    // At zero the bar has no height, so a line in the full thumb colour marks the middle in both
    // states: 2 pixels thick when active and 0.2 when inactive.
    for (const auto& [active, thickness] : { std::pair<int, float> { 1, 2.0f }, std::pair<int, float> { 0, 0.2f } })
    {
        slider.getProperties().set ("isactive", active);
        const auto lines = withColour (recordBar (*bar, slider, 50.0f), sliderThumb);
        ASSERT_EQ (lines.size(), 1u);
        EXPECT_NEAR (lines[0].bounds.getCentreY(), 50.0f, 1e-4f);
        EXPECT_NEAR (lines[0].bounds.getHeight(), thickness, 1e-4f);
        EXPECT_NEAR (lines[0].bounds.getWidth(), 20.0f, 1e-4f);
    }
}

TEST_F (StepBarDrawing, DisabledBarShowsOnlyItsFills)
{
    Slider slider (20, 100);
    slider.getProperties().set ("isactive", 1);
    slider.getProperties().set ("bgcolor", "ff333333");
    slider.setEnabled (false);
    const auto context = recordBar (*bar, slider, 40.0f);
    // Just the backdrop and the background remain. The active flag is set on purpose, to show that
    // being disabled overrides it, and "bgcolor" still replaces the black backdrop.
    ASSERT_EQ (context.ops.size(), 2u);
    EXPECT_EQ (context.ops[0].colour, juce::Colour (0xff333333));
    EXPECT_EQ (context.ops[1].colour, sliderBackground);
}

TEST_F (StepBarDrawing, HoverOutlineStopsAboveTheTextBand)
{
    Hovered<QoCLAF_MSlider> hovered;
    Slider slider (20, 100);
    const auto outline = withColour (recordBar (hovered, slider, 40.0f), sliderThumb.brighter (0.1f));
    ASSERT_EQ (outline.size(), 4u);
    // One pixel in from the sides and top, the outline ends at 1 + 75 = 76, just above the text
    // band that starts at 77 for this height.
    EXPECT_EQ (unionOf (outline), juce::Rectangle<float> (1, 1, 18, 75));
}

class NumberBoxDrawing : public ::testing::Test
{
protected:
    ScopedBaseLookAndFeel base;
    juce::SharedResourcePointer<QoCLAF_NumbBox> box;
    juce::SharedResourcePointer<QoCLAF_NumbBoxSliderNoLabel> outlinedBox;
};

TEST_F (NumberBoxDrawing, BarGrowsWithTheValue)
{
    Slider slider (52, 20, 0.0, 2.0);
    slider.getProperties().set ("barflag", 1);
    struct Case { double value; float width; };
    // The width is the value times the inner width of 50, not a share of the range: with a range
    // of 0 to 2, the value 1.0 already fills the box. A value of 0 still records a bar, of width
    // 0.
    for (const auto& c : { Case { 0.5, 25.0f }, Case { 1.0, 50.0f }, Case { 0.0, 0.0f }, Case { 1.5, 75.0f } })
    {
        slider.setValue (c.value);
        const auto context = recordBox (*box, slider);
        EXPECT_EQ (context.ops[0].colour, sliderBackground);
        EXPECT_EQ (context.ops[1].bounds, juce::Rectangle<float> (1, 1, 50, 18));
        EXPECT_EQ (context.ops[1].colour, sliderTrack);
        // A bar past the value 1.0 runs over the edge, where the clip cuts it.
        const auto bars = withColour (context, sliderThumb);
        ASSERT_EQ (bars.size(), 1u);
        EXPECT_EQ (bars[0].bounds, juce::Rectangle<float> (1, 1, c.width, 18));
    }
}

TEST_F (NumberBoxDrawing, TextHoverAndDisabled)
{
    Slider slider (52, 20, 0, 100, 1);
    slider.setValue (42);
    auto context = recordBox (*box, slider);
    EXPECT_TRUE (withColour (context, sliderThumb).empty()); // no "barflag": no bar
    const auto glyphs = context.opsOfKind (Kind::glyph);
    ASSERT_FALSE (glyphs.empty());
    EXPECT_EQ (context.drawnText(), "42");
    EXPECT_NEAR (glyphs[0].font.getHeight(), 12.0f, 1e-4f);
    EXPECT_EQ (glyphs[0].colour, sliderText);

    Hovered<QoCLAF_NumbBox> hovered;
    // The glyphs checked above are copies, so the recording can be replaced here.
    context = recordBox (hovered, slider);
    const auto outline = withColour (context, sliderText.withAlpha ((juce::uint8) 178));
    ASSERT_EQ (outline.size(), 4u);
    EXPECT_EQ (unionOf (outline), juce::Rectangle<float> (1, 1, 50, 18));

    slider.setEnabled (false);
    // The hovering look and feel is used again, so this also shows that a disabled box drops the
    // hover outline along with the text.
    EXPECT_EQ (recordBox (hovered, slider).ops.size(), 2u);
}

TEST_F (NumberBoxDrawing, OutlinedBoxBarSpansOnePixelLess)
{
    Slider slider (40, 20);
    slider.getProperties().set ("barflag", 1);
    struct Case { double value; float width; };
    // The full bar is 40 - 3 = 37 wide, from 1.5 to 38.5, so 0.25 gives 9.25 and 0.75 gives 27.75.
    for (const auto& c : { Case { 0.25, 9.25f }, Case { 0.75, 27.75f } })
    {
        slider.setValue (c.value);
        const auto context = recordBox (*outlinedBox, slider);
        const auto fills = withColour (context, sliderThumb);
        ASSERT_EQ (fills.size(), 1u);
        EXPECT_EQ (fills[0].bounds, juce::Rectangle<float> (1.5f, 1.5f, c.width, 17.0f));
        const auto strokes = withColour (context, sliderThumb.brighter (0.5f));
        ASSERT_EQ (strokes.size(), 1u);
        EXPECT_NEAR (strokes[0].bounds.getWidth(), c.width + 0.5f, 1e-3f);
    }
}

TEST_F (NumberBoxDrawing, OutlinedBoxTextAndOutline)
{
    Slider slider (40, 20, 0, 10, 1);
    slider.setValue (3);
    auto context = recordBox (*outlinedBox, slider);
    const auto glyphs = context.opsOfKind (Kind::glyph);
    ASSERT_FALSE (glyphs.empty());
    EXPECT_EQ (context.drawnText(), "3");
    EXPECT_NEAR (glyphs[0].font.getHeightInPoints(), 19.0f * 0.65f, 1e-3f);
    const auto outline = withColour (context, sliderOutline);
    ASSERT_EQ (outline.size(), 1u);
    // The frame is 38 wide, the box less one pixel per side, and a stroke 1.3 thick adds 0.65 at
    // each end. It is a single operation, unlike the four edges of the plain box's hover outline.
    EXPECT_NEAR (outline[0].bounds.getWidth(), 38.0f + 1.3f, 1e-3f);

    Hovered<QoCLAF_NumbBoxSliderNoLabel> hovered;
    context = recordBox (hovered, slider);
    const auto paths = context.opsOfKind (Kind::path);
    ASSERT_GE (paths.size(), 2u);
    // Hovering ends with two paths, first the brightened frame and then an outline in the text
    // colour across the full 40 pixels. Counting from the back keeps the check independent of
    // paths drawn earlier.
    EXPECT_EQ (paths[paths.size() - 2].colour, sliderOutline.brighter (0.8f));
    EXPECT_NEAR (paths[paths.size() - 2].bounds.getWidth(), 38.0f + 1.3f, 1e-3f);
    EXPECT_EQ (paths.back().colour, sliderText);
    EXPECT_NEAR (paths.back().bounds.getWidth(), 40.0f, 1e-3f);
}

TEST_F (NumberBoxDrawing, DisabledOutlinedBoxIsADarkerPlainRectangle)
{
    Slider slider (40, 20);
    slider.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff804020));
    slider.getProperties().set ("barflag", 1);
    slider.setValue (0.5);
    slider.setEnabled (false);
    const auto context = recordBox (*outlinedBox, slider);
    // The bar flag and a value are set, yet no bar, text or outline may be recorded.
    ASSERT_EQ (context.ops.size(), 2u);
    EXPECT_EQ (context.ops[1].bounds, juce::Rectangle<float> (1, 1, 38, 18));
    // Each channel is divided by 1.2 and cut to a whole number: 128 becomes 106, 64 becomes 53 and
    // 32 becomes 26.
    EXPECT_EQ (context.ops[1].colour, juce::Colour (0xff6a351a));
}
