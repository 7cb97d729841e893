#include "gui/look/QoCLAF_Base.h"
#include "gui/look/TypefaceTable.h"
#include "plugin/QovrelAudioProcessor.h"
#include <gtest/gtest.h>

// The editor makes the shared base look-and-feel the default, so every font
// of its window resolves to an embedded face and menus take its colours.
TEST (EditorLookAndFeel, EditorInstallsTheSharedBaseAsDefault)
{
    QovrelAudioProcessor processor;
    // A font resolved before the editor opens must not keep a system face.
    const juce::Font early ("Medium", 12.0f, juce::Font::plain);
    early.getTypefacePtr();

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (editor, nullptr);

    {
        juce::SharedResourcePointer<QoCLAF_Base> base;
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &base.get());
        EXPECT_EQ (&editor->getLookAndFeel(), &base.get());

        EXPECT_EQ (base->findColour (juce::PopupMenu::backgroundColourId), juce::Colour (0xff2a3b44));
        EXPECT_EQ (base->findColour (juce::PopupMenu::textColourId), juce::Colour (0xffcccccc));
        EXPECT_EQ (base->findColour (juce::PopupMenu::highlightedTextColourId), juce::Colour (0xff202020));
        EXPECT_EQ (base->findColour (juce::PopupMenu::highlightedBackgroundColourId), juce::Colour (0xffb0c4cf));

        EXPECT_EQ (juce::Font ("Medium", 12.0f, juce::Font::plain).getTypefacePtr().get(),
                   TypefaceTable::getMediumTypeface().get());
        juce::Label label;
        editor->addAndMakeVisible (label);
        EXPECT_EQ (label.getFont().getTypefacePtr().get(), TypefaceTable::getRegularTypeface().get());
        editor->removeChildComponent (&label);
    }

    // The last editor hands the default back before the shared instance goes.
    editor.reset();
    EXPECT_EQ (dynamic_cast<QoCLAF_Base*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}
