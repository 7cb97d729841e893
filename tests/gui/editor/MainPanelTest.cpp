/*
 * Tests the editor's main panel: where its parts lie, how the two switches stay in step with their
 * parameters, and how numbered commands reach the grid panels. Routing is tested twice.
 * CommandRouting calls the router on a hand-built tree of recorders that carry the grid's
 * component ids, then a MainPanel test swaps recorders into a real editor and sends commands
 * through the panel. Button clicks and parameter changes are followed by a short run of the
 * message loop before results are read.
 */
#include "editor/EditorTestSupport.h"
#include "gui/editor/EditorCommandRouter.h"
#include "support/GuiTestSupport.h"

using MainPanel = EditorWindowFixture;

TEST_F (MainPanel, LaysOutItsAreasAtTheBaseSize)
{
    openEditor();
    // The window is doubled, yet the bounds below stay in the 1260 × 492 base space. The panel is
    // therefore enlarged as a whole and its children are not laid out again for the larger size.
    editor->setSize (2520, 984);
    auto& panel = editor->mainPanel;

    EXPECT_EQ (panel.getComponentID(), "mainpanel");
    // The areas stack without gaps: the tabbed component ends at 34 + 435 = 469, where the tooltip
    // bar starts, and that ends at 469 + 23 = 492.
    EXPECT_EQ (panel.tooltipBar.getBounds(), juce::Rectangle<int> (0, 469, 1260, 23));
    EXPECT_EQ (panel.tabbedComponent.getBounds(), juce::Rectangle<int> (1, 34, 1258, 435));
    EXPECT_EQ (panel.muteButton.getBounds(), juce::Rectangle<int> (71, 2, 30, 30));
    EXPECT_EQ (panel.thruButton.getBounds(), juce::Rectangle<int> (105, 2, 30, 30));
    EXPECT_EQ (panel.menuBar.getBounds(), juce::Rectangle<int> (138, 1, 761, 32));
    // Zero depth leaves no room for a tab strip, so the page gets the full 1258 × 435.
    EXPECT_EQ (panel.tabbedComponent.getTabBarDepth(), 0);
    // The path spans x from 68.75 to 137.25, which encloses both switches (71 to 135) and stops
    // just short of the menu bar at 138.
    EXPECT_EQ (panel.separatorPath.getBounds(), juce::Rectangle<float> (68.75f, 0.0f, 68.5f, 34.0f));

    // The grid page fills the tabbed component: it is the only tab.
    EXPECT_EQ (panel.tabbedComponent.getNumTabs(), 1);
    EXPECT_EQ (panel.tabbedComponent.getTabNames()[0], "Grid");
    EXPECT_EQ (panel.tabbedComponent.getTabBackgroundColour (0), panel.palette.get()[12]);
    // Relative to the tabbed component, hence the origin at 0, 0.
    EXPECT_EQ (panel.gridPage.getBounds(), juce::Rectangle<int> (0, 0, 1258, 435));
    EXPECT_EQ (panel.gridPage.getComponentID(), "gridmodemain");

    // Bottom to top: menu bar, tooltip bar, mute, thru, tabbed component.
    const juce::Component* expected[] = { &panel.menuBar, &panel.tooltipBar, &panel.muteButton, &panel.thruButton,
                                          &panel.tabbedComponent };
    // Child index 0 is the rearmost in JUCE, so this list also fixes the painting order and which
    // component gets a click first.
    ASSERT_EQ (panel.getNumChildComponents(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (panel.getChildComponent (i), expected[i]);
}

TEST_F (MainPanel, SwitchesAreStyledAndNamedForTheirIcons)
{
    openEditor();
    auto& panel = editor->mainPanel;
    for (auto* button : { &panel.muteButton, &panel.thruButton })
    {
        EXPECT_TRUE (button->getClickingTogglesState());
        EXPECT_EQ (&button->getLookAndFeel(), &panel.muteButtonLook.get());
        // The background is black in both states, so only the text colour shows whether a switch
        // is on.
        EXPECT_EQ (button->findColour (juce::TextButton::buttonColourId), juce::Colour (0xff000000));
        EXPECT_EQ (button->findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff000000));
        EXPECT_EQ (button->findColour (juce::TextButton::textColourOffId), juce::Colour (0xff454545));
        EXPECT_EQ (button->findColour (juce::TextButton::textColourOnId), juce::Colour (0xff17a9eb));
    }
    EXPECT_EQ (panel.muteButton.getName(), "mute");
    EXPECT_EQ (panel.muteButton.getTooltip(), "Mute");
    EXPECT_EQ (panel.thruButton.getName(), "thru");
    EXPECT_EQ (panel.thruButton.getTooltip(), "Midi thru");
}

// The switches and their parameters follow each other both ways.
struct SwitchCase
{
    const char* parameterId;
    // Picks the button under test: true for mute, false for thru.
    bool mute;
};

class MainPanelSwitch : public EditorWindowFixture, public ::testing::WithParamInterface<SwitchCase>
{
protected:
    // Reads the editor's panel, so call it only after openEditor.
    juce::Button& button() { return GetParam().mute ? editor->mainPanel.muteButton : editor->mainPanel.thruButton; }
    // Reads the atomic value that the parameter state keeps, rather than the button, so both ends
    // of the link are checked separately.
    float parameterValue() { return processor->valueTreeState.getRawParameterValue (GetParam().parameterId)->load(); }
};

TEST_P (MainPanelSwitch, ClickSwitchesTheParameterAndAutomationMovesTheButton)
{
    openEditor();
    EXPECT_FALSE (button().getToggleState());

    button().triggerClick();
    // triggerClick posts the click instead of running it at once, so the message loop must run
    // before the state can be read.
    settle (20);
    EXPECT_TRUE (button().getToggleState());
    EXPECT_EQ (parameterValue(), 1.0f);

    auto* parameter = processor->valueTreeState.getParameter (GetParam().parameterId);
    // Stands in for host automation. The click left the parameter at 1, so going to 0 and then
    // back to 1 moves the button in both directions.
    parameter->setValueNotifyingHost (0.0f);
    settle (20);
    EXPECT_FALSE (button().getToggleState());

    parameter->setValueNotifyingHost (1.0f);
    settle (20);
    EXPECT_TRUE (button().getToggleState());
}

// The parameter ids double as test names, so they must consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P (BothSwitches, MainPanelSwitch,
                          ::testing::Values (SwitchCase { "global_mute", true }, SwitchCase { "midithru", false }),
                          [] (const auto& info) { return juce::String (info.param.parameterId).toStdString(); });

