/*
 * Runs the mappable controls of the editor with a real pointer on the X display. Set-up places one
 * control of each kind on a panel, ties three of them to processor parameters and shows the editor
 * at the screen's origin. The tests then press, drag and click at screen positions, and look at
 * the control, the open box or menu, the commands the panel received and the processor's learning
 * state. A typical path is a right click, a choice from the box or menu, one controller message
 * that makes the assignment and a second one that moves the parameter.
 */
#include "gui/widgets/FxKnob.h"
#include "gui/widgets/MappableButton.h"
#include "gui/widgets/MappableSlider.h"
#include "gui/widgets/RndButton.h"
#include "gui/widgets/QoComboBox.h"
#include "gui/widgets/QoMidiLearnWndw3.h"
#include "gui/widgets/QoRndRstButton.h"
#include "gui/widgets/TooltipComponent.h"
#include "support/EditorFixture.h"
#include "widgets/display/LiveInput.h"
#include <set>

namespace
{
// The editor in a real window on the virtual display, driven by real pointer
// input: the right-click paths read the X server's button state.
class LiveInputTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        // Tested before the base set-up, so a machine without a display never builds an editor.
        // TearDown recognises this case by the null editor.
        if (! LiveInput::available())
        {
            GTEST_SKIP() << "needs an X display and xdotool";
        }

        EditorFixture::SetUp();
        if (IsSkipped())
            return;
        knob.setParameterId ("swing");
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        knob.getProperties().set ("displow", -100);
        knob.getProperties().set ("disphigh", 100);
        knob.setTooltip ("Sets the swing amount");
        addToPanel (knob, { 200, 150, 40, 40 });
        // The attachment gives the knob the parameter's range, which is why no setRange is called
        // here. It also makes the knob follow the parameter when a controller moves it.
        knobAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
            processor->valueTreeState, "swing", knob);

        mute.setParameterId ("global_mute");
        mute.setButtonText ("Mute");
        mute.setClickingTogglesState (true);
        addToPanel (mute, { 400, 150, 60, 24 });
        muteAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
            processor->valueTreeState, "global_mute", mute);

        random.setParameterId ("grid_rnd1");
        random.setButtonText ("R");
        // Counts ordinary clicks, which the tests expect never to happen: this button posts
        // commands to the panel instead.
        random.onClick = [this] { ++randomClicks; };
        addToPanel (random, { 600, 150, 24, 24 });

        size.setParameterId ("trk1_size1");
        size.setSliderStyle (juce::Slider::LinearVertical);
        size.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        addToPanel (size, { 800, 100, 24, 120 });
        sizeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
            processor->valueTreeState, "trk1_size1", size);

        stepButton.setButtonText ("dice");
        // Records for each click whether it was a right click, read inside the callback while it
        // is still the latest one.
        stepButton.onClick = [this] { stepClicks.push_back (stepButton.lastClickWasPopupClick()); };
        addToPanel (stepButton, { 900, 150, 30, 24 });

        // Ids start at 1 because JUCE reserves 0 for no selection.
        for (int i = 1; i <= 12; ++i)
            note.addItem ("Note " + juce::String (i), i);
        note.onChange = [this] { ++noteChanges; };
        addToPanel (note, { 1000, 150, 100, 22 });

        addToPanel (tooltip, { 0, 460, 800, 24 });

        // Comes after the controls have been placed, as it shows the window and waits for it to
        // settle.
        onScreen = std::make_unique<ScopedOnScreen> (*editor);
    }

    void TearDown() override
    {
        if (editor != nullptr)
        {
            // A test that stops in the middle of a drag leaves the button held on the display,
            // where it would disturb the next test. Releasing a button that is already up changes
            // nothing.
            LiveInput::release (1);
            LiveInput::release (3);
            closeMenusAndBoxes();
            // Attachments refer to both the control and the processor's parameter tree, so they
            // have to go while both exist, before the base fixture is torn down.
            knobAttachment.reset();
            sizeAttachment.reset();
            muteAttachment.reset();
            onScreen.reset();
        }
        EditorFixture::TearDown();
    }

    // Gives the value in the parameter's own units, not normalised. The id has to exist, since the
    // lookup returns null for an unknown one and the result is dereferenced.
    float parameter (const char* id) const { return processor->valueTreeState.getRawParameterValue (id)->load(); }

    // Saves the top left part of the whole screen, where the editor sits, for people to look at.
    // No test depends on it, and a missing import program is ignored.
    void screenshot (const juce::String& name)
    {
        juce::File ("/tmp/qovrel-renders").createDirectory();
        juce::ChildProcess p;
        if (p.start (juce::StringArray { "/usr/bin/import", "-window", "root", "-crop", "1260x492+0+0",
                                         "/tmp/qovrel-renders/" + name + ".png" }))
            p.waitForProcessToFinish (10000);
    }

    FxKnob knob;
    MappableButton mute;
    QoRndRstButton random;
    MappableSlider size;
    RndButton stepButton;
    std::vector<bool> stepClicks;
    QoComboBox note { "Sets the note" };
    int noteChanges = 0;
    TooltipComponent tooltip;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> knobAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> muteAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> sizeAttachment;
    std::unique_ptr<ScopedOnScreen> onScreen;
    int randomClicks = 0;
};
} // namespace

