/*
 * Draws buttons through the arrow, random, step control and mute looks into a recording context,
 * then checks the recorded operations instead of pixels. The index of an operation is its place in
 * the painting order, with the background first and the icon after it, so a change in that order
 * breaks the checks even if the picture looks the same. The state comes from two places: the
 * enabled and toggle flags are set on the button, while hover and press are passed to
 * recordButton. Each test holds a ScopedBaseLookAndFeel while it draws.
 */
#include "gui/look/QoCLAF_ArrowButton.h"
#include "gui/look/QoCLAF_MuteButton.h"
#include "gui/look/QoCLAF_RcButton.h"
#include "gui/look/QoCLAF_StepCtrlButton.h"
#include "gui/look/QoCLAF_UpDownArrowButton.h"
#include "support/GuiTestSupport.h"
#include "support/RecordingContext.h"
#include <gtest/gtest.h>

using Kind = RecordingContext::Kind;


// Arrow and up-down arrow buttons share their drawing: table of text to icon.
struct ArrowCase
{
    // Picks the look under test: true for the up-down arrows, false for the left-right ones.
    bool upDown;
    const char* text;
    float fx, fy;   // a point that only the expected icon covers, as fractions of the icon area
    const char* what;
};

// GoogleTest finds this overload by argument lookup and shows its text for the parameter when a
// case fails.
void PrintTo (const ArrowCase& c, std::ostream* os) { *os << c.what; }

class ArrowButtons : public ::testing::TestWithParam<ArrowCase>
{
protected:
    // Declared before the two shared pointers, so it is built first and destroyed last.
    ScopedBaseLookAndFeel base;
    juce::SharedResourcePointer<QoCLAF_ArrowButton> arrow;
    juce::SharedResourcePointer<QoCLAF_UpDownArrowButton> upDown;
    // The cast gives both branches of the conditional the base type; otherwise the compiler would
    // see two different look classes.
    juce::LookAndFeel& lookAndFeel() { return GetParam().upDown ? (juce::LookAndFeel&) upDown.get() : arrow.get(); }
};

TEST_P (ArrowButtons, TextChoosesTheIcon)
{
    // The button's text is the only input that differs between cases for the same look, so a wrong
    // icon points to the text lookup.
    const auto& c = GetParam();
    TestButton button (c.text, 40, 40);
    const auto context = recordButton (lookAndFeel(), button);
    const auto paths = context.opsOfKind (Kind::path);
    // Must stop the test on failure, because paths[0] is read below.
    ASSERT_EQ (paths.size(), 1u);
    const auto area = juce::Rectangle<float> (1, 1, 38, 38);
    // For "<" the probe is (1 + 0.85 x 38, 1 + 0.1 x 38) = (33.3, 4.8), near the top right corner,
    // where a triangle pointing left is tall and one pointing right has narrowed away.
    EXPECT_TRUE (paths[0].path.contains (area.getX() + c.fx * area.getWidth(), area.getY() + c.fy * area.getHeight()))
        << c.what;
}

// "Up" shows that the match is case sensitive: with a capital it no longer means up and falls
// through to the down chevron.
INSTANTIATE_TEST_SUITE_P (Table, ArrowButtons,
                          ::testing::Values (ArrowCase { false, "<", 0.85f, 0.1f, "left triangle" },
                                             ArrowCase { false, ">", 0.15f, 0.1f, "right triangle" },
                                             ArrowCase { false, "", 0.15f, 0.1f, "empty text: right triangle" },
                                             ArrowCase { true, "up", 0.5f, 0.3f, "chevron up" },
                                             ArrowCase { true, "down", 0.5f, 0.7f, "chevron down" },
                                             ArrowCase { true, "Up", 0.5f, 0.7f, "any other text: chevron down" }));

class IconButtonDrawing : public ::testing::Test
{
protected:
    ScopedBaseLookAndFeel base;
};

