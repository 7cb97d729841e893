#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The bottom bar's label: shows the tooltip of the control under the mouse
// instead of a floating tooltip window, following the framework's tooltip rules.
class TooltipComponent : public juce::Label,
                         private juce::Timer
{
public:
    static constexpr int tickMs = 123;
    // While the label is hidden, how long the mouse rests before a tip shows.
    static constexpr juce::uint32 delayBeforeTipMs = 700;

    TooltipComponent();
    ~TooltipComponent() override;

    // The tooltip of `c` when it has one and no modal component blocks it.
    virtual juce::String getTipFor (juce::Component& c);

    // What one tick sees of the mouse.
    struct MouseState
    {
        juce::Component* componentUnderMouse = nullptr;
        juce::Point<float> screenPosition;
        int clickCount = 0;
        int wheelCount = 0;
        juce::uint32 now = 0;
    };

    // One tick, on what the mouse shows.
    void update (const MouseState& mouse);

    bool isTicking() const { return isTimerRunning(); }

protected:
    // The main mouse source and the desktop's counters, right now.
    virtual MouseState readMouse() const;

private:
    void timerCallback() override;

    juce::Point<float> lastMousePosition;
    const juce::Component* lastComponentUnderMouse = nullptr;
    juce::String lastTipUnderMouse;
    int lastClickCount = 0;
    int lastWheelCount = 0;
    juce::uint32 lastChangeTime = 0;
    juce::uint32 lastHideTime = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipComponent)
};
