#pragma once

#include "gui/look/QoCLAF_ArrowButton.h"
#include "gui/widgets/QoVrel_GuiBase.h"
#include <array>

// The two arrows under a block that rotate its shown steps, "<" towards step 1
// and ">" towards the last shown step, together with the block's six value
// rows. Holding an arrow repeats it.
class GridShiftArrow : public QoVrel_GuiBase
{
public:
    static constexpr int repeatStartMs = 350;
    static constexpr int repeatIntervalMs = 180;

    GridShiftArrow();
    ~GridShiftArrow() override;

    // Colours the arrows for the track.
    void setTrack (int track);
    // What a click on arrow 0 ("<") or 1 (">") does.
    void shift (int arrow);

    juce::TextButton& getArrow (int arrow) { return arrows[(size_t) arrow]; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    int trackIndex = 0;

private:
    void colourArrows (juce::Colour trackColour);

    juce::SharedResourcePointer<QoCLAF_ArrowButton> look;
    std::array<juce::TextButton, 2> arrows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridShiftArrow)
};
