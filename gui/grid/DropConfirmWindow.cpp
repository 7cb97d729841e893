/*
 * Asks a question and runs the caller's action on OK only. resized derives the text and button
 * areas from the window's size and paint reuses the stored text area, so a size must be set before
 * anything useful is drawn. Both buttons end in dismiss, which closes the enclosing call-out box.
 */
#include "gui/grid/DropConfirmWindow.h"
#include "gui/look/TypefaceTable.h"

DropConfirmWindow::DropConfirmWindow (const juce::String& question, const Colours& colours, float textHeight,
                                      std::function<void()> action)
    : text (question),
      backgroundColour (colours.background),
      textColour (colours.text),
      cancelButtonColour (colours.cancelButton),
      buttonOnColour (colours.buttonOn),
      buttonTextColour (colours.buttonText),
      buttonTextOnColour (colours.buttonTextOn),
      textHeightShare (textHeight),
      onConfirm (std::move (action))
{
    for (auto* b : { &okButton, &cancelButton })
    {
        addAndMakeVisible (b);
        b->setLookAndFeel (&buttonLook.get());
        b->setColour (juce::TextButton::buttonOnColourId, buttonOnColour);
        b->setColour (juce::TextButton::textColourOffId, buttonTextColour);
        b->setColour (juce::TextButton::textColourOnId, buttonTextOnColour);
    }
    // OK has a fixed background of its own; the caller's colours cover only that of Cancel.
    okButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff98605e));
    cancelButton.setColour (juce::TextButton::buttonColourId, cancelButtonColour);

    okButton.onClick = [this] { confirm(); };
    cancelButton.onClick = [this] { dismiss(); };
}

DropConfirmWindow::~DropConfirmWindow()
{
    // The look is shared and not owned by the buttons, so they let go of it before it can be
    // released.
    okButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
}

void DropConfirmWindow::confirm()
{
    // The action may be empty. It runs before the box is told to close, while this window still
    // exists.
    if (onConfirm)
        onConfirm();
    dismiss();
}

void DropConfirmWindow::dismiss()
{
    // Outside a call-out box there is nothing to close and the call has no effect.
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void DropConfirmWindow::resized()
{
    bounds = getLocalBounds();
    const int w = getWidth(), h = getHeight();
    const int margin = (int) ((float) h * 0.15f);
    // A window of 200 by 100 gets a text area of 170 by 15 at (15, 21).
    textArea = { margin, (int) ((float) h * 0.21f), juce::jmax (0, w - 2 * margin),
                 juce::jmax (0, (int) ((float) h * 0.155f)) };

    // The strip under the text, narrowed at both sides and at top and bottom.
    const int y0 = textArea.getBottom() + 1;
    // In the same window the strip starts at y 37 and m is 62; after the trims below, 160 by 27
    // pixels remain at (20, 56).
    const int m = juce::jmax (0, h - 1 - y0);
    const int side = (int) ((float) w * 0.1f);
    const int vertical = (int) ((float) m * 0.26f);
    juce::Rectangle<int> area (side, y0 + vertical, juce::jmax (0, w - 2 * side), juce::jmax (0, m - 2 * vertical));
    area.removeFromTop ((int) (0.1f * (float) area.getHeight()));

    // Two shares of 0.435 leave a gap in the middle: from 160 pixels each button gets 69, with
    // Cancel at x 20 and OK at x 111.
    const int buttonWidth = (int) (0.435f * (float) area.getWidth());
    buttonAreas.clearQuick();
    buttonAreas.add (area.withWidth (buttonWidth));
    buttonAreas.add (area.withTrimmedLeft (area.getWidth() - buttonWidth));
    cancelButton.setBounds (buttonAreas[0]);
    okButton.setBounds (buttonAreas[1]);
}

void DropConfirmWindow::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (textColour);
    juce::Font font (TypefaceTable::getMediumTypeface());
    g.setFont (font.withPointHeight (textHeightShare * (float) textArea.getHeight()));
    // The question stays on one line and is squeezed to as little as a tenth of its width before
    // it is cut short.
    g.drawFittedText (text, textArea, juce::Justification::centred, 1, 0.1f);
}
