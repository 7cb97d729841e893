/*
 * Shows the tooltip of the component under the mouse as this label's text. A timer calls update()
 * with a snapshot from readMouse(), and update() compares it with the previous one to decide
 * whether to show, replace or clear the text.
 */
#include "gui/widgets/TooltipComponent.h"

TooltipComponent::TooltipComponent() : juce::Label ("tooltip", {})
{
    // Without a hovering pointer the timer never starts, so no tips appear.
    if (juce::Desktop::getInstance().getMainMouseSource().canHover())
        startTimer (tickMs);
}

TooltipComponent::~TooltipComponent()
{
    stopTimer();
}

juce::String TooltipComponent::getTipFor (juce::Component& c)
{
    if (auto* client = dynamic_cast<juce::TooltipClient*> (&c))
        if (! c.isCurrentlyBlockedByAnotherModalComponent())
            return client->getTooltip();

    return {};
}

TooltipComponent::MouseState TooltipComponent::readMouse() const
{
    auto& desktop = juce::Desktop::getInstance();
    const auto source = desktop.getMainMouseSource();

    MouseState mouse;
    // A touch has no hover position, so it counts as being over nothing.
    mouse.componentUnderMouse = source.isTouch() ? nullptr : source.getComponentUnderMouse();
    mouse.screenPosition = source.getScreenPosition();
    const float scale = desktop.getGlobalScaleFactor();
    // Converts the position to the desktop's scaled units, in which update() measures movement.
    if (scale != 1.0f)
        mouse.screenPosition /= scale;
    mouse.clickCount = desktop.getMouseButtonClickCounter();
    mouse.wheelCount = desktop.getMouseWheelMoveCounter();
    mouse.now = juce::Time::getApproximateMillisecondCounter();
    return mouse;
}

void TooltipComponent::timerCallback()
{
    update (readMouse());
}

void TooltipComponent::update (const MouseState& mouse)
{
    // For a component in another window the function returns before any stored state changes.
    auto* candidate = mouse.componentUnderMouse;

    // A control in another window (a plug-in host's, say) is not ours to describe.
    if (candidate != nullptr && getParentComponent() != nullptr
        && candidate->getTopLevelComponent() != getTopLevelComponent())
        return;

    const auto newTip = candidate != nullptr ? getTipFor (*candidate) : juce::String();
    // Moving to another component counts as a change even when both have the same tip.
    const bool tipChanged = newTip != lastTipUnderMouse || candidate != lastComponentUnderMouse;
    lastTipUnderMouse = newTip;
    lastComponentUnderMouse = candidate;

    // The counters only grow, so a higher value means a click or wheel move since the last update.
    const bool clicked = mouse.clickCount > lastClickCount || mouse.wheelCount > lastWheelCount;
    lastClickCount = mouse.clickCount;
    lastWheelCount = mouse.wheelCount;

    const bool movedQuickly = mouse.screenPosition.getDistanceFrom (lastMousePosition) > 12.0f;
    lastMousePosition = mouse.screenPosition;

    // These events restart the waiting time; slow movement within one component does not.
    if (tipChanged || clicked || movedQuickly)
        lastChangeTime = mouse.now;

    // For 500 ms after a tip is cleared, a changed tip appears without the delay: cleared at
    // 10000, one found at 10400 shows at once.
    if (isVisible() || mouse.now < lastHideTime + 500)
    {
        if (candidate == nullptr || clicked || newTip.isEmpty())
        {
            if (isVisible())
            {
                lastHideTime = mouse.now;
                setText ({}, juce::dontSendNotification);
            }
        }
        else if (tipChanged)
        {
            setText (newTip, juce::dontSendNotification);
        }
    }
    else if (newTip.isNotEmpty() && mouse.now - lastChangeTime > delayBeforeTipMs)
    {
        setText (newTip, juce::dontSendNotification);
    }
}
