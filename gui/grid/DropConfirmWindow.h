#pragma once

#include "gui/look/QoCLAF_FlatButton.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// The window a drop opens in a call-out box: a question with Cancel and OK.
// OK runs the drop's action, then either button closes the box.
class DropConfirmWindow : public juce::Component
{
public:
    struct Colours
    {
        juce::Colour background, text, cancelButton, buttonOn, buttonText, buttonTextOn;
    };

    // textHeight is the font's point height as a share of the text area's height.
    DropConfirmWindow (const juce::String& text, const Colours& colours, float textHeight,
                       std::function<void()> onConfirm);
    ~DropConfirmWindow() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::TextButton& getOkButton() noexcept { return okButton; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }
    const juce::String& getText() const noexcept { return text; }
    juce::Rectangle<int> getTextArea() const noexcept { return textArea; }

private:
    void confirm();
    void dismiss();

    juce::SharedResourcePointer<QoCLAF_FlatButton> buttonLook;
    juce::Rectangle<int> textArea, bounds;
    juce::Array<juce::Rectangle<int>> buttonAreas;
    juce::String text;
    juce::Colour backgroundColour, textColour;
    juce::Colour cancelButtonColour, buttonOnColour, buttonTextColour, buttonTextOnColour;
    const float textHeightShare;
    std::function<void()> onConfirm;
    juce::TextButton okButton { "OK" }, cancelButton { "Cancel" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DropConfirmWindow)
};
