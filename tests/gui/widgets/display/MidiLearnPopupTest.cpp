/*
 * Checks the MIDI learn menu from its item list to the effect of a choice on the processor. Most
 * tests skip the real menu: they inspect the built menu or its options, or pass a result number
 * directly to the menu's result handler through choose(). A few open the menu in a live editor to
 * check its size, its closing and the button state. Effects are read from the processor's two
 * controller tables, its armed flag and the commands the panel received.
 */
#include "gui/widgets/AssignedCcText.h"
#include "gui/widgets/MappableButton.h"
#include "gui/widgets/MappableSlider.h"
#include "gui/widgets/MidiLearnPopup.h"
#include "gui/widgets/QoRndRstButton.h"
#include "support/EditorFixture.h"
#include "widgets/display/LiveInput.h"

namespace
{
struct ItemRow
{
    int id;
    juce::String text;
    bool enabled;
    bool separator;
};

// Copies the top level of a menu into plain rows that can be compared; the iterator is not asked
// to descend into submenus.
std::vector<ItemRow> rowsOf (const juce::PopupMenu& menu)
{
    std::vector<ItemRow> rows;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        rows.push_back ({ item.itemID, item.text, item.isEnabled, item.isSeparator });
    }
    return rows;
}

void expectRows (const juce::PopupMenu& menu, const std::vector<ItemRow>& expected)
{
    const auto rows = rowsOf (menu);
    // A fatal check stops this helper on a length mismatch, so the loop below cannot index past
    // the end of the shorter list.
    ASSERT_EQ (rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (rows[i].separator, expected[i].separator);
        // For a separator only the flag matters, so its id, text and enabled values in the
        // expected row are placeholders.
        if (expected[i].separator)
            continue;
        EXPECT_EQ (rows[i].id, expected[i].id);
        EXPECT_EQ (rows[i].text, expected[i].text);
        EXPECT_EQ (rows[i].enabled, expected[i].enabled);
    }
}

class MidiLearnPopupTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        if (IsSkipped())
            return;
        button.setParameterId ("global_mute");
        addToPanel (button);
        button.onClick = [this] { ++clicks; };
        // Menus close themselves in a process that is not in the foreground.
        onScreen = std::make_unique<ScopedOnScreen> (*editor);
    }

    // Stands in for a menu that has just closed with this result, so a choice can be tested
    // without opening or clicking anything.
    void choose (int result, juce::Component& control, bool offerInitialize = false)
    {
        MidiLearnPopup::onMidiLearnMenuResult (result, &control, editor.get(), offerInitialize);
    }

    MappableButton button;
    int clicks = 0;

    void TearDown() override
    {
        // Open menus are closed while the button and the editor are still alive, and onScreen is
        // released before the base fixture ends, because it was built on that editor.
        closeMenusAndBoxes();
        onScreen.reset();
        EditorFixture::TearDown();
    }

    std::unique_ptr<ScopedOnScreen> onScreen;
};
} // namespace

TEST_F (MidiLearnPopupTest, AssignedControllerTextIsTheLowestOrDashes)
{
    EXPECT_EQ (getAssignedCcText (*processor, "swing"), "--");

    processor->gridCcMap.set (20, "swing");
    processor->gridCcMap.set (7, "swing");
    // Controller 20 was set first, yet 7 is shown: the lowest number wins, not the oldest
    // assignment.
    EXPECT_EQ (getAssignedCcText (*processor, "swing"), "7");

    // Unlearning takes away the 7 that was shown, so the text moves on to the remaining 20.
    processor->unlearnMidiCc ("swing");
    EXPECT_EQ (getAssignedCcText (*processor, "swing"), "20");

    processor->activeCcMap.set (3, "humanize");
    EXPECT_EQ (getAssignedCcText (*processor, "humanize"), "--") << "only the user's table counts";
    EXPECT_EQ (getAssignedCcText (*processor, ""), "--") << "an unset id matches no free controller";
}

