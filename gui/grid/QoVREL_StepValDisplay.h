#pragma once

#include "gui/look/QoCLAF_Label.h"
#include "gui/widgets/EditableLabel.h"
#include "gui/widgets/QoVrel_GuiBase.h"
#include <array>

// One row of a block's step values as numbers, one label under each shown
// bar. The labels follow the bars' values; nothing is ever written back.
class QoVREL_StepValDisplay : public QoVrel_GuiBase
{
public:
    QoVREL_StepValDisplay();
    ~QoVREL_StepValDisplay() override;

    // "velo", "gate", "ptch", "prob", "shft" or "roll": the number's form.
    void setKind (const juce::String& rowName);
    // Label k shows the value held by `value` (a bar's value).
    void linkStep (int step, juce::Value& value);
    void setStepCount (int count);

    int getStepCount() const noexcept { return stepCount; }
    EditableLabel& getLabel (int step) { return labels[(size_t) step]; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::SharedResourcePointer<QoCLAF_Label> lookAndFeel;
    int stepCount = 4;
    juce::Rectangle<float> innerBounds;
    std::array<EditableLabel, 8> labels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_StepValDisplay)
};