// The scale is the smaller of 17 / 1000 and 27 / 1200, so the width decides. The height left over
// is shared above and below: 1 + (27 - 20.4) / 2 = 4.3.
TEST_F (IconButtonDrawing, ArrowOf20By30FitsItsTriangleInto17By27)
{
    juce::SharedResourcePointer<QoCLAF_ArrowButton> lookAndFeel;
    TestButton button ("<", 20, 30);
    const auto context = recordButton (*lookAndFeel, button);

    ASSERT_EQ (context.ops.size(), 2u);
    EXPECT_EQ (context.ops[0].bounds, juce::Rectangle<float> (0, 0, 20, 30));
    EXPECT_EQ (context.ops[0].colour, testOffColour);
    EXPECT_EQ (context.ops[1].colour, testOffTextColour);
    // 1000 x 1200 into (1, 1, 17, 27): 17 x 20.4, centred vertically.
    expectBoundsNear (context.ops[1].bounds, { 1.0f, 4.3f, 17.0f, 20.4f });
}

TEST_F (IconButtonDrawing, ArrowStates)
{
    juce::SharedResourcePointer<QoCLAF_ArrowButton> lookAndFeel;
    TestButton button (">", 20, 30);

    // The two flags are mouse over and button down, in that order. With both set, the icon takes
    // the "on" text colour and the hover frame is still drawn.
    const auto pressed = recordButton (*lookAndFeel, button, true, true);
    // A lower bound, since the frame may take more than one operation; its colour is read from the
    // last one.
    ASSERT_GE (pressed.ops.size(), 3u);
    EXPECT_EQ (pressed.ops[1].colour, testOnTextColour);
    EXPECT_EQ (pressed.ops.back().colour, testOffTextColour.withAlpha ((juce::uint8) 128)); // hover frame

    // The button's own enabled flag stays set. It counts as disabled because JUCE also asks the
    // parent, so the look has to react to inherited disabling as well.
    juce::Component parent;
    parent.addAndMakeVisible (button);
    parent.setEnabled (false);
    const auto disabled = recordButton (*lookAndFeel, button, true, false);
    ASSERT_EQ (disabled.ops.size(), 2u); // no hover frame
    // Outline only: the middle of the triangle stays empty.
    EXPECT_FALSE (disabled.ops[1].path.contains (9.5f, 15.0f));
    // Without this an empty path would also pass the check that the middle is not covered.
    EXPECT_FALSE (disabled.ops[1].path.isEmpty());
}

TEST_F (IconButtonDrawing, RandomButtonInsetsItsIconByReduceFactor)
{
    juce::SharedResourcePointer<QoCLAF_RcButton> lookAndFeel;
    TestButton dice ("R", 40, 40);
    auto context = recordButton (*lookAndFeel, dice);
    ASSERT_EQ (context.ops.size(), 2u);
    // With no property set, the inset is 0.03 of the size: 0.03 x 40 = 1.2 on each side, which
    // leaves 40 - 2.4 = 37.6.
    expectBoundsNear (context.ops[1].bounds, { 1.2f, 1.2f, 37.6f, 37.6f });
    EXPECT_FALSE (context.ops[1].path.contains (20.0f, 20.0f)); // the centre pip is a hole

    // The property replaces the default factor: 0.2 x 40 = 8 on each side, which leaves 24.
    dice.getProperties().set ("reducefactor", 0.2);
    context = recordButton (*lookAndFeel, dice);
    expectBoundsNear (context.ops[1].bounds, { 8.0f, 8.0f, 24.0f, 24.0f });

    TestButton eraser ("X", 40, 40);
    context = recordButton (*lookAndFeel, eraser);
    const auto b = context.ops[1].bounds;
    // The ratio is about 1.034, so the tolerance of 0.02 still tells this icon from a square one
    // such as the die.
    EXPECT_NEAR (b.getWidth() / b.getHeight(), 831.0f / 804.0f, 0.02f);
}

// The mouse is reported as over the button, yet only two operations are expected: being disabled
// wins over hovering.
TEST_F (IconButtonDrawing, DisabledRandomButtonIsAFadedOutlineWithoutFrame)
{
    juce::SharedResourcePointer<QoCLAF_RcButton> lookAndFeel;
    TestButton button ("R", 40, 40);
    button.setEnabled (false);
    const auto context = recordButton (*lookAndFeel, button, true, false);
    ASSERT_EQ (context.ops.size(), 2u);
    // Alpha 76 is about 30 % of 255.
    EXPECT_EQ (context.ops[1].colour, testOffTextColour.withAlpha ((juce::uint8) 76));
    EXPECT_FALSE (context.ops[1].path.contains (10.0f, 20.0f)); // the die's face is not filled
}