// Command routing over a grid page of recorders, as the grid panels are named.
class CommandRouting : public ::testing::Test
{
protected:
    // Builds the tree the router searches: three tracks with one section each directly under the
    // page, and an upper panel holding three units plus a chainer panel with three chainers. The
    // arrays are zero-based while the ids count from 1, so sections[0] is "gridsec1".
    CommandRouting()
    {
        for (int t = 1; t <= 3; ++t)
        {
            auto* track = add (page, "gridtrk" + juce::String (t));
            sections[t - 1] = add (*track, "gridsec" + juce::String (t));
        }
        auto* upper = add (page, "gridupper");
        for (int t = 1; t <= 3; ++t)
            units[t - 1] = add (*upper, "gridssunit" + juce::String (t));
        auto* chainerPanel = add (*upper, "chainermain");
        for (int n = 1; n <= 3; ++n)
            chainers[n - 1] = add (*chainerPanel, "chainer" + juce::String (n));
    }

    // Recorders are nested in one another. Detaching them first means that the order in which the
    // array deletes them does not matter.
    ~CommandRouting() override
    {
        for (auto* c : all)
            c->removeAllChildren();
    }

    GridCommandRecorder* add (juce::Component& parent, const juce::String& id)
    {
        auto* c = all.add (new GridCommandRecorder (id));
        // Adds the child without making it visible; the routes are expected to work by component
        // id alone.
        parent.addChildComponent (c);
        return c;
    }

    // Declared before the owning array, so it is destroyed after it and the recorders can still
    // leave their parent.
    juce::Component page;
    juce::OwnedArray<GridCommandRecorder> all;
    std::array<GridCommandRecorder*, 3> sections {}, units {}, chainers {};
};

