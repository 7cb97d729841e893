/*
 * Stores a key code per note in two tables and flags each change. Codes come in together from a
 * settings tree or singly by id. The id's place in the list picks the table and the note, so
 * buildIdList must run before applyValue can find anything. decodeGridCode is independent of the
 * tables and turns one grid code into an action.
 */
#include "model/KeyMapTable.h"
#include "model/PatternTree.h"
#include "model/QoDataModelBase.h"

namespace
{
    constexpr int firstTrackCode = 1;
    constexpr int lastTrackCode = 80;
    constexpr int codesPerTrack = 10;
    constexpr int firstAllTracksCode = 81;
    constexpr int lastAllTracksCode = 88;
    constexpr int firstChainerCode = 89;
    constexpr int lastChainerCode = 152;
    constexpr int codesPerChainer = 8;
    constexpr int muteAction = 8;
    constexpr int soloAction = 9;

    juce::String gridId (int note)   { return "key" + juce::String (note); }
    juce::String euclidId (int note) { return "ekey" + juce::String (note); }
}

KeyMapTable::Action KeyMapTable::decodeGridCode (int code) noexcept
{
    using Kind = Action::Kind;

    if (code >= firstTrackCode && code <= lastTrackCode)
    {
        // Code 25 gives 24 / 10 = track 2 and 24 % 10 = snapshot 4; codes 9 and 10 leave
        // remainders 8 and 9, mute and solo on track 0.
        const auto track = (code - firstTrackCode) / codesPerTrack;
        const auto action = (code - firstTrackCode) % codesPerTrack;
        if (action == muteAction)
            return { Kind::toggleMute, track, -1 };
        if (action == soloAction)
            return { Kind::toggleSolo, track, -1 };
        return { Kind::trackSnapshot, track, action };
    }

    if (code >= firstAllTracksCode && code <= lastAllTracksCode)
        return { Kind::allTracksSnapshot, -1, code - firstAllTracksCode };

    // Code 100 gives 11 / 8 = chainer 1 and 11 % 8 = snapshot 3.
    if (code >= firstChainerCode && code <= lastChainerCode)
        return { Kind::chainerSnapshot, (code - firstChainerCode) / codesPerChainer,
                 (code - firstChainerCode) % codesPerChainer };

    return {};
}

KeyMapTable::KeyMapTable()
{
    for (size_t i = 0; i < (size_t) numNotes; ++i)
    {
        gridCodes[i] = 0;
        euclidCodes[i] = 0;
    }
}

void KeyMapTable::buildIdList()
{
    ids.clearQuick();
    for (int i = 0; i < numNotes; ++i)
        ids.add (gridId (i));
    for (int i = 0; i < numNotes; ++i)
        ids.add (euclidId (i));
    // Goes last, because the index holds the positions of the finished list.
    index.rebuild (ids);
}

void KeyMapTable::loadFromTree (const juce::ValueTree& tree)
{
    if (tree.isValid())
    {
        for (int i = 0; i < numNotes; ++i)
            gridCodes[(size_t) i] = PatternTree::readInt (tree[gridId (i)], 0);
        for (int i = 0; i < numNotes; ++i)
            euclidCodes[(size_t) i] = PatternTree::readInt (tree[euclidId (i)], 0);
    }

    // An invalid tree keeps the old codes, yet a reader is still told to copy them.
    gridChanged.store (true, std::memory_order_release);
    euclidChanged.store (true, std::memory_order_release);
}

bool KeyMapTable::applyValue (const juce::String& id, float value)
{
    const auto position = index.positionOf (id);
    if (position < 0)
        return false;

    const auto code = QoDataModelBase::toInteger (value);
    if (position < numNotes)
    {
        gridCodes[(size_t) position] = code;
        gridChanged.store (true, std::memory_order_release);
    }
    else
    {
        // The second table's ids start at 128: "ekey5" sits at 133, so its note is 5.
        euclidCodes[(size_t) (position - numNotes)] = code;
        euclidChanged.store (true, std::memory_order_release);
    }
    return true;
}

// A write during the copy may be seen in part, but it raises the flag afterwards, so the next poll
// leads to a fresh copy.
void KeyMapTable::copyGridCodes (std::array<int, numNotes>& destination) const noexcept
{
    for (size_t i = 0; i < (size_t) numNotes; ++i)
        destination[i] = gridCodes[i].get();
}
