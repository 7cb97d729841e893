/*
 * Copies blocks and snapshots in two places at once: the model structs, by value, and the property
 * tree, by name. Each public copy checks its indices, looks up both tree nodes, and only then
 * writes the model and after it the tree, so an early return leaves both untouched. Property names
 * depend on the track, block or chainer they belong to, so a copy between different ones is
 * renamed key by key, while a copy within one track or chainer can take the whole property set.
 */
#include "plugin/PatternCopier.h"
#include "model/PatternTree.h"

namespace
{
    // Tracks, blocks, chainers and snapshots are all limited to 0..7, so one check serves them
    // all.
    bool isUnit (int index)      { return juce::isPositiveAndBelow (index, 8); }

    // The model and the tree change together or not at all: what plays is what
    // gets saved and what the editor shows.
    bool bothExist (const juce::ValueTree& source, const juce::ValueTree& destination)
    {
        return source.isValid() && destination.isValid();
    }

    // A missing source property gives the tree's own default for the key.
    struct BlockKey { const char* key; double fallback; bool integer; };
    // The step number is appended to each key, so a source without "v3" under its prefix gives the
    // destination's "v3" the value 100. The flag picks the integer or the real path.
    const BlockKey stepKeys[] = {
        { "oo", 0.0, true }, { "v", 100.0, false }, { "g", 50.0, false }, { "pc", 0.0, false },
        { "p", 100.0, false }, { "st", 0.0, false }, { "r", 0.0, false } };

    void carryInteger (const juce::ValueTree& source, const juce::String& from,
                       juce::ValueTree& destination, const juce::String& to, int fallback)
    {
        // The null undo manager keeps the write out of any undo history.
        destination.setProperty (to, PatternTree::readInt (source[juce::Identifier (from)], fallback), nullptr);
    }

    void carryReal (const juce::ValueTree& source, const juce::String& from,
                    juce::ValueTree& destination, const juce::String& to, double fallback)
    {
        // Narrowing to float first means the tree holds a value a float can represent exactly: 0.1
        // is stored as about 0.1000000015.
        const auto value = (float) PatternTree::readNumber (source[juce::Identifier (from)], fallback);
        destination.setProperty (to, (double) value, nullptr);
    }
}

PatternCopier::PatternCopier (juce::ValueTree& mainTree, VrelGridModeData& grid, VrelGridModeChainerData& chainers)
    : tree (mainTree), gridData (grid), chainerData (chainers)
{
}

// Reads under the source's prefix and writes under the destination's. Both may be the same node,
// when blocks of one snapshot are copied. A property missing from the source overwrites the
// destination with the fallback, so no old value survives there. Indices come in 0-based and are
// raised by 1 for the names.
void PatternCopier::copyBlockProperties (const juce::ValueTree& source, juce::ValueTree& destination,
                                         int st, int sb, int dt, int db)
{
    const auto from = PatternTree::blockPrefix (st + 1, sb + 1);
    const auto to = PatternTree::blockPrefix (dt + 1, db + 1);

    carryInteger (source, from + "dr", destination, to + "dr", 0);
    carryInteger (source, from + "sz", destination, to + "sz", 3);

    for (int k = 1; k <= GridBlock::numSteps; ++k)
    {
        for (const auto& key : stepKeys)
        {
            const auto fromName = from + key.key + juce::String (k);
            const auto toName = to + key.key + juce::String (k);
            if (key.integer)
                carryInteger (source, fromName, destination, toName, (int) key.fallback);
            else
                carryReal (source, fromName, destination, toName, key.fallback);
        }
    }
}

