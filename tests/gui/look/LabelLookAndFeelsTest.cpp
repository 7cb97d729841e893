/*
 * Draws labels of fixed size and colours straight through each label look and checks the recorded
 * fills, glyphs, fonts and text. Two tables drive the parts with the most cases: how the label's
 * name selects a number format, and where the nine row captions of the grid label land. The other
 * tests cover colours, font heights derived from the label height, optional properties and the
 * disabled state. The label's text colour is half transparent on purpose for these checks, because
 * some looks replace its alpha and others keep it.
 */
#include "gui/look/QoCLAF_GridVerLabel.h"
#include "gui/look/QoCLAF_InfoSvgLabel.h"
#include "gui/look/QoCLAF_InstLabel.h"
#include "gui/look/QoCLAF_Label.h"
#include "gui/look/QoCLAF_MenuLabel.h"
#include "gui/look/QoCLAF_StepLedLabel.h"
#include "gui/look/QoCLAF_TooltipLabel.h"
#include "gui/look/TypefaceTable.h"
#include "support/GuiTestSupport.h"
#include "support/RecordingContext.h"
#include <gtest/gtest.h>

using Kind = RecordingContext::Kind;

namespace
{
const juce::Colour labelBackground (0xff303844);
// The alpha of 0x80 matters: with an opaque colour, a look that forces 255 could not be told from
// one that leaves the alpha alone.
const juce::Colour labelText (0x80d0e0f0);

// Sets the colours on the label itself, so they take precedence over those of any look and feel.
struct Label : juce::Label
{
    Label (const juce::String& name, const juce::String& text, int w, int h) : juce::Label (name, text)
    {
        setSize (w, h);
        setColour (juce::Label::backgroundColourId, labelBackground);
        setColour (juce::Label::textColourId, labelText);
    }
};

// Calls drawLabel directly, so the label needs neither a window nor a parent. Its local bounds
// become the recording area, which means the size must be set beforehand.
RecordingContext record (juce::LookAndFeel& lookAndFeel, juce::Label& label)
{
    RecordingContext context (label.getLocalBounds());
    juce::Graphics g (context);
    lookAndFeel.drawLabel (g, label);
    return context;
}

std::vector<RecordingContext::Op> glyphsOf (const RecordingContext& c) { return c.opsOfKind (Kind::glyph); }
} // namespace

struct ValueTextCase
{
    // The component name, which selects the format; it is never drawn.
    const char* name;
    const char* text;
    const char* shown;
};

void PrintTo (const ValueTextCase& c, std::ostream* os) { *os << c.name << " \"" << c.text << "\""; }

class ReadOutFormats : public ::testing::TestWithParam<ValueTextCase> {};

// Compares the text put together from the drawn glyphs, not the label's own text, which stays as
// it was set.
TEST_P (ReadOutFormats, NameChoosesTheValueFormat)
{
    ScopedBaseLookAndFeel base;
    juce::SharedResourcePointer<QoCLAF_Label> lookAndFeel;
    const auto& c = GetParam();
    Label label (c.name, c.text, 80, 20);
    EXPECT_EQ (record (*lookAndFeel, label).drawnText(), juce::String (c.shown)) << c.name << " " << c.text;
}

// "ptch" and "shft" put a plus before positive values only, so 0 stays "0". "roll" shows 1 as "-"
// and cuts fractions towards zero, so -2.7 becomes -2. "gate" keeps its fraction, and text that is
// not a number reads as 0. An unlisted name leaves the text alone: "Velo" with a capital keeps
// "100.0", and "other" keeps "007".
INSTANTIATE_TEST_SUITE_P (
    Table, ReadOutFormats,
    ::testing::Values (ValueTextCase { "ptch", "12", "+12" }, ValueTextCase { "ptch", "0", "0" },
                       ValueTextCase { "ptch", "-3", "-3" }, ValueTextCase { "shft", "50", "+50" },
                       ValueTextCase { "roll", "1", "-" }, ValueTextCase { "roll", "3", "3" },
                       ValueTextCase { "roll", "2.7", "2" }, ValueTextCase { "roll", "-2.7", "-2" },
                       ValueTextCase { "velo", "100", "100" }, ValueTextCase { "gate", "12.5", "12.5" },
                       ValueTextCase { "prob", "007", "7" }, ValueTextCase { "velo", "abc", "0" },
                       ValueTextCase { "other", "007", "007" }, ValueTextCase { "", "Gate", "Gate" },
                       ValueTextCase { "Velo", "100.0", "100.0" }));

class LabelDrawing : public ::testing::Test
{
protected:
    ScopedBaseLookAndFeel base;
};

