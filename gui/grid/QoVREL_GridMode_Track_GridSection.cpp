/*
 * Shows a track's eight blocks as two pages of four in the same places, next to a selection panel
 * and a page button. The page button's toggle state decides which blocks are visible and enabled,
 * and showBlockPage passes the page on to the upper panel through the main panel. Block contents
 * are loaded from the model for the track's current snapshot. Block sizes and shifted steps arrive
 * from outside and go to the block's grid, and focus requests go up to the main panel.
 */
#include "gui/grid/QoVREL_GridMode_Track_GridSection.h"
#include "gui/grid/GridCommand.h"
#include "gui/grid/GridIndex.h"
#include "gui/grid/QoVREL_GridMode_MainPanel.h"
#include "model/VrelGridModeData.h"

QoVREL_GridMode_Track_GridSection::QoVREL_GridMode_Track_GridSection (juce::UndoManager* undoManager,
                                                                      juce::ValueTree, VrelGridModeData* model,
                                                                      int track)
    : trackIndex (track),
      blockPanels { { QoVREL_GridMode_BlockPanel (undoManager), QoVREL_GridMode_BlockPanel (undoManager),
                      QoVREL_GridMode_BlockPanel (undoManager), QoVREL_GridMode_BlockPanel (undoManager),
                      QoVREL_GridMode_BlockPanel (undoManager), QoVREL_GridMode_BlockPanel (undoManager),
                      QoVREL_GridMode_BlockPanel (undoManager), QoVREL_GridMode_BlockPanel (undoManager) } },
      trkSelPanel (track),
      gridModel (model)
{
    addAndMakeVisible (trkSelPanel);
    setComponentID ("gridsec" + juce::String (track + 1));
    for (int b = 0; b < numBlocks; ++b)
        setUpBlock (b);
    // Has to come before attachToState, so that the handler is in place when the attachment first
    // sets the button.
    setUpPageButton();

    // An own timer, so a section deleted before it fires leaves nothing pending.
    startTimer (pageShowTimer, pageShowDelayMs);
}

QoVREL_GridMode_Track_GridSection::~QoVREL_GridMode_Track_GridSection()
{
    stopTimer (pageShowTimer);
    // The attachment refers to the page button and is therefore released while the button still
    // exists.
    pageAttachment.reset();
    pageButton.setLookAndFeel (nullptr);
}

void QoVREL_GridMode_Track_GridSection::timerCallback (int timerId)
{
    if (timerId != pageShowTimer)
        return;
    // Runs once. The earlier showBlockPage call in attachToState happens while the track panel is
    // being constructed and has no parent, so it cannot reach the main panel; this later call
    // reports the page to it.
    stopTimer (pageShowTimer);
    showBlockPage();
}

void QoVREL_GridMode_Track_GridSection::setUpBlock (int b)
{
    const auto colour = (*palette)[ColourPalette::trackColourIndex (juce::jlimit (0, 7, trackIndex))];
    auto& panel = blockPanels[(size_t) b];
    panel.setTrackAndBlock (trackIndex, b);
    for (int k = 0; k < GridIndex::numSteps; ++k)
        panel.getGrid().getStepButton (k).setColour (juce::TextButton::buttonOnColourId, colour);
    panel.getControlPanel().setTrackAndBlock (trackIndex, b);

    // The light shows the first change of the block's playing position, not its value now.
    auto& light = panel.getLight();
    light.highlightColour = colour.brighter (0.3f);
    // Without a model, or with a track the model does not have, the light stays unlinked and the
    // block is still set up.
    if (gridModel != nullptr && juce::isPositiveAndBelow (trackIndex, VrelGridModeData::numTracks))
    {
        light.position.referTo (gridModel->tracks[(size_t) trackIndex].blockPositions[(size_t) b]);
        light.position.addListener (&light);
    }
    addAndMakeVisible (panel);
}