struct CornerCase
{
    // A bit mask of juce::Button connection flags; 0 means the button stands alone.
    int edges;
    bool squareTopLeft, squareTopRight, squareBottomLeft, squareBottomRight;
};

void PrintTo (const CornerCase& c, std::ostream* os) { *os << "edges " << c.edges; }

class StepCtrlCorners : public ::testing::TestWithParam<CornerCase> {};

// Each probe lies 0.7 pixels in from both sides of its corner, for example (30 - 0.7, 20 - 0.7) =
// (29.3, 19.3). A square corner covers that point, while a rounded one cuts it off.
TEST_P (StepCtrlCorners, CornersMeetingAJoinedEdgeAreSquare)
{
    ScopedBaseLookAndFeel base;
    juce::SharedResourcePointer<QoCLAF_StepCtrlButton> lookAndFeel;
    const auto& c = GetParam();
    TestButton button ("C", 30, 20);
    button.setConnectedEdges (c.edges);
    const auto context = recordButton (*lookAndFeel, button);

    ASSERT_EQ (context.ops.size(), 2u); // bgcolor and the shape; "C" names no icon
    const auto& shape = context.ops[1].path;
    EXPECT_EQ (shape.contains (0.7f, 0.7f), c.squareTopLeft);
    EXPECT_EQ (shape.contains (29.3f, 0.7f), c.squareTopRight);
    EXPECT_EQ (shape.contains (0.7f, 19.3f), c.squareBottomLeft);
    EXPECT_EQ (shape.contains (29.3f, 19.3f), c.squareBottomRight);
}

// The cases follow a row of joined buttons: first, middle, last, and then a single one. A joined
// side squares both of its corners, so the first button is square only on the right.
INSTANTIATE_TEST_SUITE_P (Row, StepCtrlCorners,
                          ::testing::Values (CornerCase { juce::Button::ConnectedOnRight, false, true, false, true },
                                             CornerCase { juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight, true, true, true, true },
                                             CornerCase { juce::Button::ConnectedOnLeft, true, false, true, false },
                                             CornerCase { 0, false, false, false, false }));

TEST_F (IconButtonDrawing, StepControlStatesAndIcons)
{
    juce::SharedResourcePointer<QoCLAF_StepCtrlButton> lookAndFeel;
    TestButton button ("up", 40, 30);
    // The colour is stored as a string of hex digits with alpha first, and the look parses it when
    // it draws.
    button.getProperties().set ("bgcolor", "ff111111");

    auto context = recordButton (*lookAndFeel, button, false, true);
    ASSERT_EQ (context.ops.size(), 3u);
    EXPECT_EQ (context.ops[0].colour, juce::Colour (0xff111111));
    EXPECT_EQ (context.ops[1].colour, testOnColour); // pressed fill
    EXPECT_EQ (context.ops[2].colour, testOnTextColour);
    // Icon area (2, 2, 36, 26) less 15 % of its height at top and bottom.
    EXPECT_NEAR (context.ops[2].bounds.getY(), 5.9f, 0.02f);
    // 15 % of 26 is 3.9, so the icon starts at 2 + 3.9 = 5.9 and is 26 - 7.8 = 18.2 high.
    EXPECT_NEAR (context.ops[2].bounds.getHeight(), 18.2f, 0.02f);

    context = recordButton (*lookAndFeel, button, true, false);
    // Hovering puts an outline between the fill and the icon, which moves the icon from index 2 to
    // index 3.
    ASSERT_EQ (context.ops.size(), 4u);
    EXPECT_EQ (context.ops[1].colour, testOffColour);
    EXPECT_EQ (context.ops[2].colour, testOnColour.brighter (0.1f));
    // 0.94 x 40 = 37.6, just above 93 % of the width (37.2), so an outline at full size would
    // fail.
    EXPECT_LT (context.ops[2].bounds.getWidth(), 40.0f * 0.94f); // the outline shrunk to 93 %

    // Hover is still passed as true, but the disabled button gets neither the fill nor the extra
    // hover outline.
    button.setEnabled (false);
    context = recordButton (*lookAndFeel, button, true, false);
    ASSERT_EQ (context.ops.size(), 3u); // bgcolor, outline stroke, icon
    EXPECT_EQ (context.ops[1].colour, testOnColour.darker (0.7f));
    EXPECT_FALSE (context.ops[1].path.contains (20.0f, 15.0f));

    // A button one pixel wide has no room for a shape or an icon, even though "dice" names one, so
    // a single operation is left.
    TestButton thin ("dice", 1, 30);
    context = recordButton (*lookAndFeel, thin);
    ASSERT_EQ (context.ops.size(), 1u);
}

