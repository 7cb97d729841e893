/*
 * Checks the shared base look: the slider bubble font, scroll bars, the popup menu background,
 * bubbles, the call-out box shadow and the corner resizer. Where the geometry and colour of single
 * operations matter, the tests draw into a recording context; where the finished result matters,
 * they draw into an image and read its pixels. The look is held through SharedResourcePointer, so
 * colours set on it last only as long as some holder exists, and the last test pins that lifetime.
 */
#include "gui/look/QoCLAF_Base.h"
#include "support/GuiTestSupport.h"
#include "support/RecordingContext.h"
#include <gtest/gtest.h>

using Kind = RecordingContext::Kind;

// The expected heights fit 0.29 of the slider height cut to a whole number: 60 gives 17.4 and so
// 17, and 50 gives 14.5 and so 14. A height of 0 ends at 0.1, the smallest height juce::Font
// allows.
TEST (QoCLAF_Base, SliderValueBubbleFontFollowsTheSliderHeight)
{
    struct Case { int height; float fontHeight; };
    const Case cases[] = { { 100, 29.0f }, { 60, 17.0f }, { 50, 14.0f }, { 0, 0.1f } };

    juce::SharedResourcePointer<QoCLAF_Base> lookAndFeel;
    for (const auto& c : cases)
    {
        juce::Slider slider;
        slider.setSize (40, c.height);
        const auto font = lookAndFeel->getSliderPopupFont (slider);
        EXPECT_FLOAT_EQ (font.getHeight(), c.fontHeight) << "height " << c.height;
        EXPECT_EQ (font.getTypefaceName(), "SemiBold");
        EXPECT_TRUE (font.isBold());
    }
    juce::Slider slider;
    EXPECT_EQ (lookAndFeel->getSliderPopupPlacement (slider), juce::BubbleComponent::above);
}

class ScrollbarDrawing : public ::testing::Test
{
protected:
    juce::SharedResourcePointer<QoCLAF_Base> lookAndFeel;
    // False makes the bar horizontal, so the thumb's position and size run along x.
    juce::ScrollBar bar { false };

    void SetUp() override
    {
        bar.setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0xff111111));
        // The thumb is half transparent so that the tests can see whether its alpha survives
        // brightening.
        bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0x80405060));
        bar.setBounds (0, 0, 200, 10);
    }

    // Draws a thumb that starts at 40 and is 60 long in a bar of 200 x 10; only the mouse state
    // varies between tests.
    RecordingContext draw (bool over, bool down)
    {
        RecordingContext context ({ 0, 0, 200, 10 });
        juce::Graphics g (context);
        lookAndFeel->drawScrollbar (g, bar, 0, 0, 200, 10, false, 40, 60, over, down);
        return context;
    }
};

TEST_F (ScrollbarDrawing, IdleThumbIsInsetByTwoPixels)
{
    const auto context = draw (false, false);
    ASSERT_EQ (context.ops.size(), 2u);
    EXPECT_EQ (context.ops[0].bounds, juce::Rectangle<float> (0, 0, 200, 10));
    EXPECT_EQ (context.ops[0].colour, juce::Colour (0xff111111));
    // Two pixels come off each side of the thumb (40, 0, 60, 10): 40 + 2 = 42, 60 - 4 = 56 and 10
    // - 4 = 6.
    EXPECT_EQ (context.ops[1].bounds, juce::Rectangle<float> (42, 2, 56, 6));
    EXPECT_EQ (context.ops[1].colour, juce::Colour (0x80405060));
}

TEST_F (ScrollbarDrawing, HoveredThumbIsFullSizeAndBrighter)
{
    const auto context = draw (true, false);
    ASSERT_EQ (context.ops.size(), 2u);
    EXPECT_EQ (context.ops[1].bounds, juce::Rectangle<float> (40, 0, 60, 10));
    // 255 - 0.8 * (255 - c), truncated; alpha kept.
    EXPECT_EQ (context.ops[1].colour, juce::Colour::fromRGBA (0x66, 0x73, 0x7f, 0x80));
}

// The press is passed without hover, so full size must follow from either state, while brightening
// needs the mouse over the bar.
TEST_F (ScrollbarDrawing, PressedThumbIsFullSizeWithoutBrightening)
{
    const auto context = draw (false, true);
    EXPECT_EQ (context.ops[1].bounds, juce::Rectangle<float> (40, 0, 60, 10));
    EXPECT_EQ (context.ops[1].colour, juce::Colour (0x80405060));
}

