/*
 * Checks the editor's main menu: its items and ids, the size options passed to the pop-ups, and
 * the effect of sending an id to the editor. Menu-building tests call the handler directly, while
 * command tests open an editor, call handleMenuCommand as a menu choice would, and then read the
 * window, the processor and the settings file. Launches of folders and web pages go to a recorder
 * instead of the system. Zoom is a table of ids with expected window sizes, since each id encodes
 * its own scale.
 */
#include "editor/EditorTestSupport.h"
#include "gui/editor/ExternalOpener.h"
#include "support/GuiTestSupport.h"

namespace
{
// One line per item: "id text", "---" for a separator, "> text" and its items indented for a sub-menu.
juce::StringArray describe (const juce::PopupMenu& menu, const juce::String& indent = {})
{
    juce::StringArray lines;
    // The iterator stays on one menu level, so sub-menus are reached by the recursive call below
    // and each level adds two spaces of indent.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            lines.add (indent + "---");
        else if (item.subMenu != nullptr)
        {
            lines.add (indent + "> " + item.text);
            lines.addArray (describe (*item.subMenu, indent + "  "));
        }
        else
        {
            // The suffixes appear only for a ticked or disabled item, so a plain "id text" line in
            // an expected list also asserts that the item is enabled and unticked. Sub-menu
            // headings carry no id and no such marks.
            lines.add (indent + juce::String (item.itemID) + " " + item.text + (item.isTicked ? " [x]" : "")
                       + (item.isEnabled ? "" : " [off]"));
        }
    }
    return lines;
}

// Records what would have been opened in the system's programs.
class RecordingOpener
{
public:
    RecordingOpener()
    {
        // The override captures this object, so it must not outlive it. The recorder therefore
        // stays in scope for the whole test, and its destructor puts an empty function back.
        ExternalOpener::setLauncherOverride ([this] (const juce::String& target)
        {
            opened.add (target);
            // Reports a successful launch, so the calling code carries on as if the program had
            // opened.
            return true;
        });
    }
    ~RecordingOpener() { ExternalOpener::setLauncherOverride ({}); }

    // Targets in the order they were launched, which lets a test compare sequence as well as
    // content.
    juce::StringArray opened;
};
} // namespace

TEST (MainMenu, ItemsIdsAndOrder)
{
    QoMainMenuHandler handler;
    juce::StringArray expected { "100000003 Initialize All Param Values", "---",
                                 "100000006 Set Preset Folder Location", "100000007 Open Preset Folder", "---",
                                 "> Resize" };
    // Sixteen zoom items with consecutive ids: k = 0 gives 100000019 "50%", and k = 15 gives
    // 100000034 "200%".
    for (int k = 0; k < 16; ++k)
        expected.add ("  " + juce::String (100000019 + k) + " " + juce::String (50 + 10 * k) + "%");
    expected.addArray ({ "---", "100000014 Reset Window Size", "---", "100000008 Visit QO-Plugins",
                         "100000009 Go to Manual Page", "100000010 Bug Report", "---", "100000013 About" });

    // Both lists are joined into one text, so a missing, extra or moved item shows in the context
    // of the whole menu.
    EXPECT_EQ (describe (handler.buildMainMenu()).joinIntoString ("\n"), expected.joinIntoString ("\n"));
}

TEST (MainMenu, MenusGrowWithTheWindow)
{
    juce::Component target;
    struct Case { int width, height, mainWidth, presetWidth, itemHeight; };
    // The second window is twice the first, yet its expected width is 579 and not 2 × 289 = 578,
    // and its item height is 59 and not 58. Sizes must be worked out from the real window area and
    // cut to whole pixels last.
    for (const auto& c : { Case { 1260, 492, 289, 252, 29 }, Case { 2520, 984, 579, 504, 59 } })
    {
        const juce::Rectangle<int> area (0, 0, c.width, c.height);
        const auto main = QoMainMenuHandler::mainMenuOptions (area, &target, &target);
        EXPECT_EQ (main.getMinimumWidth(), c.mainWidth);
        EXPECT_EQ (main.getStandardItemHeight(), c.itemHeight);
        // The column limit does not depend on the window size: 16 here and 8 for the preset menu,
        // in both cases.
        EXPECT_EQ (main.getMaximumNumColumns(), 16);
        EXPECT_EQ (main.getTargetComponent(), &target);
        EXPECT_EQ (main.getParentComponent(), &target);

        const auto preset = QoMainMenuHandler::presetMenuOptions (area, &target, &target);
        EXPECT_EQ (preset.getMinimumWidth(), c.presetWidth);
        EXPECT_EQ (preset.getStandardItemHeight(), c.itemHeight);
        EXPECT_EQ (preset.getMaximumNumColumns(), 8);
    }
}

