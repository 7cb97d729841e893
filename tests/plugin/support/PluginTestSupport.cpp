/*
 * Keeps test settings in temporary folders and runs the JUCE message loop by hand. A sandbox
 * registered with googletest covers the whole run, and a ScopedSettingsFolder made inside a test
 * replaces it for a while, then puts it back. Settings are written and read as XML directly,
 * without going through the plugin.
 */
#include "tests/plugin/support/PluginTestSupport.h"
#include "plugin/PluginSettingState.h"
#include <gtest/gtest.h>

namespace juce
{
// JUCE's own one-message dispatcher (Linux); its loop wrappers need modal loops.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
    // Every processor built anywhere in the test run keeps its settings in a
    // temporary folder, never in the user's home.
    class SettingsSandbox : public ::testing::Environment
    {
    public:
        void SetUp() override { folder = std::make_unique<ScopedSettingsFolder>(); }
        void TearDown() override { folder.reset(); }

    private:
        std::unique_ptr<ScopedSettingsFolder> folder;
    };

    // Registered during static initialisation, before the tests start; googletest owns and deletes
    // the object.
    [[maybe_unused]] auto* const sandbox = ::testing::AddGlobalTestEnvironment (new SettingsSandbox());
}

ScopedSettingsFolder::ScopedSettingsFolder()
    : previous (PluginSettingState::getSettingsFolderOverride())
{
    // A unique name: ctest runs tests of this binary in parallel processes.
    dir = juce::File::getSpecialLocation (juce::File::tempDirectory)
              .getChildFile ("qovrel-settings-" + juce::Uuid().toString());
    dir.createDirectory();
    PluginSettingState::setSettingsFolderOverride (dir);
}

ScopedSettingsFolder::~ScopedSettingsFolder()
{
    // Restores the outer folder before deleting this one, so the override never names a deleted
    // folder. Scopes must therefore end in reverse order.
    PluginSettingState::setSettingsFolderOverride (previous);
    dir.deleteRecursively();
}

juce::File ScopedSettingsFolder::settingsFile() const
{
    return dir.getChildFile ("QO-VREL free.ini");
}

void ScopedSettingsFolder::writeSettings (const juce::StringPairArray& values) const
{
    // The layout juce::PropertiesFile uses for its XML files.
    juce::XmlElement doc ("PROPERTIES");
    for (int i = 0; i < values.size(); ++i)
    {
        auto* e = doc.createNewChildElement ("VALUE");
        e->setAttribute ("name", values.getAllKeys()[i]);
        e->setAttribute ("val", values.getAllValues()[i]);
    }
    doc.writeTo (settingsFile());
}

juce::StringArray ScopedSettingsFolder::readKeys() const
{
    juce::StringArray keys;
    // A missing or unreadable file parses to null and gives an empty list.
    if (auto doc = juce::parseXML (settingsFile()))
        for (auto* e : doc->getChildWithTagNameIterator ("VALUE"))
            keys.add (e->getStringAttribute ("name"));
    return keys;
}

juce::String ScopedSettingsFolder::readValue (const juce::String& key) const
{
    if (auto doc = juce::parseXML (settingsFile()))
        for (auto* e : doc->getChildWithTagNameIterator ("VALUE"))
            if (e->getStringAttribute ("name") == key)
                return e->getStringAttribute ("val");
    // A missing file, a missing key and an empty value all look the same to the caller.
    return {};
}

void runMessageLoopFor (int milliseconds)
{
    runMessageLoopUntil ([] { return false; }, milliseconds);
}

bool runMessageLoopUntil (const std::function<bool()>& done, int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;
    while (juce::Time::getMillisecondCounter() < end)
    {
        if (done())
            return true;
        // False means nothing was pending; the short sleep then keeps the wait from spinning.
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }
    // Asked once more, since the last message may have met the condition just as time ran out.
    return done();
}
