#pragma once

#include "gui/editor/QoVREL_MenuPanel.h"
#include "gui/editor/QoVREL_TooltipPanel.h"
#include "gui/grid/QoVREL_GridMode_MainPanel.h"
#include "gui/look/QoCLAF_MuteButton.h"
#include "gui/widgets/MappableButton.h"
#include "gui/widgets/QoVrel_GuiBase.h"
#include <juce_audio_processors/juce_audio_processors.h>

// The editor's only child: the mute and thru switches and the menu bar on
// top, the grid page in the middle, the tooltip bar at the bottom. Routes the
// processor's commands to the grid panels and refreshes them after a load.
class QoVREL_MainPanel : public QoVrel_GuiBase
{
public:
    QoVREL_MainPanel (juce::AudioProcessorValueTreeState& valueTreeState, juce::UndoManager& undoManager,
                      juce::ValueTree mainTree, VrelGridModeData* gridModel, VrelGridModeChainerData* chainerModel,
                      juce::Value& presetNameSource);
    ~QoVREL_MainPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void handleCommandMessage (int commandId) override;

    // After a state or preset load: the grid page, the track grid sections and the chainer units reload.
    void refreshAllPanels();

    juce::SharedResourcePointer<QoCLAF_MuteButton> muteButtonLook;
    juce::TabbedComponent tabbedComponent { juce::TabbedButtonBar::TabsAtLeft };
    QoVREL_GridMode_MainPanel gridPage;
    QoVREL_MenuPanel menuBar;
    QoVREL_TooltipPanel tooltipBar;
    MappableButton muteButton;
    MappableButton thruButton;
    juce::Path separatorPath;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> muteAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> thruAttachment;

private:
    void setUpSwitch (MappableButton& button, const juce::String& name, const juce::String& tooltip,
                      const juce::String& parameterId,
                      std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>& attachment);

    juce::AudioProcessorValueTreeState& parameters;
    std::atomic<float>* trackSelectValue = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_MainPanel)
};
