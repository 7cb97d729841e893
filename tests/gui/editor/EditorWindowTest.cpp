/*
 * Checks the editor window from opening to closing: its size and scale, the resize limits, delayed
 * and immediate commands, dropped presets, the message overlay and MIDI learn. The tests share a
 * fixture that gives each one a fresh settings sandbox and processor, and they open the editor
 * themselves so that stored settings and the host type can be chosen first. Start-up and commands
 * finish on the message loop, so a test must pump it before it looks at their results. Several
 * tests delete the settings file first, so that its return proves a write.
 */
#include "editor/EditorTestSupport.h"
#include "support/GuiTestSupport.h"

namespace
{
juce::StringPairArray scaleSetting (const char* scale)
{
    juce::StringPairArray settings;
    settings.set ("window_scalefactor", scale);
    return settings;
}
} // namespace

// The window opens at the stored scale, limited to 0.4 to 8 times the base size.
struct OpeningCase
{
    const char* storedScale;   // nullptr: no settings file
    int width, height;
};

class EditorOpening : public EditorWindowFixture, public ::testing::WithParamInterface<OpeningCase>
{
protected:
    juce::StringPairArray initialSettings() const override
    {
        // SetUp calls this before the processor is made. An empty array means that no settings
        // file is written.
        return GetParam().storedScale != nullptr ? scaleSetting (GetParam().storedScale) : juce::StringPairArray();
    }
};

TEST_P (EditorOpening, OpensAtTheStoredScale)
{
    openEditor();
    EXPECT_EQ (editor->getWidth(), GetParam().width);
    EXPECT_EQ (editor->getHeight(), GetParam().height);
    // The main panel keeps its base layout whatever the window size.
    EXPECT_EQ (editor->mainPanel.getBounds(), juce::Rectangle<int> (0, 0, 1260, 492));
    // The scale follows from the width alone. At 504 by 196 the height would give about 0.398, yet
    // both axes must use 504 / 1260 = 0.4, or the panel would be distorted.
    const float scale = (float) GetParam().width / 1260.0f;
    EXPECT_EQ (editor->mainPanel.getTransform().mat00, scale);
    EXPECT_EQ (editor->mainPanel.getTransform().mat11, scale);
}

// 1.5 gives 1260 * 1.5 = 1890 and 492 * 1.5 = 738. A stored 0.3 is raised to 0.4, where the height
// of 196.8 is cut to 196, and 20 is lowered to 8, which gives 10080 by 3936.
INSTANTIATE_TEST_SUITE_P (StoredScales, EditorOpening,
                          ::testing::Values (OpeningCase { nullptr, 1260, 492 },
                                             OpeningCase { "1.5", 1890, 738 },
                                             OpeningCase { "0.3", 504, 196 },
                                             OpeningCase { "20", 10080, 3936 }));

using EditorWindow = EditorWindowFixture;

TEST_F (EditorWindow, BecomesResizableWithFixedAspectRatioAfterItOpens)
{
    openEditor();
    // The window is still fixed here, because the step that makes it resizable waits for the
    // message loop.
    EXPECT_FALSE (editor->isResizable());
    ASSERT_TRUE (waitUntilResizable());

    EXPECT_TRUE (editor->isResizable());
    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_EQ (constrainer->getMinimumWidth(), 504);
    EXPECT_EQ (constrainer->getMinimumHeight(), 196);
    EXPECT_EQ (constrainer->getMaximumWidth(), 10080);
    EXPECT_EQ (constrainer->getMaximumHeight(), 3936);
    // The division is done in float and then widened. Dividing in double would give a slightly
    // different number and fail this exact comparison.
    EXPECT_EQ (constrainer->getFixedAspectRatio(), (double) (1260.0f / 492.0f));

    bool hasCorner = false;
    for (auto* child : editor->getChildren())
        hasCorner = hasCorner || dynamic_cast<juce::ResizableCornerComponent*> (child) != nullptr;
    EXPECT_TRUE (hasCorner);
}

