/*
 * Runs a track's focus, power, mute and solo switches and passes their effects to the page around
 * them. Mute, solo and power are bound to parameters, while the focus is held by the page and only
 * mirrored on its button. attachToState sets the track, binds the switches and starts a one-shot
 * timer that applies the saved power state; a power click applies it at once. The page and the
 * grid section are looked up through the parent chain at each use, so outside them only the
 * panel's own buttons change.
 */
#include "gui/grid/TrkSelPanel.h"
#include "gui/grid/QoVREL_GridMode_MainPanel.h"
#include "gui/grid/QoVREL_GridMode_Track_GridSection.h"

TrkSelPanel::TrkSelPanel (int track) : trackIndex (track)
{
    // Only the colour lookup is clamped; trackIndex keeps the value as passed.
    const auto colour = (*palette)[ColourPalette::trackColourIndex (juce::jlimit (0, 7, track))];
    const juce::Colour switchOff (0xff202020), switchTextOff (0xff656565), switchTextOn (0xff000000);

    styleSwitch (muteButton, "M", switchLook.get(), "Track mute button", 0.88,
                 juce::Button::ConnectedOnRight | juce::Button::ConnectedOnTop);
    styleSwitch (soloButton, "S", switchLook.get(), "Track solo button", 0.88,
                 juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnTop);
    styleSwitch (focusButton, juce::String (track + 1), focusLook.get(), "Sets focus to this track", 0.88, 0);
    focusButton.getProperties().set ("fontface", "Medium");
    focusButton.onClick = [this] { focusClicked(); };
    styleSwitch (powerButton, "power", switchLook.get(), "Turn on/off this track", 0.82,
                 juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);
    powerButton.onClick = [this] { applyPowerState(); };

    for (auto* b : { &muteButton, &soloButton, &powerButton })
    {
        b->getProperties().set ("istextdisp", 1);
        b->setColour (juce::TextButton::buttonOnColourId, colour);
        b->setColour (juce::TextButton::buttonColourId, switchOff);
        b->setColour (juce::TextButton::textColourOffId, switchTextOff);
        b->setColour (juce::TextButton::textColourOnId, switchTextOn);
    }
    focusButton.setColour (juce::TextButton::buttonOnColourId, colour);
    focusButton.setColour (juce::TextButton::buttonColourId, switchOff);
    // The number has the track colour in both states, so only the button's background colour tells
    // whether the track is focused.
    focusButton.setColour (juce::TextButton::textColourOffId, colour);
    focusButton.setColour (juce::TextButton::textColourOnId, colour);
}

TrkSelPanel::~TrkSelPanel()
{
    stopTimer (powerTimer);
    attachments.clear();
    // The casts give the list one pointer type, as focusButton is a plain TextButton and the
    // others are MappableButtons.
    for (auto* b : { (juce::Button*) &focusButton, (juce::Button*) &muteButton, (juce::Button*) &soloButton,
                     (juce::Button*) &powerButton })
        b->setLookAndFeel (nullptr);
}

void TrkSelPanel::styleSwitch (juce::TextButton& button, const juce::String& text, juce::LookAndFeel& look,
                               const juce::String& tooltip, double fontSize, int connectedEdges)
{
    addAndMakeVisible (button);
    button.setButtonText (text);
    button.setLookAndFeel (&look);
    button.setTooltip (tooltip);
    button.setClickingTogglesState (true);
    button.getProperties().set ("fontsize", fontSize);
    button.getProperties().set ("bgcolor", (*palette)[1].toString());
    button.setConnectedEdges (connectedEdges);
}

