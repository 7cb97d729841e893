#pragma once

#include "gui/editor/QovrelAudioProcessorEditor.h"
#include "plugin/QovrelAudioProcessor.h"
#include "support/GuiTestSupport.h"
#include "tests/plugin/support/PluginTestSupport.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A panel stand-in that records the commands its children post to it.
class CommandRecorder : public juce::Component
{
public:
    void handleCommandMessage (int command) override { commands.push_back (command); }
    std::vector<int> commands;
};

// A mouse event on `c` at `at`, pressed at `downAt`, with `mods` as its own modifiers.
juce::MouseEvent mouseEvent (juce::Component& c, juce::ModifierKeys mods, juce::Point<float> at = { 5, 5 },
                             juce::Point<float> downAt = { 5, 5 });

// A processor (in the settings sandbox) with its real editor, and a panel in
// the editor for the widgets under test.
class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void setEditorWidth (int width);
    // Puts `c` on the panel inside the editor.
    void addToPanel (juce::Component& c, juce::Rectangle<int> bounds = { 20, 20, 60, 30 });

    // Runs one audio block holding one controller message.
    void sendController (int cc, int value);

    // The popup menu window open inside the editor, or nullptr.
    juce::Component* findOpenMenu() const;
    juce::CallOutBox* findOpenCallOut() const;
    void closeMenusAndBoxes();

    // Right-click paths read the X server's pointer: they need a display.
    static bool hasDisplay();

    // Each test's own settings: the editor saves them when it closes.
    std::unique_ptr<ScopedSettingsFolder> sandbox;
    std::unique_ptr<QovrelAudioProcessor> processor;
    std::unique_ptr<QovrelAudioProcessorEditor> editor;
    CommandRecorder panel;
};