TEST_F (EditorWindow, FlStudioCannotResizeTheWindowButTheCornerCan)
{
    openEditor (juce::PluginHostType::FruityLoops);
    ASSERT_TRUE (waitUntilResizable());

    // A host asks isResizable, while the corner is a child component that the user drags, so one
    // can be refused while the other stays.
    EXPECT_FALSE (editor->isResizable());
    bool hasCorner = false;
    for (auto* child : editor->getChildren())
        hasCorner = hasCorner || dynamic_cast<juce::ResizableCornerComponent*> (child) != nullptr;
    EXPECT_TRUE (hasCorner);

    EXPECT_FALSE (QovrelAudioProcessorEditor::hostMayResize (juce::PluginHostType::FruityLoops));
    for (auto host : { juce::PluginHostType::UnknownHost, juce::PluginHostType::Ardour,
                       juce::PluginHostType::SteinbergCubase10, juce::PluginHostType::AbletonLive10,
                       juce::PluginHostType::Reaper })
        EXPECT_TRUE (QovrelAudioProcessorEditor::hostMayResize (host));
}

TEST_F (EditorWindow, DraggingTheCornerKeepsTheAspectRatioAndStoresTheScale)
{
    openEditor();
    ASSERT_TRUE (waitUntilResizable());

    // As the corner resizer does: the right and bottom edges move.
    editor->getConstrainer()->setBoundsForComponent (editor.get(), { 0, 0, 2520, 700 }, false, false, true, true);
    // The requested 2520 by 700 is wider than the fixed ratio allows, so the width stands and the
    // height becomes 2520 * 492 / 1260 = 984. The scale is then 2520 / 1260 = 2.
    EXPECT_EQ (editor->getWidth(), 2520);
    EXPECT_EQ (editor->getHeight(), 984);
    EXPECT_EQ (processor->windowScaleFactor, 2.0f);
    EXPECT_EQ (sandbox->readValue ("window_scalefactor").getDoubleValue(), 2.0);
    // Resizing changes the panel's transform and leaves its bounds in base points.
    EXPECT_EQ (editor->mainPanel.getBounds(), juce::Rectangle<int> (0, 0, 1260, 492));
    EXPECT_EQ (editor->mainPanel.getTransform().mat00, 2.0f);

    // Beyond the limits the size stops at 8 and 0.4 times the base.
    editor->getConstrainer()->setBoundsForComponent (editor.get(), { 0, 0, 20000, 8000 }, false, false, true, true);
    EXPECT_EQ (editor->getWidth(), 10080);
    editor->getConstrainer()->setBoundsForComponent (editor.get(), { 0, 0, 100, 40 }, false, false, true, true);
    EXPECT_EQ (editor->getWidth(), 504);
}

TEST_F (EditorWindow, AnUnchangedScaleWritesNoSettings)
{
    openEditor();
    // Half the base size moves the scale from 1 to 0.5, which must write the file. The check below
    // makes sure of it, since otherwise the missing file at the end would prove nothing.
    editor->setSize (630, 246);
    EXPECT_EQ (processor->windowScaleFactor, 0.5f);
    ASSERT_TRUE (sandbox->settingsFile().existsAsFile());

    sandbox->settingsFile().deleteFile();
    editor->setSize (630, 246);
    // Only the height differs here. The width of 630 still means a scale of 0.5, so there is
    // nothing new to store.
    editor->setSize (630, 200);
    EXPECT_FALSE (sandbox->settingsFile().exists());
}

class EditorClosing : public EditorWindowFixture, public ::testing::WithParamInterface<bool>
{
protected:
    juce::StringPairArray initialSettings() const override
    {
        auto settings = scaleSetting ("1.5");
        // GetParam switches the flag, so both runs open at the same size and differ only in
        // whether closing stores it.
        settings.set ("resize_rightcorner", GetParam() ? "1" : "0");
        return settings;
    }
};

