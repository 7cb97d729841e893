/*
 * Builds the editor's menus and turns menu ids into commands or preset files. The preset scan
 * walks the folder tree, adds menu items and appends each listed path to presetPaths, so a
 * preset's id is its position in that list plus one. Showing the menu, looking up an id and
 * stepping to a neighbour all rely on that list, which is cleared before each new scan. Results
 * come back asynchronously through a callback that holds only a weak link to the handler and
 * passes positive ids to handleMenuCommand.
 */
#include "gui/editor/QoMainMenuHandler.h"

namespace
{
    // Whole-path order ignoring case, as the menu shows it.
    struct PathOrder
    {
        static int compareElements (const juce::File& a, const juce::File& b)
        {
            return a.getFullPathName().compareIgnoreCase (b.getFullPathName());
        }
    };

    // The menu can outlive the handler, so the callback captures a weak pointer and locks it when
    // the result arrives. Capturing the shared pointer would keep the token alive and defeat the
    // check.
    std::function<void (int)> resultCallback (std::weak_ptr<QoMainMenuHandler*> handler)
    {
        return [handler] (int result)
        {
            // JUCE reports 0 when a menu is dismissed without a choice, which is why item ids
            // start at 1.
            if (result <= 0)
                return;
            if (auto live = handler.lock())
                (*live)->handleMenuCommand (result);
        };
    }
}

QoMainMenuHandler::QoMainMenuHandler()
    : liveHandler (std::make_shared<QoMainMenuHandler*> (this))
{
}

QoMainMenuHandler::~QoMainMenuHandler()
{
    // This drops the token's lasting owner, so a menu result that arrives later fails to lock and
    // does nothing.
    liveHandler.reset();
}

void QoMainMenuHandler::handleMenuCommand (int) {}

bool QoMainMenuHandler::isMenuCommand (int id)
{
    switch (id)
    {
        case save: case saveAs: case initialiseAll: case setPresetFolder: case openPresetFolder:
        case visitHomePage: case openManualPage: case openBugReportPage: case about: case resetWindowSize:
            return true;
        default:
            // The zoom ids form one unbroken range of 16, both ends included. Preset ids stay far
            // below every command id because a scan lists at most maxScannedItems files.
            return id >= firstZoom && id <= lastZoom;
    }
}

bool QoMainMenuHandler::isPresetArchive (const juce::File& file) const
{
    return file.getFileExtension() == archiveExtension;
}

float QoMainMenuHandler::zoomFactor (int id)
{
    // Ten percent per id, starting at one half: firstZoom + 5 gives 5 * 0.1 + 0.5 = 1.0. The id is
    // not range-checked here.
    return (float) (id - firstZoom) * 0.1f + 0.5f;
}

juce::PopupMenu QoMainMenuHandler::buildMainMenu() const
{
    juce::PopupMenu menu;
    menu.addItem (initialiseAll, "Initialize All Param Values");
    menu.addSeparator();
    menu.addItem (setPresetFolder, "Set Preset Folder Location");
    menu.addItem (openPresetFolder, "Open Preset Folder");
    menu.addSeparator();

    juce::PopupMenu resize;
    // The label must use the same steps as zoomFactor: firstZoom + 5 reads 5 * 10 + 50 = 100%.
    for (int id = firstZoom; id <= lastZoom; ++id)
        resize.addItem (id, juce::String ((id - firstZoom) * 10 + 50) + "%");
    menu.addSubMenu ("Resize", resize);
    menu.addSeparator();

    menu.addItem (resetWindowSize, "Reset Window Size");
    menu.addSeparator();
    menu.addItem (visitHomePage, "Visit QO-Plugins");
    menu.addItem (openManualPage, "Go to Manual Page");
    menu.addItem (openBugReportPage, "Bug Report");
    menu.addSeparator();
    menu.addItem (about, "About");
    return menu;
}

