#pragma once

#include "gui/look/QoCLAF_StepLedLabel.h"
#include "gui/widgets/QoVrel_GuiBase.h"
#include <array>
#include <memory>

// The row of 128 chain-step lights above a chainer grid; it lights the step
// that its position value (the chainer's playing chain step) names.
class QoVREL_GridMode_ChainerStepLed : public QoVrel_GuiBase
{
public:
    static constexpr int numLights = 128;

    QoVREL_GridMode_ChainerStepLed();
    ~QoVREL_GridMode_ChainerStepLed() override;

    void setChainerIndex (int index) noexcept { chainerIndex = index; }
    void setColumnRectangles (const juce::Array<juce::Rectangle<float>>& columns);
    // Follows another Value (the model's playing chain step) from its next
    // change on: what the source holds now may be older than this row.
    void referTo (juce::Value& source);

    int getLastLitStep() const noexcept { return lastLitStep; }
    juce::Label& getLight (int index) { return *lights[(size_t) index]; }
    juce::Value& getPosition() noexcept { return position; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void valueChanged (juce::Value& value) override;

private:
    void setLightColour (int index, juce::Colour colour);

    juce::SharedResourcePointer<QoCLAF_StepLedLabel> ledLook;
    int chainerIndex = 0;
    int lastLitStep = -1;
    juce::Value position;
    juce::Array<juce::Rectangle<float>> columnRectangles;
    std::array<std::unique_ptr<juce::Label>, numLights> lights;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_GridMode_ChainerStepLed)
};
