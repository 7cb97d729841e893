/*
 * Checks the value window of a knob on its own, without an editor or a call-out box. makeKnob
 * builds a knob with a range and display bounds, makeWindow wraps a window round it, and type
 * feeds the window a number as a user would. The window takes the knob's range and display bounds
 * when it is built, so each test finishes the knob first and creates the window afterwards. Typed
 * numbers are in display units, and the tests follow them back into the knob's own units.
 */
#include "gui/widgets/FxKnob.h"
#include "gui/widgets/QoMidiLearnWndw3.h"
#include "support/GuiTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

namespace
{
// A knob with a range and a display range, as the panels set them up.
std::unique_ptr<FxKnob> makeKnob (double low, double high, juce::var displayLow, juce::var displayHigh,
                                  double interval = 0.0)
{
    auto knob = std::make_unique<FxKnob>();
    knob->setRange (low, high, interval);
    // A void bound leaves the property unset, which is how a test reaches the window's fallback
    // for a knob without display bounds.
    if (! displayLow.isVoid())
        knob->getProperties().set ("displow", displayLow);
    if (! displayHigh.isVoid())
        knob->getProperties().set ("disphigh", displayHigh);
    return knob;
}

// A null knob is allowed and is enough for the tests of layout and set-up. The knob stays with the
// caller, who declares it before the window so that the window is destroyed first.
std::unique_ptr<QoMidiLearnWndw3> makeWindow (FxKnob* knob)
{
    const juce::Colour p (0xff000000), t (0xffdddddd);
    return std::make_unique<QoMidiLearnWndw3> (knob, nullptr, "id", p, t, p, t, t, p);
}

// Calls applyTypedValue directly, so neither the Return key nor the closing of a box plays a part
// here.
void type (QoMidiLearnWndw3& window, const juce::String& text)
{
    window.valueField.setText (text);
    window.applyTypedValue();
}
} // namespace

// At 144 pixels wide the text areas keep a margin of 10 on both sides (144 - 20 = 124). The two
// buttons touch, 92 + 18 = 110, and the divider lies midway between the field's bottom at 64 and
// the first button's top at 92, which gives 78.
TEST (QoMidiLearnWndw3, LayoutAtTheBaseWidth)
{
    auto window = makeWindow (nullptr);
    window->setSize (144, 176);

    EXPECT_EQ (window->titleArea, juce::Rectangle<int> (10, 4, 124, 17));
    EXPECT_EQ (window->rangeArea, juce::Rectangle<int> (10, 21, 124, 17));
    EXPECT_EQ (window->valueField.getBounds(), juce::Rectangle<int> (28, 42, 88, 22));
    EXPECT_EQ (window->learnButtons[0].getBounds(), juce::Rectangle<int> (16, 92, 112, 18));
    EXPECT_EQ (window->learnButtons[1].getBounds(), juce::Rectangle<int> (16, 110, 112, 18));
    EXPECT_EQ (window->ccLabels[0].getBounds(), juce::Rectangle<int> (10, 136, 124, 15));
    EXPECT_EQ (window->ccLabels[1].getBounds(), juce::Rectangle<int> (10, 157, 124, 15));

    const auto divider = window->dividerPath.getBounds();
    EXPECT_FLOAT_EQ (divider.getCentreY(), 78.0f);
    EXPECT_FLOAT_EQ (divider.getX(), 10.0f);
    EXPECT_FLOAT_EQ (divider.getRight(), 134.0f);
}

// Sizes smaller than the margins would turn negative if they were simply subtracted. The bottom
// edge of a child may pass the window by one pixel at most.
TEST (QoMidiLearnWndw3, TinyWindowLaysOutWithoutNegativeSizes)
{
    auto window = makeWindow (nullptr);
    for (auto size : { juce::Point<int> (0, 0), juce::Point<int> (3, 5), juce::Point<int> (20, 10) })
    {
        window->setSize (size.x, size.y);
        for (auto* child : window->getChildren())
        {
            EXPECT_GE (child->getWidth(), 0);
            EXPECT_GE (child->getHeight(), 0);
            EXPECT_LE (child->getBottom(), juce::jmax (size.y, 0) + 1);
        }
    }
}

TEST (QoMidiLearnWndw3, ButtonsAndLabelsAreSetUp)
{
    auto window = makeWindow (nullptr);
    EXPECT_EQ (window->learnButtons[0].getButtonText(), "Start Midi Learn");
    EXPECT_EQ (window->learnButtons[1].getButtonText(), "Delete Midi Assign");
    EXPECT_TRUE (window->learnButtons[0].isConnectedOnBottom());
    EXPECT_TRUE (window->learnButtons[1].isConnectedOnTop());
    EXPECT_EQ (window->learnButtons[0].getProperties()["outlinecolor"].toString(), "ff505050");
    // Compares addresses, so the button has to use the window's own look object and not just an
    // equal one.
    EXPECT_EQ (&window->learnButtons[1].getLookAndFeel(), &window->learnButtonLook.get());

    EXPECT_EQ (window->ccLabels[0].findColour (juce::Label::textColourId), juce::Colour (0xff777777));
    EXPECT_EQ (window->ccLabels[1].findColour (juce::Label::textColourId), juce::Colour (0xffcccccc));
    EXPECT_EQ (&window->ccLabels[0].getLookAndFeel(), &window->labelLook.get());
    EXPECT_FALSE (window->ccLabels[1].isEditableOnSingleClick());

    window->setAssignedCcText ("17");
    EXPECT_EQ (window->ccLabels[1].getText(), "17");
}

