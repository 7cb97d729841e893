/*
 * Joins the three track panels and the upper panel by passing requests from one to the other.
 * Focus changes end in applyFocus, which marks the track and then fills the upper panel with that
 * track and a chainer. A snapshot change arrives through syncTrackSnapshot, which reloads the
 * upper rows and lets linked tracks follow track 1. One-shot timers delay some focus changes until
 * the panels have reloaded, and refreshAll blocks focus changes until its timer fires. Step
 * switches and step bars share values that are joined once, in the constructor.
 */
#include "gui/grid/QoVREL_GridMode_MainPanel.h"
#include "gui/grid/GridIndex.h"
#include "model/VrelGridModeData.h"

// The track panels are constructed directly inside the array. They can be neither copied nor
// moved, so this form depends on the guaranteed copy elision of C++17.
QoVREL_GridMode_MainPanel::QoVREL_GridMode_MainPanel (juce::AudioProcessorValueTreeState& valueTreeState,
                                                      juce::UndoManager& undoManager, juce::ValueTree mainTree,
                                                      VrelGridModeData* model, VrelGridModeChainerData* chainerModel)
    : trackPanels { { QoVREL_GridMode_TrackPanel (valueTreeState, &undoManager, mainTree, model, 0),
                      QoVREL_GridMode_TrackPanel (valueTreeState, &undoManager, mainTree, model, 1),
                      QoVREL_GridMode_TrackPanel (valueTreeState, &undoManager, mainTree, model, 2) } },
      upperPanel (model, chainerModel),
      gridModel (model)
{
    // -1 matches no track, so the first setFocusedTrack call gets past its check for an unchanged
    // track.
    focusedTrack = -1;
    setComponentID ("gridmodemain");
    for (auto& panel : trackPanels)
        addAndMakeVisible (panel);
    addAndMakeVisible (upperPanel);
    upperPanel.attachToState (valueTreeState, mainTree);
    // Linking needs the track panels' step values and the upper panel's bars, so it comes after
    // both have been built and attached.
    for (int t = 0; t < GridIndex::numTracks; ++t)
        linkStepActiveValues (t);

    // An own timer, so a panel deleted before it fires leaves nothing pending.
    startTimer (startupFocusTimer, startupFocusDelayMs);
}

QoVREL_GridMode_MainPanel::~QoVREL_GridMode_MainPanel()
{
    stopTimer (focusTrackOneTimer);
    stopTimer (focusSelectedTrackTimer);
    stopTimer (startupFocusTimer);
    lowerBackground.clear();
    upperBackground.clear();
    edgeLines.clear();
}

int QoVREL_GridMode_MainPanel::trackSelectorValue()
{
    // The limits 0 and 2 keep the result usable as an index into trackPanels.
    return GridIndex::truncateAndClamp (upperPanel.getTrackSelector().getHiddenSlider().getValue(), 0, 2);
}

int QoVREL_GridMode_MainPanel::masterChainerOf (int track)
{
    if (! GridIndex::isTrack (track))
        return 0;
    const auto& selector = trackPanels[(size_t) track].getControlPanel().getMasterChainerSelector();
    return GridIndex::truncateAndClamp (selector.getHiddenSlider().getValue(), 0, 7);
}

//==============================================================================
void QoVREL_GridMode_MainPanel::setFocusedTrack (int track)
{
    // Repeated requests for the focused track stop here, so they do not switch the upper panel
    // back to the track's master chainer. focusTrack leaves this check out and shows the track
    // again.
    if (track == focusedTrack)
        return;
    applyFocus (track, true);
}

void QoVREL_GridMode_MainPanel::focusTrack (int track)
{
    applyFocus (track, true);
}

void QoVREL_GridMode_MainPanel::applyFocus (int track, bool showTracksChainer)
{
    // After a refresh the track selector's value decides the focus; panels
    // reloading meanwhile must not overwrite it.
    if (! GridIndex::isTrack (track) || focusHeldForRefresh)
        return;
    // Stored before the panels are told, so a setFocusedTrack call for the same track that comes
    // back from them ends at once.
    focusedTrack = track;
    for (auto& panel : trackPanels)
        panel.showFocus (track);
    upperPanel.showSetAllBoxForTrack (track);
    // Either the track brings its own master chainer along, or the chainer already selected in the
    // upper panel stays.
    const int chainer = showTracksChainer ? masterChainerOf (track)
                                          : upperPanel.getChainerPanel().getSelector().getSelectedIndex();
    upperPanel.showTrack (track, chainer);
}

// Changes what the upper panel shows without touching focusedTrack or the focus marks, and also
// works while the focus is held for a refresh.
void QoVREL_GridMode_MainPanel::showTrackWithChainer (int track)
{
    if (GridIndex::isTrack (track))
        upperPanel.showTrack (track, masterChainerOf (track));
}