TEST_P (EditorClosing, StoresTheSizeOnlyWhenTheCornerFlagIsOn)
{
    openEditor();
    // Removes the file that the fixture wrote, so whatever is found after closing was written by
    // closing.
    sandbox->settingsFile().deleteFile();
    closeEditor();

    if (GetParam())
    {
        // 1260 * 1.5 and 492 * 1.5, the size the window had when it closed.
        EXPECT_EQ (sandbox->readValue ("window_width"), "1890");
        EXPECT_EQ (sandbox->readValue ("window_height"), "738");
        EXPECT_EQ (sandbox->readValue ("window_scalefactor").getDoubleValue(), 1.5);
    }
    else
    {
        EXPECT_FALSE (sandbox->settingsFile().exists());
    }
}

INSTANTIATE_TEST_SUITE_P (CornerFlag, EditorClosing, ::testing::Bool());

TEST_F (EditorWindow, PaintsBlackBehindTheMainPanel)
{
    openEditor();
    // The image starts out transparent, so an opaque black pixel can only come from paint.
    juce::Image image (juce::Image::ARGB, 4, 4, true);
    juce::Graphics g (image);
    editor->paint (g);
    EXPECT_EQ (image.getPixelAt (1, 1), juce::Colour (0xff000000));
}

// Commands: 1000 and 6000 act at once, the others reach the main panel 30 ms later.
TEST_F (EditorWindow, OnlyTheLastOfCloseCommandsIsForwarded)
{
    openEditor();
    auto& track2 = replaceGridPanel ({ "gridtrk2", "gridsec2" });
    auto& track1 = replaceGridPanel ({ "gridtrk1", "gridsec1" });

    editor->handleCommandMessage (8);
    editor->handleCommandMessage (9);
    // Nothing may have arrived yet: the command is held back by the delay and the message loop has
    // not run.
    EXPECT_TRUE (track2.commands.empty());
    EXPECT_TRUE (runMessageLoopUntil ([&] { return ! track2.commands.empty(); }, 1000));
    // Waits well past the 30 ms delay, so that a late delivery of the first command would still be
    // recorded.
    settle (60);

    EXPECT_TRUE (track1.commands.empty());
    // Command 9 arrives at the second track's panel as 2000, and exactly once.
    EXPECT_EQ (track2.commands, std::vector<int> { 2000 });
}

TEST_F (EditorWindow, RefreshCommandReloadsTheGridPanelsAtOnce)
{
    openEditor();
    auto& section = replaceGridPanel ({ "gridtrk3", "gridsec3" });
    auto& chainer = replaceGridPanel ({ "gridupper", "chainermain", "chainer1" });

    editor->handleCommandMessage (6000);
    // The loop has to run a little because the panels get their commands as posted messages. Five
    // milliseconds are well below the 30 ms delay, so a command on the delayed path would normally
    // miss this check.
    settle (5);
    EXPECT_EQ (section.commands, std::vector<int> { 2000 });
    EXPECT_EQ (chainer.commands, std::vector<int> { 2000 });
}

// Dropping files: only the first counts, and only with the extension ".zip" exactly.
TEST_F (EditorWindow, DroppedArchiveLoadsOnlyWhenItIsFirstAndEndsInZip)
{
    const auto upper = writeArchive ("P.ZIP", "upper");
    const auto first = writeArchive ("First.zip", "first");
    const auto second = writeArchive ("Second.zip", "second");
    openEditor();

    // Interest in a drag is wider than what a drop accepts: ".ZIP" is welcomed here but loads
    // nothing below.
    EXPECT_TRUE (editor->isInterestedInFileDrag ({ upper.getFullPathName() }));

    editor->filesDropped ({ upper.getFullPathName() }, 10, 10);
    EXPECT_EQ (processor->currentPresetFile, "");
    EXPECT_EQ (processor->presetNameValue.toString(), "Preset");

    // The valid second file does not make up for the first one, so still nothing is loaded.
    editor->filesDropped ({ upper.getFullPathName(), first.getFullPathName() }, 10, 10);
    EXPECT_EQ (processor->currentPresetFile, "");

    editor->filesDropped ({ first.getFullPathName(), second.getFullPathName() }, 10, 10);
    EXPECT_EQ (processor->currentPresetFile, first.getFullPathName());
    // The name comes from the file "First.zip" and not from the presetName "first" stored inside
    // it.
    EXPECT_EQ (processor->presetNameValue.toString(), "First");

    // An empty list must leave the loaded preset alone, and must not be read for a first element.
    editor->filesDropped ({}, 0, 0);
    EXPECT_EQ (processor->currentPresetFile, first.getFullPathName());
}