TEST_F (CommandRouting, EachNumberReachesItsPanelOrNothing)
{
    struct Case { int command; double trackSelector; juce::Component* target; int gridCommand; };
    // Commands 8 to 10 select a section (command - 8) and 16 to 18 a chainer (command - 16); the
    // rest of each block up to 15 and 23 reaches nothing. From 24 upwards the selector picks the
    // unit: 2.9 is cut to 2, -1 and NaN become 0, and 7 is held at 2.
    const Case cases[] = {
        { 0, 0, nullptr, -1 },  { 7, 0, nullptr, -1 },  { -5, 0, nullptr, -1 },
        { 8, 0, sections[0], 2000 }, { 9, 0, sections[1], 2000 }, { 10, 0, sections[2], 2000 },
        { 11, 0, nullptr, 2000 }, { 15, 0, nullptr, 2000 },
        { 16, 0, chainers[0], 2000 }, { 18, 0, chainers[2], 2000 },
        { 19, 0, nullptr, 2000 }, { 23, 0, nullptr, 2000 },
        { 24, 1, units[1], 0 }, { 24, 0, units[0], 0 }, { 24, 2.9, units[2], 0 },
        { 24, -1, units[0], 0 }, { 24, 7, units[2], 0 }, { 99, 1, units[1], 0 },
        { 24, std::numeric_limits<double>::quiet_NaN(), units[0], 0 },
    };

    for (const auto& c : cases)
    {
        const auto route = EditorCommandRouter::routeFor (page, c.command, c.trackSelector);
        EXPECT_EQ (route.target, c.target) << "command " << c.command << " selector " << c.trackSelector;
        // With no target there is nobody to receive the grid command, so it is compared only on
        // rows that have one.
        if (c.target != nullptr)
            EXPECT_EQ (route.gridCommand, c.gridCommand) << "command " << c.command;
    }
}

TEST_F (CommandRouting, MissingPanelsDropTheCommand)
{
    // Takes out a leaf in one branch and a whole branch in the other: track 2 stays but loses its
    // section, while removing the upper panel takes the units and chainers with it. The recorders
    // themselves remain owned by the array.
    page.findChildWithID ("gridtrk2")->removeAllChildren();
    page.removeChildComponent (page.findChildWithID ("gridupper"));

    EXPECT_EQ (EditorCommandRouter::routeFor (page, 9, 0).target, nullptr);
    EXPECT_EQ (EditorCommandRouter::routeFor (page, 16, 0).target, nullptr);
    EXPECT_EQ (EditorCommandRouter::routeFor (page, 24, 0).target, nullptr);
    // The reload list skips the missing section and keeps the others in track order.
    EXPECT_EQ (EditorCommandRouter::reloadTargets (page),
               (std::vector<juce::Component*> { sections[0], sections[2] }));
}

TEST_F (MainPanel, RoutesCommandsByComponentIdWithTheTrackSelector)
{
    openEditor();
    auto& unit3 = replaceGridPanel ({ "gridupper", "gridssunit3" });
    auto& section1 = replaceGridPanel ({ "gridtrk1", "gridsec1" });

    processor->valueTreeState.getParameter ("trksel")->setValueNotifyingHost (1.0f);   // the third track
    editor->mainPanel.handleCommandMessage (24);
    editor->mainPanel.handleCommandMessage (8);
    // 12 lies in the section block but beyond its three panels, and 3 lies below the first block,
    // so neither may add an entry to the recorders.
    editor->mainPanel.handleCommandMessage (12);
    editor->mainPanel.handleCommandMessage (3);
    settle (20);

    EXPECT_EQ (unit3.commands, std::vector<int> { 0 });
    EXPECT_EQ (section1.commands, std::vector<int> { 2000 });
}

TEST_F (MainPanel, PresetNameAtConstructionGoesOnThePresetButtonUnlessEmpty)
{
    processor->setPresetName ("Bass 1");
    openEditor();
    EXPECT_EQ (editor->mainPanel.menuBar.presetButton.getButtonText(), "Bass 1");
    // The name is read when the panel is built, so the second case needs a new editor and not just
    // a new name.
    closeEditor();

    processor->setPresetName ("");
    openEditor();
    EXPECT_EQ (editor->mainPanel.menuBar.presetButton.getButtonText(), "Preset");
}
