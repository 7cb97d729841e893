#pragma once

#include "gui/look/QoCLAF_Label.h"
#include "gui/look/QoCLAF_MidiLearnButton.h"
#include "gui/widgets/QoVrel_GuiBase.h"
#include <array>

class FxKnob;

// The knob's "Value Input" window: a value typed in the knob's display units,
// MIDI learn and unlearn for its parameter, and the assigned controller.
// Lives in a call-out box, which deletes it when dismissed.
class QoMidiLearnWndw3 : public QoVrel_GuiBase
{
public:
    QoMidiLearnWndw3 (FxKnob* knob, juce::Component* knobParent, const juce::String& parameterId,
                      juce::Colour backgroundColour, juce::Colour textColour, juce::Colour buttonColour,
                      juce::Colour buttonOnColour, juce::Colour buttonTextColour, juce::Colour buttonTextOnColour);
    ~QoMidiLearnWndw3() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void setAssignedCcText (const juce::String& text);

    // Maps a value in display units onto the knob's range.
    double toKnobValue (double displayValue) const;
    // The value field's return key: sets the knob and closes the box.
    void applyTypedValue();

    // "( low ~ high )".
    juce::String getRangeText() const;

    juce::SharedResourcePointer<QoCLAF_MidiLearnButton> learnButtonLook;
    juce::SharedResourcePointer<QoCLAF_Label> labelLook;
    juce::Colour backgroundColour;
    juce::Colour textColour;
    juce::Rectangle<int> titleArea;
    juce::Rectangle<int> rangeArea;
    std::array<juce::TextButton, 2> learnButtons;
    std::array<juce::Label, 2> ccLabels;
    double displayLow = 0.0;
    double displayHigh = 1.0;
    double rangeMin = 0.0;
    double rangeMax = 1.0;
    juce::TextEditor valueField;
    juce::Path dividerPath;
    juce::Component::SafePointer<FxKnob> knob;
    juce::Component::SafePointer<juce::Component> knobParent;

private:
    void readKnob();
    void setUpButton (juce::TextButton& button, const juce::String& text, juce::Colour buttonColour,
                      juce::Colour buttonOnColour, juce::Colour buttonTextColour, juce::Colour buttonTextOnColour);
    void setUpLabel (juce::Label& label, const juce::String& text, juce::Colour colour);
    void postToKnob (int command);
    void dismissBox();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoMidiLearnWndw3)
};
