#pragma once

#include <juce_core/juce_core.h>
#include <unordered_map>

// Position of each id in a model's id list, built once so that a lookup on the
// audio or automation thread neither scans the list nor allocates.
class IdIndex
{
public:
    // Rebuilds the index from the list; a repeated id keeps its first position.
    void rebuild (const juce::StringArray& ids);

    // Position of the id in the list, or -1 when it is not there.
    int positionOf (const juce::String& id) const noexcept;

    int size() const noexcept { return (int) positions.size(); }

private:
    std::unordered_map<juce::String, int> positions;
};
