#pragma once

#include "gui/editor/QovrelAudioProcessorEditor.h"
#include "plugin/QovrelAudioProcessor.h"
#include "tests/plugin/support/PluginTestSupport.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// An editor in a host that the test names (the framework cannot see most hosts on Linux).
class EditorInHost : public QovrelAudioProcessorEditor
{
public:
    EditorInHost (QovrelAudioProcessor& p, juce::PluginHostType::HostType hostType)
        : QovrelAudioProcessorEditor (p, p.mainTree, &p.gridData, &p.chainerData), host (hostType)
    {
    }

    // Folders the test treats as read-only (the tests run where every folder is writable).
    juce::Array<juce::File> readOnlyFolders;

protected:
    juce::PluginHostType::HostType currentHostType() const override { return host; }
    bool folderIsWritable (const juce::File& folder) const override
    {
        return ! readOnlyFolders.contains (folder) && QovrelAudioProcessorEditor::folderIsWritable (folder);
    }

private:
    juce::PluginHostType::HostType host;
};

// Records the command numbers posted to it.
class GridCommandRecorder : public juce::Component
{
public:
    explicit GridCommandRecorder (const juce::String& id) { setComponentID (id); }
    void handleCommandMessage (int command) override { commands.push_back (command); }
    std::vector<int> commands;
};

// A processor and its editor in a settings sandbox, with a preset folder of its own.
class EditorWindowFixture : public ::testing::Test
{
protected:
    virtual juce::StringPairArray initialSettings() const { return {}; }

    void SetUp() override;
    void TearDown() override;

    void openEditor (juce::PluginHostType::HostType host = juce::PluginHostType::UnknownHost);
    void closeEditor();
    // Runs the message loop for a while.
    void settle (int milliseconds = 60);
    // Runs the message loop until the editor's start-up made the window resizable.
    bool waitUntilResizable();

    // Puts a recorder in place of a panel found by `path` below the grid page; returns it.
    GridCommandRecorder& replaceGridPanel (std::initializer_list<juce::String> path);

    juce::File writeArchive (const juce::String& relativePath, const juce::String& presetName);

    std::unique_ptr<ScopedSettingsFolder> sandbox;
    juce::File presets;
    std::unique_ptr<QovrelAudioProcessor> processor;
    std::unique_ptr<QovrelAudioProcessorEditor> editor;

    EditorInHost& testEditor() { return static_cast<EditorInHost&> (*editor); }

private:
    struct Replacement
    {
        juce::Component* parent;
        juce::Component* original;
        std::unique_ptr<GridCommandRecorder> recorder;
    };
    std::vector<Replacement> replacements;
};

// Finds the call-out boxes that are open on the editor.
std::vector<juce::CallOutBox*> openCallOutBoxes (juce::Component& editor);

juce::MemoryBlock fileBytes (const juce::File& file);
