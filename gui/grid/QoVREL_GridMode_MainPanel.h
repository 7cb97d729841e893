#pragma once

#include "gui/grid/QoVREL_GridMode_TrackPanel.h"
#include "gui/grid/QoVREL_GridMode_UpperPanel.h"
#include <array>

class VrelGridModeData;
class VrelGridModeChainerData;

// The editor's grid page: the upper panel and the three track panels. It
// keeps the focused track (the one whose step values the upper panel shows),
// links the step bars to the step switches and forwards requests between
// panels that cannot reach each other. Component ID "gridmodemain".
class QoVREL_GridMode_MainPanel : public QoVrel_GuiBase
{
public:
    static constexpr int numTracks = 3;
    static constexpr int numChainers = 3;
    static constexpr int focusTrackOneTimer = 0;
    static constexpr int focusSelectedTrackTimer = 1;
    static constexpr int startupFocusTimer = 2;
    static constexpr int startupFocusDelayMs = 100;
    static constexpr int focusTrackOneDelayMs = 300;
    static constexpr int refreshFocusDelayMs = 50;

    QoVREL_GridMode_MainPanel (juce::AudioProcessorValueTreeState& valueTreeState, juce::UndoManager& undoManager,
                               juce::ValueTree mainTree, VrelGridModeData* gridModel,
                               VrelGridModeChainerData* chainerModel);
    ~QoVREL_GridMode_MainPanel() override;

    void setFocusedTrack (int track);
    void focusTrack (int track);
    void showTrackWithChainer (int track);
    void releaseOtherSolos (int track);
    void setBlockSize (int track, int block, int size);
    void syncTrackSnapshot (int track, int snapshot);
    void reloadTrackRows (int track, int snapshot);
    void refreshAll();
    void reloadView();
    void shiftUnitSteps (int track, int block, int direction);
    void shiftBlockSteps (int track, int block, int direction);
    void setUnitPage (int track, int page);
    void setStepOn (int track, int block, int step, bool on);
    void setTrackEnabled (int track, bool on);
    void refreshTrackPanel (int track);
    void reloadChainerUnit (int chainer);

    // A snapshot button of the track was chosen by the user; after a change on
    // track 1 the focus returns to track 1 once the linked tracks followed.
    void noteSnapshotChosen (int track);

    int getFocusedTrack() const noexcept { return focusedTrack; }
    QoVREL_GridMode_TrackPanel& getTrackPanel (int track) { return trackPanels[(size_t) track]; }
    QoVREL_GridMode_UpperPanel& getUpperPanel() noexcept { return upperPanel; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback (int timerId) override;

private:
    void linkStepActiveValues (int track);
    void applyFocus (int track, bool showTracksChainer);
    int trackSelectorValue();
    int masterChainerOf (int track);

    std::array<QoVREL_GridMode_TrackPanel, 3> trackPanels;
    QoVREL_GridMode_UpperPanel upperPanel;
    int focusedTrack = -1;
    bool trackOneSnapshotChosen = false;
    bool focusHeldForRefresh = false;
    juce::Path lowerBackground, upperBackground, edgeLines;
    VrelGridModeData* gridModel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_GridMode_MainPanel)
};
