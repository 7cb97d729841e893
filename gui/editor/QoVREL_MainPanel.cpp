/*
 * Assembles the editor's main view and connects it to the parameters, the preset name and the grid
 * page. The constructor links the switches to their parameters and puts the grid page into a
 * tabbed component; resized places everything in proportion to the window and builds the separator
 * lines that paint fills. Incoming commands are translated by EditorCommandRouter and posted to a
 * grid component. The destructor undoes the listener, attachments and tab while all members still
 * exist.
 */
#include "gui/editor/QoVREL_MainPanel.h"
#include "gui/editor/EditorCommandRouter.h"

QoVREL_MainPanel::QoVREL_MainPanel (juce::AudioProcessorValueTreeState& valueTreeState,
                                    juce::UndoManager& undoManager, juce::ValueTree mainTree,
                                    VrelGridModeData* gridModel, VrelGridModeChainerData* chainerModel,
                                    juce::Value& presetNameSource)
    : gridPage (valueTreeState, undoManager, mainTree, gridModel, chainerModel),
      parameters (valueTreeState)
{
    // JUCE returns a pointer to the parameter's live atomic value, or null for an unknown id.
    // Keeping it saves a lookup for each command.
    trackSelectValue = valueTreeState.getRawParameterValue ("trksel");
    setComponentID ("mainpanel");

    addAndMakeVisible (menuBar);
    menuBar.presetNameShown.referTo (presetNameSource);
    menuBar.presetNameShown.addListener (&menuBar);
    // The listener hears only of later changes, so a name that is already set has to be put on the
    // button here.
    const auto name = presetNameSource.toString();
    if (name.isNotEmpty())
        menuBar.presetButton.setButtonText (name);

    addAndMakeVisible (tooltipBar);

    setUpSwitch (muteButton, "mute", "Mute", "global_mute", muteAttachment);
    setUpSwitch (thruButton, "thru", "Midi thru", "midithru", thruAttachment);

    addAndMakeVisible (tabbedComponent);
    tabbedComponent.setColour (juce::TabbedButtonBar::tabOutlineColourId, juce::Colour (0x00000000));
    tabbedComponent.setColour (juce::TabbedButtonBar::frontTextColourId, juce::Colour (0xff707070));
    tabbedComponent.setColour (juce::TabbedButtonBar::tabTextColourId, juce::Colour (0xff404040));
    tabbedComponent.setOutline (0);
    // The last argument leaves ownership with this class: gridPage is a member, and the tabbed
    // component must not delete it.
    tabbedComponent.addTab ("Grid", (*palette)[12], &gridPage, false);
}

QoVREL_MainPanel::~QoVREL_MainPanel()
{
    menuBar.presetNameShown.removeListener (&menuBar);
    thruAttachment.reset();
    muteAttachment.reset();
    // gridPage is declared after tabbedComponent and is therefore destroyed before it. Clearing
    // the tabs first detaches the page while it is still whole.
    tabbedComponent.clearTabs();
}

void QoVREL_MainPanel::setUpSwitch (MappableButton& button, const juce::String& name, const juce::String& tooltip,
                                    const juce::String& parameterId,
                                    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>& attachment)
{
    addAndMakeVisible (button);
    // A click has to flip the toggle state, because that state is what the attachment writes to
    // the parameter.
    button.setClickingTogglesState (true);
    button.setName (name);
    button.setTooltip (tooltip);
    button.setLookAndFeel (&muteButtonLook.get());
    // The background is the same for off and on; only the text colour, grey or blue, tells them
    // apart.
    button.setColour (juce::TextButton::buttonColourId, (*palette)[0]);
    button.setColour (juce::TextButton::buttonOnColourId, (*palette)[0]);
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff454545));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff17a9eb));
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameters, parameterId, button);
    button.setParameterId (parameterId);
}

void QoVREL_MainPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[0]);
    if (! separatorPath.isEmpty())
    {
        g.setColour (juce::Colour (0xff555555));
        g.fillPath (separatorPath);
    }
}

void QoVREL_MainPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    const int top = juce::jmin (h, (int) ((float) h * 0.07f));
    // The tooltip bar is 68% of the top row's height but at most 25 pixels, and never more than
    // the space left. At a height of 600 the top row is 42, 68% of it is 28, and so the bar gets
    // 25.
    const int bottom = juce::jmin (juce::jmin (25, (int) ((float) top * 0.68f)), h - top);

    tooltipBar.setBounds (0, h - bottom, w, bottom);

    // The tab strip is given no depth, so the grid page fills the whole component.
    if (tabbedComponent.getTabBarDepth() != 0)
        tabbedComponent.setTabBarDepth (0);
    tabbedComponent.setBounds (1, top, juce::jmax (0, w - 2), juce::jmax (0, h - top - bottom));

    juce::Rectangle<int> row (1, 0, juce::jmax (0, w - 2), top);
    // The order of these cuts matters, since each fraction is taken from what is left. At a width
    // of 1000 the row starts with 998 and loses 199, 2, 79 and 2, which leaves 716.
    row.removeFromRight ((int) ((float) row.getWidth() * 0.2f));
    row.removeFromRight (2);
    row.removeFromRight ((int) (0.1f * (float) row.getWidth()));
    row.removeFromRight (2);

    // Two row heights stay free on the left, followed by one square cell for each switch. With a
    // row height of 42, the separators stand at 85, 127 and 169, and the menu bar takes the rest.
    row.removeFromLeft ((int) ((float) top + (float) top));
    const int x0 = row.getX();

    const auto muteCell = row.removeFromLeft (top);
    muteButton.setBounds (muteCell.getX() + 2, 2, juce::jmax (0, muteCell.getWidth() - 4), juce::jmax (0, top - 4));
    const int x1 = muteCell.getRight();

    row.removeFromRight (2);
    const auto thruCell = row.removeFromLeft (top);
    thruButton.setBounds (thruCell.getX() + 2, 2, juce::jmax (0, thruCell.getWidth() - 4), juce::jmax (0, top - 4));
    const int x2 = thruCell.getRight();

    row.removeFromRight (2);
    menuBar.setBounds (row.getX() + 1, 1, juce::jmax (0, row.getWidth() - 2), juce::jmax (0, top - 2));

    separatorPath.clear();
    // Each segment is added as a thin outline 0.5 wide, which is why paint fills the path and does
    // not stroke it.
    for (const int x : { x0, x1, x2 })
        separatorPath.addLineSegment ({ (float) x, 0.0f, (float) x, (float) top }, 0.5f);
}

void QoVREL_MainPanel::handleCommandMessage (int commandId)
{
    const double trackSelector = trackSelectValue != nullptr ? (double) trackSelectValue->load() : 0.0;
    const auto route = EditorCommandRouter::routeFor (gridPage, commandId, trackSelector);
    // A command without a target is dropped. The others are posted, not called, so the grid
    // component handles them later from the message loop.
    if (route.target != nullptr)
        route.target->postCommandMessage (route.gridCommand);
}

void QoVREL_MainPanel::refreshAllPanels()
{
    // The page refreshes at once, while the reload commands below are only queued, so their
    // targets reload after this method has returned.
    gridPage.refreshAll();
    for (auto* target : EditorCommandRouter::reloadTargets (gridPage))
        target->postCommandMessage (EditorCommandRouter::reloadCommand);
}