TEST_F (LiveInputTest, RightClickOnTheKnobLearnsAControllerThatMovesIt)
{
    const auto centre = LiveInput::centreOf (knob);
    const double before = knob.getValue();

    LiveInput::moveTo (centre);
    LiveInput::press (3);
    // Sixty pixels up would turn the knob if this were a left drag.
    LiveInput::moveTo (centre - juce::Point<int> (0, 60));
    LiveInput::release (3);
    EXPECT_EQ (knob.getValue(), before) << "a right drag leaves the knob";

    auto* box = findOpenCallOut();
    ASSERT_NE (box, nullptr) << "the right press opens the value window";
    auto* window = dynamic_cast<QoMidiLearnWndw3*> (box->getChildComponent (0));
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getWidth(), 144);
    screenshot ("live-knob-value-window");

    LiveInput::click (LiveInput::centreOf (window->learnButtons[0]), 1);
    pumpMessages (100);
    EXPECT_EQ (findOpenCallOut(), nullptr);
    ASSERT_TRUE (processor->midiLearnArmed.load());
    EXPECT_EQ (processor->getMidiLearnParamId(), "swing");

    // The first message only has to carry the number 21 to be assigned. The second, at 127, takes
    // swing to the top of its range, which is 1.
    sendController (21, 64);
    EXPECT_EQ (processor->gridCcMap[21], "swing");
    sendController (21, 127);
    pumpMessages (100);
    EXPECT_EQ (parameter ("swing"), 1.0f);
    EXPECT_DOUBLE_EQ (knob.getValue(), 1.0) << "the knob follows its parameter";
}

TEST_F (LiveInputTest, LeftDragTurnsTheKnob)
{
    const auto centre = LiveInput::centreOf (knob);
    const double before = knob.getValue();
    LiveInput::moveTo (centre);
    LiveInput::press (1);
    // Moves in two steps, so the knob sees a drag in progress and not just one jump.
    LiveInput::moveTo (centre - juce::Point<int> (0, 10));
    LiveInput::moveTo (centre - juce::Point<int> (0, 60));
    LiveInput::release (1);
    // Checks the direction only, as the exact amount depends on the slider's drag sensitivity.
    EXPECT_GT (knob.getValue(), before);
    EXPECT_EQ (findOpenCallOut(), nullptr);
}

TEST_F (LiveInputTest, RightClickOnAButtonLearnsWithoutPressingIt)
{
    LiveInput::click (LiveInput::centreOf (mute), 3);
    auto* menu = findOpenMenu();
    ASSERT_NE (menu, nullptr) << "the right click opens the learn menu";
    // The button must neither toggle nor stay drawn as pressed while the menu is open.
    EXPECT_FALSE (mute.getToggleState());
    EXPECT_EQ (mute.getState(), juce::Button::buttonNormal);
    screenshot ("live-button-learn-menu");

    ASSERT_GT (menu->getNumChildComponents(), 0);
    // The first entry of the menu is the one that starts learning.
    LiveInput::click (LiveInput::centreOf (*menu->getChildComponent (0)), 1);
    pumpMessages (100);
    ASSERT_TRUE (processor->midiLearnArmed.load());
    EXPECT_EQ (processor->getMidiLearnParamId(), "global_mute");
    EXPECT_FALSE (mute.getToggleState());

    sendController (5, 1);
    sendController (5, 127);
    pumpMessages (100);
    EXPECT_EQ (parameter ("global_mute"), 1.0f);
    EXPECT_TRUE (mute.getToggleState()) << "the button follows its learned controller";
}

TEST_F (LiveInputTest, RandomButtonPostsOnThePressOnly)
{
    const auto centre = LiveInput::centreOf (random);
    LiveInput::moveTo (centre);
    LiveInput::press (1);
    // Small movements with the button held must not post the command again.
    LiveInput::moveTo (centre + juce::Point<int> (3, 2));
    LiveInput::moveTo (centre + juce::Point<int> (-4, 1));
    EXPECT_NE (random.getState(), juce::Button::buttonDown) << "never drawn pressed";
    LiveInput::release (1);
    pumpMessages (60);

    // Exactly one command for press, moves and release together, and no ordinary click.
    EXPECT_EQ (panel.commands, std::vector<int> { QoRndRstButton::randomiseCommand });
    EXPECT_EQ (randomClicks, 0);
}

