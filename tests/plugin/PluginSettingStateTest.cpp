/*
 * Checks how PluginSettingState turns a settings file into members and back again, covering
 * defaults, clamping, key order, damaged files and setters that save by themselves. Most tests run
 * in a fixture whose sandbox redirects the settings folder. A typical case writes raw values
 * through the sandbox, calls loadSettings, inspects the state, then calls saveSettings and reads
 * the file back. The redirect is a static setting of PluginSettingState, so it is shared by the
 * instances in the process. The two tests at the end work in memory on the preset name and the
 * property trees, without loading or saving.
 */
#include "plugin/PluginSettingState.h"
#include "tests/plugin/support/PluginTestSupport.h"
#include <gtest/gtest.h>
#include <cstring>

namespace
{
    // Compares files as raw bytes because one case below contains a zero byte, which a string
    // comparison would not carry. The result of loadFileAsData is dropped, so a missing file gives
    // an empty block and fails the comparison with a non-empty one.
    juce::MemoryBlock fileBytes (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes;
    }

    // Lists the keys in the order a first save writes them, and StringArray equality is sensitive
    // to that order. The controller maps are numbered from 1 and written one after the other,
    // while the key codes are numbered from 0 and interleaved as key0, ekey0, key1, ekey1. The
    // total is 5 + 128 + 128 + 2 + 256 + 1 = 520 keys.
    juce::StringArray expectedKeyOrder()
    {
        juce::StringArray keys { "presetLocation", "window_width", "window_height", "window_scalefactor", "resize_rightcorner" };
        for (int n = 1; n <= 128; ++n) keys.add ("midimapgrid" + juce::String (n));
        for (int n = 1; n <= 128; ++n) keys.add ("midimapeuclid" + juce::String (n));
        keys.add ("presetLocation_scale");
        keys.add ("presetLocation_chord");
        for (int i = 0; i < 128; ++i)
        {
            keys.add ("key" + juce::String (i));
            keys.add ("ekey" + juce::String (i));
        }
        keys.add ("keymaplocation");
        return keys;
    }

    // Starts from the same documents folder as the code under test, so the expected paths fit
    // whatever machine and user run the tests.
    juce::String documentsPath (const char* relative)
    {
        return PluginSettingState::getDocumentsFolder().getChildFile (relative).getFullPathName();
    }

    // GoogleTest builds a new fixture object for each test, so the sandbox exists before the test
    // body starts and is destroyed after it. No settings carry over between tests through this
    // member.
    class SettingsFileTest : public ::testing::Test
    {
    protected:
        ScopedSettingsFolder sandbox;
    };
}

// A plain TEST, because the fixture's sandbox would replace the very location that is checked
// here.
TEST (SettingsLocation, PerUserFileLivesInTheConfigFolderOfQoPlugins)
{
    const auto saved = PluginSettingState::getSettingsFolderOverride();
    // An empty File means no override, which brings back the regular per-user location.
    PluginSettingState::setSettingsFolderOverride ({});

    const auto file = PluginSettingState::makeSettingsOptions().getDefaultFile();
    // Restored as soon as the path is known: the override is static and would otherwise leak into
    // tests that run later in the same process.
    PluginSettingState::setSettingsFolderOverride (saved);

    const auto expected = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                              .getChildFile (".config/QO-Plugins/QO-VREL free.ini");
    EXPECT_EQ (file.getFullPathName(), expected.getFullPathName());
}

TEST_F (SettingsFileTest, OverrideMovesTheFileIntoTheGivenFolder)
{
    EXPECT_EQ (PluginSettingState::makeSettingsOptions().getDefaultFile(), sandbox.settingsFile());
}