void QoVREL_GridMode_Track_GridSection::setUpPageButton()
{
    const auto colour = (*palette)[ColourPalette::trackColourIndex (juce::jlimit (0, 7, trackIndex))];
    addAndMakeVisible (pageButton);
    pageButton.setButtonText ("R");
    pageButton.setLookAndFeel (&pageLook.get());
    pageButton.setTooltip ("Switch the block page (1~4/5~8)");
    // The toggle state is the page itself: off shows blocks 1 to 4, on shows 5 to 8. The button
    // attachment reads and sets the same state.
    pageButton.setClickingTogglesState (true);
    pageButton.getProperties().set ("bgcolor", (*palette)[1].toString());
    pageButton.setColour (juce::TextButton::buttonOnColourId, colour);
    pageButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff202020));
    pageButton.setColour (juce::TextButton::textColourOffId, colour);
    pageButton.setColour (juce::TextButton::textColourOnId, (*palette)[11]);
    // Runs for clicks and for parameter changes, which the attachment applies with notification.
    pageButton.onClick = [this] {
        showBlockPage();
        // Because parameter changes also end up here, automating the page moves the focus to this
        // track, unless a refresh is holding it.
        focusTrack();
    };
}

int QoVREL_GridMode_Track_GridSection::currentSnapshot() const
{
    // Snapshot 0 stands in when there is no model or no such track, so callers can always use the
    // result as an index.
    if (gridModel == nullptr || ! juce::isPositiveAndBelow (trackIndex, VrelGridModeData::numTracks))
        return 0;
    return juce::jlimit (0, GridIndex::numSnapshots - 1, gridModel->tracks[(size_t) trackIndex].currentSnapshot.get());
}

void QoVREL_GridMode_Track_GridSection::attachToState (juce::AudioProcessorValueTreeState& valueTreeState,
                                                       juce::ValueTree mainTree)
{
    const int s = currentSnapshot();
    for (auto& panel : blockPanels)
        panel.attachToState (valueTreeState, mainTree, s);

    const auto pageId = "trk" + juce::String (trackIndex + 1) + "_page";
    // Releases an earlier attachment before the new one is created. The assignment alone would
    // leave both bound to the button for a moment.
    pageAttachment.reset();
    pageAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (valueTreeState, pageId,
                                                                                             pageButton);
    pageButton.setParameterId (pageId);
    trkSelPanel.attachToState (valueTreeState, trackIndex);
    // Placed last because it reads the page button and the power button, which take their states
    // from the parameters attached above.
    showBlockPage();
}

void QoVREL_GridMode_Track_GridSection::showBlockPage()
{
    const bool secondPage = pageButton.getToggleState();
    // A switched-off track keeps its newly shown blocks disabled.
    const bool powered = trkSelPanel.getPowerButton().getToggleState();
    // Each pass handles a block and its partner four places on. With the second page shown and the
    // power on, blocks 0 to 3 are hidden and disabled, and 4 to 7 are visible and enabled.
    for (int i = 0; i < 4; ++i)
    {
        blockPanels[(size_t) i].setVisible (! secondPage);
        blockPanels[(size_t) i + 4].setVisible (secondPage);
        blockPanels[(size_t) i].setEnabled (powered && ! secondPage);
        blockPanels[(size_t) i + 4].setEnabled (powered && secondPage);
    }
    if (auto* page = findParentComponentOfClass<QoVREL_GridMode_MainPanel>())
        page->setUnitPage (trackIndex, secondPage ? 1 : 0);
}

void QoVREL_GridMode_Track_GridSection::focusTrack()
{
    if (auto* page = findParentComponentOfClass<QoVREL_GridMode_MainPanel>())
        page->setFocusedTrack (trackIndex);
}

