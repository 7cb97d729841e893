#pragma once

#include "gui/widgets/QoVrel_GuiBase.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>

// A row (or grid) of radio buttons that shows one value of a discrete
// parameter. A hidden slider carries the parameter through a slider
// attachment: a click moves the slider (and so the parameter), and a change
// made anywhere else reaches the buttons after a short debounce.
class RadioGroupSelector : public QoVrel_GuiBase
{
public:
    static constexpr int radioGroupId = 1000;
    static constexpr int followTimer = 0;

    ~RadioGroupSelector() override;

    // Binds the hidden slider to the parameter and shows its value without writing it.
    void attachToState (juce::AudioProcessorValueTreeState& valueTreeState, const juce::String& parameterId);

    int getSelectedIndex() const noexcept { return selectedIndex; }
    int getNumButtons() const noexcept { return buttons.size(); }
    juce::TextButton& getButton (int index) { return *buttons.getUnchecked (index); }
    juce::Slider& getHiddenSlider() noexcept { return hiddenSlider; }
    const juce::Slider& getHiddenSlider() const noexcept { return hiddenSlider; }
    int getDebounceMs() const noexcept { return debounceMs; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback (int timerId) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;

    // The 0-based track (or chainer) the selector belongs to; its owner writes it.
    int ownerIndex = 0;

protected:
    // The four text-button colours and "bgcolor" of one button.
    struct ButtonColours
    {
        juce::Colour background, button, buttonOn, textOff, textOn;
    };

    RadioGroupSelector (int debounceMilliseconds, int paletteFillIndex);

    // Construction, called by each selector's constructor in button order.
    void addButton (std::unique_ptr<juce::TextButton> button, const juce::String& text,
                    juce::LookAndFeel& look, const ButtonColours& colours, double fontSize);
    void setButtonEdges (int index, int connectedEdgeFlags);
    void setAllTooltips (const juce::String& tooltip);
    void finishConstruction (const juce::String& hiddenSliderName);

    // Chooses the button for a value as a click would; the index is clamped to 0..highestIndex.
    void selectValueWithin (float value, int highestIndex);

    // Hooks of the individual selectors.
    virtual void clickExtras() {}
    virtual void afterAttach (const juce::String&) {}
    virtual void afterFollow (bool /*selectionChanged*/) {}
    virtual void hiddenSliderMoved() {}
    virtual void layoutButtons (int innerWidth, int innerHeight) = 0;

    // Places the first `count` buttons side by side in slots of innerWidth / count.
    void layoutRow (int count, int innerWidth, int y, int height);

    static juce::Colour paletteDarker (const ColourPalette& p, int entry, float amount);

    // Finds a panel among the parents; null when the selector stands alone.
    template <typename PanelType>
    PanelType* findPanel() const { return findParentComponentOfClass<PanelType>(); }

    int selectedIndex = 0;
    juce::Slider hiddenSlider;
    juce::OwnedArray<juce::TextButton> buttons;
    juce::StringArray buttonTexts;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

private:
    const int debounceMs;
    const int fillIndex;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RadioGroupSelector)
};