// Zoom items: single-precision factors, then truncated sizes.
struct ZoomCase
{
    int id;
    int width, height;
};

// Joins the editor fixture with the table, so every row runs as a separate test with its own
// fixture.
class Zoom : public EditorWindowFixture, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P (Zoom, SetsTheWindowSizeAndStoresTheScale)
{
    openEditor();
    editor->handleMenuCommand (GetParam().id);
    EXPECT_EQ (editor->getWidth(), GetParam().width);
    EXPECT_EQ (editor->getHeight(), GetParam().height);
    // This is an exact comparison of floats, so the scale must come from the same single-precision
    // steps. For id 100000022 it is 3 × 0.1f + 0.5f, about 0.8, which makes 1260 × 492 into 1008 ×
    // 393.
    EXPECT_EQ (processor->windowScaleFactor, (float) (GetParam().id - 100000019) * 0.1f + 0.5f);
    if (processor->windowScaleFactor != 1.0f)   // an unchanged scale writes nothing
        EXPECT_EQ (sandbox->readValue ("window_scalefactor").getFloatValue(), processor->windowScaleFactor);
}

// Heights are cut, not rounded: at id 100000033 the scale is 1.9 and 492 × 1.9 = 934.8, which
// gives 934. The id serves as the test name because it holds only characters that GoogleTest
// accepts.
INSTANTIATE_TEST_SUITE_P (
    Items, Zoom,
    ::testing::Values (ZoomCase { 100000019, 630, 246 }, ZoomCase { 100000020, 756, 295 },
                       ZoomCase { 100000021, 882, 344 }, ZoomCase { 100000022, 1008, 393 },
                       ZoomCase { 100000023, 1134, 442 }, ZoomCase { 100000024, 1260, 492 },
                       ZoomCase { 100000025, 1386, 541 }, ZoomCase { 100000026, 1512, 590 },
                       ZoomCase { 100000027, 1638, 639 }, ZoomCase { 100000028, 1764, 688 },
                       ZoomCase { 100000029, 1890, 738 }, ZoomCase { 100000030, 2016, 787 },
                       ZoomCase { 100000031, 2142, 836 }, ZoomCase { 100000032, 2268, 885 },
                       ZoomCase { 100000033, 2394, 934 }, ZoomCase { 100000034, 2520, 984 }),
    [] (const auto& info) { return std::to_string (info.param.id); });

using MenuCommands = EditorWindowFixture;

TEST_F (MenuCommands, HundredPercentAtScaleOneWritesNothing)
{
    openEditor();
    // Deleted once the editor is open, so a file found afterwards can only come from the command
    // itself.
    sandbox->settingsFile().deleteFile();
    editor->handleMenuCommand (100000024);
    EXPECT_FALSE (sandbox->settingsFile().exists());
}

TEST_F (MenuCommands, ResetWindowSizeGoesBackToTheBaseSize)
{
    openEditor();
    // First moves away from the base size: this id is twelve steps above 50%, so scale 1.7 and
    // 2142 × 836. Without it the reset would have nothing to undo.
    editor->handleMenuCommand (100000031);
    editor->handleMenuCommand (QoMainMenuHandler::resetWindowSize);
    EXPECT_EQ (editor->getBounds().getWidth(), 1260);
    EXPECT_EQ (editor->getHeight(), 492);
    EXPECT_EQ (processor->windowScaleFactor, 1.0f);
}

