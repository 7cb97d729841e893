#pragma once

#include "gui/look/QoCLAF_UpDownArrowButton.h"
#include "gui/widgets/QoVrel_GuiBase.h"
#include <array>

// The "up" and "down" arrows beside a track's note box; a held arrow repeats.
class NoteShiftArrow : public QoVrel_GuiBase
{
public:
    NoteShiftArrow();
    ~NoteShiftArrow() override;

    // Steps the parent panel's note box by one (+1 up, -1 down).
    void shiftNote (int direction);

    juce::TextButton& getArrow (int index) { return arrows[(size_t) index]; }

    int trackIndex = 0;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::SharedResourcePointer<QoCLAF_UpDownArrowButton> arrowLook;
    std::array<juce::TextButton, 2> arrows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteShiftArrow)
};
