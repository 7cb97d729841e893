#pragma once

#include "gui/look/QoCLAF_Base.h"
#include "gui/widgets/QoVrel_GuiBase.h"
#include <array>

class QovrelAudioProcessorEditor;

// What both overwrite questions share: the question line over the buttons
// "Save as new" (left) and "Overwrite" (right), inside a call-out box.
class OverwriteQuestion : public juce::Component
{
public:
    enum Choice { overwriteChoice = 0, saveAsNewChoice = 1 };

    OverwriteQuestion (const juce::String& text, juce::Colour backgroundColour, juce::Colour textColour,
                       juce::Colour buttonColour, juce::Colour buttonOnColour, juce::Colour buttonTextColour,
                       juce::Colour buttonTextOnColour);
    ~OverwriteQuestion() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::SharedResourcePointer<QoCLAF_Base> baseLook;
    juce::Rectangle<int> titleArea;
    std::array<juce::Rectangle<int>, 2> buttonAreas;
    juce::String text;
    juce::Colour backgroundColour, textColour, buttonColour, buttonOnColour, buttonTextColour, buttonTextOnColour;
    std::array<juce::TextButton, 2> buttons;

protected:
    virtual void choose (int choice) = 0;
    virtual juce::String titleText() const = 0;
    virtual juce::Colour titleColour() const = 0;

private:
    void dismissBox();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OverwriteQuestion)
};

// The Save button's question "Overwrite existing file?"; the buttons call
// the owner's performAction with their index.
class QoOverWritePresetWndw : public OverwriteQuestion
{
public:
    QoOverWritePresetWndw (QoVrel_GuiBase* owner, const juce::String& text, juce::Colour backgroundColour,
                           juce::Colour textColour, juce::Colour buttonColour, juce::Colour buttonOnColour,
                           juce::Colour buttonTextColour, juce::Colour buttonTextOnColour);

    juce::Component::SafePointer<QoVrel_GuiBase> owner;

protected:
    void choose (int choice) override;
    juce::String titleText() const override { return text; }
    juce::Colour titleColour() const override { return textColour.darker (0.35f); }
};

// The question of "Save preset as..." when the chosen file exists: the
// name in quotes followed by "already exists.".
class QoOverWritePresetWndw2 : public OverwriteQuestion
{
public:
    QoOverWritePresetWndw2 (QovrelAudioProcessorEditor* editor, const juce::String& name,
                            juce::Colour backgroundColour, juce::Colour textColour, juce::Colour buttonColour,
                            juce::Colour buttonOnColour, juce::Colour buttonTextColour,
                            juce::Colour buttonTextOnColour);

    juce::String suffix { " already exists." };
    juce::Component::SafePointer<QovrelAudioProcessorEditor> editor;

protected:
    void choose (int choice) override;
    juce::String titleText() const override { return "\"" + text + "\" " + suffix; }
    juce::Colour titleColour() const override { return textColour; }
};
