#pragma once

#include "gui/widgets/QoVrel_GuiBase.h"

// The thin light above a block's step grid: a dark bar behind the shown
// cells, with the cell of the step the engine is playing lit. It follows its
// `position` value, which the track's grid section refers to the block's
// playing position in the grid model.
class QoVREL_GridMode_BlockLed : public QoVrel_GuiBase
{
public:
    QoVREL_GridMode_BlockLed();
    ~QoVREL_GridMode_BlockLed() override;

    // The grid's cells, in this light's coordinates along x.
    void setCellRects (const juce::Array<juce::Rectangle<float>>& cellRects);

    const juce::Path& getHighlightPath() const noexcept { return highlightPath; }
    const juce::Path& getBackgroundPath() const noexcept { return backgroundPath; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void valueChanged (juce::Value& value) override;
    // A light that is switched off (or on again) with its track shows at once
    // the last position change it heard; one that heard none stays dark.
    void enablementChanged() override;

    juce::Value position;
    juce::Colour highlightColour { 0xff202020 };

private:
    void rebuildBackground();
    void updateHighlight();

    juce::Path backgroundPath, highlightPath;
    juce::Array<juce::Rectangle<float>> cells, highlightCells;
    int ledHeight = 0;
    // The step of the last position change; the value itself may be older than
    // this light (a position left from before the editor opened).
    int heardStep = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_GridMode_BlockLed)
};
