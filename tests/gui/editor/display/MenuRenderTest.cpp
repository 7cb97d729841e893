/*
 * Opens the editor's main menu and then its preset menu, checks that each appears as a child of
 * the editor with a minimum width, and saves a picture of each.
 */
#include "editor/EditorTestSupport.h"
#include "support/GuiTestSupport.h"

// Popup menus watch the display's one pointer, so this runs beside no test
// that drives it.
TEST_F (EditorWindowFixture, RendersTheMainAndPresetMenusInsideTheWindow)
{
    writeArchive ("Bass 1.zip", "Bass 1");
    writeArchive ("Drums/Kit A.zip", "Kit A");
    openEditor();
    processor->setCurrentPresetFile (presets.getChildFile ("Bass 1.zip").getFullPathName());

    const auto findMenu = [this]() -> juce::Component*
    {
        // A visible direct child that is neither the main panel nor the resize corner is taken for
        // the menu, so another kind of child added to the editor would be mistaken for it.
        for (auto* child : editor->getChildren())
            if (child != &editor->mainPanel && dynamic_cast<juce::ResizableCornerComponent*> (child) == nullptr
                && child->isVisible())
                return child;
        return nullptr;
    };

    auto& bar = editor->mainPanel.menuBar;
    editor->showMainMenuAsync (editor->getLocalBounds(), &bar.menuButton, editor.get());
    runMessageLoopUntil ([&] { return findMenu() != nullptr; }, 3000);
    auto* menu = findMenu();
    ASSERT_NE (menu, nullptr);
    EXPECT_GE (menu->getWidth(), 289);
    saveRender (renderComponent (*editor), "editor-main-menu");
    juce::PopupMenu::dismissAllActiveMenus();
    settle (50);

    // The first menu has to be gone before the second is requested, or findMenu would return the
    // old one at once.
    runMessageLoopUntil ([&] { return findMenu() == nullptr; }, 3000);
    editor->showPresetMenu (bar.presetButton);
    runMessageLoopUntil ([&] { return findMenu() != nullptr; }, 3000);
    menu = findMenu();
    ASSERT_NE (menu, nullptr);
    EXPECT_GE (menu->getWidth(), 252);
    saveRender (renderComponent (*editor), "editor-preset-menu");
    juce::PopupMenu::dismissAllActiveMenus();
    settle (50);
}
