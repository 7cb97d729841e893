/*
 * Splits a held drag into a check and a launch: containerIfHeld() finds the drag container around
 * the source, and start() needs its non-null result.
 */
#include "gui/grid/HeldDragStart.h"

juce::DragAndDropContainer* HeldDragStart::containerIfHeld (juce::Component& source, const juce::MouseEvent& e,
                                                            int holdMs)
{
    const auto held = (e.eventTime - e.mouseDownTime).inMilliseconds();
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (&source);
    // A default press time means no press was recorded. Exactly holdMs is still too short: with
    // 200, a drag needs 201 ms.
    if (e.mouseDownTime == juce::Time() || held <= holdMs || container == nullptr || container->isDragAndDropActive())
        return nullptr;
    return container;
}

void HeldDragStart::start (juce::DragAndDropContainer& container, juce::Component& source,
                           const juce::String& description)
{
    auto image = source.createComponentSnapshot (source.getLocalBounds(), true, 1.0f)
                     .convertedToFormat (juce::Image::ARGB);
    image.multiplyAllAlphas (0.9f);
    container.startDragging (description, &source, juce::ScaledImage (image));
}