TEST_F (SettingsFileTest, WithoutAFileEverythingHasItsDefault)
{
    PluginSettingState state;
    state.loadSettings();

    EXPECT_EQ (state.presetLocationValue.toString(), documentsPath ("QO-Plugins/QO-VREL free"));
    EXPECT_EQ (state.windowScaleFactor, 1.0f);
    EXPECT_TRUE (state.resizeRightCorner);
    EXPECT_EQ (state.getWindowSize(), juce::Point<int> (1140, 650));
    // The scale and chord folders default to a folder named QO-VREL, whereas the preset folder
    // above ends in "QO-VREL free".
    EXPECT_EQ (state.scalePresetFolder, documentsPath ("QO-Plugins/QO-VREL/Scale"));
    EXPECT_EQ (state.chordPresetFolder, documentsPath ("QO-Plugins/QO-VREL/Chord"));
    for (int cc = 0; cc < 128; ++cc)
    {
        EXPECT_TRUE (state.gridCcMap[cc].isEmpty());
        EXPECT_TRUE (state.euclidCcMap[cc].isEmpty());
        // A missing property also converts to 0, so this checks the value but not that the
        // property exists. The count of 256 properties is checked in
        // PresetInfoStartsWithItsDefaults.
        EXPECT_EQ ((int) state.keymapTree["key" + juce::String (cc)], 0);
        EXPECT_EQ ((int) state.keymapTree["ekey" + juce::String (cc)], 0);
    }
    EXPECT_FALSE (sandbox.settingsFile().exists()) << "reading must not create the file";
}

TEST_F (SettingsFileTest, FirstSaveWritesEveryKeyInOrderWithItsDefault)
{
    PluginSettingState state;
    state.loadSettings();
    state.saveSettings();

    // This also proves that keys with an empty value are written, which the comparisons with ""
    // below could not tell from a missing key.
    EXPECT_EQ (sandbox.readKeys(), expectedKeyOrder());
    EXPECT_EQ (sandbox.readValue ("presetLocation"), documentsPath ("QO-Plugins/QO-VREL free"));
    EXPECT_EQ (sandbox.readValue ("window_width"), "1140");
    EXPECT_EQ (sandbox.readValue ("window_height"), "650");
    EXPECT_EQ (sandbox.readValue ("window_scalefactor").getDoubleValue(), 1.0);
    EXPECT_EQ (sandbox.readValue ("resize_rightcorner"), "1");
    EXPECT_EQ (sandbox.readValue ("midimapgrid1"), "");
    EXPECT_EQ (sandbox.readValue ("key127"), "0");
    EXPECT_EQ (sandbox.readValue ("keymaplocation"), "");
}

// The range is 0.4 to 8: 12 comes down to 8 and 0.1 goes up to 0.4. Values that are not finite
// cannot be clamped sensibly and give the default 1.0. The text "abc" reads as 0 and is then
// raised to 0.4, so it ends at the lower limit and not at the default.
TEST_F (SettingsFileTest, ScaleIsClampedWhenReadAndWhenWritten)
{
    struct Case { const char* stored; float expected; };
    const Case cases[] = { { "12", 8.0f }, { "0.1", 0.4f }, { "2.5", 2.5f }, { "0.4", 0.4f },
                           { "8", 8.0f }, { "nan", 1.0f }, { "inf", 1.0f }, { "abc", 0.4f } };

    for (const auto& c : cases)
    {
        juce::StringPairArray values;
        values.set ("window_scalefactor", c.stored);
        sandbox.writeSettings (values);

        PluginSettingState state;
        state.loadSettings();
        EXPECT_FLOAT_EQ (state.windowScaleFactor, c.expected) << c.stored;

        // The file still holds the raw text here, so the save must replace it with the clamped
        // value.
        state.saveSettings();
        EXPECT_FLOAT_EQ ((float) sandbox.readValue ("window_scalefactor").getDoubleValue(), c.expected) << c.stored;
    }
}