void TrkSelPanel::attachToState (juce::AudioProcessorValueTreeState& valueTreeState, int track)
{
    using Attachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    trackIndex = track;
    // Track index 0 gives "trk1_mute" and "trk1_solo", but "trkonoff1" for the power switch, where
    // the number comes last.
    const auto T = juce::String (track + 1);
    // Old bindings go first, or setting the buttons to the new track's values would write them
    // into the previous track's parameters.
    attachments.clear();
    attachments.add (new Attachment (valueTreeState, "trk" + T + "_mute", muteButton));
    attachments.add (new Attachment (valueTreeState, "trk" + T + "_solo", soloButton));
    muteButton.setParameterId ("trk" + T + "_mute");
    soloButton.setParameterId ("trk" + T + "_solo");
    // Installed after the attachment, so showing the saved solo releases no other track.
    soloButton.onClick = [this] { soloClicked(); };
    attachments.add (new Attachment (valueTreeState, "trkonoff" + T, powerButton));
    powerButton.setParameterId ("trkonoff" + T);
    // The attachment triggers the click handler only if it changes the toggle, so a saved "off"
    // would otherwise leave the other switches enabled. The delay also lets the panel be placed in
    // its page, which applyPowerState looks up.
    startTimer (powerTimer, powerDelayMs);
}

void TrkSelPanel::timerCallback (int timerId)
{
    if (timerId != powerTimer)
        return;
    stopTimer (powerTimer);
    applyPowerState();
}

void TrkSelPanel::applyPowerState()
{
    const bool on = powerButton.getToggleState();
    if (auto* page = findParentComponentOfClass<QoVREL_GridMode_MainPanel>())
        page->setTrackEnabled (trackIndex, on);
    // These follow the power state even without a page. The power switch itself stays enabled, or
    // the track could not be turned on again.
    muteButton.setEnabled (on);
    soloButton.setEnabled (on);
    focusButton.setEnabled (on);
}

// Solo set here is exclusive among the shown tracks; switching it off touches no other track.
void TrkSelPanel::soloClicked()
{
    // A handler run for a solo that goes off ends here, so releasing the other tracks does not
    // start another round of releases.
    if (! soloButton.getToggleState())
        return;
    if (auto* page = findParentComponentOfClass<QoVREL_GridMode_MainPanel>())
    {
        page->releaseOtherSolos (trackIndex);
        page->setFocusedTrack (trackIndex);
    }
}

// The focused track stays marked when its own focus button is clicked again.
void TrkSelPanel::focusClicked()
{
    if (auto* section = findParentComponentOfClass<QoVREL_GridMode_Track_GridSection>())
        section->focusTrack();
    // The click has already flipped the toggle, so a second click on the focused track would show
    // it as unfocused. The state is read back from the page, without a notification because that
    // would call this handler again.
    if (auto* page = findParentComponentOfClass<QoVREL_GridMode_MainPanel>())
        focusButton.setToggleState (page->getFocusedTrack() == trackIndex, juce::dontSendNotification);
}

void TrkSelPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[1]);
}

void TrkSelPanel::resized()
{
    const int w = juce::jmax (0, getWidth() - 2), h = juce::jmax (0, getHeight() - 2);
    // For a height of 103, h is 101 and the focus part d is 45; the remaining 56 are halved into
    // 28 for power and 28 for mute and solo.
    const int d = juce::jmin (h, (int) ((float) h * 0.45f));
    focusButton.setBounds (1, 1, w, juce::jmax (0, d - 2));

    const int r = h - d;
    const int m = juce::jmin (r, (int) ((float) r * 0.5f));
    powerButton.setBounds (1, 1 + d, w, juce::jmax (0, m - 1));

    const int r2 = r - m;
    const int gap = juce::jmin (r2, 1);
    // In the example y is 75 and hb is 27, so the bottom row ends at 102, just inside the border.
    const int y = 1 + d + m + gap;
    const int hb = juce::jmax (0, r2 - gap);
    const int half = juce::jmin (w, (int) ((float) w * 0.5f));
    muteButton.setBounds (1, y, half, hb);
    // Takes what the rounded half leaves over: a w of 21 gives mute 10 and solo 11.
    soloButton.setBounds (1 + half, y, juce::jmax (0, w - half), hb);
}
