/*
 * Maps ids to list positions with a hash map that rebuild refills from scratch.
 */
#include "model/IdIndex.h"

void IdIndex::rebuild (const juce::StringArray& ids)
{
    positions.clear();
    positions.reserve ((size_t) ids.size());
    // emplace leaves an existing key alone, which is how a repeated id keeps its first position.
    for (int i = 0; i < ids.size(); ++i)
        positions.emplace (ids[i], i);
}

int IdIndex::positionOf (const juce::String& id) const noexcept
{
    const auto found = positions.find (id);
    return found == positions.end() ? -1 : found->second;
}
