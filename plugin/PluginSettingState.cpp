/*
 * Holds the user's own settings in memory and moves them to and from an XML properties file. The
 * constructor sets defaults without opening the file; loadSettings checks the file against limits
 * and then reads it; saveSettings first puts aside a file that failed the check or the parse, then
 * writes the full set of keys. A refusal is remembered in settingsFileRefused and decides how the
 * next save begins, so a load has to come before the first save.
 */
#include "plugin/PluginSettingState.h"
#include "plugin/RejectedFileKeeper.h"
#include "plugin/XmlGate.h"

namespace
{
    const char* const applicationName = "QO-VREL free";
    const char* const settingsFolderName = "QO-Plugins";

    juce::File& settingsFolderOverride()
    {
        static juce::File folder;
        return folder;
    }

    juce::String numberedKey (const juce::String& prefix, int n)
    {
        return prefix + juce::String (n);
    }
}

// What is set here stays in force when loadSettings returns early, for example on a refused file:
// both preset folders point into the documents folder and the preset location is empty.
PluginSettingState::PluginSettingState()
{
    presetNameValue = juce::String (fallbackPresetName);
    presetLocationValue = juce::String();
    const auto documents = getDocumentsFolder();
    scalePresetFolder = documents.getChildFile ("QO-Plugins/QO-VREL/Scale").getFullPathName();
    chordPresetFolder = documents.getChildFile ("QO-Plugins/QO-VREL/Chord").getFullPathName();
    midiLearnParamId.store (controllerIds.empty());

    for (int i = 0; i < numKeys; ++i)
    {
        keymapTree.setProperty (keyProperty (i), 0, nullptr);
        keymapTree.setProperty (euclidKeyProperty (i), 0, nullptr);
    }

    resetPresetInfo();
    settings.setStorageParameters (makeSettingsOptions());
}

// The chooser's callback captures this, so the chooser goes first, while the members the callback
// uses still exist. closeFiles then destroys the open properties file, which writes changes still
// waiting for its save timer.
PluginSettingState::~PluginSettingState()
{
    presetFolderChooser.reset();
    settings.closeFiles();
}

void PluginSettingState::setSettingsFolderOverride (const juce::File& folder)
{
    settingsFolderOverride() = folder;
}

juce::File PluginSettingState::getSettingsFolderOverride()
{
    return settingsFolderOverride();
}

juce::File PluginSettingState::getSettingsFolder()
{
    if (settingsFolderOverride() != juce::File())
        return settingsFolderOverride();

   #if JUCE_WINDOWS || JUCE_MAC
    return {};   // the framework derives the folder from the options
   #else
    // Left alone the framework would use ~/QO-Plugins; per-user settings belong
    // in the application-data folder (~/.config).
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
               .getChildFile (settingsFolderName);
   #endif
}

// Built anew on each call, so that an override set after construction is picked up by the next
// load.
juce::PropertiesFile::Options PluginSettingState::makeSettingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = applicationName;
    options.filenameSuffix = "ini";
    options.folderName = settingsFolderName;
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    // A changed value starts a 3-second timer before the file is written; saveSettings does not
    // wait for it and calls saveIfNeeded.
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;

    // An absolute folder name replaces the framework's base folder.
    const auto folder = getSettingsFolder();
    if (folder != juce::File())
        options.folderName = folder.getFullPathName();

    return options;
}

juce::File PluginSettingState::getDocumentsFolder()
{
    auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    if (documents == juce::File())
        documents = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    return documents;
}

juce::String PluginSettingState::keyProperty (int note)        { return numberedKey ("key", note); }
juce::String PluginSettingState::euclidKeyProperty (int note)  { return numberedKey ("ekey", note); }

// NaN and infinity give 1.0; finite values are cut to the range, so 0.1 becomes 0.4 and 20 becomes
// 8. Used on reading and on writing, so the stored scale stays within the range.
float PluginSettingState::clampScale (double scale)
{
    if (! std::isfinite (scale))
        return 1.0f;
    return (float) juce::jlimit ((double) minScale, (double) maxScale, scale);
}

XmlLimits PluginSettingState::settingsFileLimits()
{
    // presetLocation, window size, scale and corner, two controller tables,
    // two preset folders, two key maps and the key-map folder.
    constexpr int numSettingsKeys = 5 + 2 * CcMapTable::numControllers + 2 + 2 * numKeys + 1;
    XmlLimits limits;
    limits.maxDepth = 2;
    // With 128 keys the sum is 264 plus two entries per controller; adding the root and doubling
    // gives 530 plus four per controller. A key newly written by saveSettings belongs in the sum
    // too.
    limits.maxElements = 2 * (1 + numSettingsKeys);
    limits.maxBytes = 4 * 1024 * 1024;
    return limits;
}