TEST_F (SettingsFileTest, KeyCodesAndControllerAssignmentsSurviveASave)
{
    juce::StringPairArray values;
    values.set ("key60", "9");
    values.set ("key61", "81");
    // Only the leading digits count: this reads as 84, and the save below stores the plain number.
    values.set ("key62", "84abc");
    values.set ("ekey5", "33");
    values.set ("key70", "-5");
    values.set ("midimapgrid8", "swing");
    values.set ("midimapgrid128", "stepsliderrnd");
    values.set ("midimapeuclid3", "something_else");
    values.set ("keymaplocation", "/tmp/keys");
    values.set ("presetLocation_scale", "/tmp/scale");
    sandbox.writeSettings (values);

    {
        PluginSettingState state;
        state.loadSettings();
        EXPECT_EQ ((int) state.keymapTree["key60"], 9);
        EXPECT_EQ ((int) state.keymapTree["key61"], 81);
        EXPECT_EQ ((int) state.keymapTree["key62"], 84);
        EXPECT_EQ ((int) state.keymapTree["ekey5"], 33);
        EXPECT_EQ ((int) state.keymapTree["key70"], -5);
        // File names count from 1 and array indices from 0, so midimapgrid8 is index 7 and
        // midimapgrid128 is index 127.
        EXPECT_EQ (state.gridCcMap[7], "swing");
        EXPECT_EQ (state.gridCcMap[127], "stepsliderrnd");
        EXPECT_EQ (state.euclidCcMap[2], "something_else");
        EXPECT_EQ (state.keyMapFolder, "/tmp/keys");
        EXPECT_EQ (state.scalePresetFolder, "/tmp/scale");
        // Index 20 is stored as midimapgrid21. The change stays in memory until saveSettings runs.
        state.gridCcMap.set (20, "humanize");
        state.saveSettings();
    }

    // A second instance shares nothing with the first but the file, so whatever it holds must have
    // been written there.
    PluginSettingState reloaded;
    reloaded.loadSettings();
    EXPECT_EQ ((int) reloaded.keymapTree["key60"], 9);
    EXPECT_EQ ((int) reloaded.keymapTree["key62"], 84);
    EXPECT_EQ ((int) reloaded.keymapTree["ekey5"], 33);
    EXPECT_EQ ((int) reloaded.keymapTree["key70"], -5);
    EXPECT_EQ (reloaded.gridCcMap[7], "swing");
    EXPECT_EQ (reloaded.gridCcMap[20], "humanize");
    EXPECT_EQ (reloaded.euclidCcMap[2], "something_else");
    EXPECT_EQ (reloaded.keyMapFolder, "/tmp/keys");
    // The file started with ten keys. After one save it holds the full 520, none lost and none
    // doubled.
    EXPECT_EQ (sandbox.readKeys().size(), expectedKeyOrder().size());
}

TEST_F (SettingsFileTest, DamagedFileGivesDefaultsAndIsNotOverwrittenAtStartUp)
{
    // The tag is never closed, so the text does not parse. The 3 is legible in it but must not be
    // picked up.
    const juce::String garbage ("<PROPERTIES><VALUE name=\"window_scalefactor\" val=\"3\"");
    sandbox.settingsFile().replaceWithText (garbage);

    {
        PluginSettingState state;
        state.loadSettings();
        EXPECT_EQ (state.windowScaleFactor, 1.0f);
        EXPECT_TRUE (state.gridCcMap[0].isEmpty());
    }

    EXPECT_EQ (sandbox.settingsFile().loadFileAsString(), garbage);
}