TEST_F (LabelDrawing, CommonLabelWithoutProperties)
{
    juce::SharedResourcePointer<QoCLAF_Label> lookAndFeel;
    Label label ("caption", "Swing", 60, 20);
    const auto context = record (*lookAndFeel, label);

    ASSERT_GE (context.ops.size(), 3u);
    EXPECT_EQ (context.ops[0].bounds, juce::Rectangle<float> (0, 0, 60, 20));
    // Black is what lies behind the rounded body when no "bgcolor" property is set.
    EXPECT_EQ (context.ops[0].colour, juce::Colours::black);
    EXPECT_EQ (context.ops[1].kind, Kind::path);
    EXPECT_EQ (context.ops[1].colour, labelBackground);
    // The body is inset by one pixel on each side: 60 - 2 = 58 and 20 - 2 = 18.
    EXPECT_EQ (context.ops[1].bounds, juce::Rectangle<float> (1, 1, 58, 18));

    const auto glyphs = glyphsOf (context);
    ASSERT_FALSE (glyphs.empty());
    // The default font height is 0.6 of the label height: 0.6 x 20 = 12.
    EXPECT_NEAR (glyphs[0].font.getHeight(), 12.0f, 1e-4f);
    // Compares the typeface objects themselves, so another typeface that merely looks alike would
    // fail.
    EXPECT_EQ (glyphs[0].font.getTypefacePtr().get(), TypefaceTable::getMediumTypeface().get());
    EXPECT_EQ (glyphs[0].colour, labelText.withAlpha ((juce::uint8) 255)); // opaque when enabled
}

TEST_F (LabelDrawing, CommonLabelPropertiesAndDisabledAlpha)
{
    juce::SharedResourcePointer<QoCLAF_Label> lookAndFeel;
    Label label ("caption", "Swing", 60, 20);
    // The "0x" prefix is accepted and does not change the parsed value.
    label.getProperties().set ("bgcolor", "0xff111213");
    label.getProperties().set ("fontsize", 0.5);
    // An unknown face name falls back to the regular typeface, not to the medium one used when the
    // property is absent.
    label.getProperties().set ("fontface", "NoSuchFace");
    label.setEnabled (false);

    const auto context = record (*lookAndFeel, label);
    EXPECT_EQ (context.ops[0].colour, juce::Colour (0xff111213));
    const auto glyphs = glyphsOf (context);
    ASSERT_FALSE (glyphs.empty());
    // "fontsize" is a fraction of the label height: 0.5 x 20 = 10.
    EXPECT_NEAR (glyphs[0].font.getHeight(), 10.0f, 1e-4f);
    EXPECT_EQ (glyphs[0].font.getTypefacePtr().get(), TypefaceTable::getRegularTypeface().get());
    // The disabled alpha replaces the colour's own 0x80 instead of being multiplied with it; 97 is
    // about 38 % of 255.
    EXPECT_EQ (glyphs[0].colour, labelText.withAlpha ((juce::uint8) 97));

    label.getProperties().set ("bgcolor", "zz");
    // Text that is not a number reads as 0, and juce::Font raises a height of 0 to its minimum of
    // 0.1.
    label.getProperties().set ("fontsize", "abc");
    const auto bad = record (*lookAndFeel, label);
    EXPECT_EQ (bad.ops[0].colour, labelBackground); // no fill for a colour without digits
    EXPECT_NEAR (glyphsOf (bad)[0].font.getHeight(), 0.1f, 1e-4f);
}

TEST_F (LabelDrawing, InstrumentLabelTextAndOutlineFadeWhenDisabled)
{
    juce::SharedResourcePointer<QoCLAF_InstLabel> lookAndFeel;
    Label label ("inst", "Kick", 80, 22);
    label.getProperties().set ("outlinecolor", "ff808080");

    auto context = record (*lookAndFeel, label);
    // Inset by two pixels a side, one more than the common label, which leaves room for the
    // outline around it: 80 - 4 = 76 and 22 - 4 = 18.
    EXPECT_EQ (context.ops[1].bounds, juce::Rectangle<float> (2, 2, 76, 18));
    auto glyphs = glyphsOf (context);
    ASSERT_FALSE (glyphs.empty());
    EXPECT_NEAR (glyphs[0].font.getHeight(), 12.0f, 1e-4f); // (22 - 2) x 0.6
    EXPECT_EQ (glyphs[0].colour, labelText.withAlpha ((juce::uint8) 255));
    // The outline is painted last, over the text, so it is read from the end of the list.
    EXPECT_EQ (context.ops.back().colour, juce::Colour (0xff808080));
    EXPECT_EQ (context.drawnText(), "Kick");

    label.setEnabled (false);
    context = record (*lookAndFeel, label);
    EXPECT_EQ (glyphsOf (context)[0].colour, labelText.withAlpha ((juce::uint8) 97));
    // 0x61 is 97, the same disabled alpha as the text.
    EXPECT_EQ (context.ops.back().colour, juce::Colour (0x61808080));
    // The outline: four one-pixel sides of (1, 1, 78, 20).
    const auto outline = std::vector<RecordingContext::Op> (context.ops.end() - 4, context.ops.end());
    juce::Rectangle<float> box;
    // The first side replaces the empty box. A union with that box would stretch the result to the
    // origin and hide a wrong left or top edge.
    for (const auto& op : outline)
        box = box.isEmpty() ? op.bounds : box.getUnion (op.bounds);
    EXPECT_EQ (box, juce::Rectangle<float> (1, 1, 78, 20));
}