void QoVREL_GridMode_MainPanel::releaseOtherSolos (int track)
{
    if (! GridIndex::isTrack (track))
        return;
    for (int t = 0; t < GridIndex::numTracks; ++t)
    {
        auto& solo = trackPanels[(size_t) t].getGridSection().getTrkSelPanel().getSoloButton();
        // Sent with notification so that whatever listens to the solo button follows. For track 1,
        // the buttons of tracks 0 and 2 are released if they are on.
        if (t != track && solo.getToggleState())
            solo.setToggleState (false, juce::sendNotification);
    }
}

void QoVREL_GridMode_MainPanel::setBlockSize (int track, int block, int size)
{
    if (! GridIndex::isTrack (track) || ! GridIndex::isBlock (block))
        return;
    // The track panel limits the size itself, while the upper panel gets it limited here. A size
    // of 12 therefore arrives as 8 in both.
    trackPanels[(size_t) track].setBlockSize (block, size);
    upperPanel.setUnitBlockSize (track, block, juce::jlimit (1, 8, size));
}

void QoVREL_GridMode_MainPanel::noteSnapshotChosen (int track)
{
    if (track == 0)
        trackOneSnapshotChosen = true;
}

void QoVREL_GridMode_MainPanel::syncTrackSnapshot (int track, int snapshot)
{
    if (! GridIndex::isTrack (track))
        return;
    // Every valid track gets its rows reloaded, but only track index 0 goes on to the linked
    // tracks. A linked track that calls back in here after its snapshot was selected therefore
    // starts no further round.
    reloadTrackRows (track, snapshot);
    if (track != 0 || gridModel == nullptr)
        return;

    // Only a user's choice on track 1 brings the focus back to it; loads and copies leave it.
    const bool returnFocus = trackOneSnapshotChosen;
    // Cleared before the loop and even when no track is linked, so an old choice cannot move the
    // focus during a later load.
    trackOneSnapshotChosen = false;
    for (int k = 1; k < VrelGridModeData::numTracks; ++k)
    {
        if (! gridModel->tracks[(size_t) k].snapLink.get())
            continue;
        if (GridIndex::isTrack (k))
            trackPanels[(size_t) k].selectSnapshot (juce::jlimit (0, 7, snapshot));
        // With tracks 2 and 3 both linked, the second call restarts the same timer, so the focus
        // moves once, 300 ms after the last linked track was told.
        if (returnFocus)
            startTimer (focusTrackOneTimer, focusTrackOneDelayMs);
    }
}

void QoVREL_GridMode_MainPanel::reloadTrackRows (int track, int snapshot)
{
    if (GridIndex::isTrack (track) && GridIndex::isSnapshot (snapshot))
        upperPanel.reloadUnitRows (track, snapshot);
}

void QoVREL_GridMode_MainPanel::refreshAll()
{
    // Forgetting the focus makes the later setFocusedTrack call apply in full, even if the
    // selector still names the same track.
    focusedTrack = -1;
    trackOneSnapshotChosen = false;
    // Must be set before the tracks reload, because their reloads can ask for the focus. The 50 ms
    // timer lifts the hold; another refresh within that time restarts the timer and so prolongs
    // the hold.
    focusHeldForRefresh = true;
    // A pending return to track 1 would otherwise fire after the refresh and override the track
    // selector.
    stopTimer (focusTrackOneTimer);
    startTimer (focusSelectedTrackTimer, refreshFocusDelayMs);
    for (auto& panel : trackPanels)
        panel.reloadTrack();
    upperPanel.reloadBoxesFromTree();
    upperPanel.restartChainerTimer();
}

void QoVREL_GridMode_MainPanel::reloadView()
{
    for (auto& panel : trackPanels)
        panel.reloadBlocks();
    upperPanel.reloadAll();
    // Has no effect if track 1 already has the focus or a refresh is holding it.
    setFocusedTrack (0);
    upperPanel.reloadAll();
}

void QoVREL_GridMode_MainPanel::shiftUnitSteps (int track, int block, int direction)
{
    upperPanel.shiftUnitSteps (track, block, direction);
}

void QoVREL_GridMode_MainPanel::shiftBlockSteps (int track, int block, int direction)
{
    if (GridIndex::isTrack (track))
        trackPanels[(size_t) track].shiftBlockSteps (block, direction);
}

void QoVREL_GridMode_MainPanel::setUnitPage (int track, int page)
{
    upperPanel.setUnitPage (track, page);
}

void QoVREL_GridMode_MainPanel::setStepOn (int track, int block, int step, bool on)
{
    // The track panel takes its arguments in the opposite order: state, step, block. Step and
    // block are both ints, so the compiler would not notice a swap.
    if (GridIndex::isTrack (track))
        trackPanels[(size_t) track].setStepOn (on, step, block);
}

void QoVREL_GridMode_MainPanel::setTrackEnabled (int track, bool on)
{
    if (GridIndex::isTrack (track))
        trackPanels[(size_t) track].setTrackEnabled (on);
}

