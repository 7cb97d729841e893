#pragma once

#include <juce_events/juce_events.h>
#include <functional>

// Points the settings file at a fresh temporary folder for the object's
// lifetime, so no test ever reads or writes the user's own settings.
class ScopedSettingsFolder
{
public:
    ScopedSettingsFolder();
    ~ScopedSettingsFolder();

    const juce::File& folder() const noexcept { return dir; }
    juce::File settingsFile() const;

    // Writes a settings file holding exactly these keys and values.
    void writeSettings (const juce::StringPairArray& values) const;
    // Reads the keys of the settings file in file order, and their values.
    juce::StringArray readKeys() const;
    juce::String readValue (const juce::String& key) const;

private:
    juce::File dir, previous;
};

// Runs the message loop on this (the message) thread for a while.
void runMessageLoopFor (int milliseconds);
// Runs the message loop until `done` holds or the time runs out; returns `done()`.
bool runMessageLoopUntil (const std::function<bool()>& done, int timeoutMilliseconds);