TEST (QoCLAF_Base, VerticalScrollbarThumbRunsAlongTheHeight)
{
    juce::SharedResourcePointer<QoCLAF_Base> lookAndFeel;
    juce::ScrollBar bar { true };
    bar.setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0xff111111));
    RecordingContext context ({ 0, 0, 12, 300 });
    juce::Graphics g (context);
    lookAndFeel->drawScrollbar (g, bar, 0, 0, 12, 300, true, 100, 30, false, false);
    ASSERT_EQ (context.ops.size(), 2u);
    // The same inset with the axes swapped: the thumb starts at 100 + 2 = 102 and is 30 - 4 = 26
    // long, and its width is 12 - 4 = 8.
    EXPECT_EQ (context.ops[1].bounds, juce::Rectangle<float> (2, 102, 8, 26));
}

TEST (QoCLAF_Base, PopupMenuBackgroundUsesTheInstanceColour)
{
    juce::SharedResourcePointer<QoCLAF_Base> lookAndFeel;
    lookAndFeel->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff2a3b44));
    juce::Image image (juce::Image::ARGB, 30, 20, true);
    {
        // The Graphics ends with this block, before the pixels are read, so that its drawing has
        // been completed.
        juce::Graphics g (image);
        lookAndFeel->drawPopupMenuBackground (g, 30, 20);
    }
    // Two opposite corners and the middle show that the fill reaches the edges.
    for (auto p : { juce::Point<int> (0, 0), juce::Point<int> (29, 19), juce::Point<int> (15, 10) })
        EXPECT_EQ (image.getPixelAt (p.x, p.y), juce::Colour (0xff2a3b44));
}

TEST (QoCLAF_Base, ValueBubbleIsTranslucentGreyWithALightOutline)
{
    juce::SharedResourcePointer<QoCLAF_Base> lookAndFeel;
    struct Bubble : juce::BubbleComponent
    {
        // The base class declares this pure virtual, so it needs a body; the test passes the
        // bubble's area to drawBubble itself.
        void getContentSize (int& w, int& h) override { w = h = 10; }
        void paintContent (juce::Graphics&, int, int) override {}
    } bubble;
    RecordingContext context ({ 0, 0, 100, 100 });
    juce::Graphics g (context);
    // The arguments are the arrow's tip and then the body's area. The body is inset by half a
    // pixel, from 10.5 to 89.5 across, while the arrow runs from the body's lower edge down to the
    // tip at y = 60.
    lookAndFeel->drawBubble (g, bubble, { 50.0f, 60.0f }, { 10.0f, 10.0f, 80.0f, 40.0f });

    ASSERT_EQ (context.ops.size(), 2u);
    EXPECT_EQ (context.ops[0].colour, juce::Colour (0x99303030));
    EXPECT_EQ (context.ops[1].colour, juce::Colour (0xffcccccc));

    const auto fill = context.ops[0].bounds;
    EXPECT_NEAR (fill.getX(), 10.5f, 0.01f);
    EXPECT_NEAR (fill.getRight(), 89.5f, 0.01f);
    EXPECT_NEAR (fill.getY(), 10.5f, 0.01f);
    EXPECT_NEAR (fill.getBottom(), 60.0f, 0.01f); // the arrow reaches the tip
    // The stroke of 0.8 widens the outline by 0.4 on each side.
    EXPECT_NEAR (context.ops[1].bounds.getX(), 10.1f, 0.05f);
}

TEST (QoCLAF_Base, CallOutShadowIsPaintedOnceAndReused)
{
    juce::SharedResourcePointer<QoCLAF_Base> lookAndFeel;
    juce::Component parent, content;
    parent.setSize (400, 300);
    content.setSize (120, 60);
    juce::CallOutBox box (content, { 150, 150, 20, 20 }, &parent);
    box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff123456));

    juce::Path outline;
    // The inset of 12 leaves a margin inside the box where the shadow can show.
    outline.addRectangle (box.getLocalBounds().reduced (12).toFloat());

    // Starts as a null image. The first call fills it, and the second call gets it back and must
    // reuse it.
    juce::Image cached;
    juce::Image target (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
    {
        juce::Graphics g (target);
        lookAndFeel->drawCallOutBoxBackground (box, g, outline, cached);
    }
    ASSERT_TRUE (cached.isValid());
    EXPECT_EQ (cached.getBounds(), box.getLocalBounds());
    // Remembers which pixel buffer the first call made. An equal address after the second call
    // means the shadow was not painted again into a new image.
    const auto* pixels = cached.getPixelData();
    // The shadow falls just below the outline; the inside is the box's colour.
    EXPECT_GT (cached.getPixelAt (box.getWidth() / 2, box.getHeight() - 11).getAlpha(), 0);
    EXPECT_EQ (target.getPixelAt (box.getWidth() / 2, box.getHeight() / 2), juce::Colour (0xff123456));

    {
        juce::Graphics g (target);
        lookAndFeel->drawCallOutBoxBackground (box, g, outline, cached);
    }
    EXPECT_EQ (cached.getPixelData(), pixels);

    // The cache belongs to the caller, one image per box. The look must not keep a shadow of its
    // own, or this smaller box would get the wrong size.
    juce::Image otherBoxImage;
    juce::Component otherContent;
    otherContent.setSize (60, 40);
    juce::CallOutBox otherBox (otherContent, { 50, 50, 10, 10 }, &parent);
    {
        juce::Graphics g (target);
        lookAndFeel->drawCallOutBoxBackground (otherBox, g, outline, otherBoxImage);
    }
    EXPECT_EQ (otherBoxImage.getBounds(), otherBox.getLocalBounds());
    // The first image is still alive here, so its address cannot have been taken over by the new
    // buffer.
    EXPECT_NE (otherBoxImage.getPixelData(), pixels);
}