void QoVREL_GridMode_Track_GridSection::reloadBlocks()
{
    if (gridModel == nullptr)
        return;
    const int s = currentSnapshot();
    for (auto& panel : blockPanels)
    {
        panel.loadFromModel (*gridModel, s);
        // The size is applied after loading, when the block already holds the values of the new
        // snapshot.
        panel.getControlPanel().applyBlockSize();
    }
}

void QoVREL_GridMode_Track_GridSection::refreshFromModel()
{
    if (gridModel == nullptr)
        return;
    // Loads the same values as reloadBlocks but does not apply the block sizes again.
    const int s = currentSnapshot();
    for (auto& panel : blockPanels)
        panel.loadFromModel (*gridModel, s);
}

void QoVREL_GridMode_Track_GridSection::setBlockSize (int block, int size)
{
    if (GridIndex::isBlock (block))
    {
        auto& panel = blockPanels[(size_t) block];
        panel.getGrid().setStepCount (size);
        // Called directly because the block's bounds do not change with its step count, and JUCE
        // runs resized from setBounds only when the size differs.
        panel.resized();
    }
    resized();
}

void QoVREL_GridMode_Track_GridSection::shiftBlockSteps (int block, int direction)
{
    if (GridIndex::isBlock (block))
        blockPanels[(size_t) block].getGrid().shiftSteps (direction);
}

void QoVREL_GridMode_Track_GridSection::setBlocksEnabled (bool enabled)
{
    pageButton.setEnabled (enabled);
    // The hidden page stays disabled, so its lights show no playing step.
    const int shownPage = pageButton.getToggleState() ? 1 : 0;
    // b / 4 gives the block's page: 0 for blocks 0 to 3 and 1 for blocks 4 to 7.
    for (int b = 0; b < numBlocks; ++b)
        blockPanels[(size_t) b].setEnabled (enabled && b / 4 == shownPage);
}

void QoVREL_GridMode_Track_GridSection::showFocus (int focusedTrack)
{
    // No notification is sent, so showing the focus is not taken for a click that asks for the
    // focus again.
    trkSelPanel.getFocusButton().setToggleState (focusedTrack == trackIndex, juce::dontSendNotification);
}

void QoVREL_GridMode_Track_GridSection::handleCommandMessage (int command)
{
    // Lets a reload be requested by a posted command, which JUCE delivers later from the message
    // loop. Other commands are ignored.
    if (command == GridCommand::reload)
        reloadBlocks();
}

void QoVREL_GridMode_Track_GridSection::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[1]);
}

void QoVREL_GridMode_Track_GridSection::resized()
{
    const int w = juce::jmax (0, getWidth() - 2), h = juce::jmax (0, getHeight() - 2);
    // The selection panel comes off the left first, then the page button off the right of what
    // remains. With w = 700, a is 30, r is 670 and p is 10, so the button sits at 691.
    const int a = juce::jmin (w, (int) ((float) w * 0.043f));
    trkSelPanel.setBounds (1, 1, juce::jmax (0, a - 1), h);

    const int r = w - a;
    const int p = juce::jmin (r, (int) ((float) r * 0.015f));
    pageButton.setBounds (1 + a + r - p, 1, p, h);

    const int m = r - p;
    const int mid = juce::jmax (0, m - 2);
    const int bw = (int) ((float) mid * 0.24f);
    const int g = juce::jmax (1, (int) ((float) mid * 0.01f));
    // Rounding down leaves pixels over, and half of them go to the left to centre the row. With
    // mid = 658, bw is 157, g is 6 and spare is 12, so the blocks start at x0 = 38 and end at 684.
    const int spare = mid - 4 * bw - 3 * g;
    const int x0 = a + 2 + spare / 2;
    for (int i = 0; i < 4; ++i)
    {
        const juce::Rectangle<int> place (x0 + i * (bw + g), 1, bw, h);
        // Both pages get the same rectangle, so switching the page only changes visibility and
        // needs no new layout.
        blockPanels[(size_t) i].setBounds (place);
        blockPanels[(size_t) i + 4].setBounds (place);
    }
}
