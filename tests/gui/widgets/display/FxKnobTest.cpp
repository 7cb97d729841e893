/*
 * Tests the knob together with its value window inside a real editor that is shown on the display.
 * The knob opens a call-out box holding the window, the window's buttons arm or delete the
 * controller assignment in the processor, and the box closes again. Much of this goes through the
 * message queue, so the tests pump messages between an action and its check. The knob has no
 * parameter attachment here, which keeps its own value apart from the processor's parameter.
 */
#include "gui/widgets/FxKnob.h"
#include "gui/widgets/QoMidiLearnWndw3.h"
#include "support/EditorFixture.h"
#include "widgets/display/LiveInput.h"

namespace
{
class FxKnobTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // A skip in the base set-up only returns from that function, so it has to be tested here
        // before the editor is used.
        if (IsSkipped())
            return;
        knob.setParameterId ("swing");
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        knob.setRange (-1.0, 1.0);
        knob.getProperties().set ("displow", -100);
        knob.getProperties().set ("disphigh", 100);
        addToPanel (knob, { 200, 100, 30, 30 });
        // Comes last, so the editor goes on the display with the knob already in place.
        onScreen = std::make_unique<ScopedOnScreen> (*editor);
        ASSERT_TRUE (onScreen->isForeground()) << "an open box stays only in the foreground process";
    }

    void TearDown() override
    {
        closeMenusAndBoxes();
        // The destructor still takes the editor off the desktop, so it has to run before the base
        // fixture is torn down. Open boxes are closed before that.
        onScreen.reset();
        EditorFixture::TearDown();
    }

    // Returns null if no box opened, if it closed again during the pump, or if its content is of
    // another type. The box owns the result, so the pointer must not be used once the box may have
    // closed.
    QoMidiLearnWndw3* openWindow()
    {
        // The safe pointer becomes null if the box deletes itself while messages are pumped.
        juce::Component::SafePointer<juce::CallOutBox> box (knob.openValueWindow());
        pumpMessages (20);
        if (box == nullptr)
            return nullptr;
        return dynamic_cast<QoMidiLearnWndw3*> (box->getChildComponent (0));
    }

    FxKnob knob;
    std::unique_ptr<ScopedOnScreen> onScreen;
};
} // namespace

TEST_F (FxKnobTest, ValueWindowIsSizedFromTheEditorAndColoured)
{
    auto* box = knob.openValueWindow();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getParentComponent(), editor.get());
    EXPECT_TRUE (box->isAlwaysOnTop());
    EXPECT_EQ (box->findColour (juce::BubbleComponent::backgroundColourId), juce::Colour (0xff000000));
    EXPECT_EQ (box->findColour (juce::BubbleComponent::outlineColourId), juce::Colour (0xff707070));

    auto* window = dynamic_cast<QoMidiLearnWndw3*> (box->getChildComponent (0));
    ASSERT_NE (window, nullptr);
    // The size comes from the editor's width and is cut to whole pixels: 1260 * 0.115 = 144.9
    // gives 144, and 1260 * 0.14 = 176.4 gives 176.
    EXPECT_EQ (window->getWidth(), 144);
    EXPECT_EQ (window->getHeight(), 176);
    EXPECT_EQ (window->backgroundColour, juce::Colour (0xff000000));
    EXPECT_EQ (window->textColour, juce::Colour (0xffdddddd));
    EXPECT_EQ (window->learnButtons[0].findColour (juce::TextButton::buttonColourId), juce::Colour (0xff000000));
    EXPECT_EQ (window->learnButtons[0].findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffdddddd));
    EXPECT_EQ (window->learnButtons[1].findColour (juce::TextButton::textColourOffId), juce::Colour (0xffdddddd));
    EXPECT_EQ (window->learnButtons[1].findColour (juce::TextButton::textColourOnId), juce::Colour (0xff000000));
    EXPECT_EQ (window->valueField.findColour (juce::TextEditor::backgroundColourId), juce::Colour (0xff171717));

    // The box points at the knob: it sits beside the knob's bounds in the editor.
    const auto knobInEditor = editor->getLocalArea (&knob, knob.getLocalBounds());
    // Passes if the box touches the knob within 2 pixels or if their centres are less than 200
    // apart, as the side on which the box opens depends on the room around the knob.
    EXPECT_TRUE (box->getBounds().expanded (2).intersects (knobInEditor)
                 || box->getBounds().getCentre().getDistanceFrom (knobInEditor.getCentre()) < 200);
}

TEST_F (FxKnobTest, ValueWindowShowsTheAssignedController)
{
    auto* window = openWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->ccLabels[0].getText(), "Assigned CC");
    EXPECT_EQ (window->ccLabels[1].getText(), "--");
    closeMenusAndBoxes();

    // Two controllers are assigned to the same parameter but the label shows one. It has to be 9,
    // although 33 was set first.
    processor->gridCcMap.set (33, "swing");
    processor->gridCcMap.set (9, "swing");
    window = openWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->ccLabels[1].getText(), "9");
}

TEST_F (FxKnobTest, ValueWindowSizeAtHalfWidth)
{
    setEditorWidth (630);
    auto* window = openWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getWidth(), 72);  // int(630 * 0.115)
    EXPECT_EQ (window->getHeight(), 88); // int(630 * 0.14)
}

// Without an editor around it the knob has nowhere to place a box and no processor to arm, so both
// the call and the command must end quietly.
TEST_F (FxKnobTest, OutsideAnEditorNoWindowOpens)
{
    FxKnob loose;
    EXPECT_EQ (loose.openValueWindow(), nullptr);
    loose.handleCommandMessage (FxKnob::armLearnCommand);
    EXPECT_FALSE (processor->midiLearnArmed.load());
}