class CornerResizerDrawing : public ::testing::TestWithParam<int> {};

TEST_P (CornerResizerDrawing, DotsFillTheLowerRightTriangleUnstretched)
{
    const int size = GetParam();
    juce::SharedResourcePointer<QoCLAF_Base> lookAndFeel;
    juce::Image image (juce::Image::ARGB, size, size, true);
    {
        juce::Graphics g (image);
        lookAndFeel->drawCornerResizer (g, size, size, false, false);
    }
    // Saves an enlarged copy for viewing; no check depends on it.
    saveRender (image.rescaled (size * 4, size * 4, juce::Graphics::lowResamplingQuality),
                "cornerResizer" + juce::String (size));

    auto at = [&] (float fx, float fy) { return image.getPixelAt ((int) (fx * size), (int) (fy * size)); };
    // The dot centres as fractions of the size, the same across and down. At size 16 they fall in
    // pixels 1, 8 and 14.
    const float lines[] = { 1.76f / 16.0f, 0.5f, 14.24f / 16.0f };
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
        {
            // Column 0 has a dot only in the bottom row, column 1 in the lower two and column 2 in
            // all three, which makes six dots of nine places.
            const bool dot = row >= 2 - column;
            const auto pixel = at (lines[column], lines[row]);
            // The threshold at half opacity allows for softened dot edges.
            EXPECT_EQ (pixel.getAlpha() > 128, dot) << "column " << column << " row " << row;
            if (dot)
            {
                // The alpha is set to opaque first, so only the colour is compared.
                EXPECT_EQ (pixel.withAlpha ((juce::uint8) 255), juce::Colour (0xffc0c0c0));
            }
        }
}

// The larger size shows that the dots scale with the component instead of keeping a fixed size.
INSTANTIATE_TEST_SUITE_P (Sizes, CornerResizerDrawing, ::testing::Values (16, 48));

TEST (QoCLAF_Base, CornerResizerFitsTheComponentNotThePartialClip)
{
    juce::SharedResourcePointer<QoCLAF_Base> lookAndFeel;
    RecordingContext context ({ 0, 0, 40, 20 });
    juce::Graphics g (context);
    // Imitates a repaint of only the lower right part. If the look took its size from the clip,
    // the icon would be 10 pixels wide instead of 20.
    g.reduceClipRegion (30, 10, 10, 10);
    lookAndFeel->drawCornerResizer (g, 40, 20, false, false);

    ASSERT_EQ (context.ops.size(), 1u);
    const auto bounds = context.ops[0].bounds;
    // Square, centred in the 40 x 20 area.
    EXPECT_NEAR (bounds.getWidth(), 20.0f, 0.01f);
    EXPECT_NEAR (bounds.getHeight(), 20.0f, 0.01f);
    EXPECT_NEAR (bounds.getCentreX(), 20.0f, 0.01f);
    EXPECT_NEAR (bounds.getCentreY(), 10.0f, 0.01f);
}

TEST (QoCLAF_Base, SharedInstanceLivesFromFirstToLastHolder)
{
    // Read from a temporary standard look, so the expected value does not depend on the shared
    // instance.
    const juce::Colour v4Default = juce::LookAndFeel_V4().findColour (juce::PopupMenu::backgroundColourId);
    {
        juce::SharedResourcePointer<QoCLAF_Base> first;
        juce::SharedResourcePointer<QoCLAF_Base> second;
        EXPECT_EQ (&first.get(), &second.get());
        // A count of exactly two also requires that nothing else in the process holds the shared
        // look at this point.
        EXPECT_EQ (first.getReferenceCount(), 2);
        first->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff2a3b44));
    }
    // Both holders are gone after the block, so the old instance was deleted and this one is new.
    // The colour set before must not carry over.
    juce::SharedResourcePointer<QoCLAF_Base> fresh;
    EXPECT_EQ (fresh.getReferenceCount(), 1);
    EXPECT_EQ (fresh->findColour (juce::PopupMenu::backgroundColourId), v4Default);
}