void QoMainMenuHandler::showMainMenuAsync (juce::Rectangle<int> area, juce::Component* target,
                                           juce::Component* parent)
{
    // Without a parent component JUCE would open the menu as a desktop window of its own.
    if (parent == nullptr)
        return;

    buildMainMenu().showMenuAsync (mainMenuOptions (area, target, parent), resultCallback (liveHandler));
}

juce::PopupMenu::Options QoMainMenuHandler::mainMenuOptions (juce::Rectangle<int> area, juce::Component* target,
                                                             juce::Component* parent)
{
    return juce::PopupMenu::Options()
        .withMinimumWidth ((int) ((float) area.getWidth() * 0.23f))
        .withStandardItemHeight ((int) ((float) area.getHeight() * 0.06f))
        .withMaximumNumColumns (16)
        .withTargetComponent (target)
        .withParentComponent (parent);
}

juce::PopupMenu::Options QoMainMenuHandler::presetMenuOptions (juce::Rectangle<int> area, juce::Component* target,
                                                               juce::Component* parent)
{
    return juce::PopupMenu::Options()
        .withMinimumWidth ((int) ((float) area.getWidth() * 0.2f))
        .withStandardItemHeight ((int) ((float) area.getHeight() * 0.06f))
        .withMaximumNumColumns (8)
        .withTargetComponent (target)
        .withParentComponent (parent);
}

//==============================================================================
juce::Array<juce::File> QoMainMenuHandler::sortedChildren (const juce::File& folder, int whatToLookFor,
                                                           const juce::String& pattern)
{
    // Not recursive, since addFolderItems does the descent itself and has to count and limit it.
    // Hidden entries are left out.
    auto children = folder.findChildFiles (whatToLookFor | juce::File::ignoreHiddenFiles, false, pattern);
    PathOrder order;
    // Ids follow this order, so it has to be the same on each scan. The second argument keeps
    // entries that compare equal in the order they were found.
    children.sort (order, true);
    return children;
}

void QoMainMenuHandler::scanPresetFolder (const juce::File& folder, const juce::String& currentPresetFile)
{
    presetPaths.clear();
    currentPresetTicked = false;
    // The menu is thrown away; the scan runs for its side effect on presetPaths. Using the same
    // code as the visible menu gives both the same numbering.
    juce::PopupMenu unused;
    addPresetFolderItems (unused, folder, currentPresetFile);
}

juce::PopupMenu QoMainMenuHandler::buildPresetMenu (const juce::File& folder, const juce::String& currentPresetFile)
{
    presetPaths.clear();
    currentPresetTicked = false;
    juce::PopupMenu menu;
    addPresetFolderItems (menu, folder, currentPresetFile);
    return menu;
}

void QoMainMenuHandler::addPresetFolderItems (juce::PopupMenu& menu, const juce::File& folder,
                                              const juce::String& currentPresetFile)
{
    // One count covers the whole tree, folders and files together. presetPaths is not cleared
    // here, so a caller that wants ids from 1 clears it first, as buildPresetMenu and
    // scanPresetFolder do.
    scannedItems = 0;
    addFolderItems (menu, folder, currentPresetFile, 0);
}

void QoMainMenuHandler::addFolderItems (juce::PopupMenu& menu, const juce::File& folder,
                                        const juce::String& currentPresetFile, int depth)
{
    if (! folder.isDirectory())
        return;

    // The top folder has depth 0. A folder at depth 16 still lists its files but no longer opens
    // its subfolders.
    if (depth < maxFolderDepth)
    {
        // Subfolders come before the folder's own files, and this fixes the ids: with A/x.zip,
        // B/y.zip and z.zip, they become 1, 2 and 3.
        for (auto& sub : sortedChildren (folder, juce::File::findDirectories, "*"))
        {
            // A link to a folder may lead back up the tree.
            if (sub.isSymbolicLink() || ++scannedItems > maxScannedItems)
                continue;

            juce::PopupMenu subMenu;
            addFolderItems (subMenu, sub, currentPresetFile, depth + 1);
            menu.addSubMenu (sub.getFileName(), subMenu, true);
        }
    }

    addPresetFileItems (menu, folder, currentPresetFile);
}

