/*
 * Sets up and takes down the world of an editor test: a settings sandbox, a preset folder inside
 * it, a processor and, on request, an editor. The settings are written before the processor and
 * editor exist, because a stored value such as the window scale counts from the moment the window
 * opens. Grid panels can be swapped for recorders, which closeEditor swaps back before it destroys
 * the editor.
 */
#include "editor/EditorTestSupport.h"
#include "gui/editor/EditorCommandRouter.h"
#include "gui/editor/PresetArchive.h"
#include "support/GuiTestSupport.h"

void EditorWindowFixture::SetUp()
{
    sandbox = std::make_unique<ScopedSettingsFolder>();
    const auto settings = initialSettings();
    // With no initial settings no file is written, so the test starts like a first run.
    if (settings.size() > 0)
        sandbox->writeSettings (settings);

    presets = sandbox->folder().getChildFile ("presets");
    presets.createDirectory();

    processor = std::make_unique<QovrelAudioProcessor>();
    processor->presetLocationValue = presets.getFullPathName();
}

void EditorWindowFixture::TearDown()
{
    // The editor refers to the processor, and both work with the sandbox's folders, so they go in
    // this order.
    closeEditor();
    processor.reset();
    sandbox.reset();
}

void EditorWindowFixture::openEditor (juce::PluginHostType::HostType host)
{
    editor = std::make_unique<EditorInHost> (*processor, host);
}

void EditorWindowFixture::closeEditor()
{
    for (auto& r : replacements)
    {
        // The original returns to its parent while the editor that holds both still exists.
        r.parent->removeChildComponent (r.recorder.get());
        r.parent->addChildComponent (r.original);
    }
    replacements.clear();

    editor.reset();
}

void EditorWindowFixture::settle (int milliseconds)
{
    pumpMessages (milliseconds);
}

bool EditorWindowFixture::waitUntilResizable()
{
    return runMessageLoopUntil ([this]
    {
        auto* constrainer = editor->getConstrainer();
        // 504 is 0.4 times the base width of 1260; this limit shows that the delayed start-up has
        // run. After three seconds the wait gives up and returns false.
        return constrainer != nullptr && constrainer->getMinimumWidth() == 504;
    }, 3000);
}

GridCommandRecorder& EditorWindowFixture::replaceGridPanel (std::initializer_list<juce::String> path)
{
    auto* original = EditorCommandRouter::findPath (editor->mainPanel.gridPage, path);
    EXPECT_NE (original, nullptr);
    auto* parent = original->getParentComponent();

    // The recorder takes over the original's component ID, so a lookup by ID now finds the
    // recorder.
    Replacement r { parent, original, std::make_unique<GridCommandRecorder> (original->getComponentID()) };
    parent->removeChildComponent (original);
    parent->addChildComponent (r.recorder.get());
    replacements.push_back (std::move (r));
    // The reference survives further replacements: when the vector grows, the owning pointers move
    // but the recorders stay put. It ends with closeEditor.
    return *replacements.back().recorder;
}

juce::File EditorWindowFixture::writeArchive (const juce::String& relativePath, const juce::String& presetName)
{
    const auto file = presets.getChildFile (relativePath);
    file.getParentDirectory().createDirectory();
    auto state = processor->createStateXml();
    state->setAttribute ("presetName", presetName);
    // The entry is named after the file, so "First.zip" holds "First.qovrel", whatever presetName
    // says.
    EXPECT_TRUE (PresetArchive::write (*state, file.getFileNameWithoutExtension() + ".qovrel", file));
    return file;
}

std::vector<juce::CallOutBox*> openCallOutBoxes (juce::Component& editor)
{
    std::vector<juce::CallOutBox*> boxes;
    for (auto* child : editor.getChildren())
        if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
            boxes.push_back (box);
    return boxes;
}

juce::MemoryBlock fileBytes (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}
