#include "gui/grid/SnapshotPanel.h"
#include "gui/grid/QoVREL_GridMode_TrackPanel.h"
#include "model/VrelGridModeData.h"

SnapshotPanel::SnapshotPanel()
{
    titleLabel.setText ("Snapshot", juce::dontSendNotification);
    titleLabel.setLookAndFeel (&labelLook.get());
    linkToggle.setButtonText ("Link To Trk1");
    linkToggle.setClickingTogglesState (true);
    linkToggle.setLookAndFeel (&buttonLook.get());
    linkToggle.onClick = [this] { updateLinkState(); };
    addAndMakeVisible (snapshotSelector);
    addAndMakeVisible (titleLabel);
    addChildComponent (linkToggle);
}

SnapshotPanel::~SnapshotPanel()
{
    stopTimer (refreshTimer);
    linkAttachment.reset();
    titleLabel.setLookAndFeel (nullptr);
    linkToggle.setLookAndFeel (nullptr);
}

void SnapshotPanel::setTrack (int track)
{
    trackIndex = track;
    snapshotSelector.ownerIndex = track;
    for (int i = 0; i < snapshotSelector.getNumButtons(); ++i)
        snapshotSelector.getSnapButton (i).trackIndex = track;
    linkToggle.setVisible (track != 0);
}

void SnapshotPanel::attachToState (juce::AudioProcessorValueTreeState& valueTreeState, const juce::String& snapId)
{
    snapshotSelector.attachToState (valueTreeState, snapId);
    if (trackIndex != 0)
    {
        const auto linkId = "trk" + juce::String (trackIndex + 1) + "_snaplink";
        linkAttachment.reset();
        linkAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (valueTreeState, linkId,
                                                                                                linkToggle);
        linkToggle.setParameterId (linkId);
    }
    updateLinkState();
}

// Turning the link on takes track 1's snapshot at once.
void SnapshotPanel::updateLinkState()
{
    const bool linked = trackIndex != 0 && linkToggle.getToggleState();
    snapshotSelector.setVisible (! linked);
    if (! linked)
        return;
    auto* trackPanel = findParentComponentOfClass<QoVREL_GridMode_TrackPanel>();
    if (trackPanel == nullptr || trackPanel->getGridModel() == nullptr)
        return;
    snapshotSelector.selectByValue ((float) trackPanel->getGridModel()->tracks[0].currentSnapshot.get());
}

void SnapshotPanel::scheduleRefresh()
{
    startTimer (refreshTimer, refreshDelayMs);
}

void SnapshotPanel::timerCallback (int timerId)
{
    if (timerId != refreshTimer)
        return;
    stopTimer (refreshTimer);
    if (auto* trackPanel = findParentComponentOfClass<QoVREL_GridMode_TrackPanel>())
        trackPanel->refreshFromModel();
}

void SnapshotPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[1]);
}

void SnapshotPanel::resized()
{
    auto area = getLocalBounds();
    titleLabel.setBounds (area.removeFromTop (getHeight() / 4));
    linkToggle.setBounds (area.removeFromBottom (getHeight() / 4));
    snapshotSelector.setBounds (area);
}