TEST_F (LabelDrawing, MenuLabelDefaultsToDarkGreyUnderItsBackground)
{
    juce::SharedResourcePointer<QoCLAF_MenuLabel> lookAndFeel;
    Label label ("menu", "QO-VREL", 100, 20);
    // A translucent background, so that the dark grey below it shows through and the order of the
    // two fills matters.
    label.setColour (juce::Label::backgroundColourId, juce::Colour (0x40ffffff));
    const auto context = record (*lookAndFeel, label);

    ASSERT_GE (context.ops.size(), 3u);
    EXPECT_EQ (context.ops[0].colour, juce::Colour (0xff202020));
    EXPECT_EQ (context.ops[1].colour, juce::Colour (0x40ffffff));
    EXPECT_EQ (context.ops[2].kind, Kind::path);
    const auto glyphs = glyphsOf (context);
    // This look uses 0.9 of the height: 0.9 x 20 = 18.
    EXPECT_NEAR (glyphs[0].font.getHeight(), 18.0f, 1e-4f);
    EXPECT_EQ (glyphs[0].font.getTypefacePtr().get(), TypefaceTable::getSemiBoldTypeface().get());
    EXPECT_EQ (glyphs[0].colour, labelText); // alpha unchanged
}

TEST_F (LabelDrawing, StepLightFillsItsBackgroundAndText)
{
    juce::SharedResourcePointer<QoCLAF_StepLedLabel> lookAndFeel;
    Label label ("led", "5", 12, 10);
    const auto context = record (*lookAndFeel, label);
    ASSERT_GE (context.ops.size(), 3u);
    EXPECT_EQ (context.ops[0].colour, juce::Colours::black);
    EXPECT_EQ (context.ops[1].colour, labelBackground);
    // The background covers the full label without an inset, unlike the common label.
    EXPECT_EQ (context.ops[1].bounds, juce::Rectangle<float> (0, 0, 12, 10));
    // 0.6 x 10 = 6.
    EXPECT_NEAR (glyphsOf (context)[0].font.getHeight(), 6.0f, 1e-4f);
    EXPECT_EQ (glyphsOf (context)[0].colour, labelText);
    EXPECT_EQ (context.drawnText(), "5");
}

struct RowCase
{
    int height;
    // Vertical centres in pixels; index 0 is the lowest row, so the values fall as the index
    // grows.
    std::vector<float> rowCentres; // from "1" at the bottom to "X" at the top
    float rowHeight;
    float fontHeight;
};

void PrintTo (const RowCase& c, std::ostream* os) { *os << "height " << c.height; }

class ChainerRowCaptions : public ::testing::TestWithParam<RowCase> {};

// The captions come from the look, so the label's own text must not appear. They are drawn from
// the bottom row up, which is why glyph k belongs to row k.
TEST_P (ChainerRowCaptions, NineRowsFromTheBottomUp)
{
    ScopedBaseLookAndFeel base;
    juce::SharedResourcePointer<QoCLAF_GridVerLabel> lookAndFeel;
    const auto& c = GetParam();
    Label label ("rows", "ignored", 20, c.height);
    label.setJustificationType (juce::Justification::centred);
    const auto context = record (*lookAndFeel, label);

    const auto glyphs = glyphsOf (context);
    // Guards the loop below, which indexes nine glyphs.
    ASSERT_EQ (glyphs.size(), 9u);
    EXPECT_EQ (context.drawnText(), "12345678X");
    for (size_t k = 0; k < 9; ++k)
    {
        // The font height is 0.88 of the row height: 0.88 x 11 = 9.68 and 0.88 x 10 = 8.8.
        EXPECT_NEAR (glyphs[k].font.getHeight(), c.fontHeight, 0.005f);
        // A centred glyph's baseline sits at the row's centre plus half the font's ascent minus its descent.
        const auto& f = glyphs[k].font;
        const float centre = glyphs[k].bounds.getY() - (f.getAscent() - f.getDescent()) * 0.5f;
        // The slack is just over half a pixel, far below the distance between rows, so a caption
        // in the wrong row still fails.
        EXPECT_NEAR (centre, c.rowCentres[k], 0.51f) << "row " << k;
    }
}

