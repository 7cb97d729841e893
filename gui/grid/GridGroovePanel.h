/*
 * Declares a panel body that can only be created through a derived class, which supplies its
 * wording and parameter names as one Texts value. The controls exist after construction but follow
 * no parameter until attachToState is called.
 */
#pragma once

#include "gui/grid/SwgTrkButton.h"
#include "gui/look/QoCLAF_Label.h"
#include "gui/look/QoCLAF_NumbBox.h"
#include "gui/widgets/FxKnob.h"
#include <array>
#include <functional>
#include <memory>

// Shared body of the swing and humanize panels: a title, the amount knob,
// the caption of the track switches and the switches themselves.
class GridGroovePanel : public QoVrel_GuiBase
{
public:
    // Holds what differs between derived panels. parameterId, switchSuffix, valueText and the
    // display limits take effect only in attachToState.
    struct Texts
    {
        juce::String title, caption, knobName, knobTooltip, parameterId, switchSuffix;
        double displayLow, displayHigh;
        std::function<juce::String (double)> valueText;
    };

    ~GridGroovePanel() override;

    void attachToState (juce::AudioProcessorValueTreeState& valueTreeState);

    FxKnob& getKnob() noexcept { return knob; }
    SwgTrkButton& getTrackSwitches() noexcept { return trackSwitches; }
    // The index must be 0 for the title or 1 for the caption.
    juce::Label& getLabel (int index) { return labels[(size_t) index]; }

    void paint (juce::Graphics& g) override;
    void resized() override;

protected:
    explicit GridGroovePanel (Texts texts);

private:
    const Texts texts;
    juce::SharedResourcePointer<QoCLAF_Label> labelLook;
    juce::SharedResourcePointer<QoCLAF_NumbBox> knobLook;
    juce::Path separator;
    std::array<juce::Label, 2> labels;
    FxKnob knob;
    SwgTrkButton trackSwitches;
    // Declared after knob, so it is destroyed before the slider it refers to.
    std::unique_ptr<juce::SliderParameterAttachment> knobAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridGroovePanel)
};
