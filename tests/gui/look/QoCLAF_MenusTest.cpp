/*
 * Checks two menu look-and-feels by what they paint. In the recording tests a drawing method is
 * called directly on a juce::Graphics backed by a RecordingContext, and the recorded operations
 * are compared with expected bounds, colours and text; the remaining tests render into an image
 * and read single pixels. The fixtures hold the base look and feel, the shared one under test and
 * a small helper for recording one draw. Because operations are often picked by index, the
 * expected values depend on the order of painting as well as on the geometry.
 */
#include "gui/look/QoCLAF_FlatMenu.h"
#include "gui/look/QoCLAF_MidiLearnPopMenu.h"
#include "gui/look/TypefaceTable.h"
#include "support/GuiTestSupport.h"
#include "support/RecordingContext.h"
#include <gtest/gtest.h>

using Kind = RecordingContext::Kind;

// Members are destroyed in reverse order, so the box goes first, then the shared look and feel,
// then the base that was set up before them. Keep this order when adding members.
class FlatMenuDrawing : public ::testing::Test
{
protected:
    ScopedBaseLookAndFeel base;
    juce::SharedResourcePointer<QoCLAF_FlatMenu> lookAndFeel;
    juce::ComboBox box;

    void SetUp() override
    {
        // Each part gets its own colour, so a recorded operation can be matched to the body, the
        // outline or the arrow. The arrow's alpha of 0xc0 also gives the disabled test something
        // to scale.
        box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff303030));
        box.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff505050));
        box.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xc0e0e0e0));
        box.setLookAndFeel (&lookAndFeel.get());
        // A one-pixel border on each side leaves a body of 100 x 20, which keeps the expected
        // fractions easy to work out.
        box.setSize (102, 22);
    }

    // Detaches the box while the look and feel still exists, as JUCE expects of a component that
    // was given its own.
    void TearDown() override { box.setLookAndFeel (nullptr); }

    // Calls drawComboBox directly instead of painting the component, so the box's text label adds
    // nothing to the recording. The button rectangle is passed as zeros; the arrow positions
    // expected below therefore follow from the box size and its properties.
    RecordingContext draw()
    {
        RecordingContext context (box.getLocalBounds());
        juce::Graphics g (context);
        lookAndFeel->drawComboBox (g, box.getWidth(), box.getHeight(), false, 0, 0, 0, 0, box);
        return context;
    }
};

TEST_F (FlatMenuDrawing, The102By22ExampleWithoutProperties)
{
    const auto context = draw();
    // The order is backdrop, body, outline, arrow. The assertion stops the test here if the count
    // differs, because the indexing below would otherwise run past the end.
    ASSERT_EQ (context.ops.size(), 4u);

    EXPECT_EQ (context.ops[0].bounds, juce::Rectangle<float> (0, 0, 102, 22));
    EXPECT_EQ (context.ops[0].colour, juce::Colours::black);

    EXPECT_EQ (context.ops[1].bounds, juce::Rectangle<float> (1, 1, 100, 20));
    EXPECT_EQ (context.ops[1].colour, juce::Colour (0xff303030));
    EXPECT_EQ (context.ops[2].colour, juce::Colour (0xff505050));
    // Square corners: the body's corner point is filled.
    EXPECT_TRUE (context.ops[1].path.contains (1.05f, 1.05f));

    // The arrow ends at 100, one pixel inside the body's right edge of 101. Its height of 4.4 is a
    // fifth of the box height of 22, centred on 11.
    const auto& arrow = context.ops[3];
    EXPECT_EQ (arrow.colour, juce::Colour (0xc0e0e0e0));
    EXPECT_NEAR (arrow.bounds.getX(), 92.0f, 1e-4f);
    EXPECT_NEAR (arrow.bounds.getRight(), 100.0f, 1e-4f);
    EXPECT_NEAR (arrow.bounds.getY(), 8.8f, 1e-4f);
    EXPECT_NEAR (arrow.bounds.getBottom(), 13.2f, 1e-4f);
    EXPECT_TRUE (arrow.path.contains (96.0f, 13.1f));
}