// The message overlay covers the window unscaled; at most one exists.
TEST_F (EditorWindow, MessageOverlayCoversTheWholeWindowAndIsReplaced)
{
    openEditor();
    // At twice the base size, an overlay laid out in base points would cover only a quarter of the
    // window.
    editor->setSize (2520, 984);
    editor->showPresetFolderNotFound();
    ASSERT_NE (editor->messageWindow, nullptr);
    EXPECT_EQ (editor->messageWindow->getBounds(), juce::Rectangle<int> (0, 0, 2520, 984));
    EXPECT_EQ (editor->messageWindow->getParentComponent(), editor.get());
    // JUCE draws the last child on top, so the overlay lies above the main panel.
    EXPECT_EQ (editor->getChildren().getLast(), editor->messageWindow.get());

    editor->showFolderPermissionDenied();
    // Counts the children, because the messageWindow pointer alone would not show an old overlay
    // left behind in the window.
    int overlays = 0;
    for (auto* child : editor->getChildren())
        overlays += dynamic_cast<QoMessageWindow*> (child) != nullptr ? 1 : 0;
    EXPECT_EQ (overlays, 1);
    EXPECT_EQ (editor->messageWindow->text, "Folder permission denied.");

    editor->closeMessageWindow();
    EXPECT_EQ (editor->messageWindow, nullptr);
    // Closing again with no overlay open must do nothing.
    editor->closeMessageWindow();
}

TEST_F (EditorWindow, LearnOperationsReachTheProcessor)
{
    openEditor();
    editor->armMidiLearn ("swing");
    EXPECT_TRUE (processor->midiLearnArmed.load());
    EXPECT_EQ (processor->getMidiLearnParamId(), "swing");

    // The controller is put into both maps directly, without a MIDI message. Unlearning has to
    // clear both, and findFirst gives -1 once no controller is mapped to the parameter.
    processor->gridCcMap.set (20, "swing");
    processor->activeCcMap.set (20, "swing");
    editor->unlearnMidiCc ("swing");
    EXPECT_EQ (processor->gridCcMap.findFirst ("swing"), -1);
    EXPECT_EQ (processor->activeCcMap.findFirst ("swing"), -1);
}

TEST_F (EditorWindow, ClosingWithAQuestionOpenLeavesNothingBehind)
{
    openEditor();
    editor->mainPanel.menuBar.confirmOverwrite();
    ASSERT_EQ (openCallOutBoxes (*editor).size(), 1u);
    // A SafePointer becomes null when its component is deleted, so the box can be checked after
    // the editor is gone.
    juce::Component::SafePointer<juce::Component> box (openCallOutBoxes (*editor)[0]);
    closeEditor();
    // The box outlives the editor for a moment: closing detaches it and ends its modal state at
    // once, but its deletion waits for the message loop, which settle runs below.
    ASSERT_NE (box.getComponent(), nullptr);
    EXPECT_EQ (box->getParentComponent(), nullptr);
    EXPECT_FALSE (box->isCurrentlyModal());
    settle (20);
    EXPECT_EQ (box.getComponent(), nullptr);
}
