/*
 * Covers the preset menu built from a folder tree and the stepping through presets that relies on
 * it. The first half calls QoMainMenuHandler on a temporary tree of dummy files: a scan numbers
 * the archives in menu order from 1, and ticks, neighbours and path lookups all use those numbers.
 * The second half opens an editor on real archives and checks that each step loads the preset it
 * reaches, skipping those that fail.
 */
#include "editor/EditorTestSupport.h"
#include "support/GuiTestSupport.h"
#include <unistd.h>

namespace
{
// Turns a menu into lines of text, walking sub-menus recursively with two more spaces per level.
// Folders become "> name" without an id, and items become "id name" with " [x]" when ticked, as in
// "  4 b1 [x]".
juce::StringArray describe (const juce::PopupMenu& menu, const juce::String& indent = {})
{
    juce::StringArray lines;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.subMenu != nullptr)
        {
            lines.add (indent + "> " + item.text);
            lines.addArray (describe (*item.subMenu, indent + "  "));
        }
        else
        {
            lines.add (indent + juce::String (item.itemID) + " " + item.text + (item.isTicked ? " [x]" : ""));
        }
    }
    return lines;
}

// The content is no valid preset on purpose: the scan goes by names and must not need to open the
// files.
void touch (const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText ("not a preset");
}
} // namespace

// A folder with sub-folders b and A, the archives z.zip and C.zip, and things the menu leaves out.
class PresetFolderScan : public ::testing::Test
{
protected:
    PresetFolderScan()
    {
        // The random part of the name keeps runs at the same time from sharing a folder, which the
        // destructor deletes as a whole.
        root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getChildFile ("qovrel-presets-" + juce::Uuid().toString());
        for (auto* name : { "z.zip", "C.zip", "b/b1.zip", "A/a2.zip", "A/A1.zip", "A/deep/d.zip", ".hidden.zip",
                            ".hiddenfolder/h.zip", "notes.txt", "b/readme", "D.ZIP", "A/E.Zip" })
            touch (root.getChildFile (name));
        root.getChildFile ("empty").createDirectory();
    }

    ~PresetFolderScan() override { root.deleteRecursively(); }

    juce::String path (const char* relative) const { return root.getChildFile (relative).getFullPathName(); }

    juce::File root;
    QoMainMenuHandler handler;
};

TEST_F (PresetFolderScan, SubFoldersComeFirstInCaseInsensitiveOrder)
{
    // Ids are given depth first, with sub-folders before the files beside them. A/deep/d.zip
    // therefore gets 1 although A1.zip lies higher up, and the folder "empty" is shown without
    // using an id.
    const auto menu = handler.buildPresetMenu (root, path ("b/b1.zip"));
    const juce::StringArray expected { "> A", "  > deep", "    1 d", "  2 A1", "  3 a2", "> b", "  4 b1 [x]",
                                       "> empty", "5 C", "6 z" };
    EXPECT_EQ (describe (menu).joinIntoString ("\n"), expected.joinIntoString ("\n"));

    // The paths are kept in id order, so id n belongs to element n - 1.
    const std::vector<juce::String> paths { path ("A/deep/d.zip"), path ("A/A1.zip"), path ("A/a2.zip"),
                                            path ("b/b1.zip"), path ("C.zip"), path ("z.zip") };
    EXPECT_EQ (handler.presetPaths, paths);
    EXPECT_TRUE (handler.currentPresetTicked);
}

TEST_F (PresetFolderScan, PathsDifferingOnlyInCaseAreNotCurrent)
{
    // The folder holds C.zip, so c.zip ticks nothing. As a current path that isn't in the list, it
    // makes the next step start at id 1.
    const auto menu = handler.buildPresetMenu (root, path ("c.zip"));
    EXPECT_FALSE (describe (menu).joinIntoString ("\n").contains ("[x]"));
    EXPECT_EQ (handler.getAdjacentPresetMenuId (true, path ("c.zip"), root.getFullPathName()), 1);
}

