/*
 * Asks whether to overwrite a preset or save a new one, and passes the answer on. The base class
 * builds, lays out and paints the two buttons and the title, while its subclasses supply the title
 * and decide who receives the choice. A click calls choose first and then dismisses the
 * surrounding call-out box. Both receivers are held by safe pointers, so an answer given after the
 * receiver is gone has no effect.
 */
#include "gui/editor/QoOverWritePresetWndw.h"
#include "gui/editor/QovrelAudioProcessorEditor.h"

OverwriteQuestion::OverwriteQuestion (const juce::String& question, juce::Colour background, juce::Colour colourOfText,
                                      juce::Colour button, juce::Colour buttonOn, juce::Colour buttonText,
                                      juce::Colour buttonTextOn)
    : text (question),
      backgroundColour (background),
      textColour (colourOfText),
      buttonColour (button),
      buttonOnColour (buttonOn),
      buttonTextColour (buttonText),
      buttonTextOnColour (buttonTextOn)
{
    const char* const texts[] = { "Overwrite", "Save as new" };
    // The index doubles as the Choice value, so the order of the texts must match the enum.
    for (int i = 0; i < 2; ++i)
    {
        auto& b = buttons[(size_t) i];
        addAndMakeVisible (b);
        b.setButtonText (texts[i]);
        b.setLookAndFeel (&baseLook.get());
        // Overwrite has a fixed reddish colour to set it apart from the other button; the colour
        // passed in applies only to "Save as new".
        b.setColour (juce::TextButton::buttonColourId, i == overwriteChoice ? juce::Colour (0xff98605e) : buttonColour);
        b.setColour (juce::TextButton::buttonOnColourId, buttonOnColour);
        b.setColour (juce::TextButton::textColourOffId, buttonTextColour);
        b.setColour (juce::TextButton::textColourOnId, buttonTextOnColour);
        // With no command manager, the command id merely stores the choice, which onClick reads
        // back.
        b.setCommandToTrigger (nullptr, i, false);
        b.onClick = [this, &b]
        {
            choose (b.getCommandID());
            dismissBox();
        };
    }
}

OverwriteQuestion::~OverwriteQuestion()
{
    // Detaches the shared look while buttons and look both still exist, whatever the order of the
    // members.
    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

void OverwriteQuestion::dismissBox()
{
    // Outside a call-out box there is nothing to dismiss, and the question stays where it is.
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void OverwriteQuestion::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    const int inset = (int) ((float) h * 0.15f);
    titleArea = { inset, (int) ((float) h * 0.21f), juce::jmax (0, w - 2 * inset),
                  juce::jmax (0, (int) ((float) h * 0.155f)) };

    const int top = titleArea.getBottom() + 1;
    const int bandHeight = juce::jmax (0, h - 1 - top);
    // The button band is inset by 10% of the width and 26% of its height. At 300 x 100 the title
    // ends at 36, the band is 62 high from 37, and the insets are 30 and 16.
    auto area = juce::Rectangle<int> (0, top, w, bandHeight)
                    .reduced (-(int) (-0.1f * (float) w), -(int) (-0.26f * (float) bandHeight));
    area.removeFromTop ((int) (0.1f * (float) area.getHeight()));

    const int cellWidth = juce::jmax (0, (int) ((float) area.getWidth() * 0.435f));
    buttonAreas[0] = area.withWidth (cellWidth);
    // Aligned to the right edge, so the gap takes up what the two cells leave: in an area 240
    // wide, each cell gets 104 and the gap is 32.
    buttonAreas[1] = buttonAreas[0].withX (area.getRight() - cellWidth);

    // The areas run left to right while the buttons follow the enum, so the index is flipped:
    // Overwrite, index 0, goes to the right.
    for (int i = 0; i < 2; ++i)
        buttons[(size_t) i].setBounds (buttonAreas[(size_t) (1 - i)]);
}

void OverwriteQuestion::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setFont (juce::Font ("Medium", 12.0f, juce::Font::bold).withPointHeight ((float) titleArea.getHeight() * 0.91f));
    g.setColour (titleColour());
    g.drawFittedText (titleText(), titleArea, juce::Justification::centred, 1, 0.1f);
}

QoOverWritePresetWndw::QoOverWritePresetWndw (QoVrel_GuiBase* ownerPanel, const juce::String& question,
                                              juce::Colour background, juce::Colour colourOfText, juce::Colour button,
                                              juce::Colour buttonOn, juce::Colour buttonText, juce::Colour buttonTextOn)
    : OverwriteQuestion (question, background, colourOfText, button, buttonOn, buttonText, buttonTextOn),
      owner (ownerPanel)
{
}

void QoOverWritePresetWndw::choose (int choice)
{
    if (owner != nullptr)
        owner->performAction (choice);
}

QoOverWritePresetWndw2::QoOverWritePresetWndw2 (QovrelAudioProcessorEditor* askingEditor, const juce::String& name,
                                                juce::Colour background, juce::Colour colourOfText,
                                                juce::Colour button, juce::Colour buttonOn, juce::Colour buttonText,
                                                juce::Colour buttonTextOn)
    : OverwriteQuestion (name, background, colourOfText, button, buttonOn, buttonText, buttonTextOn),
      editor (askingEditor)
{
}

void QoOverWritePresetWndw2::choose (int choice)
{
    if (editor == nullptr)
        return;

    // Only the choice is passed on, not a path, so the editor itself must know which file the
    // question was about.
    if (choice == overwriteChoice)
        editor->overwritePendingSavePath();
    else
        editor->savePreset (true);
}