void QoVREL_GridMode_MainPanel::refreshTrackPanel (int track)
{
    if (GridIndex::isTrack (track))
        trackPanels[(size_t) track].refreshFromModel();
}

void QoVREL_GridMode_MainPanel::reloadChainerUnit (int chainer)
{
    if (GridIndex::isChainer (chainer))
        upperPanel.reloadChainerUnit (chainer);
}

// Makes the bars of all rows for one step share the value behind that step's switch, so one switch
// change reaches each row.
void QoVREL_GridMode_MainPanel::linkStepActiveValues (int track)
{
    auto& trackPanel = trackPanels[(size_t) track];
    auto& stepPanel = upperPanel.getStepSliderPanel (track);
    for (int b = 0; b < GridIndex::numBlocks; ++b)
    {
        auto& unit = stepPanel.getUnit (b);
        for (int k = 0; k < GridIndex::numSteps; ++k)
        {
            auto& stepOn = trackPanel.getStepOnValue (b, k);
            for (int r = 0; r < QoVREL_GridMode_Upper_StepSliderUnit::numRows; ++r)
            {
                auto& bar = unit.getRow (r).getBar (k);
                bar.isactive.referTo (stepOn);
                bar.isactive.addListener (&bar);
                // Adding a listener does not report the present value, and later changes are only
                // reported when they happen. This direct call gives the bar its starting state.
                bar.valueChanged (bar.isactive);
            }
        }
    }
}

//==============================================================================
void QoVREL_GridMode_MainPanel::timerCallback (int timerId)
{
    // JUCE timers repeat until stopped, so each branch stops its own timer first and thereby runs
    // once per start.
    if (timerId == focusTrackOneTimer)
    {
        stopTimer (focusTrackOneTimer);
        setFocusedTrack (0);
    }
    else if (timerId == focusSelectedTrackTimer)
    {
        stopTimer (focusSelectedTrackTimer);
        // The hold has to end before the next line, since applyFocus ignores requests while it is
        // set.
        focusHeldForRefresh = false;
        setFocusedTrack (trackSelectorValue());
    }
    else if (timerId == startupFocusTimer)
    {
        stopTimer (startupFocusTimer);
        // Opening the editor keeps the saved chainer selection.
        if (trackSelectorValue() != focusedTrack)
            applyFocus (trackSelectorValue(), false);
    }
}

void QoVREL_GridMode_MainPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    lowerBackground.clear();
    upperBackground.clear();
    edgeLines.clear();
    edgeLines.addLineSegment ({ 0.0f, 0.0f, (float) W, 0.0f }, 0.5f);
    edgeLines.addLineSegment ({ 0.0f, (float) H, (float) W, (float) H }, 0.5f);

    // For a height of 600, U is 334 and R is 266. Each track is then 83 high and y starts at 334 +
    // (266 - 249 - 2) / 2 = 341, which puts track 3 at 341, track 2 at 425 and track 1 at 509.
    const int U = juce::jmin (H, (int) ((float) H * 0.557f));
    const int R = H - U;
    lowerBackground.addRectangle (0.0f, (float) U, (float) W, (float) R);
    upperBackground.addRectangle (0.0f, 0.0f, (float) W, (float) U);

    upperPanel.setBounds (1, 2, juce::jmax (0, W - 2), juce::jmax (0, U - 3));

    const int h = (int) ((float) R * 0.313f);
    int y = U + (R - 3 * h - 2) / 2;
    // Track 3 at the top of the track area, track 1 at the bottom.
    for (int t = GridIndex::numTracks - 1; t >= 0; --t)
    {
        trackPanels[(size_t) t].setBounds (2, y, juce::jmax (0, W - 4), h);
        y += h + 1;
    }
}

void QoVREL_GridMode_MainPanel::paint (juce::Graphics& g)
{
    const auto& p = *palette;
    g.fillAll (p[0]);
    // The paths are built in resized and stay empty until it has run.
    if (! lowerBackground.isEmpty())
    {
        g.setColour (p[1]);
        g.fillPath (lowerBackground);
        const auto c = p[1];
        // Moves a channel towards white by keeping about 77 % of its distance from 255: 32 becomes
        // 83 and 255 stays 255. Alpha is passed on unchanged.
        auto tint = [] (juce::uint8 v) { return (juce::uint8) (int) (255.0f - (255.0f - (float) v) * 0.7692308f); };
        g.setColour (juce::Colour (tint (c.getRed()), tint (c.getGreen()), tint (c.getBlue()), c.getAlpha()));
        g.strokePath (lowerBackground, juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered,
                                                             juce::PathStrokeType::butt));
    }
    if (! upperBackground.isEmpty())
    {
        g.setColour (p[2]);
        g.fillPath (upperBackground);
    }
    if (! edgeLines.isEmpty())
    {
        g.setColour (juce::Colour (0xff474747));
        g.fillPath (edgeLines);
    }
}