TEST_F (IconButtonDrawing, StepControlIconByText)
{
    juce::SharedResourcePointer<QoCLAF_StepCtrlButton> lookAndFeel;
    // The aspect is width over height. It separates the sideways chevrons (about 0.57) from the
    // down chevron (about 1.75) and the square die, but cannot tell left from right.
    struct Case { const char* text; float aspect; };
    const Case cases[] = { { "left", 11.1f / 19.4f }, { "right", 11.1f / 19.4f }, { "down", 19.4f / 11.1f }, { "dice", 1.0f } };
    for (const auto& c : cases)
    {
        TestButton button (c.text, 40, 40);
        const auto context = recordButton (*lookAndFeel, button);
        // The third operation is the icon; text that names no icon stops at two.
        ASSERT_EQ (context.ops.size(), 3u) << c.text;
        const auto b = context.ops[2].bounds;
        EXPECT_NEAR (b.getWidth() / b.getHeight(), c.aspect, 0.03f) << c.text;
    }
}

TEST_F (IconButtonDrawing, MuteButtonIconGrowsUnderTheMouse)
{
    juce::SharedResourcePointer<QoCLAF_MuteButton> lookAndFeel;
    TestButton mute ("", 60, 40);
    // The icon is chosen by the component's name, which is why the button text is left empty here.
    mute.setName ("mute");

    auto context = recordButton (*lookAndFeel, mute);
    ASSERT_EQ (context.ops.size(), 2u);
    EXPECT_EQ (context.ops[0].colour, testOffColour);
    EXPECT_EQ (context.ops[1].colour, testOffTextColour);
    const auto idle = context.ops[1].bounds;
    // The margin when idle is 13 % of the height: 0.13 x 40 = 5.2 at top and bottom, which leaves
    // 29.6.
    EXPECT_NEAR (idle.getHeight(), 40.0f - 2.0f * 0.13f * 40.0f, 0.05f);

    context = recordButton (*lookAndFeel, mute, true, false);
    EXPECT_EQ (context.ops[0].colour, testOffColour.darker (0.3f));
    // Under the mouse the margin drops to 5 %, or 2 pixels a side, so the icon grows to 36.
    EXPECT_NEAR (context.ops[1].bounds.getHeight(), 40.0f - 2.0f * 0.05f * 40.0f, 0.05f);

    // Changes the state without notifying listeners; only the drawing matters here.
    mute.setToggleState (true, juce::dontSendNotification);
    context = recordButton (*lookAndFeel, mute);
    EXPECT_EQ (context.ops[0].colour, testOnColour);
    EXPECT_EQ (context.ops[1].colour, testOnTextColour);

    TestButton thru ("", 60, 40);
    thru.setName ("thru");
    context = recordButton (*lookAndFeel, thru);
    ASSERT_EQ (context.ops.size(), 2u);
    // This icon has a wider margin of its own: 0.19 x 40 = 7.6 a side, which leaves 24.8.
    EXPECT_NEAR (context.ops[1].bounds.getHeight(), 40.0f - 2.0f * 0.19f * 40.0f, 0.05f);

    // The text says "mute" but the name does not, so only one operation is recorded: the text
    // plays no part in the choice.
    TestButton other ("mute", 60, 40);
    other.setName ("solo");
    EXPECT_EQ (recordButton (*lookAndFeel, other).ops.size(), 1u);
}
