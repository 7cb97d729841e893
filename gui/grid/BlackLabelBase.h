#pragma once

#include "gui/grid/DropConfirmWindow.h"
#include <juce_gui_basics/juce_gui_basics.h>

// A block's name label (its number). Held for a moment and dragged, it
// carries its block; dropped on another block's label it asks whether to copy
// the whole block (direction, size and steps of each track's current
// snapshot) and copies it when confirmed.
class BlackLabelBase : public juce::Label,
                       public juce::DragAndDropContainer,
                       public juce::DragAndDropTarget
{
public:
    static constexpr int dragHoldMs = 200;
    static const juce::String dragDescription;

    BlackLabelBase();
    ~BlackLabelBase() override;

    void mouseDrag (const juce::MouseEvent& e) override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails&) override {}
    void itemDragMove (const SourceDetails&) override {}
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

    // Copies the source block onto the destination block through the
    // processor, then makes the destination track show it; nothing without an editor.
    void copyBlock (int sourceTrack, int destinationTrack, int sourceBlock, int destinationBlock);

    // The question a drop asks, e.g. "Copy Block1 of Track2 to Block3 of Track1".
    juce::String confirmationText (int sourceTrack, int sourceBlock) const;

    // The drop's confirmation window, shown in a call-out box on the editor.
    class QoConfirmWndw : public DropConfirmWindow
    {
    public:
        QoConfirmWndw (int sourceTrack, int destinationTrack, int sourceBlock, int destinationBlock,
                       BlackLabelBase* owner, const juce::String& text, const Colours& colours);
    };

    // Builds the confirmation window for a drop of (sourceTrack, sourceBlock) on this label.
    std::unique_ptr<QoConfirmWndw> makeConfirmWindow (int sourceTrack, int sourceBlock);

    int trackIndex = 0;
    int blockIndex = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlackLabelBase)
};
