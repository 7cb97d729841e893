#pragma once

#include "gui/grid/CellFrame.h"
#include "gui/grid/NoteShiftArrow.h"
#include "gui/look/QoCLAF_FlatMenu.h"
#include "gui/look/QoCLAF_InstLabel.h"
#include "gui/look/QoCLAF_Label.h"
#include "gui/widgets/QoComboBox.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <memory>
#include <vector>

// A track's output settings: the instrument name kept in the pattern tree,
// the MIDI note (named in the host's octave numbering) and the MIDI channel.
class TrkSettingPanel : public QoVrel_GuiBase
{
public:
    TrkSettingPanel();
    ~TrkSettingPanel() override;

    void setTrack (int trackIndex);
    void attachToState (juce::AudioProcessorValueTreeState& valueTreeState, juce::ValueTree mainTree);
    // Shows the "in" property of the track's node; nothing before the tree is bound.
    void reloadInstrumentName();
    // The label's edit, into the track's node without undo.
    void storeInstrumentName();

    // The octave shown for MIDI octave 0 differs between hosts.
    static int octaveOffsetFor (juce::PluginHostType::HostType host);
    static juce::String noteName (int note, int octaveOffset);
    // Rebuilds the note items for a host's numbering, keeping the selection.
    void setNoteNames (int octaveOffset);

    juce::Label& getInstrumentLabel() noexcept { return instrumentLabel; }
    juce::ComboBox& getNoteBox() noexcept { return noteBox; }
    QoComboBox& getChannelBox() noexcept { return channelBox; }
    NoteShiftArrow& getNoteShiftArrow() noexcept { return noteShiftArrow; }
    juce::Label& getTitleLabel (int index) { return titleLabels[(size_t) index]; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void styleBox (juce::ComboBox& box);
    juce::ValueTree trackNode() const;

    juce::SharedResourcePointer<QoCLAF_Label> labelLook;
    juce::SharedResourcePointer<QoCLAF_FlatMenu> menuLook;
    juce::SharedResourcePointer<QoCLAF_InstLabel> instLabelLook;
    int trackIndex = 0;
    std::array<juce::Label, 3> titleLabels;
    juce::Label instrumentLabel;
    QoComboBox channelBox;
    juce::ComboBox noteBox;
    NoteShiftArrow noteShiftArrow;
    CellFrame frame;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment>> attachments;
    juce::ValueTree tree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrkSettingPanel)
};