bool PluginSettingState::fileIsReadable (const juce::File& file)
{
    // JUCE's properties file parses the file recursively: it sees only a file
    // that passed the gate. A missing or empty file is simply no settings.
    if (! file.existsAsFile() || file.getSize() == 0)
        return true;

    const auto limits = settingsFileLimits();
    // The size is tested before loading, so an oversized file is refused without being read into
    // memory.
    if (file.getSize() > (juce::int64) limits.maxBytes)
        return false;

    juce::MemoryBlock text;
    return file.loadFileAsData (text) && XmlGate::admits (static_cast<const char*> (text.getData()), text.getSize(), limits);
}

// Window size and the scale and chord folders keep their current values when a key is missing; the
// other keys fall back to the defaults given here. On a refused or unopened file no setting is
// changed.
void PluginSettingState::loadSettings()
{
    settings.setStorageParameters (makeSettingsOptions());

    // The check has to come before getUserSettings, since opening the file is what parses it.
    settingsFileRefused = ! fileIsReadable (makeSettingsOptions().getDefaultFile());
    if (settingsFileRefused)
        return;

    auto* file = settings.getUserSettings();
    if (file == nullptr)
        return;

    const auto defaultLocation = getDocumentsFolder().getChildFile ("QO-Plugins/QO-VREL free").getFullPathName();
    presetLocationValue = file->getValue ("presetLocation", defaultLocation);

    const int width = file->getIntValue ("window_width", windowWidth);
    const int height = file->getIntValue ("window_height", windowHeight);
    windowScaleFactor = clampScale (file->getDoubleValue ("window_scalefactor", 1.0));
    resizeRightCorner = file->getBoolValue ("resize_rightcorner", true);

    if (width != windowWidth)
    {
        windowWidth = width;
        windowHeight = height;
    }

    readControllerTable (*file, "midimapgrid", gridCcMap);
    readControllerTable (*file, "midimapeuclid", euclidCcMap);

    scalePresetFolder = file->getValue ("presetLocation_scale", scalePresetFolder);
    chordPresetFolder = file->getValue ("presetLocation_chord", chordPresetFolder);

    readKeyMaps (*file);

    keyMapFolder = file->getValue ("keymaplocation", {});
}

// Keys count from 1 and slots from 0: "midimapgrid1" fills slot 0. A missing key gives an empty
// id, and all ids, empty ones included, are handed over in one call.
void PluginSettingState::readControllerTable (juce::PropertiesFile& file, const juce::String& prefix, CcMapTable& table)
{
    std::array<juce::String, CcMapTable::numControllers> ids;
    for (int n = 1; n <= CcMapTable::numControllers; ++n)
        ids[(size_t) n - 1] = file.getValue (numberedKey (prefix, n), {});

    table.assignAll (ids);
}

void PluginSettingState::readKeyMaps (juce::PropertiesFile& file)
{
    for (int i = 0; i < numKeys; ++i)
    {
        keymapTree.setProperty (keyProperty (i), file.getIntValue (keyProperty (i), 0), nullptr);
        keymapTree.setProperty (euclidKeyProperty (i), file.getIntValue (euclidKeyProperty (i), 0), nullptr);
    }
}

// Writes all keys, whichever value changed, and returns without writing when the old file could
// not be preserved. The values in memory stay, so a later call can try again.
void PluginSettingState::saveSettings()
{
    // A file that is not ours was never parsed: it is set aside whole, as a
    // rejected file is, before this instance's values take its place.
    if (settingsFileRefused && ! setAsideRefusedFile())
        return;

    auto* file = settings.getUserSettings();
    if (file == nullptr || ! keepRejectedFile (*file))
        return;

    file->setValue ("presetLocation", presetLocationValue.toString());
    // Width decides for both numbers: without a positive width the default pair 1140 by 650 is
    // stored, the same choice getWindowSize makes.
    file->setValue ("window_width", windowWidth > 0 ? windowWidth : defaultWindowWidth);
    file->setValue ("window_height", windowWidth > 0 ? windowHeight : defaultWindowHeight);
    file->setValue ("window_scalefactor", (double) clampScale (windowScaleFactor));
    file->setValue ("resize_rightcorner", resizeRightCorner);

    writeControllerTable (*file, "midimapgrid", gridCcMap);
    writeControllerTable (*file, "midimapeuclid", euclidCcMap);

    file->setValue ("presetLocation_scale", scalePresetFolder);
    file->setValue ("presetLocation_chord", chordPresetFolder);

    for (int i = 0; i < numKeys; ++i)
    {
        // Going through text accepts a number or a string in the tree: 60.7 is stored as 60, and
        // an absent property as 0.
        file->setValue (keyProperty (i), keymapTree[juce::Identifier (keyProperty (i))].toString().getIntValue());
        file->setValue (euclidKeyProperty (i), keymapTree[juce::Identifier (euclidKeyProperty (i))].toString().getIntValue());
    }

    file->setValue ("keymaplocation", keyMapFolder);
    file->saveIfNeeded();
}