TEST_F (FlatMenuDrawing, LabelAndFontOfThe102By22Example)
{
    juce::Label label;
    lookAndFeel->positionComboBoxText (box, label);
    // The label gives up a tenth of the box width to the arrow: 102 * 0.1 is 10.2, rounded to 10,
    // which leaves 92.
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (2, 0, 92, 22));
    EXPECT_EQ (label.getJustificationType(), juce::Justification::centred);
    EXPECT_FLOAT_EQ (label.getMinimumHorizontalScale(), 0.1f);

    const auto font = lookAndFeel->getComboBoxFont (box);
    EXPECT_EQ (font.getTypefaceName(), "SemiBold");
    EXPECT_TRUE (font.isBold());
    // The size is checked in points, which JUCE keeps apart from getHeight(), the sum of ascent
    // and descent.
    EXPECT_NEAR (font.getHeightInPoints(), 13.0f, 1e-3f);
    // Comparing pointers proves that the font carries the table's own typeface; a typeface found
    // by name alone would not pass.
    EXPECT_EQ (font.getTypefacePtr().get(), TypefaceTable::getSemiBoldTypeface().get());
    EXPECT_EQ (label.getFont(), font);
}

TEST_F (FlatMenuDrawing, PropertiesSteerColourCornerArrowAndFont)
{
    // The colour property is a hex ARGB string and replaces the black backdrop, not the body
    // colour. "arrowsize" and "fontsize" are fractions: 0.25 of the body width of 100 gives 25,
    // and 0.5 of the height of 22 gives 11 points.
    box.getProperties().set ("bgcolor", "ff112233");
    box.getProperties().set ("corner", 6.0);
    box.getProperties().set ("arrowsize", 0.25);
    box.getProperties().set ("fontsize", 0.5);
    box.getProperties().set ("fontface", "Medium");

    const auto context = draw();
    ASSERT_EQ (context.ops.size(), 4u);
    EXPECT_EQ (context.ops[0].colour, juce::Colour (0xff112233));
    // For a radius of 6 the corner arc is centred on (7, 7). The point (1.2, 1.2) lies about 8.2
    // from there, so it falls outside the body.
    EXPECT_FALSE (context.ops[1].path.contains (1.2f, 1.2f)); // rounded corner
    EXPECT_NEAR (context.ops[3].bounds.getX(), 77.0f, 1e-4f);  // 100 - 25 + 2
    EXPECT_NEAR (context.ops[3].bounds.getRight(), 100.0f, 1e-4f);

    juce::Label label;
    lookAndFeel->positionComboBoxText (box, label);
    // The label takes its fraction from the full box width, 0.25 * 102 = 25.5, whereas the arrow
    // takes it from the body width, 0.25 * 100 = 25.
    EXPECT_EQ (label.getWidth(), 102 - 26); // round (25.5) is 26 (halves to even)
    EXPECT_EQ (lookAndFeel->getComboBoxFont (box).getTypefacePtr().get(), TypefaceTable::getMediumTypeface().get());
    EXPECT_NEAR (lookAndFeel->getComboBoxFont (box).getHeightInPoints(), 11.0f, 1e-3f);
}

TEST_F (FlatMenuDrawing, DisabledBoxDimsOnlyItsArrow)
{
    // The box is disabled through its parent, since a component counts as enabled only if its
    // parents are too. The local parent is destroyed before the fixture's box and merely detaches
    // it, because addAndMakeVisible does not pass ownership.
    juce::Component parent;
    parent.addAndMakeVisible (box);
    parent.setEnabled (false);

    const auto context = draw();
    ASSERT_EQ (context.ops.size(), 4u);
    EXPECT_EQ (context.ops[1].colour, juce::Colour (0xff303030));
    EXPECT_EQ (context.ops[2].colour, juce::Colour (0xff505050));
    EXPECT_EQ (context.ops[3].colour, juce::Colour (0x4de0e0e0)); // round (0xc0 * 0.4) = 77
}

TEST_F (FlatMenuDrawing, ListsDrawInTheDefaultMenuColours)
{
    // The colour is set on the base, after the look and feel under test was created, so the
    // drawing has to pick up the current value and not one copied at construction.
    base.get().setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff2a3b44));
    juce::Image image (juce::Image::ARGB, 40, 20, true);
    {
        // The inner scope ends the Graphics before the pixels are read, so any pending drawing has
        // reached the image.
        juce::Graphics g (image);
        lookAndFeel->drawPopupMenuBackgroundWithOptions (g, 40, 20, juce::PopupMenu::Options());
    }
    EXPECT_EQ (image.getPixelAt (20, 10), juce::Colour (0xff2a3b44));

    base.get().setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xffb0c4cf));
    base.get().setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xff202020));
    juce::PopupMenu::Item item ("Forward");
    RecordingContext context ({ 0, 0, 120, 24 });
    {
        juce::Graphics g (context);
        // The true argument marks the item as highlighted, so the first rectangle must be the
        // highlight and the glyphs must take the highlighted text colour.
        lookAndFeel->drawPopupMenuItemWithOptions (g, { 0, 0, 120, 24 }, true, item, juce::PopupMenu::Options());
    }
    const auto rects = context.opsOfKind (Kind::rect);
    ASSERT_FALSE (rects.empty());
    EXPECT_EQ (rects[0].colour, juce::Colour (0xffb0c4cf));
    const auto glyphs = context.opsOfKind (Kind::glyph);
    ASSERT_FALSE (glyphs.empty());
    EXPECT_EQ (glyphs[0].colour, juce::Colour (0xff202020));
}

