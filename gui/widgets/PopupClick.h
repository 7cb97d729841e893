#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Whether the pop-up-menu click (the right button) is held, read from the
// system at the moment of asking rather than from an event.
inline bool isPopupClickHeldNow()
{
    return juce::ModifierKeys::getCurrentModifiersRealtime().isPopupMenu();
}