// A failed copy ends the test before the delete, so the original is removed only once a copy
// exists. On failure the refusal flag stays set and the next save tries again.
bool PluginSettingState::setAsideRefusedFile()
{
    const auto file = makeSettingsOptions().getDefaultFile();
    if (RejectedFileKeeper::keepCopy (file) == juce::File() || ! file.deleteFile())
        return false;

    settingsFileRefused = false;
    rejectedFileKept = true;
    return true;
}

// Three cases need no copy: the file parsed, a copy was made earlier, or nothing is on disk. After
// one successful copy the flag stays up and later saves pass straight through.
bool PluginSettingState::keepRejectedFile (const juce::PropertiesFile& file)
{
    if (file.isValidFile() || rejectedFileKept || ! file.getFile().existsAsFile())
        return true;

    rejectedFileKept = RejectedFileKeeper::keepCopy (file.getFile()) != juce::File();
    return rejectedFileKept;
}

void PluginSettingState::writeControllerTable (juce::PropertiesFile& file, const juce::String& prefix, const CcMapTable& table)
{
    for (int n = 1; n <= CcMapTable::numControllers; ++n)
        file.setValue (numberedKey (prefix, n), table[n - 1]);
}

// The dialog opens in the parent of the current preset folder. The result arrives after this call
// has returned, so the chooser is kept in a member; a local one would be destroyed before the user
// answers.
void PluginSettingState::choosePresetFolder()
{
    const auto start = juce::File (presetLocationValue.toString()).getParentDirectory();
    presetFolderChooser = std::make_unique<juce::FileChooser> ("Select Preset Folder of QO-VREL free", start, juce::String(), true);

    const auto flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories;
    presetFolderChooser->launchAsync (flags, [this] (const juce::FileChooser& chooser)
    {
        applyChosenPresetFolder (chooser.getResult());
    });
}

void PluginSettingState::applyChosenPresetFolder (const juce::File& chosen)
{
    // Dismissing the chooser keeps the folder the user had.
    if (chosen == juce::File())
        return;

    presetLocationValue = chosen.getFullPathName();
    saveSettings();
}

void PluginSettingState::setResizeRightCorner (bool on)
{
    if (on == resizeRightCorner)
        return;

    resizeRightCorner = on;
    saveSettings();
}

// NaN never equals the current scale, so it needs its own test. An unchanged scale causes no file
// write.
void PluginSettingState::setWindowScaleFactor (float scale)
{
    if (! std::isfinite (scale) || scale == windowScaleFactor)
        return;

    windowScaleFactor = scale;
    saveSettings();
}

juce::Point<int> PluginSettingState::getWindowSize() const
{
    if (windowWidth > 0)
        return { windowWidth, windowHeight };
    return { defaultWindowWidth, defaultWindowHeight };
}

// Only memory changes here; the size reaches the file with the next saveSettings.
void PluginSettingState::setWindowSize (int width, int height)
{
    if (width == windowWidth)
        return;

    windowWidth = width;
    windowHeight = height;
}

void PluginSettingState::setCurrentPresetFile (const juce::String& path)  { currentPresetFile = path; }
void PluginSettingState::setLastPresetFolder (const juce::String& path)   { lastPresetFolder = path; }
void PluginSettingState::setPresetName (const juce::String& name)         { presetNameValue = name; }

// 100000 and 400003 are also the fallbacks in plugin/PluginState.cpp, so a reset and a state
// without these attributes give the same category and rating.
void PluginSettingState::resetPresetInfo()
{
    presetInfoTree.setProperty ("preset_name", juce::String(), nullptr);
    presetInfoTree.setProperty ("preset_author", juce::String(), nullptr);
    presetInfoTree.setProperty ("preset_cate", 100000, nullptr);
    presetInfoTree.setProperty ("preset_rating", 400003, nullptr);
    presetInfoTree.setProperty ("preset_folder", juce::String(), nullptr);
}

// "Bass" becomes "Bass*" and an empty name "Preset*". The test looks for a star anywhere, so a
// name such as "A*B" counts as marked already.
void PluginSettingState::markPresetModified()
{
    auto name = presetNameValue.toString();
    if (name.contains ("*"))
        return;

    if (name.isEmpty())
        name = fallbackPresetName;
    presetNameValue = name + "*";
}

juce::String PluginSettingState::getPresetNameForHost() const
{
    const auto name = presetNameValue.toString();
    return name.isNotEmpty() ? name : juce::String (fallbackPresetName);
}

// The acquire load pairs with the release store in armMidiLearn, so the string behind the pointer
// is complete when read. Its text is returned as a copy.
juce::String PluginSettingState::getMidiLearnParamId() const
{
    if (auto* id = midiLearnParamId.load (std::memory_order_acquire))
        return *id;
    return {};
}
