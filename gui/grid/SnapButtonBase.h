#pragma once

#include "gui/look/ColourPalette.h"
#include "gui/grid/DropConfirmWindow.h"
#include "gui/look/QoCLAF_MidiLearnPopMenu.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>

class QovrelAudioProcessorEditor;

// The button of one snapshot ("A".."H") of a track or a chainer: a radio
// button of its selector that also offers MIDI learn on a right click, starts
// a snapshot drag after a short hold and copies a dropped snapshot of the
// same kind onto its own after the user confirms.
class SnapButtonBase : public juce::TextButton,
                       public juce::DragAndDropContainer,
                       public juce::DragAndDropTarget
{
public:
    static constexpr int dragHoldMs = 200;
    static const juce::String dragDescription;

    explicit SnapButtonBase (int snapshotIndex);
    ~SnapButtonBase() override;

    int getIndex() const noexcept { return index; }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDragMove (const SourceDetails&) override {}
    void itemDropped (const SourceDetails& details) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

    // Copies a snapshot of the same kind onto this button's snapshot, then
    // makes the destination panel show it; nothing without an editor parent.
    void copySnapshot (int sourceUnit, int sourceSnapshot, int destinationSnapshot);

    // The right-click menu: MIDI learn and unlearn of the selector's parameter.
    void showLearnMenu();

    // The question a drop asks, e.g. "Copy Snapshot from A into C ?".
    juce::String confirmationText (int sourceSnapshot) const;

    // The drop's confirmation window, shown in a call-out box on the editor.
    class QoConfirmWndw : public DropConfirmWindow
    {
    public:
        QoConfirmWndw (int sourceUnit, int destinationUnit, int sourceSnapshot, int destinationSnapshot,
                       SnapButtonBase* owner, const juce::String& text, const Colours& colours);
    };

    // Builds the confirmation window for a drop from (sourceUnit, sourceSnapshot).
    std::unique_ptr<QoConfirmWndw> makeConfirmWindow (int sourceUnit, int sourceSnapshot);

    juce::SharedResourcePointer<ColourPalette> palette;
    juce::SharedResourcePointer<QoCLAF_MidiLearnPopMenu> popupLook;
    const int index;
    juce::String parameterId;
    bool gridFlag = true;
    int trackIndex = 0;
    const std::array<juce::String, 8> letters { "A", "B", "C", "D", "E", "F", "G", "H" };

private:
    QovrelAudioProcessorEditor* findEditor() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SnapButtonBase)
};
