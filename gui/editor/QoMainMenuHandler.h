#pragma once

#include "gui/editor/ExternalOpener.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <vector>

// The editor's menus: the main menu, the preset menu built from the preset
// folder, the preset files by menu id, and the maker's web pages. Every
// menu item ends in handleMenuCommand.
class QoMainMenuHandler
{
public:
    enum MenuCommandId
    {
        save = 100000001,
        saveAs = 100000002,
        initialiseAll = 100000003,
        setPresetFolder = 100000006,
        openPresetFolder = 100000007,
        visitHomePage = 100000008,
        openManualPage = 100000009,
        openBugReportPage = 100000010,
        about = 100000013,
        resetWindowSize = 100000014,
        firstZoom = 100000019,
        lastZoom = 100000034
    };

    // Bounds of the folder scan, so a link loop or a huge tree cannot hang the host.
    static constexpr int maxFolderDepth = 16;
    static constexpr int maxScannedItems = 4096;

    QoMainMenuHandler();
    virtual ~QoMainMenuHandler();

    // Runs a menu command, or loads the preset with a preset menu id.
    virtual void handleMenuCommand (int id);

    static bool isMenuCommand (int id);
    // Only an exact ".zip" names a preset archive: JUCE's scan on Linux matches
    // the pattern without regard to case, and "D.ZIP" would then be listed,
    // loaded and saved beside as a new "D.zip".
    bool isPresetArchive (const juce::File& file) const;
    // The zoom factor of a zoom command (0.5 to 2.0).
    static float zoomFactor (int id);

    juce::PopupMenu buildMainMenu() const;
    // Menus grow with the window: their sizes are fractions of the editor's area.
    static juce::PopupMenu::Options mainMenuOptions (juce::Rectangle<int> area, juce::Component* target,
                                                     juce::Component* parent);
    static juce::PopupMenu::Options presetMenuOptions (juce::Rectangle<int> area, juce::Component* target,
                                                       juce::Component* parent);
    void showMainMenuAsync (juce::Rectangle<int> area, juce::Component* target, juce::Component* parent);

    juce::PopupMenu buildPresetMenu (const juce::File& folder, const juce::String& currentPresetFile);
    void addPresetFolderItems (juce::PopupMenu& menu, const juce::File& folder, const juce::String& currentPresetFile);
    void addPresetFileItems (juce::PopupMenu& menu, const juce::File& folder, const juce::String& currentPresetFile);
    void showPresetMenuAsync (juce::Rectangle<int> area, juce::Component* target, const juce::String& folder,
                              const juce::String& currentPresetFile, juce::Component* parent);
    juce::String getPresetPathForMenuId (int id, const juce::String& currentPresetFile, const juce::String& folder);
    int getAdjacentPresetMenuId (bool next, const juce::String& currentPresetFile, const juce::String& folder);

    std::vector<juce::String> presetPaths;
    std::array<WebLinkButton, 3> webLinks { { WebLinkButton (WebPages::home), WebLinkButton (WebPages::manual),
                                              WebLinkButton (WebPages::contact) } };
    juce::String presetFilePattern { "*.zip" };
    juce::String archiveExtension { ".zip" };
    juce::String presetFileExtension { ".qovrel" };
    bool currentPresetTicked = false;

private:
    void scanPresetFolder (const juce::File& folder, const juce::String& currentPresetFile);
    void addFolderItems (juce::PopupMenu& menu, const juce::File& folder, const juce::String& currentPresetFile,
                         int depth);
    static juce::Array<juce::File> sortedChildren (const juce::File& folder, int whatToLookFor,
                                                   const juce::String& pattern);

    // Shared by the menu callbacks: they act only while the handler exists.
    std::shared_ptr<QoMainMenuHandler*> liveHandler;
    int scannedItems = 0;

    JUCE_DECLARE_NON_COPYABLE (QoMainMenuHandler)
};