void QoMainMenuHandler::addPresetFileItems (juce::PopupMenu& menu, const juce::File& folder,
                                            const juce::String& currentPresetFile)
{
    for (auto& file : sortedChildren (folder, juce::File::findFiles, presetFilePattern))
    {
        if (! isPresetArchive (file))
            continue;
        // The 4096th item is still accepted and the next one ends the listing. Files with another
        // extension were skipped above and use up none of the allowance.
        if (++scannedItems > maxScannedItems)
            return;

        // Taken before the push below, so the first file gets id 1 and index 0. Both steps must
        // stay paired, or later ids would point at the wrong file.
        const int id = (int) presetPaths.size() + 1;
        const auto path = file.getFullPathName();
        // The path must match exactly, including case, and only the first match in a scan is
        // ticked.
        const bool tick = ! currentPresetTicked && path == currentPresetFile;
        if (tick)
            currentPresetTicked = true;

        menu.addItem (id, file.getFileNameWithoutExtension(), true, tick);
        presetPaths.push_back (path);
    }
}

void QoMainMenuHandler::showPresetMenuAsync (juce::Rectangle<int> area, juce::Component* target,
                                             const juce::String& folder, const juce::String& currentPresetFile,
                                             juce::Component* parent)
{
    // juce::File expects an absolute path, so an empty or relative folder setting shows no menu.
    if (parent == nullptr || folder.isEmpty() || ! juce::File::isAbsolutePath (folder))
        return;

    auto menu = buildPresetMenu (juce::File (folder), currentPresetFile);
    menu.showMenuAsync (presetMenuOptions (area, target, parent), resultCallback (liveHandler));
}

juce::String QoMainMenuHandler::getPresetPathForMenuId (int id, const juce::String& currentPresetFile,
                                                        const juce::String& folder)
{
    // A filled list is kept as it is, so an id chosen from a menu still means the file shown there
    // even if the folder has changed since. Only an empty list triggers a scan.
    if (presetPaths.empty() && juce::File::isAbsolutePath (folder))
        scanPresetFolder (juce::File (folder), currentPresetFile);

    if (id < 1 || id > (int) presetPaths.size())
        return {};

    const auto& path = presetPaths[(size_t) id - 1];
    // The file may have been removed after the scan; the caller then gets an empty string.
    if (path.isNotEmpty() && juce::File (path).existsAsFile())
        return path;
    return {};
}

int QoMainMenuHandler::getAdjacentPresetMenuId (bool next, const juce::String& currentPresetFile,
                                                const juce::String& folder)
{
    // Rescans on each call, so added and removed files count at once. The id returned fits the
    // list just built, and getPresetPathForMenuId can resolve it directly.
    if (juce::File::isAbsolutePath (folder))
        scanPresetFolder (juce::File (folder), currentPresetFile);
    else
        presetPaths.clear();

    const int count = (int) presetPaths.size();
    if (count == 0)
        return 0;

    // The value count stands for "current preset not in the list". Going forward it then leads to
    // the first preset, going back to the last.
    int current = count;
    if (currentPresetFile.isNotEmpty())
        for (int i = 0; i < count; ++i)
            if (presetPaths[(size_t) i] == currentPresetFile)
            {
                current = i;
                break;
            }

    // Indexes start at 0 and ids at 1, so the next id is current + 2. With three presets, index 0
    // gives 2 and index 2 wraps to 1.
    if (next)
        return current + 1 <= count - 1 ? current + 2 : 1;
    // The previous preset's id equals the current index: with three presets, index 2 gives id 2,
    // and index 0 wraps to 3.
    return current >= 1 ? current : count;
}
