#pragma once

#include "gui/grid/SliderForMslider.h"
#include "gui/look/QoCLAF_MSlider.h"
#include "gui/widgets/QoVrel_GuiBase.h"
#include <array>

// One row of step values (velocity, gate, pitch, probability, shift or roll)
// of one block in one snapshot, drawn as eight vertical bars; the values
// live in the pattern tree. The row takes every mouse event itself and hands
// it to the bar under the pointer, so one drag draws across several steps.
class Mslider : public QoVrel_GuiBase
{
public:
    static constexpr int stepWriteTimer = 0;
    static constexpr int rowWriteTimer = 1;
    static constexpr int writeInterval = 3;
    static constexpr int rowWriteAfterExitMs = 10;
    static constexpr int rowWriteAfterSetAllMs = 30;

    Mslider();
    ~Mslider() override;

    void setTrackAndBlock (int track, int block);
    void setTrackColour (juce::Colour colour);
    // Double-click (and alt-click) value and whether bars grow from the middle.
    void setRowStyle (int pol, double doubleClickValue);
    void attachToState (juce::ValueTree tree, const juce::String& rowKey, int snapshot, double defaultValue);
    void loadFromTree (int snapshot);
    void setStepCount (int count);
    // Every bar takes the value; the row is written 30 ms later.
    void setAllSteps (double value);
    // Mode 0 randomises the shown bars by `amount` (0..1), any other mode sets all eight to `value`; writes at once.
    void randomiseOrInitialise (int mode, double amount, double value);
    // 0 rotates the shown bars left, 1 right, 2 adds one, 3 takes one away; then writes the row.
    void rotateOrStep (int mode);
    void writeStepToTree (const juce::String& propertyName, double value);
    void writeRowToTree();
    SliderForMslider* findBarAt (juce::Point<int> position);

    int getSnapshotIndex() const noexcept { return snapshotIndex; }
    int getStepCount() const noexcept { return stepCount; }
    int getTrackIndex() const noexcept { return trackIndex; }
    int getBlockIndex() const noexcept { return blockIndex; }
    const juce::String& getRowKey() const noexcept { return rowKey; }
    juce::Colour getTrackColour() const noexcept { return trackColour; }
    SliderForMslider& getBar (int step) { return bars[(size_t) step]; }
    juce::Rectangle<int> getBarBounds (int step) const { return barBounds[(size_t) step]; }
    juce::String stepPropertyName (int step) const;
    void setRandomSeed (juce::int64 seed) { random.setSeed (seed); }

    void mouseMove (const juce::MouseEvent&) override {}
    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback (int timerId) override;

private:
    juce::ValueTree snapshotNode() const;
    void colourBars (bool trackSet);
    void releaseCurrentBar (const juce::MouseEvent& e);
    void touch (SliderForMslider& bar);
    void switchStepAt (juce::Point<int> position);
    double randomValueFor (double current, double amount, double low, double high);

    juce::SharedResourcePointer<QoCLAF_MSlider> lookAndFeel;
    std::array<juce::Rectangle<int>, 8> barBounds;
    std::array<SliderForMslider, 8> bars;
    SliderForMslider* currentBar = nullptr;
    double defaultValue = 0.0;
    int trackIndex = 0, blockIndex = 0;
    int stepCount = 4;
    int halfHeight = 0;
    bool rowBipolar = false;
    int minX = 0, maxX = 0;
    juce::Random random;
    juce::Colour trackColour;
    int snapshotIndex = 0;
    juce::String rowKey;
    juce::ValueTree tree;
    int currentIndex = 0;
    bool dirty = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mslider)
};
