#pragma once

#include "gui/grid/SliderForMslider.h"
#include "gui/widgets/QoVrel_GuiBase.h"
#include <array>

// One row of step values (velocity, gate, pitch, probability, shift or roll)
// of one block in one snapshot, drawn as eight vertical bars; the values
// live in the pattern tree.
class Mslider : public QoVrel_GuiBase
{
public:
    Mslider();
    ~Mslider() override;

    void setTrackAndBlock (int track, int block);
    void attachToState (juce::ValueTree tree, const juce::String& rowKey, int snapshot, double defaultValue);
    void loadFromTree (int snapshot);
    void setStepCount (int count);
    // 0 rotates the shown bars left, 1 right, 2 adds one, 3 takes one away; then writes the row.
    void rotateOrStep (int mode);
    void writeRowToTree();

    int getSnapshotIndex() const noexcept { return snapshotIndex; }
    int getStepCount() const noexcept { return stepCount; }
    SliderForMslider& getBar (int step) { return bars[(size_t) step]; }
    juce::String stepPropertyName (int step) const;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::ValueTree snapshotNode() const;

    std::array<SliderForMslider, 8> bars;
    double defaultValue = 0.0;
    int trackIndex = 0, blockIndex = 0;
    int stepCount = 4;
    int snapshotIndex = 0;
    juce::String rowKey;
    juce::ValueTree tree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mslider)
};
