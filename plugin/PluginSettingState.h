#pragma once

#include "plugin/CcMapTable.h"
#include "plugin/XmlLimits.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_data_structures/juce_data_structures.h>
#include <atomic>
#include <memory>

// What belongs to the user rather than to a project: the per-user settings file
// (preset folder, window size and scale, corner resizer, MIDI-learn assignments,
// key maps), the MIDI-learn request, and the preset bookkeeping of the editor.
class PluginSettingState
{
public:
    static constexpr int numKeys = 128;
    static constexpr float minScale = 0.4f;
    static constexpr float maxScale = 8.0f;

    PluginSettingState();
    virtual ~PluginSettingState();

    // Where the settings file lives. Tests point it at a folder of their own;
    // an empty File restores the per-user location.
    static void setSettingsFolderOverride (const juce::File& folder);
    static juce::File getSettingsFolderOverride();
    static juce::File getSettingsFolder();
    static juce::PropertiesFile::Options makeSettingsOptions();
    static juce::File getDocumentsFolder();

    void loadSettings();
    void saveSettings();

    // The settings file's own depth (PROPERTIES, VALUE), one element per key
    // with room for as many again, and a text far above a real one.
    static XmlLimits settingsFileLimits();

    // True when the file on disk is not one the plug-in wrote (deeper, larger
    // or not XML as ours is): it is not read, and the next save first sets it
    // aside as a rejected file.
    bool isSettingsFileRefused() const noexcept { return settingsFileRefused; }

    // Opens the folder chooser; the chosen folder becomes the preset location.
    void choosePresetFolder();
    // Completion of the chooser: an empty File (dismissed) changes nothing.
    void applyChosenPresetFolder (const juce::File& chosen);

    void setResizeRightCorner (bool on);
    void setWindowScaleFactor (float scale);
    juce::Point<int> getWindowSize() const;
    void setWindowSize (int width, int height);
    void setCurrentPresetFile (const juce::String& path);
    void setLastPresetFolder (const juce::String& path);
    void setPresetName (const juce::String& name);
    void resetPresetInfo();

    // Appends "*" to the preset name once.
    void markPresetModified();

    // The name a host shows for the one program: the current preset's, never empty.
    juce::String getPresetNameForHost() const;

    static constexpr const char* fallbackPresetName = "Preset";

    // The armed learn target; "" when none was ever armed.
    juce::String getMidiLearnParamId() const;

    juce::ApplicationProperties settings;
    juce::Value presetNameValue;
    juce::Value presetLocationValue;
    juce::String currentPresetFile;
    juce::String lastPresetFolder;
    juce::String scalePresetFolder;
    juce::String chordPresetFolder;
    juce::String keyMapFolder;
    int windowWidth = 1140;
    int windowHeight = 650;
    const int defaultWindowWidth = 1140;
    const int defaultWindowHeight = 650;
    float windowScaleFactor = 1.0f;
    bool resizeRightCorner = true;
    std::atomic<bool> isLoadingState { false };
    ControllerIdPool controllerIds;
    CcMapTable gridCcMap { controllerIds };
    CcMapTable euclidCcMap { controllerIds };
    std::atomic<bool> midiLearnArmed { false };
    // Pooled id, stored before midiLearnArmed is raised.
    std::atomic<const juce::String*> midiLearnParamId { nullptr };
    juce::ValueTree presetInfoTree { "PresetInfo" };
    juce::ValueTree keymapTree { "keymap" };
    std::unique_ptr<juce::FileChooser> presetFolderChooser;

    static juce::String keyProperty (int note);        // "key" + i
    static juce::String euclidKeyProperty (int note);  // "ekey" + i

private:
    void readControllerTable (juce::PropertiesFile& file, const juce::String& prefix, CcMapTable& table);
    void writeControllerTable (juce::PropertiesFile& file, const juce::String& prefix, const CcMapTable& table);
    void readKeyMaps (juce::PropertiesFile& file);
    // A file the reader rejected is about to be replaced by this instance's
    // values: a copy beside it keeps the user's mappings and key maps. False
    // when no copy could be made, and then nothing may be written.
    bool keepRejectedFile (const juce::PropertiesFile& file);
    // The same for a file refused before parsing: the copy is made and the
    // file removed, so the framework never parses it. False when that failed.
    bool setAsideRefusedFile();
    static float clampScale (double scale);
    static bool fileIsReadable (const juce::File& file);

    bool settingsFileRefused = false;

    bool rejectedFileKept = false;

    JUCE_DECLARE_NON_COPYABLE (PluginSettingState)
};
