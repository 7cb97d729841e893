#include "plugin/QovrelAudioProcessor.h"
#include "tests/plugin/support/PluginTestSupport.h"
#include "tests/support/HostileXml.h"
#include <gtest/gtest.h>

// Hostile settings files, read where every instance reads them (the
// processor's constructor, during a host's scan too): none crashes, and a file
// that is not ours is not read; the first save keeps it whole beside the new one.
TEST (HostileSettingsFile, FilesThatAreNotOursAreNotReadAndKeptWholeAtTheNextSave)
{
    for (const auto& c : HostileXml::settingsCases())
    {
        ScopedSettingsFolder sandbox;
        const auto text = c.make();
        ASSERT_TRUE (sandbox.settingsFile().replaceWithText (text));

        {
            QovrelAudioProcessor processor;
            EXPECT_EQ (processor.isSettingsFileRefused(), c.refused) << c.name;
            EXPECT_EQ (processor.windowScaleFactor, 1.0f) << c.name;
            EXPECT_TRUE (processor.gridCcMap[0].isEmpty()) << c.name;

            processor.setWindowScaleFactor (2.0f);   // would save at once
        }

        if (c.refused)
        {
            const auto kept = sandbox.settingsFile().getSiblingFile (sandbox.settingsFile().getFileName() + ".bad");
            EXPECT_TRUE (kept.loadFileAsString() == text) << c.name << ": the refused file is kept whole";
            QovrelAudioProcessor reopened;
            EXPECT_FALSE (reopened.isSettingsFileRefused()) << c.name;
            EXPECT_EQ (reopened.windowScaleFactor, 2.0f) << c.name << ": the new file holds this instance's values";
        }
    }
}

TEST (HostileSettingsFile, OursWithAnUnknownValueIsStillRead)
{
    ScopedSettingsFolder sandbox;
    sandbox.writeSettings ({});
    sandbox.settingsFile().replaceWithText (
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n"
        "  <VALUE name=\"window_scalefactor\" val=\"2.5\"/>\n  <VALUE name=\"something_new\" val=\"&lt;x&gt;\"/>\n"
        "  <!-- a comment -->\n</PROPERTIES>\n");

    QovrelAudioProcessor processor;
    EXPECT_FALSE (processor.isSettingsFileRefused());
    EXPECT_EQ (processor.windowScaleFactor, 2.5f);
}

// Replays every kept fuzz input of the settings reader: each is read or
// refused without a crash, and a refused one leaves the defaults.
TEST (HostileSettingsFile, KeptFuzzInputsAreReadOrRefusedSafely)
{
    const auto folder = juce::File (QOVREL_SOURCE_DIR).getChildFile ("tests/fuzz/regressions-settings");
    const auto inputs = folder.findChildFiles (juce::File::findFiles, false);
    ASSERT_FALSE (inputs.isEmpty());

    for (const auto& input : inputs)
    {
        ScopedSettingsFolder sandbox;
        ASSERT_TRUE (input.copyFileTo (sandbox.settingsFile()));

        QovrelAudioProcessor processor;
        if (processor.isSettingsFileRefused())
            EXPECT_EQ (processor.windowScaleFactor, 1.0f) << input.getFileName();
    }
}

// JUCE's parser reads a '<' written in two bytes as markup; the settings
// file reaches that parser as raw bytes, so such nesting must be refused too.
TEST (HostileSettingsFile, NestingWrittenWithOverlongCharactersIsRefused)
{
    ScopedSettingsFolder sandbox;
    juce::MemoryOutputStream bytes;
    bytes << "<PROPERTIES>";
    for (int i = 0; i < 100000; ++i)
        bytes << "\xC0\xBC" "VALUE>";
    bytes << "</PROPERTIES>";   // closed, for a walk over bytes
    ASSERT_TRUE (sandbox.settingsFile().replaceWithData (bytes.getData(), bytes.getDataSize()));

    QovrelAudioProcessor processor;
    EXPECT_TRUE (processor.isSettingsFileRefused());
}