TEST_F (MidiLearnPopupTest, MenuItemsOfPlainControlsAndOfTheRandomButton)
{
    // The result ids are 1, 2, 3 and 5, with 0 for separators. The controller row is disabled, so
    // it informs but cannot be chosen.
    expectRows (MidiLearnPopup::buildMenu ("12", false),
                { { 1, "Midi Learn", true, false },
                  { 2, "Midi UnLearn", true, false },
                  { 0, {}, false, true },
                  { 3, "Assigned CC: 12", false, false } });

    expectRows (MidiLearnPopup::buildMenu ("--", true),
                { { 1, "Midi Learn", true, false },
                  { 2, "Midi UnLearn", true, false },
                  { 0, {}, false, true },
                  { 3, "Assigned CC: --", false, false },
                  { 0, {}, false, true },
                  { 5, "Initialize", true, false } });
}

TEST_F (MidiLearnPopupTest, OptionsFollowTheEditorWidth)
{
    struct Case { int editorWidth, minimumWidth, itemHeight; };
    // The sizes scale with the editor width: 630 is half of 1260, so 94 by 32 becomes 47 by 16.
    for (const auto& c : { Case { 1260, 94, 32 }, Case { 630, 47, 16 } })
    {
        SCOPED_TRACE (c.editorWidth);
        setEditorWidth (c.editorWidth);
        const auto options = MidiLearnPopup::makeOptions (button, *editor);
        EXPECT_EQ (options.getMinimumWidth(), c.minimumWidth);
        EXPECT_EQ (options.getStandardItemHeight(), c.itemHeight);
        EXPECT_EQ (options.getTargetComponent(), &button);
        EXPECT_EQ (options.getParentComponent(), editor.get());
    }
}

TEST_F (MidiLearnPopupTest, OpenMenuSitsInTheEditorAtItsSize)
{
    setEditorWidth (630);
    button.openMidiLearnPopup();

    auto* menu = findOpenMenu();
    ASSERT_NE (menu, nullptr) << "the menu opens inside the editor";
    EXPECT_GE (menu->getWidth(), 47);

    int rows = 0, separators = 0;
    for (auto* item : menu->getChildren())
    {
        // At width 630 a text row is exactly 16 high and a separator is lower, so height alone
        // tells them apart. The plain menu gives three rows and one separator.
        rows += item->getHeight() == 16 ? 1 : 0;
        separators += item->getHeight() < 16 ? 1 : 0;
    }
    EXPECT_EQ (rows, 3) << "three text rows, each 16 pixels high";
    EXPECT_EQ (separators, 1);

    // The menu is a child of the editor, so its bounds can crop the editor's image without
    // conversion.
    saveRender (renderComponent (*editor).getClippedImage (menu->getBounds()), "midilearn-popup-630");
    EXPECT_EQ (button.getState(), juce::Button::buttonNormal);
    EXPECT_EQ (clicks, 0);
}

TEST_F (MidiLearnPopupTest, LearnThenAControllerAssignsAndMovesTheParameter)
{
    auto& parameter = *processor->valueTreeState.getParameter ("global_mute");
    // Learning has two steps: the choice only arms the processor with the parameter id, and the
    // next controller message makes the assignment.
    choose (MidiLearnPopup::learnItem, button);
    EXPECT_TRUE (processor->midiLearnArmed.load());
    EXPECT_EQ (processor->getMidiLearnParamId(), "global_mute");

    sendController (20, 100);
    // The assignment must land in both tables, and the armed flag must drop so that later
    // controllers are not captured as well.
    EXPECT_EQ (processor->gridCcMap[20], "global_mute");
    EXPECT_EQ (processor->activeCcMap[20], "global_mute");
    EXPECT_FALSE (processor->midiLearnArmed.load());
    EXPECT_EQ (getAssignedCcText (*processor, "global_mute"), "20");

    // 127 is the top of the MIDI range, so the parameter must reach exactly 1.0. Messages are
    // pumped before it is read.
    sendController (20, 127);
    pumpMessages (60);
    EXPECT_EQ (parameter.getValue(), 1.0f) << "the learned controller moves its parameter";
}

