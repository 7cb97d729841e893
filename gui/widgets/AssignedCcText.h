#pragma once

#include <juce_core/juce_core.h>

class QovrelAudioProcessor;

// The lowest controller (0..127) assigned to `id` in the user's controller
// table, as decimal text, or "--" when none is (or the id is empty).
juce::String getAssignedCcText (const QovrelAudioProcessor& processor, const juce::String& id);