TEST_F (PresetFolderScan, AdjacentIdsWrapAtBothEnds)
{
    const auto folder = root.getFullPathName();
    struct Case { const char* current; bool next; int id; };
    // b1 has id 4, so its neighbours are 5 and 3. From z.zip, id 6, next wraps to 1, and from
    // d.zip, id 1, previous wraps to 6. An empty or unknown current path goes to the first id for
    // next and the last for previous.
    for (const auto& c : { Case { "b/b1.zip", true, 5 }, Case { "b/b1.zip", false, 3 }, Case { "z.zip", true, 1 },
                           Case { "A/deep/d.zip", false, 6 }, Case { "", true, 1 }, Case { "", false, 6 },
                           Case { "elsewhere.zip", false, 6 } })
    {
        // Empty stays empty here, because path() would turn it into the path of a folder.
        const auto current = juce::String (c.current).isEmpty() ? juce::String() : path (c.current);
        EXPECT_EQ (handler.getAdjacentPresetMenuId (c.next, current, folder), c.id) << c.current << c.next;
    }
    // 0 means there is no preset to go to. It can't clash with a real id, since those start at 1.
    EXPECT_EQ (handler.getAdjacentPresetMenuId (true, {}, path ("empty")), 0);
    EXPECT_EQ (handler.getAdjacentPresetMenuId (true, {}, path ("missing")), 0);
    EXPECT_EQ (handler.getAdjacentPresetMenuId (true, {}, ""), 0);
}

TEST_F (PresetFolderScan, MenuIdsNameTheScannedFiles)
{
    handler.buildPresetMenu (root, {});
    EXPECT_EQ (handler.getPresetPathForMenuId (5, {}, root.getFullPathName()), path ("C.zip"));
    // Ids below 1 or above the six scanned files give an empty path.
    EXPECT_EQ (handler.getPresetPathForMenuId (0, {}, root.getFullPathName()), "");
    EXPECT_EQ (handler.getPresetPathForMenuId (7, {}, root.getFullPathName()), "");

    // Deleted, or replaced by a folder, after the scan.
    root.getChildFile ("C.zip").deleteFile();
    root.getChildFile ("C.zip").createDirectory();
    // The handler still has C.zip as id 5 from its earlier scan, so the lookup must also check
    // that a file is there now.
    EXPECT_EQ (handler.getPresetPathForMenuId (5, {}, root.getFullPathName()), "");

    // Without a scan the lookup scans first (the folder C.zip now comes before z.zip's id).
    QoMainMenuHandler fresh;
    EXPECT_EQ (fresh.getPresetPathForMenuId (5, {}, root.getFullPathName()), path ("z.zip"));
}

TEST_F (PresetFolderScan, LinkLoopsAndDeepTreesEnd)
{
    // The link in A leads back to the root, so a scan that followed it would find the same files
    // again and again.
    ASSERT_EQ (symlink (root.getFullPathName().toRawUTF8(), path ("A/loop").toRawUTF8()), 0);
    auto deep = root.getChildFile ("chain");
    for (int i = 0; i < 40; ++i)
        deep = deep.getChildFile ("level");
    touch (deep.getChildFile ("bottom.zip"));

    handler.buildPresetMenu (root, {});
    // Six is the number of presets without the link and the chain. The file below 40 nested
    // folders is therefore beyond the depth the scan reaches.
    EXPECT_EQ (handler.presetPaths.size(), 6u);
    for (auto& p : handler.presetPaths)
        EXPECT_FALSE (p.contains ("loop")) << p;
}

TEST_F (PresetFolderScan, AHugeFolderIsCut)
{
    const auto big = root.getChildFile ("big");
    big.createDirectory();
    // Together with the six presets already in the tree this is 16 files over the limit, so the
    // bound below holds only if the scan stops early.
    for (int i = 0; i < QoMainMenuHandler::maxScannedItems + 10; ++i)
        big.getChildFile ("p" + juce::String (i) + ".zip").create();

    handler.buildPresetMenu (root, {});
    EXPECT_LE (handler.presetPaths.size(), (size_t) QoMainMenuHandler::maxScannedItems);
}