TEST_F (MidiLearnPopupTest, UnlearnRemovesOneAssignmentAtATime)
{
    // Both tables get the same two assignments, because unlearning has to keep them in step: 7
    // disappears from both and 20 stays.
    processor->gridCcMap.set (7, "global_mute");
    processor->activeCcMap.set (7, "global_mute");
    processor->gridCcMap.set (20, "global_mute");
    processor->activeCcMap.set (20, "global_mute");

    choose (MidiLearnPopup::unlearnItem, button);
    EXPECT_EQ (processor->gridCcMap[7], "");
    EXPECT_EQ (processor->activeCcMap[7], "");
    EXPECT_EQ (processor->gridCcMap[20], "global_mute");
    EXPECT_EQ (getAssignedCcText (*processor, "global_mute"), "20");
}

TEST_F (MidiLearnPopupTest, TheIdIsReadWhenTheChoiceArrives)
{
    // SetUp gave the button the id "global_mute". Changing it before the result arrives shows that
    // the handler asks the control for its current id.
    button.setParameterId ("swing");
    choose (MidiLearnPopup::learnItem, button);
    EXPECT_EQ (processor->getMidiLearnParamId(), "swing");
}

TEST_F (MidiLearnPopupTest, DismissingChangesNothing)
{
    processor->gridCcMap.set (7, "global_mute");
    // JUCE reports 0 when a menu is dismissed, and 42 belongs to no item; both must fall through
    // without arming, unassigning or posting.
    choose (0, button);
    choose (42, button);
    EXPECT_FALSE (processor->midiLearnArmed.load());
    EXPECT_EQ (processor->gridCcMap[7], "global_mute");
    pumpMessages (20);
    EXPECT_TRUE (panel.commands.empty());
}

TEST_F (MidiLearnPopupTest, InitializeIsTheRandomButtonsOnly)
{
    QoRndRstButton random;
    random.setParameterId ("grid_rnd1");
    addToPanel (random);

    // The item id alone is not enough: the same result posts command 1 only when the caller says
    // that Initialize was offered.
    choose (MidiLearnPopup::initializeItem, button, false);
    pumpMessages (20);
    EXPECT_TRUE (panel.commands.empty()) << "a plain control has no Initialize";

    choose (MidiLearnPopup::initializeItem, random, true);
    pumpMessages (20);
    EXPECT_EQ (panel.commands, std::vector<int> { 1 });
}

TEST_F (MidiLearnPopupTest, ChoiceForAGoneControlOrEditorIsDropped)
{
    // A null control or a null editor stands for one destroyed while the menu was open. The
    // handler must return before arming anything.
    MidiLearnPopup::onMidiLearnMenuResult (MidiLearnPopup::learnItem, nullptr, editor.get(), false);
    MidiLearnPopup::onMidiLearnMenuResult (MidiLearnPopup::learnItem, &button, nullptr, false);
    EXPECT_FALSE (processor->midiLearnArmed.load());
}

TEST_F (MidiLearnPopupTest, MenuClosedAfterItsControlWentAwayDoesNothing)
{
    auto slider = std::make_unique<MappableSlider>();
    slider->setParameterId ("swing");
    addToPanel (*slider);
    slider->openMidiLearnPopup (mouseEvent (*slider, juce::ModifierKeys::rightButtonModifier));
    ASSERT_NE (findOpenMenu(), nullptr);

    // Destroying the slider under its open menu must close the menu, and pumping gives that time
    // to happen. The closing must not count as a choice.
    slider.reset();
    pumpMessages (150);
    EXPECT_EQ (findOpenMenu(), nullptr) << "the menu closes with its control";
    EXPECT_FALSE (processor->midiLearnArmed.load());
}

TEST_F (MidiLearnPopupTest, OutsideAnEditorNothingOpens)
{
    MappableButton loose;
    loose.setParameterId ("swing");
    // The pressed state is forced by hand, so the check below proves that the call resets the
    // button even when no menu can open.
    loose.setState (juce::Button::buttonDown);
    loose.openMidiLearnPopup();
    EXPECT_EQ (loose.getState(), juce::Button::buttonNormal);
    EXPECT_FALSE (MidiLearnPopup::show (loose, juce::LookAndFeel::getDefaultLookAndFeel(), false));
}