TEST_F (FxKnobTest, LearnButtonArmsLearningForTheKnobsParameter)
{
    auto* window = openWindow();
    ASSERT_NE (window, nullptr);
    window->learnButtons[0].triggerClick();
    // triggerClick posts its click, so learning is armed and the box closed only after messages
    // have been pumped.
    pumpMessages (40);

    EXPECT_TRUE (processor->midiLearnArmed.load());
    EXPECT_EQ (processor->getMidiLearnParamId(), "swing");
    EXPECT_EQ (findOpenCallOut(), nullptr) << "the button closes the box";

    // The first message after arming makes the assignment. The second one, at the top value 127,
    // drives the parameter to its normalised maximum of 1.
    sendController (44, 10);
    EXPECT_EQ (processor->gridCcMap[44], "swing");
    sendController (44, 127);
    pumpMessages (60);
    EXPECT_EQ (knob.getValue(), 0.0) << "the knob has no attachment here";
    EXPECT_EQ (processor->valueTreeState.getParameter ("swing")->getValue(), 1.0f);
}

TEST_F (FxKnobTest, DeleteButtonRemovesTheAssignment)
{
    // The assignment is held in two maps, and deleting has to clear both. Looking up a number
    // without an entry gives an empty string.
    processor->gridCcMap.set (12, "swing");
    processor->activeCcMap.set (12, "swing");
    auto* window = openWindow();
    ASSERT_NE (window, nullptr);
    window->learnButtons[1].triggerClick();
    pumpMessages (40);

    EXPECT_EQ (processor->gridCcMap[12], "");
    EXPECT_EQ (processor->activeCcMap[12], "");
    EXPECT_FALSE (processor->midiLearnArmed.load());
    EXPECT_EQ (findOpenCallOut(), nullptr);
}

TEST_F (FxKnobTest, OtherCommandsDoNothing)
{
    processor->gridCcMap.set (12, "swing");
    // The handler is called directly and not posted, so the result can be checked without pumping.
    knob.handleCommandMessage (2);
    knob.handleCommandMessage (-1);
    EXPECT_FALSE (processor->midiLearnArmed.load());
    EXPECT_EQ (processor->gridCcMap[12], "swing");
}

TEST_F (FxKnobTest, WindowOutlivingItsKnobIsHarmless)
{
    auto knob2 = std::make_unique<FxKnob>();
    knob2->setParameterId ("humanize");
    addToPanel (*knob2, { 300, 100, 30, 30 });
    auto* box = knob2->openValueWindow();
    ASSERT_NE (box, nullptr);
    auto* window = dynamic_cast<QoMidiLearnWndw3*> (box->getChildComponent (0));
    ASSERT_NE (window, nullptr);

    // The box does not close at once but through the message queue, so the window can still be
    // used on the lines below with its knob already gone. Typing and clicking must then have no
    // effect.
    knob2.reset();
    window->valueField.setText ("50");
    window->applyTypedValue();
    window->learnButtons[0].triggerClick();
    // The pump that follows deletes the window along with its box, so the pointer is dropped
    // first.
    window = nullptr;
    pumpMessages (40);
    EXPECT_EQ (findOpenCallOut(), nullptr) << "the box closes with its knob";
    EXPECT_FALSE (processor->midiLearnArmed.load());
}

TEST_F (FxKnobTest, BoxClosesWhenItsKnobGoes)
{
    auto knob2 = std::make_unique<FxKnob>();
    addToPanel (*knob2, { 300, 100, 30, 30 });
    ASSERT_NE (knob2->openValueWindow(), nullptr);
    // Lets the box finish opening, so that the knob goes while its box is fully shown.
    pumpMessages (20);
    knob2.reset();
    pumpMessages (40);
    EXPECT_EQ (findOpenCallOut(), nullptr);
}

TEST_F (FxKnobTest, RenderOfTheValueWindow)
{
    processor->gridCcMap.set (21, "swing");
    auto* window = openWindow();
    ASSERT_NE (window, nullptr);
    window->valueField.setText ("50");
    const auto image = renderComponent (*window);
    saveRender (image, "fxknob-value-window-1260");

    // Background in the window colour; the separator row is lighter.
    EXPECT_EQ (image.getPixelAt (2, 2).getARGB(), 0xff000000u);
    // The divider runs from x = 10 to 134 at y = 78 at this size, so this point lies on it, while
    // (2, 2) is plain background.
    EXPECT_GT (image.getPixelAt (70, 78).getBrightness(), 0.1f);
}

TEST_F (FxKnobTest, ValueWindowReturnKeyAppliesAndClosesTheBox)
{
    // Range and display bounds have to be in place before the window opens, because it reads them
    // when it is built.
    knob.setParameterId ("chner1_size");
    knob.setRange (0, 126, 1);
    knob.getProperties().set ("displow", 2);
    knob.getProperties().set ("disphigh", 128);

    auto* window = openWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getRangeText(), "( 2 ~ 128 )");

    window->valueField.setText ("");
    window->valueField.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pumpMessages (40);
    // Has to stop the test on failure, since the lines below go on using the same window.
    ASSERT_NE (findOpenCallOut(), nullptr) << "an empty field keeps the window open";

    window->valueField.setText ("66");
    window->valueField.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pumpMessages (40);
    // 66 lies 64 above the display's low end of 2, and both spans are 126, so the knob gets 64.
    // The window may be gone by now, so only the knob and the search for a box are used.
    EXPECT_DOUBLE_EQ (knob.getValue(), 64.0);
    EXPECT_EQ (findOpenCallOut(), nullptr);
}