TEST_F (MenuCommands, InitialiseAllResetsParametersPatternAndPresetInfo)
{
    // Gives the file, the author, the parameters and the pattern values that differ from the
    // initial state, so that each check below can fail if its part is not reset.
    const auto archive = writeArchive ("Some.zip", "Some");
    processor->setCurrentPresetFile (archive.getFullPathName());
    processor->presetInfoTree.setProperty ("preset_author", "me", nullptr);
    processor->setParameterByIndex (0, 1.0f);
    processor->valueTreeState.getParameter ("swing")->setValueNotifyingHost (0.9f);
    // A ValueTree is a handle to shared data. The check after the command reads through this same
    // handle, so the reset has to write into the existing node; replacing the node would leave 12
    // here.
    auto snapshot = processor->mainTree.getChildWithName ("tk1te").getChildWithName ("sp1te");
    snapshot.setProperty ("tk1_bk1_v1", 12.0, nullptr);
    openEditor();

    editor->handleMenuCommand (QoMainMenuHandler::initialiseAll);

    // Both values are in the normalised 0 to 1 range, so parameters with different real ranges can
    // share one comparison. The id is printed to tell which one failed.
    for (auto* parameter : processor->getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            EXPECT_EQ (ranged->getValue(), ranged->getDefaultValue()) << ranged->paramID;
    EXPECT_EQ ((double) snapshot.getProperty ("tk1_bk1_v1"), 100.0);
    EXPECT_EQ (processor->presetInfoTree.getProperty ("preset_author").toString(), "");
    EXPECT_EQ (processor->presetNameValue.toString(), "init*");
    EXPECT_EQ (processor->currentPresetFile, "");

    // The name keeps its one mark after later edits.
    processor->setParameterByIndex (0, 1.0f);
    // Runs the message loop long enough for delayed change notifications to arrive, so a second
    // "*" would have been added by now.
    settle (400);
    EXPECT_EQ (processor->presetNameValue.toString(), "init*");

    // With no current file the next Save asks for a name.
    editor->handleMenuCommand (QoMainMenuHandler::save);
    EXPECT_NE (editor->saveChooser, nullptr);
    // Drops the chooser within the test, before the fixture is torn down.
    editor->saveChooser.reset();
}

TEST_F (MenuCommands, OpenPresetFolderOpensOnlyAnExistingFolder)
{
    RecordingOpener opener;
    openEditor();

    editor->handleMenuCommand (QoMainMenuHandler::openPresetFolder);
    EXPECT_EQ (opener.opened, juce::StringArray { presets.getFullPathName() });
    EXPECT_EQ (editor->messageWindow, nullptr);

    const auto file = presets.getChildFile ("plain.zip");
    // The file has to exist, so that it is refused for not being a folder and not for being
    // absent.
    file.replaceWithText ("x");
    // Four kinds of unusable location: empty, missing, an ordinary file and a relative path.
    for (const auto& location : { juce::String(), presets.getChildFile ("missing").getFullPathName(),
                                  file.getFullPathName(), juce::String ("relative/folder") })
    {
        processor->presetLocationValue = location;
        // Clears the message from the previous pass; otherwise the null check below could succeed
        // on an old window.
        editor->closeMessageWindow();
        editor->handleMenuCommand (QoMainMenuHandler::openPresetFolder);
        ASSERT_NE (editor->messageWindow, nullptr) << location;
        EXPECT_EQ (editor->messageWindow->text, "Preset folder not found");
        EXPECT_EQ (editor->messageWindow->textHeightFactor, 0.21f);
    }
    // Still the single launch from the valid folder above, so none of the bad locations reached
    // the launcher.
    EXPECT_EQ (opener.opened.size(), 1);
}

TEST_F (MenuCommands, WebPagesOpenTheirAddresses)
{
    RecordingOpener opener;
    openEditor();
    editor->handleMenuCommand (QoMainMenuHandler::visitHomePage);
    editor->handleMenuCommand (QoMainMenuHandler::openManualPage);
    editor->handleMenuCommand (QoMainMenuHandler::openBugReportPage);
    // Waits up to two seconds for the three launches instead of expecting them as soon as the
    // commands return.
    EXPECT_TRUE (runMessageLoopUntil ([&] { return opener.opened.size() == 3; }, 2000));
    EXPECT_EQ (opener.opened, (juce::StringArray { WebPages::home, WebPages::manual, WebPages::contact }));
}

TEST_F (MenuCommands, AboutShowsTheCreditsAndTrademarks)
{
    openEditor();
    editor->handleMenuCommand (QoMainMenuHandler::about);
    ASSERT_NE (editor->messageWindow, nullptr);
    const auto lines = juce::StringArray::fromLines (editor->messageWindow->text);
    // The separator is a line holding one space, not an empty line, and it counts towards the
    // four.
    ASSERT_EQ (lines.size(), 4);
    EXPECT_TRUE (lines[0].contains ("QO-VREL free"));
    EXPECT_EQ (lines[1], " ");
    EXPECT_EQ (lines[2], "VST is a trademark of Steinberg Media Technologies GmbH");
    EXPECT_EQ (lines[3], "Audio Units is a trademark of Apple Inc");
    EXPECT_EQ (editor->messageWindow->textHeightFactor, 0.15f);
    EXPECT_TRUE (editor->messageWindow->secondText.isEmpty());
}

TEST_F (MenuCommands, IdsThatNameNothingDoNothing)
{
    openEditor();
    const auto before = processor->getStateXmlText();
    // JUCE returns 0 when a menu is dismissed. 100000004 and 100000011 are gaps in the main menu's
    // numbering, and 100000035 is one past the last zoom item, where an unchecked range would give
    // a scale of 2.1.
    for (const int id : { 0, -3, 100000004, 100000011, 100000035, 5 })
        editor->handleMenuCommand (id);
    // Comparing the whole state text catches a change to any stored value, while the width and the
    // message window cover effects on the editor itself.
    EXPECT_EQ (processor->getStateXmlText(), before);
    EXPECT_EQ (editor->getWidth(), 1260);
    EXPECT_EQ (editor->messageWindow, nullptr);
}
