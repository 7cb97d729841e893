/*
 * Moves a table of 8 x 32 x 5 integers between three forms: a flat list of parameter ids, a tree
 * with one property per note, and the array itself. Single values arrive through applyValue, which
 * turns a list position into array indices. Whole states pass through readFromTree and
 * writeToTree, which share one node lookup and one table of property names. Numbers start at 1 in
 * names and in the tree code, but at 0 in the array and in getChordNote.
 */
#include "model/VrelEuclidModeData.h"
#include "model/PatternTree.h"
#include "model/PatternLayout.h"

VrelEuclidModeData::VrelEuclidModeData() = default;

juce::String VrelEuclidModeData::slotName (int track, int step, int note)
{
    return "tk" + juce::String (track) + "_s" + juce::String (step) + "_cn" + juce::String (note);
}

// Track has to vary slowest and note fastest, because applyValue divides list positions on that
// assumption.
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

// Undoes the nesting of buildIdList. tk2_s3_cn4 is at (1 * 32 + 2) * 5 + 3 = 173, which gives
// track 173 / 160 = 1, step 34 % 32 = 2 and note 173 % 5 = 3.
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

// A lookup in an invalid tree gives another invalid tree, so a gap at any level reaches the
// callers as one failed isValid().
juce::ValueTree VrelEuclidModeData::findChordNode (const juce::ValueTree& mainTree, int track, int step)
{
    const auto& euclidLayout = PatternLayout::get().mainTree.children[(size_t) PatternLayout::get().mainTree.findChild ("smt")];
    const auto& pitchLayout = euclidLayout.children[(size_t) track - 1].children[0];

    const auto pitchNode = mainTree.getChildWithName (euclidLayout.type)
                               .getChildWithName (euclidLayout.children[(size_t) track - 1].type)
                               .getChildWithName (pitchLayout.type);
    return pitchNode.getChildWithName (pitchLayout.children[(size_t) step - 1].type);
}

void VrelEuclidModeData::readFromTree (juce::ValueTree mainTree)
{
    juce::var values[numNotes];

    for (int l = 1; l <= numTracks; ++l)
    {
        for (int i = 1; i <= numSteps; ++i)
        {
            const auto node = findChordNode (mainTree, l, i);
            // A step without a node keeps the notes it already had.
            if (! node.isValid())
                continue;

            for (int m = 1; m <= numNotes; ++m)
                values[m - 1] = node[slotId (l, i, m)];
            readChordValues (l, i, values);
        }
    }
}

void VrelEuclidModeData::readChordValues (int track, int step, const juce::var* values)
{
    auto& notes = chordNotes[(size_t) track - 1][(size_t) step - 1];
    for (int m = 0; m < numNotes; ++m)
        notes[(size_t) m] = PatternTree::readInt (values[m], 0);
}

// The tree is passed by value but is a handle to shared data, so the properties land in the
// caller's tree. The null undo manager keeps them out of any undo history.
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
                node.setProperty (slotId (l, i, m), chordNotes[(size_t) l - 1][(size_t) i - 1][(size_t) m - 1], nullptr);
        }
    }
}

const juce::Identifier& VrelEuclidModeData::slotId (int track, int step, int note)
{
    // Names made once: a save and a load each look up every slot.
    static const auto ids = []
    {
        std::vector<juce::Identifier> list;
        for (int l = 1; l <= numTracks; ++l)
            for (int i = 1; i <= numSteps; ++i)
                for (int m = 1; m <= numNotes; ++m)
                    list.emplace_back (slotName (l, i, m));
        return list;
    }();

    // Takes 1-based numbers and does no range check; the callers' loops stay within the table.
    return ids[(size_t) (((track - 1) * numSteps + step - 1) * numNotes + note - 1)];
}
