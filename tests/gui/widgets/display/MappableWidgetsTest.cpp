/*
 * Feeds hand-made mouse events straight into three small controls and checks what comes out:
 * commands received by the panel, click callbacks, button states, and whether a text editor opens.
 * The random button tests share a fixture that puts the button in a live editor and counts clicks
 * and pressed states. RndButton and EditableLabel are tested alone, without an editor. Results
 * that travel through the message queue are read only after messages have been pumped.
 */
#include "gui/widgets/EditableLabel.h"
#include "gui/widgets/QoRndRstButton.h"
#include "gui/widgets/RndButton.h"
#include "support/EditorFixture.h"
#include "widgets/display/LiveInput.h"

namespace
{
const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys right (juce::ModifierKeys::rightButtonModifier);

// Sets the framework's last known modifier state for one scope.
class ScopedCurrentModifiers
{
public:
    // The old state is copied before the body overwrites it, and the destructor puts it back, so a
    // test cannot leak a held button into the next one.
    explicit ScopedCurrentModifiers (juce::ModifierKeys mods) : saved (juce::ModifierKeys::currentModifiers)
    {
        juce::ModifierKeys::currentModifiers = mods;
    }
    ~ScopedCurrentModifiers() { juce::ModifierKeys::currentModifiers = saved; }

private:
    juce::ModifierKeys saved;
};

class MappableWidgetsTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be asked for here
        // before the editor is used.
        if (IsSkipped())
            return;
        random.setParameterId ("grid_rnd1");
        addToPanel (random, { 100, 100, 20, 20 });
        random.onClick = [this] { ++randomClicks; };
        random.addListener (&stateWatcher);
        // Menus close themselves in a process that is not in the foreground.
        onScreen = std::make_unique<ScopedOnScreen> (*editor);
    }

    void TearDown() override
    {
        // GoogleTest runs TearDown after a skipped SetUp too, so these steps must also work with
        // no listener added and onScreen still null. Menus and onScreen go first, while the editor
        // they depend on still exists.
        random.removeListener (&stateWatcher);
        closeMenusAndBoxes();
        onScreen.reset();
        EditorFixture::TearDown();
    }

    struct StateWatcher : juce::Button::Listener
    {
        void buttonClicked (juce::Button*) override {}
        void buttonStateChanged (juce::Button* b) override
        {
            // Counts state changes that arrive at buttonDown, so even a brief pressed look between
            // two checks is noticed.
            if (b->getState() == juce::Button::buttonDown)
                ++downStates;
        }
        int downStates = 0;
    };

    QoRndRstButton random;
    StateWatcher stateWatcher;
    int randomClicks = 0;
    std::unique_ptr<ScopedOnScreen> onScreen;
};
} // namespace

TEST_F (MappableWidgetsTest, RandomButtonPostsRandomiseOnceOnThePress)
{
    ScopedCurrentModifiers mods (left);
    random.mouseDown (mouseEvent (random, left));
    pumpMessages (20);
    // The command is already there before any release, which shows that the press alone triggers
    // it.
    EXPECT_EQ (panel.commands, std::vector<int> { QoRndRstButton::randomiseCommand });

    // The button is 20 by 20, so the drag goes from inside (8, 8) to outside (40, 40) and back to
    // (6, 6). Re-entering a held button must neither press it again nor send a second command.
    random.mouseDrag (mouseEvent (random, left, { 8, 8 }));
    random.mouseDrag (mouseEvent (random, left, { 40, 40 }));
    random.mouseDrag (mouseEvent (random, left, { 6, 6 }));
    random.mouseUp (mouseEvent (random, left, { 6, 6 }));
    pumpMessages (20);

    EXPECT_EQ (panel.commands.size(), 1u) << "the release sends nothing more";
    EXPECT_EQ (randomClicks, 0);
    EXPECT_EQ (stateWatcher.downStates, 0) << "never drawn pressed";
}

TEST_F (MappableWidgetsTest, DisabledRandomButtonDoesNothingOnAPress)
{
    ScopedCurrentModifiers mods (left);
    random.setEnabled (false);
    random.mouseDown (mouseEvent (random, left));
    random.mouseUp (mouseEvent (random, left));
    // Pumping gives a wrongly posted command time to arrive; without it the list would be empty in
    // any case.
    pumpMessages (20);
    EXPECT_TRUE (panel.commands.empty());
}

TEST_F (MappableWidgetsTest, RandomButtonRightClickOpensTheMenuWithInitialize)
{
    ScopedCurrentModifiers mods (right);
    random.mouseDown (mouseEvent (random, right));
    auto* menu = findOpenMenu();
    ASSERT_NE (menu, nullptr);
    EXPECT_EQ (menu->getNumChildComponents(), 6) << "learn, unlearn, separator, CC, separator, Initialize";

    // The release comes while the menu is open and must leave the button in its normal state, not
    // stuck down.
    random.mouseUp (mouseEvent (random, right));
    EXPECT_EQ (random.getState(), juce::Button::buttonNormal);
    closeMenusAndBoxes();
    EXPECT_TRUE (panel.commands.empty()) << "dismissed: no randomise, no initialise";
    EXPECT_EQ (randomClicks, 0);
}

TEST (RndButton, RemembersWhetherTheLastClickWasARightClick)
{
    RndButton button;
    button.setSize (20, 20);
    button.setVisible (true);
    std::vector<bool> seen;
    // The flag is read inside onClick, so it must be up to date before the callback runs, not just
    // after the click.
    button.onClick = [&] { seen.push_back (button.lastClickWasPopupClick()); };
    EXPECT_FALSE (button.lastClickWasPopupClick());

    // Right, left, right makes the flag change in both directions, so a value that sticks after
    // the first right click would fail.
    for (auto mods : { right, left, right })
    {
        juce::Component& c = button;
        c.mouseDown (mouseEvent (button, mods));
        c.mouseUp (mouseEvent (button, mods));
    }
    EXPECT_EQ (seen, (std::vector<bool> { true, false, true }));
    EXPECT_TRUE (button.lastClickWasPopupClick()) << "keeps the last click's value";
}

TEST (EditableLabel, PressesNeverStartEditing)
{
    EditableLabel label;
    // With these flags a plain juce::Label would open its editor on a single click, so staying
    // closed is this class's own behaviour.
    label.setEditable (true, true);
    label.setText ("64", juce::dontSendNotification);
    label.setSize (40, 20);
    juce::Component& c = label;
    c.mouseDown (mouseEvent (label, left));
    c.mouseUp (mouseEvent (label, left));
    EXPECT_FALSE (label.isBeingEdited());
    EXPECT_EQ (label.getText(), "64");
    EXPECT_EQ (label.index, 0);
    EXPECT_TRUE (label.firstText.isEmpty());
}