class MidiLearnMenuDrawing : public ::testing::Test
{
protected:
    ScopedBaseLookAndFeel base;
    juce::SharedResourcePointer<QoCLAF_MidiLearnPopMenu> lookAndFeel;

    // Records one row whose text is fixed to "Midi Learn". The optional colour comes before the
    // tick and submenu flags here, unlike in drawPopupMenuItem, so that callers can leave the
    // flags out. A null colour selects the look and feel's own text colour.
    RecordingContext drawItem (juce::Rectangle<int> area, bool separator, bool active, bool highlighted,
                               const juce::Colour* colour = nullptr, bool ticked = false, bool subMenu = false)
    {
        RecordingContext context (area);
        juce::Graphics g (context);
        lookAndFeel->drawPopupMenuItem (g, area, separator, active, highlighted, ticked, subMenu, "Midi Learn", {},
                                        nullptr, colour);
        return context;
    }
};

TEST_F (MidiLearnMenuDrawing, BackgroundIsNearBlackWithAGreyFrame)
{
    juce::Image image (juce::Image::ARGB, 60, 40, true);
    {
        juce::Graphics g (image);
        lookAndFeel->drawPopupMenuBackground (g, 60, 40);
    }
    EXPECT_EQ (image.getPixelAt (30, 20), juce::Colour (0xff101010));
    // The grey line is checked one pixel in from the edge: x 1 is grey and x 2 is already
    // background. Row 38 is the matching line at the bottom, as the rows run from 0 to 39.
    EXPECT_EQ (image.getPixelAt (1, 20), juce::Colour (0xff808080));
    EXPECT_EQ (image.getPixelAt (30, 38), juce::Colour (0xff808080));
    EXPECT_EQ (image.getPixelAt (2, 20), juce::Colour (0xff101010));
}

TEST_F (MidiLearnMenuDrawing, SeparatorLineSitsMidRow)
{
    // In a row 9 high, a one-pixel line from y 4 to 5 leaves four pixels above and below. It is
    // inset by 5 at both ends, hence 90 of 100.
    const auto context = drawItem ({ 0, 0, 100, 9 }, true, true, false);
    ASSERT_EQ (context.ops.size(), 1u);
    EXPECT_EQ (context.ops[0].bounds, juce::Rectangle<float> (5, 4, 90, 1));
    const auto textColour = lookAndFeel->findColour (juce::PopupMenu::textColourId);
    EXPECT_EQ (context.ops[0].colour, textColour.withAlpha ((juce::uint8) 0x4c));
}

TEST_F (MidiLearnMenuDrawing, ItemColourByActiveAndHighlighted)
{
    const auto textColour = lookAndFeel->findColour (juce::PopupMenu::textColourId);
    const juce::Colour given (0xff33cc99);
    // A highlight counts only for an active row, where it fills the background and fixes the text
    // colour. An inactive row halves the alpha of whichever text colour applies, given or default.
    // The pointer refers to the local colour above, which outlives the table.
    struct Case { bool active; bool highlighted; const juce::Colour* colour; bool filled; juce::Colour text; };
    const Case cases[] = {
        { true, true, nullptr, true, juce::Colour (0xff202020) },
        { true, false, nullptr, false, textColour },
        { false, true, nullptr, false, textColour.withAlpha ((juce::uint8) 128) },
        { false, false, &given, false, given.withAlpha ((juce::uint8) 128) },
        { true, false, &given, false, given },
    };

    for (const auto& c : cases)
    {
        const auto context = drawItem ({ 0, 0, 200, 24 }, false, c.active, c.highlighted, c.colour);
        const auto rects = context.opsOfKind (Kind::rect);
        ASSERT_EQ (rects.size(), c.filled ? 1u : 0u);
        if (c.filled)
        {
            EXPECT_EQ (rects[0].bounds, juce::Rectangle<float> (1, 1, 198, 22));
            EXPECT_EQ (rects[0].colour, juce::Colour (0xffa0a0a0));
        }
        const auto glyphs = context.opsOfKind (Kind::glyph);
        ASSERT_FALSE (glyphs.empty());
        EXPECT_EQ (glyphs[0].colour, c.text) << "active " << c.active << " highlighted " << c.highlighted;
        // The recorded text comes back without the space of "Midi Learn".
        EXPECT_EQ (context.drawnText(), "MidiLearn");
    }
}

