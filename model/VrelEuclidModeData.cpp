#include "model/VrelEuclidModeData.h"
#include "model/PatternTree.h"

VrelEuclidModeData::VrelEuclidModeData() = default;

juce::String VrelEuclidModeData::slotName (int track, int step, int note)
{
    return "tk" + juce::String (track) + "_s" + juce::String (step) + "_cn" + juce::String (note);
}

void VrelEuclidModeData::buildIdList()
{
    juce::StringArray list;
    list.ensureStorageAllocated (numIds);
    for (int l = 1; l <= numTracks; ++l)
        for (int i = 1; i <= numSteps; ++i)
            for (int m = 1; m <= numNotes; ++m)
                list.add (slotName (l, i, m));

    setIdList (list);
}

void VrelEuclidModeData::applyValue (const juce::String& id, float value)
{
    const auto position = positionOf (id);
    if (position < 0)
        return;

    const auto track = position / (numSteps * numNotes);
    const auto step = (position / numNotes) % numSteps;
    const auto note = position % numNotes;
    chordNotes[(size_t) track][(size_t) step][(size_t) note] = toInteger (value);
}

int VrelEuclidModeData::getChordNote (int track, int step, int note) const noexcept
{
    if (! (juce::isPositiveAndBelow (track, numTracks) && juce::isPositiveAndBelow (step, numSteps)
           && juce::isPositiveAndBelow (note, numNotes)))
        return 0;

    return chordNotes[(size_t) track][(size_t) step][(size_t) note];
}

juce::ValueTree VrelEuclidModeData::findChordNode (const juce::ValueTree& mainTree, int track, int step)
{
    const auto pitchNode = mainTree.getChildWithName ("smt")
                               .getChildWithName ("tk" + juce::String (track) + "st")
                               .getChildWithName ("pcte");
    return pitchNode.getChildWithName ("tk" + juce::String (track) + "_scn" + juce::String (step));
}

void VrelEuclidModeData::readFromTree (juce::ValueTree mainTree)
{
    for (int l = 1; l <= numTracks; ++l)
    {
        for (int i = 1; i <= numSteps; ++i)
        {
            const auto node = findChordNode (mainTree, l, i);
            if (! node.isValid())
                continue;

            for (int m = 1; m <= numNotes; ++m)
                chordNotes[(size_t) l - 1][(size_t) i - 1][(size_t) m - 1] = PatternTree::readInt (node[slotName (l, i, m)], 0);
        }
    }
}

void VrelEuclidModeData::writeToTree (juce::ValueTree mainTree) const
{
    for (int l = 1; l <= numTracks; ++l)
    {
        for (int i = 1; i <= numSteps; ++i)
        {
            auto node = findChordNode (mainTree, l, i);
            if (! node.isValid())
                continue;

            for (int m = 1; m <= numNotes; ++m)
                node.setProperty (slotName (l, i, m), chordNotes[(size_t) l - 1][(size_t) i - 1][(size_t) m - 1], nullptr);
        }
    }
}
