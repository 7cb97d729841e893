/*
 * Checks the tooltip bar on its own, at a fixed size, for layout and styling, and then inside an
 * open editor for the text it shows. The hover test hands made-up mouse states straight to the
 * tooltip component, so it needs no real pointer and no waiting between readings.
 */
#include "editor/EditorTestSupport.h"
#include "support/GuiTestSupport.h"

TEST (TooltipBar, LaysOutIconAndTextAtTheBaseSize)
{
    QoVREL_TooltipPanel bar;
    bar.setSize (1260, 23);
    // The height of 23 less 2 above and 2 below leaves 19, which is also the icon's width.
    EXPECT_EQ (bar.iconArea, juce::Rectangle<int> (2, 2, 19, 19));
    EXPECT_EQ (bar.tooltipArea, juce::Rectangle<int> (34, 2, 856, 19));
    EXPECT_EQ (bar.infoLabel.getBounds(), bar.iconArea);
    EXPECT_EQ (bar.tooltip.getBounds(), bar.tooltipArea);

    EXPECT_EQ (bar.tooltip.getName(), "tooltip");
    EXPECT_EQ (&bar.infoLabel.getLookAndFeel(), &bar.infoLook.get());
    EXPECT_EQ (&bar.tooltip.getLookAndFeel(), &bar.tooltipLook.get());
    EXPECT_EQ (bar.tooltip.getJustificationType(), juce::Justification::centredLeft);
    for (juce::Label* label : { &bar.infoLabel, static_cast<juce::Label*> (&bar.tooltip) })
    {
        EXPECT_EQ (label->findColour (juce::Label::backgroundColourId), juce::Colour (0xff000000));
        EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colour (0xffafafaf));
    }

    // With no height left for the margins, the icon area must come out empty rather than with a
    // negative size.
    bar.setSize (10, 0);
    EXPECT_EQ (bar.iconArea, juce::Rectangle<int> (0, 0, 0, 0));
}

using EditorTooltips = EditorWindowFixture;

TEST_F (EditorTooltips, NoFloatingTooltipWindowIsCreated)
{
    openEditor();
    // The lambda calls itself to walk the whole child tree, so it needs a named std::function type
    // instead of auto.
    std::function<bool (juce::Component&)> hasTooltipWindow = [&] (juce::Component& c)
    {
        if (dynamic_cast<juce::TooltipWindow*> (&c) != nullptr)
            return true;
        for (auto* child : c.getChildren())
            if (hasTooltipWindow (*child))
                return true;
        return false;
    };
    EXPECT_FALSE (hasTooltipWindow (*editor));
    // A tooltip window can also sit on the desktop without a parent, where the walk down from the
    // editor would miss it.
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        EXPECT_EQ (dynamic_cast<juce::TooltipWindow*> (juce::Desktop::getInstance().getComponent (i)), nullptr);
}

TEST_F (EditorTooltips, BarShowsTheHoveredControlsTooltipAndClearsWhenTheMouseLeaves)
{
    openEditor();
    auto& tooltip = editor->mainPanel.tooltipBar.tooltip;
    auto& panel = editor->mainPanel;

    const auto hover = [&] (juce::Component* c, juce::uint32 now)
    {
        TooltipComponent::MouseState mouse;
        mouse.componentUnderMouse = c;
        mouse.screenPosition = { 100.0f, 100.0f };
        mouse.now = now;
        tooltip.update (mouse);
    };

    hover (&panel.muteButton, 1000);
    EXPECT_EQ (tooltip.getText(), "Mute");
    hover (&panel.menuBar.saveButton, 1100);
    EXPECT_EQ (tooltip.getText(), "Overwrites the existing preset");
    // A component is still under the mouse here, but the save button's text must not linger over
    // it.
    hover (&panel.menuBar.versionLabel, 1200);
    EXPECT_EQ (tooltip.getText(), "");
    hover (&panel.thruButton, 1300);
    EXPECT_EQ (tooltip.getText(), "Midi thru");
    hover (nullptr, 1400);
    EXPECT_EQ (tooltip.getText(), "");
}
