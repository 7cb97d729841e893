#pragma once

#include "gui/grid/CellFrame.h"
#include "gui/grid/SnapButton.h"
#include "gui/look/QoCLAF_DirButton.h"
#include "gui/look/QoCLAF_Label.h"
#include "gui/widgets/MappableButton.h"

// A track's snapshot choice "A".."H" under its title, and for tracks 2 and 3
// the "Link To Trk1" switch: a linked track hides its snapshot buttons and
// follows track 1's snapshot.
class SnapshotPanel : public QoVrel_GuiBase
{
public:
    static constexpr int refreshTimer = 0;
    static constexpr int refreshDelayMs = 50;

    SnapshotPanel();
    ~SnapshotPanel() override;

    void setTrack (int trackIndex);
    void attachToState (juce::AudioProcessorValueTreeState& valueTreeState, const juce::String& snapId);
    void updateLinkState();
    // The track panel reloads from the model 50 ms after the last snapshot change.
    void scheduleRefresh();

    SnapButton& getSnapshotSelector() noexcept { return snapshotSelector; }
    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    MappableButton& getLinkToggle() noexcept { return linkToggle; }
    const juce::Path& getOutline() const noexcept { return frame.getOutline(); }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback (int timerId) override;

private:
    juce::SharedResourcePointer<QoCLAF_Label> labelLook;
    juce::SharedResourcePointer<QoCLAF_DirButton> buttonLook;
    int trackIndex = 0;
    SnapButton snapshotSelector;
    juce::Label titleLabel;
    MappableButton linkToggle;
    CellFrame frame;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> linkAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SnapshotPanel)
};
