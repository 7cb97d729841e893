#pragma once

#include "gui/look/QoCLAF_InfoSvgLabel.h"
#include "gui/look/QoCLAF_TooltipLabel.h"
#include "gui/widgets/QoVrel_GuiBase.h"
#include "gui/widgets/TooltipComponent.h"

// The bottom bar: an info icon and the tooltip of the control under the
// mouse, in place of floating tooltip windows.
class QoVREL_TooltipPanel : public QoVrel_GuiBase
{
public:
    QoVREL_TooltipPanel();
    ~QoVREL_TooltipPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void layoutChildren() override;

    juce::SharedResourcePointer<QoCLAF_InfoSvgLabel> infoLook;
    juce::SharedResourcePointer<QoCLAF_TooltipLabel> tooltipLook;
    juce::Rectangle<int> iconArea;
    juce::Rectangle<int> tooltipArea;
    juce::Label infoLabel;
    TooltipComponent tooltip;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_TooltipPanel)
};