TEST_F (MidiLearnMenuDrawing, TextStartsAfterTheIconAreaAndFontFitsTheRow)
{
    const auto context = drawItem ({ 0, 0, 200, 13 }, false, true, false);
    const auto glyphs = context.opsOfKind (Kind::glyph);
    // The text start adds up to 1 + 5 + 8 = 14; the tolerance of one pixel leaves room for the
    // glyph's own offset.
    ASSERT_FALSE (glyphs.empty());
    // r = 198 x 11 at x 1, reduced by 5; icon area round (11 / 1.3) = 8 pixels.
    EXPECT_NEAR (glyphs[0].bounds.getX(), 14.0f, 1.0f);
    // A row 13 high leaves 11 after the border, so the font shrinks to 11 / 1.3, about 8.46.
    EXPECT_NEAR (glyphs[0].font.getHeight(), 11.0f / 1.3f, 1e-4f);
}

TEST_F (MidiLearnMenuDrawing, TickAndSubmenuArrowAreDrawn)
{
    const auto context = drawItem ({ 0, 0, 200, 24 }, false, true, false, nullptr, true, true);
    const auto paths = context.opsOfKind (Kind::path);
    // Both flags are set in one call, and the tick has to be recorded before the arrow for the
    // indices below to hold.
    ASSERT_EQ (paths.size(), 2u);
    EXPECT_LT (paths[0].bounds.getRight(), 30.0f);  // tick in the icon area
    EXPECT_GT (paths[1].bounds.getX(), 170.0f);     // arrow at the right
}

TEST_F (FlatMenuDrawing, RenderedBoxShowsBodyTextAndArrow)
{
    box.addItem ("Forward", 1);
    box.setSelectedId (1, juce::dontSendNotification);
    box.setColour (juce::ComboBox::textColourId, juce::Colour (0xffe0e0e0));
    box.setSize (204, 44);
    // Unlike the recording tests, this one paints the whole component, including the label that
    // shows the selected item.
    const auto image = renderComponent (box);
    saveRender (image, "flatMenuCombo");

    EXPECT_EQ (image.getPixelAt (10, 22), juce::Colour (0xff303030));
    // Centre of the arrow: area 20 wide from x = 184, rows 17.4 to 26.0.
    EXPECT_GT (image.getPixelAt (193, 20).getRed(), 0x90);
    int textPixels = 0;
    for (int x = 40; x < 160; ++x)
        textPixels += image.getPixelAt (x, 22).getRed() > 0x90 ? 1 : 0;
    EXPECT_GT (textPixels, 5);
}

TEST_F (MidiLearnMenuDrawing, RenderedMenuOfLearnItems)
{
    const int width = 160, rowHeight = 22, separatorHeight = 9;
    // Three rows and the separator make 75 pixels, and two more at the top and bottom for the
    // frame make 79.
    juce::Image image (juce::Image::ARGB, width, 3 * rowHeight + separatorHeight + 4, true);
    {
        juce::Graphics g (image);
        lookAndFeel->drawPopupMenuBackground (g, image.getWidth(), image.getHeight());
        int y = 2;
        // Captures y by reference and moves it down after drawing, so the order of the calls is
        // the layout: rows start at 2 and 24, the separator at 46 and the last row at 55.
        auto item = [&] (const char* text, bool active, bool highlighted) {
            lookAndFeel->drawPopupMenuItem (g, { 2, y, width - 4, rowHeight }, false, active, highlighted, false, false,
                                            text, {}, nullptr, nullptr);
            y += rowHeight;
        };
        item ("Midi Learn", true, true);
        item ("Midi UnLearn", true, false);
        lookAndFeel->drawPopupMenuItem (g, { 2, y, width - 4, separatorHeight }, true, false, false, false, false, {},
                                        {}, nullptr, nullptr);
        y += separatorHeight;
        item ("Assigned CC: --", false, true);
    }
    // Only the copy passed on is enlarged; the checks below read the image at its original scale.
    saveRender (image.rescaled (width * 3, image.getHeight() * 3), "midiLearnMenu");

    // The three points lie in the first, second and last row. Only the first is both active and
    // highlighted, so it alone shows the fill; the last is highlighted but inactive and keeps the
    // background. The x near the right edge avoids the text.
    EXPECT_EQ (image.getPixelAt (width / 2, 4), juce::Colour (0xffa0a0a0));
    EXPECT_EQ (image.getPixelAt (width - 8, 2 + rowHeight + 3), juce::Colour (0xff101010));
    EXPECT_EQ (image.getPixelAt (width - 8, 2 + 3 * rowHeight + separatorHeight - 3), juce::Colour (0xff101010));
}
