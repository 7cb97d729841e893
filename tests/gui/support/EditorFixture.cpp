/*
 * Builds a real processor and editor for widget tests that need menus, call-out boxes or MIDI
 * input, and takes them down again. The objects depend on each other in one direction, settings
 * folder, processor, editor, so they are created in that order and released in reverse. The panel
 * fills the editor, which gives widgets on it the same coordinates as the editor. Menus and boxes
 * are looked up among the editor's direct children.
 */
#include "support/EditorFixture.h"
#include <cstdlib>

void EditorFixture::SetUp()
{
    if (! hasDisplay())
        GTEST_SKIP() << "menus and call-out boxes need an X display";

    // Must exist before the processor and editor, so that they find their settings here and not in
    // the user's own folder.
    sandbox = std::make_unique<ScopedSettingsFolder>();
    processor = std::make_unique<QovrelAudioProcessor>();
    processor->prepareToPlay (48000.0, 512);
    editor = std::make_unique<QovrelAudioProcessorEditor> (*processor, processor->mainTree, &processor->gridData,
                                                          &processor->chainerData);
    editor->addAndMakeVisible (panel);
    setEditorWidth (1260);
}

void EditorFixture::TearDown()
{
    // GoogleTest runs this even when SetUp has skipped, so each step has to cope with null
    // pointers.
    closeMenusAndBoxes();
    editor.reset();
    processor.reset();
    sandbox.reset();
}

void EditorFixture::setEditorWidth (int width)
{
    // Multiplies before dividing to keep the ratio in whole numbers: 630 gives 246, and 1000 gives
    // 390 after truncation.
    editor->setSize (width, width * 492 / 1260);
    panel.setBounds (editor->getLocalBounds());
}

void EditorFixture::addToPanel (juce::Component& c, juce::Rectangle<int> bounds)
{
    panel.addAndMakeVisible (c);
    c.setBounds (bounds);
}

void EditorFixture::sendController (int cc, int value)
{
    juce::AudioBuffer<float> audio (2, 512);
    // A new AudioBuffer holds uninitialised samples.
    audio.clear();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, cc, value), 0);
    processor->processBlock (audio, midi);
}

// JUCE's menu window class is private, so the menu is found by elimination: the first visible
// child that is no known part of the editor. A new direct child of the editor must be excluded
// here or it will pass for a menu.
juce::Component* EditorFixture::findOpenMenu() const
{
    for (auto* child : editor->getChildren())
        if (child != &panel && child != &editor->mainPanel && dynamic_cast<juce::CallOutBox*> (child) == nullptr
            && dynamic_cast<juce::ResizableCornerComponent*> (child) == nullptr && child->isVisible())
            return child;
    return nullptr;
}

juce::CallOutBox* EditorFixture::findOpenCallOut() const
{
    for (auto* child : editor->getChildren())
        if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
            return box;
    return nullptr;
}

void EditorFixture::closeMenusAndBoxes()
{
    juce::PopupMenu::dismissAllActiveMenus();
    if (editor != nullptr)
        if (auto* box = findOpenCallOut())
            box->dismiss();
    // Dismissal is only posted as a message, so the loop has to run before the windows are gone
    // and the editor may be deleted.
    pumpMessages (30);
}

bool EditorFixture::hasDisplay()
{
    // The environment is tested first, so that without DISPLAY the Desktop is not touched.
    return std::getenv ("DISPLAY") != nullptr
           && juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

juce::MouseEvent mouseEvent (juce::Component& c, juce::ModifierKeys mods, juce::Point<float> at,
                                            juce::Point<float> downAt)
{
    // Press and event share one time, and the event counts as a drag only if the two positions
    // differ.
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods, 1.0f, 0.0f, 0.0f, 0.0f,
                             0.0f, &c, &c, now, downAt, now, 1, at != downAt);
}
