/*
 * Styles three toggle buttons, one per track, and binds each to the parameter named by "trk", the
 * track number and a given suffix. The buttons control no parameter until attachToState runs, and
 * the suffix passed there also decides which tooltip they show. The attachments refer to the
 * buttons, so the destructor drops them first.
 */
#include "gui/grid/SwgTrkButton.h"

SwgTrkButton::SwgTrkButton()
{
    for (int i = 0; i < numButtons; ++i)
    {
        auto& button = buttons[(size_t) i];
        const auto c = (*palette)[3 + i];
        // Moves each channel towards white by keeping about 77 % of its distance from 255: a
        // channel of 55 is 200 away, keeps 153.8 of that and becomes 101. Alpha 0xcc makes the
        // result 80 % opaque.
        const auto lightened = juce::Colour ((juce::uint8) (int) (255.0f - (255.0f - (float) c.getRed()) * 0.7692308f),
                                             (juce::uint8) (int) (255.0f - (255.0f - (float) c.getGreen()) * 0.7692308f),
                                             (juce::uint8) (int) (255.0f - (255.0f - (float) c.getBlue()) * 0.7692308f),
                                             (juce::uint8) 0xcc);
        addAndMakeVisible (button);
        button.setLookAndFeel (&buttonLook.get());
        button.setClickingTogglesState (true);
        button.getProperties().set ("fontsize", 1.2);
        button.getProperties().set ("istextdisp", 1);
        button.getProperties().set ("bgcolor", juce::String::toHexString ((int) (*palette)[2].getARGB()));
        button.setColour (juce::TextButton::buttonOnColourId, lightened);
        button.setColour (juce::TextButton::buttonColourId, c.withAlpha ((juce::uint8) 0x1a));
        // Darkens each channel to 62.5 %, so 200 becomes 125, and keeps the alpha.
        button.setColour (juce::TextButton::textColourOffId,
                          juce::Colour ((juce::uint8) (c.getRed() * 0.625f), (juce::uint8) (c.getGreen() * 0.625f),
                                        (juce::uint8) (c.getBlue() * 0.625f), c.getAlpha()));
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
        button.setButtonText (juce::String (i + 1));
        button.setTooltip ("Swing on/off for the track" + juce::String (i + 1));
    }
    buttons[0].setConnectedEdges (juce::Button::ConnectedOnRight);
    buttons[1].setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    buttons[2].setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
}

SwgTrkButton::~SwgTrkButton()
{
    attachments.clear();
    for (auto& button : buttons)
        button.setLookAndFeel (nullptr);
}

void SwgTrkButton::attachToState (juce::AudioProcessorValueTreeState& valueTreeState, const juce::String& suffix)
{
    // Every suffix other than "_swgonoff" gets the humanize text, so a further kind of switch
    // would need its own case here.
    const auto tooltip = suffix != "_swgonoff" ? juce::String ("Humanize on/off for the track")
                                               : juce::String ("Swing on/off for the track");
    for (int n = 1; n <= numButtons; ++n)
    {
        auto& button = buttons[(size_t) n - 1];
        // A parameter the state does not have leaves its button visible but unbound.
        if (auto* parameter = valueTreeState.getParameter ("trk" + juce::String (n) + suffix))
            attachments.push_back (std::make_unique<juce::ButtonParameterAttachment> (*parameter, button,
                                                                                      valueTreeState.undoManager));
        button.setTooltip (tooltip + juce::String (n));
    }
}

void SwgTrkButton::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[2]);
}

void SwgTrkButton::resized()
{
    const int w = juce::jmax (0, getWidth() - 2), h = juce::jmax (0, getHeight() - 2);
    // Sized for eight slots although three are used: a w of 100 gives slots of 12 and a first x of
    // 3, so the buttons sit at 3, 15 and 27 and the rest of the row stays empty.
    const int b = (int) ((float) w * 0.125f);
    int x = 1 + (w - 8 * b) / 2;
    for (auto& button : buttons)
    {
        button.setBounds (x, 1, b, juce::jmax (0, h - 1));
        x += b;
    }
}
