#pragma once

#include <juce_graphics/juce_graphics.h>

// The embedded vector icons, each stored as a path stream.
class QoIcons
{
public:
    enum class Id
    {
        cornerResizer,
        triangleLeft,
        triangleRight,
        chevronWideUp,
        chevronWideDown,
        chevronNarrowRight,
        chevronNarrowLeft,
        chevronNarrowUp,
        chevronNarrowDown,
        dice,
        eraser,
        roundChevronRight,
        roundChevronLeft,
        menu,
        power,
        undo,
        redo,
        speaker,
        exit,
        info
    };

    // Reads the icon into a fresh path (empty if its data is missing).
    static juce::Path load (Id icon);

    // The resource file stem of an icon, e.g. "dice" for dice.path.
    static const char* getResourceStem (Id icon);
};