// Stepping through presets in the editor: each step loads the preset it reaches.
class PresetStepping : public EditorWindowFixture
{
protected:
    void SetUp() override
    {
        // The base class has to run first because writeArchive needs what it sets up. The editor
        // opens last, when all three archives are in place.
        EditorWindowFixture::SetUp();
        for (auto* name : { "One.zip", "Two.zip", "Three.zip" })
            files.add (writeArchive (name, name));
        // Menu order: One, Three, Two.
        openEditor();
    }

    juce::String current() const { return juce::File (processor->currentPresetFile).getFileName(); }

    juce::Array<juce::File> files;
};

TEST_F (PresetStepping, NextAndPreviousWrapAround)
{
    // Nothing is current yet, so the first step goes to the first preset in the menu.
    editor->selectAdjacentPreset (true);
    EXPECT_EQ (current(), "One.zip");
    EXPECT_EQ (processor->presetNameValue.toString(), "One");
    editor->selectAdjacentPreset (true);
    EXPECT_EQ (current(), "Three.zip");
    editor->selectAdjacentPreset (true);
    EXPECT_EQ (current(), "Two.zip");
    editor->selectAdjacentPreset (true);
    EXPECT_EQ (current(), "One.zip");
    editor->selectAdjacentPreset (false);
    EXPECT_EQ (current(), "Two.zip");
    editor->selectAdjacentPreset (false);
    EXPECT_EQ (current(), "Three.zip");
}

TEST_F (PresetStepping, WithoutACurrentPresetPreviousLoadsTheLast)
{
    editor->selectAdjacentPreset (false);
    EXPECT_EQ (current(), "Two.zip");
}

TEST_F (PresetStepping, StepsOverAPresetThatFailsToLoad)
{
    presets.getChildFile ("Three.zip").replaceWithText ("broken");
    editor->selectAdjacentPreset (true);
    // The first step loaded One. This one tries Three, fails, and goes on to Two within the same
    // call.
    editor->selectAdjacentPreset (true);
    EXPECT_EQ (current(), "Two.zip");

    // Nothing loads: stepping stops after one round.
    for (auto& f : files)
        f.replaceWithText ("broken");
    // Every archive is broken now, so the search must end after trying each one and keep Two as
    // the current preset.
    editor->selectAdjacentPreset (true);
    EXPECT_EQ (current(), "Two.zip");
}

TEST_F (PresetStepping, OnePresetReloadsItself)
{
    presets.getChildFile ("Two.zip").deleteFile();
    presets.getChildFile ("Three.zip").deleteFile();
    editor->selectAdjacentPreset (true);
    EXPECT_EQ (current(), "One.zip");
    // With a single preset, previous wraps to the same file. The changed name going back to "One"
    // shows that the file was really loaded again.
    processor->setPresetName ("changed");
    editor->selectAdjacentPreset (false);
    EXPECT_EQ (current(), "One.zip");
    EXPECT_EQ (processor->presetNameValue.toString(), "One");
}

TEST_F (PresetStepping, MenuIdLoadsAndRefreshesThePanels)
{
    auto& section = replaceGridPanel ({ "gridtrk1", "gridsec1" });
    // Building the menu assigns the ids used below: One is 1, Three is 2 and Two is 3.
    editor->buildPresetMenu (presets, {});
    editor->handleMenuCommand (2);
    EXPECT_EQ (current(), "Three.zip");
    // The panel hears about the new preset through the message loop, not during the call that
    // loads it.
    EXPECT_TRUE (runMessageLoopUntil ([&] { return ! section.commands.empty(); }, 2000));
    EXPECT_EQ (section.commands.front(), 2000);

    // Beyond the three known ids, so it must leave the current preset alone.
    editor->handleMenuCommand (9);
    EXPECT_EQ (current(), "Three.zip");
}

TEST_F (PresetStepping, NoPresetFolderMeansNothingToStepThrough)
{
    processor->presetLocationValue = juce::String();
    editor->selectAdjacentPreset (true);
    editor->showPresetMenu (editor->mainPanel.menuBar.presetButton);
    EXPECT_EQ (processor->currentPresetFile, "");
    // With no folder there is no menu to show, and the button must not stay pressed.
    EXPECT_EQ (editor->mainPanel.menuBar.presetButton.getState(), juce::Button::buttonNormal);
}
