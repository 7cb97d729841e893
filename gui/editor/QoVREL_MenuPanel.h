#pragma once

#include "gui/look/QoCLAF_PresetButton.h"
#include "gui/widgets/QoVrel_GuiBase.h"
#include <vector>

// The menu bar: version, main menu, preset name and preset menu, previous and
// next preset, Save and Save As, product and maker names. Every button asks
// the editor found among its parents; the bar keeps only the preset name.
class QoVREL_MenuPanel : public QoVrel_GuiBase
{
public:
    // Indices of the actions that the overwrite question calls back with.
    enum Action { saveAction = 0, saveAsAction = 1 };

    QoVREL_MenuPanel();
    ~QoVREL_MenuPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void valueChanged (juce::Value& value) override;
    void layoutChildren() override;
    void redraw() override;
    void performAction (int index) override;

    // The Save button's question: overwrite the current preset or save a new one.
    void confirmOverwrite();

    juce::SharedResourcePointer<QoCLAF_PresetButton> buttonLook;
    std::vector<juce::Rectangle<int>> cellBounds;
    juce::Rectangle<int> productLabelBounds;
    juce::Rectangle<int> makerLabelBounds;
    juce::Value presetNameShown;
    juce::TextButton versionLabel, menuButton, presetButton, previousButton, nextButton, saveButton, saveAsButton,
        productLabel, makerLabel;
    juce::TextButton undoButton, redoButton;

private:
    void addButton (juce::TextButton& button, const juce::String& text, const juce::String& id,
                    const juce::String& tooltip, int connectedEdges, bool takesClicks);
    void setClickHandlers();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_MenuPanel)
};
