/*
 * Styles and places a track's snapshot selector, its title and, for every track but the first, a
 * link switch. setTrack has to run before attachToState, because the track index decides whether a
 * link parameter is attached and which one. The link switch and attachToState both end in
 * updateLinkState, which shows or hides the selector and feeds track 1's snapshot into it.
 * scheduleRefresh and timerCallback form a one-shot delay before the enclosing track panel
 * reloads. That panel is looked up through the parent chain at each use, so outside one neither
 * the reload nor the copy from track 1 happens.
 */
#include "gui/grid/SnapshotPanel.h"
#include "gui/grid/GridIndex.h"
#include "gui/grid/QoVREL_GridMode_TrackPanel.h"
#include "model/VrelGridModeData.h"

SnapshotPanel::SnapshotPanel()
{
    const auto& p = *palette;
    addAndMakeVisible (snapshotSelector);

    addAndMakeVisible (titleLabel);
    titleLabel.setLookAndFeel (&labelLook.get());
    titleLabel.setText ("Snapshot", juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setEditable (false, false, false);
    titleLabel.setColour (juce::Label::backgroundColourId, p[11]);
    titleLabel.setColour (juce::Label::textColourId, juce::Colour (0xff797979));
    titleLabel.getProperties().set ("fontsize", 0.7);
    titleLabel.getProperties().set ("fontface", "Medium");
    titleLabel.getProperties().set ("bgcolor", p[11].toString());
}

SnapshotPanel::~SnapshotPanel()
{
    stopTimer (refreshTimer);
    // The attachment refers to linkToggle, so it is released while the toggle still exists.
    linkAttachment.reset();
    titleLabel.setLookAndFeel (nullptr);
    linkToggle.setLookAndFeel (nullptr);
}

void SnapshotPanel::setTrack (int track)
{
    trackIndex = track;
    snapshotSelector.ownerIndex = track;
    // The clamp bounds only the colour lookup; trackIndex, ownerIndex and the buttons keep the
    // value as passed.
    const auto colour = (*palette)[ColourPalette::trackColourIndex (juce::jlimit (0, 7, track))];
    for (int i = 0; i < snapshotSelector.getNumButtons(); ++i)
    {
        auto& button = snapshotSelector.getSnapButton (i);
        button.trackIndex = track;
        button.setColour (juce::TextButton::buttonOnColourId, colour.darker (0.1f));
        // Alpha 0x0d is 13 of 255, about 5 %, so an unselected button gets only a faint tint of
        // the track colour.
        button.setColour (juce::TextButton::buttonColourId, colour.withAlpha ((juce::uint8) 0x0d));
        button.setColour (juce::TextButton::textColourOffId, colour.darker (0.3f));
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
    }
    // The first track leaves here, so its link switch is not added as a child and gets no click
    // handler.
    if (track == 0)
        return;

    // Tracks 2 and 3 can follow track 1.
    addAndMakeVisible (linkToggle);
    linkToggle.setLookAndFeel (&buttonLook.get());
    linkToggle.setClickingTogglesState (true);
    linkToggle.getProperties().set ("fontsize", 0.9);
    linkToggle.getProperties().set ("bgcolor", (*palette)[11].toString());
    linkToggle.setButtonText ("Link To Trk1");
    // Also runs when the attachment changes the toggle, since JUCE sets it with a notification;
    // automation of the link therefore takes the same path as a click.
    linkToggle.onClick = [this] { updateLinkState(); };
    linkToggle.setColour (juce::TextButton::buttonOnColourId, colour);
    linkToggle.setColour (juce::TextButton::buttonColourId, colour.withAlpha ((juce::uint8) 0x1a));
    linkToggle.setColour (juce::TextButton::textColourOffId, colour.darker (0.3f));
    linkToggle.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
}

void SnapshotPanel::attachToState (juce::AudioProcessorValueTreeState& valueTreeState, const juce::String& snapId)
{
    snapshotSelector.attachToState (valueTreeState, snapId);
    if (trackIndex != 0)
    {
        const auto linkId = "trk" + juce::String (trackIndex + 1) + "_snaplink";
        // Released before the new one is built, which would otherwise set the toggle while the old
        // attachment still wrote it back to its parameter.
        linkAttachment.reset();
        linkAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (valueTreeState, linkId,
                                                                                                linkToggle);
        linkToggle.setParameterId (linkId);
    }
    // Needed even after attaching: a toggle that already had the saved state sends no
    // notification, and the first track has no link attachment at all.
    updateLinkState();
}

// Turning the link on takes track 1's snapshot at once; turning it off keeps the track's snapshot.
void SnapshotPanel::updateLinkState()
{
    const bool linked = linkToggle.getToggleState();
    // Done before the parent lookup, so a linked track hides its selector even when no model can
    // be reached.
    snapshotSelector.setVisible (! linked);
    if (! linked)
        return;
    auto* trackPanel = findParentComponentOfClass<QoVREL_GridMode_TrackPanel>();
    if (trackPanel == nullptr || trackPanel->getGridModel() == nullptr)
        return;
    const auto trackOneSnapshot = (float) trackPanel->getGridModel()->tracks[0].currentSnapshot.get();
    snapshotSelector.selectByValue ((float) GridIndex::truncateAndClamp (trackOneSnapshot, 0, 7));
}

void SnapshotPanel::scheduleRefresh()
{
    // Starting a running timer again resets its countdown, so several changes 20 ms apart end in a
    // single reload.
    startTimer (refreshTimer, refreshDelayMs);
}

void SnapshotPanel::timerCallback (int timerId)
{
    if (timerId != refreshTimer)
        return;
    // The timer would repeat by itself; stopping it first makes each schedule fire once.
    stopTimer (refreshTimer);
    if (auto* trackPanel = findParentComponentOfClass<QoVREL_GridMode_TrackPanel>())
        trackPanel->refreshFromModel();
}

void SnapshotPanel::paint (juce::Graphics& g)
{
    frame.paint (g, *palette);
}

void SnapshotPanel::resized()
{
    const int W = juce::jmax (0, getWidth() - 2), H = juce::jmax (0, getHeight() - 2);
    frame.setSize (getWidth(), getHeight());

    // For a 102 x 52 panel W is 100 and H is 50, so the title row takes 20. With a margin of 4 the
    // inner width is 92, of which the link switch's share is 42 and the title gets 50.
    const int top = juce::jmin (H, (int) ((float) H * 0.4f));
    const int m = juce::jmax (2, (int) ((float) W * 0.04f));
    const int inner = juce::jmax (0, W - 2 * m);
    const int a = juce::jmin (inner, (int) ((float) inner * 0.465f));
    titleLabel.setBounds (1 + m, 2, juce::jmax (0, inner - a), juce::jmax (0, top - 2));

    if (trackIndex != 0)
    {
        const int h = juce::jmax (0, top - 2);
        const int c = juce::jmin (h, (int) ((float) h * 0.2f));
        linkToggle.setBounds (2 + m + inner - a, 3 + c, juce::jmax (0, a - 2), juce::jmax (0, h - c - 2));
    }

    // Continuing the example, a gap of 2 puts the selector at y 23 with height 28, ending at 51
    // inside the one-pixel border.
    const int gap = juce::jmin (2, H - top);
    snapshotSelector.setBounds (1, 1 + top + gap, W, juce::jmax (0, H - top - gap));
}
