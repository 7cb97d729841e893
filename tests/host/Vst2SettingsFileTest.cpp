/*
 * Checks that MIDI assignments in the settings file take effect in the built VST2 plug-in. Each
 * case writes a settings file into a temporary home, points HOME there, loads the plug-in, sends
 * MIDI, waits, and reads the parameter that should have moved. The file and HOME have to be in
 * place before the load, and the plug-in has to be gone before the home is removed.
 */
#include "model/ParameterTable.h"
#include "vst2harness/Vst2Plugin.h"
#include <juce_core/juce_core.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>

namespace
{
// Loads the built VST2 file in a fresh home holding the settings file the
// test writes, so the plug-in never reads or writes the real one.
class Vst2InOwnHome : public ::testing::Test
{
protected:
    void loadWithSettings (const juce::StringPairArray& values)
    {
        const auto folder = home.getChildFile (".config/QO-Plugins");
        ASSERT_TRUE (folder.createDirectory().wasOk());
        // The layout that juce::PropertiesFile uses for XML: one VALUE element with name and val
        // per setting.
        juce::XmlElement doc ("PROPERTIES");
        for (int i = 0; i < values.size(); ++i)
        {
            auto* e = doc.createNewChildElement ("VALUE");
            e->setAttribute ("name", values.getAllKeys()[i]);
            e->setAttribute ("val", values.getAllValues()[i]);
        }
        ASSERT_TRUE (doc.writeTo (folder.getChildFile ("QO-VREL free.ini")));

        // This changes the environment of the whole test process, so TearDown() has to put it
        // back.
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        plugin = std::make_unique<Vst2Plugin>();
        std::string error;
        ASSERT_TRUE (plugin->load (QOVREL_TEST_VST2_FILE, error)) << error;
        plugin->prepare (48000.0, 512);
    }

    // Sends the input in one block, then gives the plug-in's own message
    // thread time to apply what its audio thread queued.
    void sendAndWait (const std::vector<Vst2MidiEvent>& input)
    {
        std::vector<Vst2MidiEvent> output;
        plugin->process (512, input, output);
        // Twenty rounds of 25 ms give about half a second, with empty blocks running on as in a
        // live host.
        for (int i = 0; i < 20; ++i)
        {
            juce::Thread::sleep (25);
            plugin->process (512, {}, output);
        }
    }

    // The order matters: the plug-in goes first, while HOME still points to the temporary folder,
    // so that whatever it does on unloading stays there. The tests also call this after each case,
    // so it has to cope with running again when nothing is left.
    void TearDown() override
    {
        plugin.reset();
        if (savedHome.isNotEmpty())
            setenv ("HOME", savedHome.toRawUTF8(), 1);
        home.deleteRecursively();
    }

    // Read when the fixture is built, before loadWithSettings() replaces HOME.
    const juce::String savedHome { juce::SystemStats::getEnvironmentVariable ("HOME", {}) };
    // createTempFile() just picks an unused name; the folder comes into being with
    // createDirectory().
    const juce::File home { juce::File::createTempFile ("qovrel-home") };
    std::unique_ptr<Vst2Plugin> plugin;
};
}

TEST_F (Vst2InOwnHome, LearnedControllerFromTheSettingsFileMovesSwing)
{
    struct Case { const char* assignment; uint8_t value; float swing; };
    // Swing runs from -1 to 1: the host sees 0.5 at rest.
    for (const auto c : { Case { "swing", 127, 1.0f }, Case { "swing", 0, 0.0f }, Case { "", 127, 0.5f } })
    {
        SCOPED_TRACE (std::string ("\"") + c.assignment + "\" value " + std::to_string (c.value));
        juce::StringPairArray values;
        values.set ("midimapgrid8", c.assignment);   // controller 7
        loadWithSettings (values);
        // Confirms the resting value first, so a later difference is due to the controller.
        EXPECT_FLOAT_EQ (plugin->getParameter (ParameterTable::swingIndex), 0.5f);
        sendAndWait ({ { 0, { 0xB0, 7, c.value } } });
        EXPECT_FLOAT_EQ (plugin->getParameter (ParameterTable::swingIndex), c.swing);
        TearDown();
    }
}

TEST_F (Vst2InOwnHome, KeyMapNoteFromTheSettingsFileMutesTrackOne)
{
    struct Case { const char* key60; float mute; };
    // Both cases send the same note, so a different mute value can come from nothing but the key60
    // setting.
    for (const auto c : { Case { "9", 1.0f }, Case { "0", 0.0f } })
    {
        SCOPED_TRACE (std::string ("key60 ") + c.key60);
        juce::StringPairArray values;
        values.set ("key60", c.key60);
        loadWithSettings (values);
        plugin->transport.playing = true;
        sendAndWait ({ { 0, { 0x90, 60, 100 } }, { 100, { 0x80, 60, 0 } } });
        EXPECT_FLOAT_EQ (plugin->getParameter (ParameterTable::trackRowIndex (1, ParameterTable::muteRow)), c.mute);
        TearDown();
    }
}
