#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The shared base look-and-feel of the editor; one instance is shared by
// reference count for as long as an editor is open.
class QoCLAF_Base : public juce::LookAndFeel_V4
{
public:
    QoCLAF_Base() = default;
};