// The names carry the chainer but not the snapshot, which is why this is needed only between
// different chainers.
void PatternCopier::copyChainerProperties (const juce::ValueTree& source, juce::ValueTree& destination, int sc, int dc)
{
    carryInteger (source, PatternTree::chainerProperty (sc + 1, "_dr"), destination, PatternTree::chainerProperty (dc + 1, "_dr"), 0);
    carryInteger (source, PatternTree::chainerProperty (sc + 1, "_sd"), destination, PatternTree::chainerProperty (dc + 1, "_sd"), 2);
    carryInteger (source, PatternTree::chainerProperty (sc + 1, "_sz"), destination, PatternTree::chainerProperty (dc + 1, "_sz"), 2);

    for (int l = 1; l <= ChainerSnapshot::numChainSteps; ++l)
    {
        // The fallback here depends on the step, unlike the fixed ones above.
        carryInteger (source, PatternTree::chainStepBlockProperty (sc + 1, l),
                      destination, PatternTree::chainStepBlockProperty (dc + 1, l), PatternTree::defaultChainStepBlock (l));
        carryInteger (source, PatternTree::chainStepSnapshotProperty (sc + 1, l),
                      destination, PatternTree::chainStepSnapshotProperty (dc + 1, l), 0);
    }
}

void PatternCopier::copyGridBlock (int st, int dt, int sb, int db)
{
    if (! (isUnit (st) && isUnit (dt) && isUnit (sb) && isUnit (db)))
        return;

    auto& sourceTrack = gridData.tracks[(size_t) st];
    auto& destinationTrack = gridData.tracks[(size_t) dt];
    // The block is taken from and put into the snapshot each track has selected at this moment.
    // The clamp keeps a selection outside 0..7 from indexing past the array.
    const int sourceSnapshot = juce::jlimit (0, 7, sourceTrack.currentSnapshot.get());
    const int destinationSnapshot = juce::jlimit (0, 7, destinationTrack.currentSnapshot.get());

    const auto source = PatternTree::findGridSnapshot (tree, st + 1, sourceSnapshot + 1);
    auto destination = PatternTree::findGridSnapshot (tree, dt + 1, destinationSnapshot + 1);
    if (! bothExist (source, destination))
        return;

    // Through a temporary, so a copy onto itself leaves the block as it was.
    const GridBlock block = sourceTrack.snapshots[(size_t) sourceSnapshot].blocks[(size_t) sb];
    destinationTrack.snapshots[(size_t) destinationSnapshot].blocks[(size_t) db] = block;
    copyBlockProperties (source, destination, st, sb, dt, db);
}

void PatternCopier::copyTrackSnapshot (int st, int dt, int ss, int ds)
{
    if (! (isUnit (st) && isUnit (dt) && isUnit (ss) && isUnit (ds)))
        return;

    // The caller names the snapshots here, so the tracks' current selection plays no part.
    const auto source = PatternTree::findGridSnapshot (tree, st + 1, ss + 1);
    auto destination = PatternTree::findGridSnapshot (tree, dt + 1, ds + 1);
    if (! bothExist (source, destination))
        return;

    const GridSnapshot snapshot = gridData.tracks[(size_t) st].snapshots[(size_t) ss];
    gridData.tracks[(size_t) dt].snapshots[(size_t) ds] = snapshot;

    if (st == dt)
    {
        // Within one track the names match already. This call also removes destination properties
        // that the source lacks, where the renaming path would write fallbacks.
        destination.copyPropertiesFrom (source, nullptr);
        return;
    }

    // Only block properties are renamed and carried; other properties of the destination node stay
    // as they are.
    for (int b = 0; b < GridSnapshot::numBlocks; ++b)
        copyBlockProperties (source, destination, st, b, dt, b);
}

void PatternCopier::copyChainerSnapshot (int sc, int dc, int ss, int ds)
{
    if (! (isUnit (sc) && isUnit (dc) && isUnit (ss) && isUnit (ds)))
        return;

    // Both nodes are found before the model is touched, so a missing one cannot leave the model
    // ahead of the tree.
    const auto source = PatternTree::findChainerSnapshot (tree, sc + 1, ss + 1);
    auto destination = PatternTree::findChainerSnapshot (tree, dc + 1, ds + 1);
    if (! bothExist (source, destination))
        return;

    const ChainerSnapshot snapshot = chainerData.units[(size_t) sc].snapshots[(size_t) ss];
    chainerData.units[(size_t) dc].snapshots[(size_t) ds] = snapshot;

    // The same chainer uses the same names in each snapshot, so the set is copied whole; otherwise
    // each name is rebuilt for the destination chainer.
    if (sc == dc)
        destination.copyPropertiesFrom (source, nullptr);
    else
        copyChainerProperties (source, destination, sc, dc);
}
