/*
 * Compares the processor's saved state before and after an editor has been opened and closed. The
 * test puts chosen values straight into the tree, lets pending messages run, takes the state,
 * shows the editor for a while and takes the state again. The fixture redirects the settings
 * folder to a fresh temporary one and puts the previous one back at the end.
 */
#include "gui/editor/QovrelAudioProcessorEditor.h"
#include "plugin/QovrelAudioProcessor.h"
#include "plugin/PluginSettingState.h"
#include "tests/gui/support/GuiTestSupport.h"
#include <gtest/gtest.h>

namespace
{
    class EditorStateTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            previous = PluginSettingState::getSettingsFolderOverride();
            sandbox = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("qovrel-editorstate-" + juce::Uuid().toString());
            sandbox.createDirectory();
            PluginSettingState::setSettingsFolderOverride (sandbox);
        }

        void TearDown() override
        {
            // Lets late messages run while the temporary folder is still in place, before it is
            // swapped out and deleted.
            pumpMessages (5);
            PluginSettingState::setSettingsFolderOverride (previous);
            sandbox.deleteRecursively();
        }

        static juce::MemoryBlock stateOf (QovrelAudioProcessor& p)
        {
            juce::MemoryBlock block;
            p.getStateInformation (block);
            return block;
        }

        juce::File sandbox, previous;
    };
}

TEST_F (EditorStateTest, OpeningAndClosingTheWindowLeavesTheStateAsItWas)
{
    for (double range : { 1.0, 0.3 })
    {
        SCOPED_TRACE (range);
        QovrelAudioProcessor processor;
        processor.mainTree.setProperty ("ssrndrng", range, nullptr);
        processor.mainTree.getChildWithName ("tk1te").getChildWithName ("sp1te").setProperty ("tk1_bk1_r1", 0.0,
                                                                                              nullptr);
        // Work the processor has deferred must finish first, or its effect would show up as a
        // difference made by the editor.
        pumpMessages (400);
        const auto before = stateOf (processor);

        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        pumpMessages (400);
        editor.reset();
        // Catches writes that would arrive only after the window has gone.
        pumpMessages (400);

        EXPECT_EQ (stateOf (processor), before);
    }
}
