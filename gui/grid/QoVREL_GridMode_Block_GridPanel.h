#pragma once

#include "gui/look/QoCLAF_GridButton.h"
#include "gui/widgets/QoVrel_GuiBase.h"
#include <juce_data_structures/juce_data_structures.h>
#include <array>

// The step switches of one block: eight toggle buttons, of which the block's
// size shows the first. A click switches a step, a drag paints the pressed
// step's new state across the steps it passes. Every change is written into
// the shown snapshot's row of the pattern tree through the undo manager; a
// repeating 30 ms timer closes the undo transactions. Each button's toggle
// value is the step's on/off state, which the upper panel's step bars share.
class QoVREL_GridMode_Block_GridPanel : public QoVrel_GuiBase,
                                        private juce::ValueTree::Listener
{
public:
    static constexpr int numSteps = 8;
    static constexpr int transactionTimer = 1;
    static constexpr int transactionIntervalMs = 30;

    explicit QoVREL_GridMode_Block_GridPanel (juce::UndoManager* undoManager);
    ~QoVREL_GridMode_Block_GridPanel() override;

    void setTrackAndBlock (int track, int block);
    // Binds the switches to the snapshot's "tk" T "_bk" B "_" key k properties and reads them.
    void attachToState (juce::ValueTree patternTree, const juce::String& key, int snapshot);
    // Shows the given snapshot's row; missing properties leave their buttons alone.
    void readRowFromTree (int snapshot);
    // Writes all eight steps of the shown snapshot, as one undo step.
    void writeRowToTree();
    // Writes one button's state under its "treeid" property; nothing for null.
    void writeStepToTree (juce::Button* button);
    void setStepCount (int count);
    // 0 rotates the shown steps towards step 1, any other value towards the last.
    void shiftSteps (int direction);
    // Clear turns all eight off; otherwise each shown step is on with probability 0.45.
    void randomiseOrClear (bool clear);
    // The shown, enabled and visible step button whose cell contains the point.
    juce::TextButton* getStepButtonAt (juce::Point<int> point);

    int getStepCount() const noexcept { return stepCount; }
    int getSnapshotIndex() const noexcept { return snapshotIndex; }
    int getDragRowY() const noexcept { return dragRowY; }
    juce::TextButton& getStepButton (int step) { return stepButtons[(size_t) step]; }
    juce::Value& getStepOnValue (int step) { return stepButtons[(size_t) step].getToggleStateValue(); }
    const juce::Array<juce::Rectangle<int>>& getCellRects() const noexcept { return cellRects; }
    const juce::Array<juce::Rectangle<float>>& getCellRectsF() const noexcept { return cellRectsF; }
    juce::String stepPropertyName (int step) const;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback (int timerId) override;

private:
    juce::ValueTree snapshotNode (int snapshot) const;
    void watchNode (const juce::ValueTree& node);
    void readStep (const juce::ValueTree& node, int step);
    void focusOwnTrack();
    void setHover (juce::TextButton* button);
    void writeStepAt (const juce::ValueTree& node, int step);

    // An undo or redo of a shown step: the button follows the tree.
    void valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property) override;

    juce::SharedResourcePointer<QoCLAF_GridButton> look;
    juce::TextButton* hoverButton = nullptr;
    bool paintState = false;
    int trackIndex = 0, blockIndex = 0;
    int stepCount = 4;
    int dragRowY = 0;
    juce::Array<juce::Rectangle<int>> cellRects;
    juce::Array<juce::Rectangle<float>> cellRectsF;
    std::array<juce::TextButton, numSteps> stepButtons;
    juce::String rowKey;
    juce::ValueTree patternTree;
    juce::ValueTree watchedNode;
    int snapshotIndex = 0;
    juce::Random random;
    juce::UndoManager* undoManager = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVREL_GridMode_Block_GridPanel)
};