// Follows a rejected file through its stages: loading leaves it alone, the first save copies it to
// a free name before writing defaults, and later saves make no further copy.
TEST_F (SettingsFileTest, ARejectedFileIsKeptBesideItBeforeDefaultsReplaceIt)
{
    const auto kept = [this] (const char* suffix) { return sandbox.folder().getChildFile (juce::String ("QO-VREL free.ini") + suffix); };
    // Leaves out the terminating zero, so that the block matches the bytes on disk exactly.
    const auto text = [] (const char* t) { return juce::MemoryBlock (t, std::strlen (t)); };
    // Begins with a zero byte, where strlen would stop, so its size is taken with sizeof.
    const unsigned char binary[] = { 0x00, 0xff, 0x3c, 0x50, 0x52, 0x4f, 0x50, 0x01 };
    struct Case { const char* what; juce::MemoryBlock bytes; };
    const Case cases[] = {
        { "cut off in the middle", text ("<PROPERTIES><VALUE name=\"midimapgrid8\" val=\"swing\"/><VALUE name=") },
        { "another root element", text ("<SETTINGS><VALUE name=\"key60\" val=\"9\"/></SETTINGS>") },
        { "not text at all", { binary, sizeof (binary) } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The three cases share one sandbox. A .bad2 left by the previous case would occupy the
        // name that the next one expects to be free.
        for (auto& f : sandbox.folder().findChildFiles (juce::File::findFiles, false))
            f.deleteFile();
        // An older copy from an earlier bad start stays as it is.
        kept (".bad").replaceWithText ("older copy");
        sandbox.settingsFile().replaceWithData (c.bytes.getData(), c.bytes.getSize());

        PluginSettingState state;
        state.loadSettings();
        EXPECT_EQ (fileBytes (sandbox.settingsFile()), c.bytes) << "reading alone keeps the file";
        EXPECT_FALSE (kept (".bad2").exists());

        // The name ending in .bad is taken, so the copy has to go to .bad2 without touching the
        // older one.
        state.saveSettings();
        EXPECT_EQ (kept (".bad").loadFileAsString(), "older copy");
        EXPECT_EQ (fileBytes (kept (".bad2")), c.bytes);
        EXPECT_EQ (sandbox.readValue ("window_scalefactor"), "1.0") << "the defaults took the file's place";

        // Going from 1.0 to 2.0 triggers a second save, which finds no rejected file waiting to be
        // kept.
        state.setWindowScaleFactor (2.0f);
        EXPECT_FALSE (kept (".bad3").exists()) << "one copy per rejected read";
    }
}

TEST_F (SettingsFileTest, AReadableFileGetsNoCopy)
{
    sandbox.writeSettings ({});
    PluginSettingState state;
    state.loadSettings();
    state.saveSettings();
    // A count of 1 means the settings file is alone in the folder.
    EXPECT_EQ (sandbox.folder().getNumberOfChildFiles (juce::File::findFiles), 1);
}

TEST_F (SettingsFileTest, UnreadableFileGivesDefaultsAndSavingDoesNotFailLoudly)
{
    // A folder in place of the file cannot be read or written.
    sandbox.settingsFile().createDirectory();

    PluginSettingState state;
    state.loadSettings();
    EXPECT_EQ (state.windowScaleFactor, 1.0f);
    // Reaching the next line is part of the test: a save that cannot write returns normally.
    state.saveSettings();
    EXPECT_TRUE (sandbox.settingsFile().isDirectory());
}

// The width alone decides whether a new size is taken. With the default 1140 x 650, the size 1140
// x 700 is ignored, while 1000 x 700 replaces both numbers.
TEST_F (SettingsFileTest, WindowSizeIsStoredOnlyWhenTheWidthChanges)
{
    PluginSettingState fresh;
    fresh.setWindowSize (1140, 700);
    EXPECT_EQ (fresh.getWindowSize(), juce::Point<int> (1140, 650));
    fresh.setWindowSize (1000, 700);
    EXPECT_EQ (fresh.getWindowSize(), juce::Point<int> (1000, 700));

    juce::StringPairArray values;
    values.set ("window_width", "1140");
    values.set ("window_height", "900");
    sandbox.writeSettings (values);
    PluginSettingState sameWidth;
    sameWidth.loadSettings();
    // The stored height of 900 is dropped, because the stored width equals the default 1140.
    EXPECT_EQ (sameWidth.getWindowSize(), juce::Point<int> (1140, 650));

    // The height of 900 is still in the values. A width of 0 makes both numbers fall back to the
    // default, and the next save writes that pair.
    values.set ("window_width", "0");
    sandbox.writeSettings (values);
    PluginSettingState zeroWidth;
    zeroWidth.loadSettings();
    EXPECT_EQ (zeroWidth.getWindowSize(), juce::Point<int> (1140, 650));
    zeroWidth.saveSettings();
    EXPECT_EQ (sandbox.readValue ("window_width"), "1140");
    EXPECT_EQ (sandbox.readValue ("window_height"), "650");
}

TEST_F (SettingsFileTest, SettersSaveAtOnceOnlyWhenTheValueChanges)
{
    PluginSettingState state;
    state.loadSettings();

    // True is already the default, so nothing is saved, and the absence of the file proves it.
    state.setResizeRightCorner (true);
    EXPECT_FALSE (sandbox.settingsFile().exists());

    state.setResizeRightCorner (false);
    EXPECT_EQ (sandbox.readValue ("resize_rightcorner"), "0");

    state.setWindowScaleFactor (1.5f);
    EXPECT_FLOAT_EQ ((float) sandbox.readValue ("window_scalefactor").getDoubleValue(), 1.5f);

    state.setWindowScaleFactor (20.0f);
    EXPECT_FLOAT_EQ ((float) sandbox.readValue ("window_scalefactor").getDoubleValue(), 8.0f);
}

TEST_F (SettingsFileTest, ChosenPresetFolderIsStoredAndADismissedChooserChangesNothing)
{
    PluginSettingState state;
    state.loadSettings();
    const auto before = state.presetLocationValue.toString();

    // An empty File stands for a chooser closed without a choice.
    state.applyChosenPresetFolder ({});
    EXPECT_EQ (state.presetLocationValue.toString(), before);
    EXPECT_FALSE (sandbox.settingsFile().exists());

    const auto chosen = sandbox.folder().getChildFile ("presets");
    state.applyChosenPresetFolder (chosen);
    EXPECT_EQ (state.presetLocationValue.toString(), chosen.getFullPathName());
    EXPECT_EQ (sandbox.readValue ("presetLocation"), chosen.getFullPathName());
}

// A name that contains a star anywhere counts as marked, so "a*b" stays as it is. An empty name
// ends as "Preset*".
TEST (PresetBookkeeping, ModifiedMarkIsAppendedOnce)
{
    PluginSettingState state;
    EXPECT_EQ (state.presetNameValue.toString(), "Preset");

    const std::pair<const char*, const char*> cases[] = {
        { "Bass", "Bass*" }, { "Bass*", "Bass*" }, { "", "Preset*" }, { "a*b", "a*b" } };
    for (const auto& [before, after] : cases)
    {
        state.setPresetName (before);
        state.markPresetModified();
        EXPECT_EQ (state.presetNameValue.toString(), after) << before;
    }
}

TEST (PresetBookkeeping, PresetInfoStartsWithItsDefaults)
{
    PluginSettingState state;
    // Changes one property first, so that the reset has something to undo.
    state.presetInfoTree.setProperty ("preset_author", "me", nullptr);
    state.resetPresetInfo();

    EXPECT_EQ (state.presetInfoTree["preset_name"].toString(), "");
    EXPECT_EQ (state.presetInfoTree["preset_author"].toString(), "");
    EXPECT_EQ ((int) state.presetInfoTree["preset_cate"], 100000);
    EXPECT_EQ ((int) state.presetInfoTree["preset_rating"], 400003);
    EXPECT_EQ (state.presetInfoTree["preset_folder"].toString(), "");
    // 128 key and 128 ekey properties exist right after construction, before anything is loaded.
    EXPECT_EQ (state.keymapTree.getNumProperties(), 256);
}