// Each centre is a row's top plus half the row height. At height 100 the lowest row starts at 88,
// which gives 88 + 5.5 = 93.5; at height 91 it starts at 80, which gives 80 + 5 = 85.
INSTANTIATE_TEST_SUITE_P (
    Heights, ChainerRowCaptions,
    ::testing::Values (RowCase { 100, { 93.5f, 82.5f, 71.5f, 60.5f, 50.5f, 39.5f, 28.5f, 17.5f, 6.5f }, 11, 9.68f },
                       RowCase { 91, { 85, 75, 65, 55, 45, 36, 26, 16, 6 }, 10, 8.8f }));

// Pins the exact whole-pixel tops, including the one uneven gap in each set: 55 to 45 is 10 where
// the others are 11, and 40 to 31 is 9 where the others are 10. A change in how the steps are
// computed or rounded can move that gap.
TEST_F (LabelDrawing, ChainerRowTopsFollowTheSinglePrecisionSteps)
{
    juce::SharedResourcePointer<QoCLAF_GridVerLabel> lookAndFeel;
    struct Case { int height; std::vector<int> tops; };
    const Case cases[] = { { 100, { 88, 77, 66, 55, 45, 34, 23, 12, 1 } }, { 91, { 80, 70, 60, 50, 40, 31, 21, 11, 1 } } };
    for (const auto& c : cases)
    {
        Label label ("rows", "", 20, c.height);
        // Top-justified, each caption's baseline lies one ascent below its row's top.
        label.setJustificationType (juce::Justification::topLeft);
        const auto glyphs = glyphsOf (record (*lookAndFeel, label));
        ASSERT_EQ (glyphs.size(), 9u);
        for (size_t k = 0; k < 9; ++k)
            EXPECT_NEAR (glyphs[k].bounds.getY() - glyphs[k].font.getAscent(), (float) c.tops[k], 1e-3f)
                << "height " << c.height << " row " << k;
    }
}

// The point size is 0.7 of the label height, rounded to a whole number: 25 gives 17.5 and so 18,
// while 20 and 30 give 14 and 21 exactly.
TEST_F (LabelDrawing, TooltipPointHeightFollowsTheLabelHeight)
{
    juce::SharedResourcePointer<QoCLAF_TooltipLabel> lookAndFeel;
    struct Case { int height; float points; };
    for (const auto& c : { Case { 20, 14.0f }, Case { 25, 18.0f }, Case { 30, 21.0f } })
    {
        Label label ("tooltip", "Shows the step", 300, c.height);
        const auto context = record (*lookAndFeel, label);
        EXPECT_EQ (context.ops[0].colour, labelBackground);
        const auto glyphs = glyphsOf (context);
        ASSERT_FALSE (glyphs.empty());
        EXPECT_NEAR (glyphs[0].font.getHeightInPoints(), c.points, 1e-3f) << c.height;
        EXPECT_EQ (glyphs[0].font.getTypefacePtr().get(), TypefaceTable::getMediumTypeface().get());
        // The alpha is set to 178, about 70 % of 255, even though the label is enabled.
        EXPECT_EQ (glyphs[0].colour, labelText.withAlpha ((juce::uint8) 178));
    }

    Label label ("tooltip", "x", 100, 20);
    label.setFont (juce::Font ("Numb", 11.0f, juce::Font::italic));
    // Asked for the label's font, the look returns the one set on the label, although drawing uses
    // the medium typeface.
    EXPECT_EQ (lookAndFeel->getLabelFont (label), label.getFont());
}

// The icon takes the label's text colour with its alpha replaced by 230. It is fitted to the
// height less one pixel at top and bottom (20 - 2 = 18) and centred in the width of 30.
TEST_F (LabelDrawing, InfoIconIsFittedAndTinted)
{
    juce::SharedResourcePointer<QoCLAF_InfoSvgLabel> lookAndFeel;
    Label label ("info", "not drawn", 30, 20);
    const auto context = record (*lookAndFeel, label);
    ASSERT_EQ (context.ops.size(), 2u);
    EXPECT_EQ (context.ops[0].colour, labelBackground);
    EXPECT_EQ (context.ops[1].colour, labelText.withAlpha ((juce::uint8) 230));
    const auto b = context.ops[1].bounds;
    EXPECT_NEAR (b.getHeight(), 18.0f, 0.01f);
    EXPECT_NEAR (b.getCentreX(), 15.0f, 0.01f);
    // The label's text must be left out, since the icon stands in its place.
    EXPECT_TRUE (context.drawnText().isEmpty());
}