// Bounds may be whole numbers, fractions or numeric strings, and trailing zeros are not printed.
// The row without bounds expects 0 and 1, which is also the knob's own range here.
TEST (QoMidiLearnWndw3, RangeTextShowsTheDisplayRange)
{
    struct Case { juce::var low, high; const char* text; };
    const Case cases[] = {
        { 2, 128, "( 2 ~ 128 )" },
        { -100, 100, "( -100 ~ 100 )" },
        { {}, {}, "( 0 ~ 1 )" },
        { 0.5, 2.25, "( 0.5 ~ 2.25 )" },
        { 9, 3, "( 3 ~ 3 )" },   // a low bound above the high one is lowered to it
        { "1.5", "64", "( 1.5 ~ 64 )" },
    };
    for (const auto& c : cases)
    {
        auto knob = makeKnob (0.0, 1.0, c.low, c.high);
        EXPECT_EQ (makeWindow (knob.get())->getRangeText(), c.text);
    }
}

// The map is linear and clamped: 66 on a display of 2 to 128 is 64 steps above the low end, so a
// knob of 0 to 126 gets 64. For swing, 50 lies 150/200 of the way along, and -1 + 0.75 * 2 = 0.5.
// Text without a number counts as 0, which is the middle for swing but lies below 2 for the size
// and is clamped to the knob's minimum.
TEST (QoMidiLearnWndw3, TypedValuesMapOntoTheKnobsRange)
{
    struct Case { const char* name; double low, high, interval; int displayLow, displayHigh; const char* typed; double value; };
    const Case cases[] = {
        { "chainer size", 0, 126, 1, 2, 128, "66", 64 },
        { "chainer size, lowest", 0, 126, 1, 2, 128, "2", 0 },
        { "chainer size, highest", 0, 126, 1, 2, 128, "128", 126 },
        { "chainer size, above", 0, 126, 1, 2, 128, "500", 126 },
        { "chainer size, below", 0, 126, 1, 2, 128, "-7", 0 },
        { "swing", -1, 1, 0, -100, 100, "50", 0.5 },
        { "swing, negative", -1, 1, 0, -100, 100, "-25", -0.25 },
        { "swing, above", -1, 1, 0, -100, 100, "300", 1 },
        { "swing, leading number", -1, 1, 0, -100, 100, "40%", 0.4 },
        { "swing, no number means 0", -1, 1, 0, -100, 100, "abc", 0 },
        { "size, no number means 0", 0, 126, 1, 2, 128, "x", 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto knob = makeKnob (c.low, c.high, c.displayLow, c.displayHigh, c.interval);
        // The starting value differs from the expected result in each row, so a call that changes
        // nothing cannot pass.
        knob->setValue (c.low == -1 ? 0.75 : 10.0, juce::dontSendNotification);
        auto window = makeWindow (knob.get());
        type (*window, c.typed);
        EXPECT_NEAR (knob->getValue(), c.value, 1e-9);
    }
}

TEST (QoMidiLearnWndw3, TypedValueNotifiesTheKnobsListeners)
{
    auto knob = makeKnob (-1, 1, -100, 100);
    int changes = 0;
    knob->onValueChange = [&] { ++changes; };
    auto window = makeWindow (knob.get());
    type (*window, "20");
    // Slider callbacks may arrive through the message queue, so the count is read after pumping,
    // and one typed value must give exactly one change.
    pumpMessages (20);
    EXPECT_EQ (changes, 1);
}

// With both bounds at 5 the display span is zero and the linear map would divide by it. The number
// is then taken as it stands, so 7 gives 7.
TEST (QoMidiLearnWndw3, EqualDisplayBoundsTakeTheNumberInKnobUnits)
{
    auto knob = makeKnob (0, 10, 5, 5);
    auto window = makeWindow (knob.get());
    EXPECT_TRUE (std::isfinite (window->toKnobValue (7.0)));
    type (*window, "7");
    EXPECT_DOUBLE_EQ (knob->getValue(), 7.0);
}

// Empty text is not the same as text without a number: "abc" sets the knob to 0, while "" leaves
// both value and listeners alone.
TEST (QoMidiLearnWndw3, EmptyFieldDoesNothing)
{
    auto knob = makeKnob (-1, 1, -100, 100);
    knob->setValue (0.3, juce::dontSendNotification);
    int changes = 0;
    knob->onValueChange = [&] { ++changes; };
    auto window = makeWindow (knob.get());
    type (*window, "");
    EXPECT_DOUBLE_EQ (knob->getValue(), 0.3);
    EXPECT_EQ (changes, 0);
}

TEST (QoMidiLearnWndw3, KnobRangeIsReadOnceAndOrdered)
{
    auto knob = makeKnob (0, 126, 2, 128);
    auto window = makeWindow (knob.get());
    EXPECT_DOUBLE_EQ (window->rangeMin, 0.0);
    EXPECT_DOUBLE_EQ (window->rangeMax, 126.0);
    EXPECT_DOUBLE_EQ (window->displayLow, 2.0);
    EXPECT_DOUBLE_EQ (window->displayHigh, 128.0);

    // Changing the property after the window exists must not show up in its text.
    knob->getProperties().set ("disphigh", 1000);
    EXPECT_EQ (window->getRangeText(), "( 2 ~ 128 )");
}