TEST_F (LiveInputTest, RandomButtonRightClickOffersInitialize)
{
    LiveInput::click (LiveInput::centreOf (random), 3);
    auto* menu = findOpenMenu();
    ASSERT_NE (menu, nullptr);
    // The entry for initialising is the last of six, at index 5, so the count is checked before
    // the menu is indexed.
    ASSERT_EQ (menu->getNumChildComponents(), 6);
    EXPECT_EQ (random.getState(), juce::Button::buttonNormal);
    screenshot ("live-random-learn-menu");

    LiveInput::click (LiveInput::centreOf (*menu->getChildComponent (5)), 1);
    pumpMessages (100);
    // Comparing the whole list also shows that the right press itself posted no randomise command.
    EXPECT_EQ (panel.commands, std::vector<int> { QoRndRstButton::initialiseCommand }) << "Initialize, once; no randomise";
    EXPECT_FALSE (processor->midiLearnArmed.load());
    EXPECT_EQ (randomClicks, 0);
}

TEST_F (LiveInputTest, SliderRightDragLearnsWithoutMoving)
{
    const auto centre = LiveInput::centreOf (size);
    const float before = parameter ("trk1_size1");
    LiveInput::moveTo (centre);
    LiveInput::press (3);
    LiveInput::moveTo (centre - juce::Point<int> (0, 50));
    LiveInput::release (3);
    // The drag covers 50 of the slider's 120 pixels, so a slider that reacted to the right button
    // would show a clear change.
    EXPECT_EQ (parameter ("trk1_size1"), before);

    auto* menu = findOpenMenu();
    ASSERT_NE (menu, nullptr);
    LiveInput::click (LiveInput::centreOf (*menu->getChildComponent (0)), 1);
    pumpMessages (100);
    EXPECT_EQ (processor->getMidiLearnParamId(), "trk1_size1");
    EXPECT_EQ (parameter ("trk1_size1"), before) << "choosing from the menu does not reach the slider";

    // The first message makes the assignment and the second moves the slider to its maximum.
    sendController (70, 0);
    sendController (70, 127);
    pumpMessages (100);
    EXPECT_EQ (size.getValue(), size.getMaximum()) << "the learned controller moves the slider";
}

TEST_F (LiveInputTest, StepButtonTellsRightFromLeftClicks)
{
    // The right click comes first, so the left click after it also shows that the flag is set anew
    // each time.
    LiveInput::click (LiveInput::centreOf (stepButton), 3);
    LiveInput::click (LiveInput::centreOf (stepButton), 1);
    pumpMessages (60);
    EXPECT_EQ (stepClicks, (std::vector<bool> { true, false }));
}

TEST_F (LiveInputTest, DisabledKnobIgnoresLeftDrags)
{
    knob.setEnabled (false);
    const auto centre = LiveInput::centreOf (knob);
    const double before = knob.getValue();
    LiveInput::moveTo (centre);
    LiveInput::press (1);
    LiveInput::moveTo (centre - juce::Point<int> (0, 60));
    // The same distance as in the left drag that turns an enabled knob.
    LiveInput::release (1);
    EXPECT_EQ (knob.getValue(), before);
}

TEST_F (LiveInputTest, ComboBoxOpensItsColumnsAndTakesAChoice)
{
    LiveInput::click (LiveInput::centreOf (note), 1);
    pumpMessages (100);
    auto* menu = findOpenMenu();
    ASSERT_NE (menu, nullptr);
    ASSERT_EQ (menu->getNumChildComponents(), 12);
    screenshot ("live-combo-open");

    // A set keeps each x position once, so its size is the number of columns.
    std::set<int> columnsX;
    for (auto* item : menu->getChildren())
        columnsX.insert (item->getX());
    EXPECT_EQ (columnsX.size(), 2u) << "twelve notes open in two columns";

    // Index 10 counts from zero while the ids start at 1, so this entry has id 11.
    LiveInput::click (LiveInput::centreOf (*menu->getChildComponent (10)), 1);
    pumpMessages (100);
    EXPECT_EQ (note.getSelectedId(), 11);
    EXPECT_EQ (noteChanges, 1);
    // The box has to know that its popup has closed, or the next click would not open it again.
    EXPECT_FALSE (note.isPopupActive());

    LiveInput::click (LiveInput::centreOf (note), 1);
    pumpMessages (100);
    EXPECT_NE (findOpenMenu(), nullptr) << "and it opens again";
}

TEST_F (LiveInputTest, TooltipFollowsTheMouseAndClearsOnClick)
{
    // Starts on an empty spot so that reaching the knob is a fresh hover. The centre of mute is at
    // x = 430, and 200 further is 630, just past the random button, which ends at 624.
    LiveInput::moveTo (LiveInput::centreOf (mute) + juce::Point<int> (200, 0));
    pumpMessages (300);
    LiveInput::moveTo (LiveInput::centreOf (knob));
    // The label updates on its own timer here, so the test waits for several ticks instead of
    // driving them.
    pumpMessages (300);
    EXPECT_EQ (tooltip.getText(), "Sets the swing amount");
    screenshot ("live-tooltip");

    LiveInput::click (LiveInput::centreOf (knob), 1);
    pumpMessages (300);
    // The pointer is still on the knob, so the empty text comes from the click and not from
    // leaving the control.
    EXPECT_EQ (tooltip.getText(), "");
}
