/*
 * Draws a message over a black background and asks the editor to close it on a click. resized
 * derives the frame and text areas from the window's height, and paint then sizes the font from
 * the text area, so layout has to come first.
 */
#include "gui/editor/QoMessageWindow.h"
#include "gui/editor/QovrelAudioProcessorEditor.h"

QoMessageWindow::QoMessageWindow (const juce::String& firstText, const juce::String& second, float heightFactor,
                                  juce::Colour frameColour, juce::Colour colourOfText)
    : textHeightFactor (heightFactor),
      text (firstText),
      secondText (second),
      boxColour (frameColour),
      textColour (colourOfText)
{
}

void QoMessageWindow::mouseDown (const juce::MouseEvent&)
{
    // Closed from the message loop: the window must not be deleted inside its own handler.
    juce::Component::SafePointer<QovrelAudioProcessorEditor> editor (
        findParentComponentOfClass<QovrelAudioProcessorEditor>());
    juce::Component::SafePointer<QoMessageWindow> self (this);
    juce::MessageManager::callAsync ([editor, self]
    {
        // By the time this runs, either component may be gone, or the editor may show another
        // message. A second quick click therefore closes nothing else.
        if (editor != nullptr && self != nullptr && editor->messageWindow.get() == self.getComponent())
            editor->closeMessageWindow();
    });
}

void QoMessageWindow::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    // The margin is 35% of the height on all four sides. At 400 x 200 it is 70, which leaves a box
    // of 260 x 60; a narrow window gives width 0, not a negative one.
    const int k = -(int) ((float) h * -0.35f);
    box = { k, k, juce::jmax (0, w - 2 * k), juce::jmax (0, h - 2 * k) };

    const int t = (int) ((float) box.getHeight() * 0.15f);
    textArea = box.reduced (t);
    textArea.removeFromBottom ((int) (0.1f * (float) textArea.getHeight()));

    if (secondText.isNotEmpty())
    {
        secondTextArea = textArea.removeFromBottom ((int) (0.5f * (float) textArea.getHeight()));
        // Two lines share the height, so this replaces the factor given to the constructor, which
        // counts only for a single text.
        textHeightFactor = 0.33f;
    }
}

void QoMessageWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));

    g.setColour (boxColour);
    g.drawRect (box.toFloat(), 1.0f);

    const auto font = juce::Font ("Medium", 12.0f, juce::Font::bold)
                          .withPointHeight ((float) textArea.getHeight() * textHeightFactor);
    g.setFont (font);
    g.setColour (textColour);
    g.drawFittedText (text, textArea, juce::Justification::centred, 10, 0.1f);

    if (secondText.isNotEmpty())
        g.drawFittedText (secondText, secondTextArea, juce::Justification::centred, 10, 0.1f);
}
