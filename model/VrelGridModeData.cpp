/*
 * Translates the step pattern between flat parameter ids, tree nodes and the atomic fields of the
 * grid tracks. A parameter goes from its id to a list position, which applyAtPosition splits into
 * track, block, key and step; it always lands in the track's current snapshot or in the track
 * itself. Loading and saving instead walk all tracks and snapshots by number, using a flat array
 * of values per snapshot. The two forms order the steps differently: ids group the eight steps of
 * one key, nodes group the seven keys of one step. The position helpers below describe the node
 * form only.
 */
#include "model/VrelGridModeData.h"
#include "model/PatternTree.h"
#include "model/PatternLayout.h"

namespace
{
    // Positions of the first ten ids of a track. The order has to match the suffixes added in
    // buildIdList, with trackOnId last because its name is built separately.
    enum TrackId
    {
        dummyChannelId = 0, noteId, snapId, masterChainerId, muteDummyId, soloDummyId,
        dummy1Id, dummy2Id, snapLinkId, trackOnId
    };

    // Follows the order of PatternTree::stepKeys. The same numbers serve as the run number of a
    // key among the ids and as its offset within a step in a node.
    enum StepKey { onKey = 0, velocityKey, gateKey, pitchKey, probabilityKey, shiftKey, rollKey };

    constexpr int numStepKeys = 7;
    constexpr int directionId = 0;
    constexpr int sizeId = 1;
    constexpr int firstStepId = 2;

    int clampedInt (float value, int maximum) noexcept
    {
        return juce::jlimit (0, maximum, QoDataModelBase::toInteger (value));
    }

    // For values from the tree: the fallback stands in when the property gives no usable number,
    // and is clamped like any other value.
    int clampedInt (const juce::var& property, int fallback, int maximum)
    {
        return juce::jlimit (0, maximum, PatternTree::readInt (property, fallback));
    }

    // Both limits are inclusive, and the fallback is clamped too.
    float readReal (const juce::var& property, double fallback, float minimum, float maximum)
    {
        // Clamped as a double: 1e308 must not become float infinity on the way.
        return (float) juce::jlimit ((double) minimum, (double) maximum, PatternTree::readNumber (property, fallback));
    }

    // Positions of a grid snapshot node's properties in creation order.
    constexpr int masterChainerPosition = 0;
    // Direction and size plus 7 * 8 step values make 58. Eight blocks and the leading master
    // chainer bring a snapshot to 1 + 8 * 58 = 465 values.
    constexpr int numBlockProperties = 2 + numStepKeys * VrelGridModeData::numSteps;

    constexpr int blockPosition (int block) noexcept { return 1 + block * numBlockProperties; }
    // All arguments count from 0. The gate of step 4 in block 2 is at 1 + 58 + 2 + 3 * 7 + 2 = 84.
    constexpr int stepPosition (int block, int step, int key) noexcept
    {
        return blockPosition (block) + 2 + step * numStepKeys + key;
    }
}

// Each track starts out with the chainer of its own number, the same default that readSnapshot
// falls back to.
VrelGridModeData::VrelGridModeData()
{
    for (int t = 0; t < numTracks; ++t)
        for (auto& snapshot : tracks[(size_t) t].snapshots)
            snapshot.masterChainer = t;
}

void VrelGridModeData::buildIdList()
{
    juce::StringArray list;
    list.ensureStorageAllocated (numIds);

    for (int t = 1; t <= numTracks; ++t)
    {
        const auto trk = "trk" + juce::String (t);
        for (auto* suffix : { "_dummych", "_note", "_snap", "_masterchainer", "_mutedummy",
                              "_solodummy", "_dummy1", "_dummy2", "_snaplink" })
            list.add (trk + suffix);
        list.add ("trkonoff" + juce::String (t));

        for (int b = 1; b <= numBlocks; ++b)
        {
            list.add (trk + "_dir" + juce::String (b));
            list.add (trk + "_size" + juce::String (b));
            // Key outside, step inside: applyBlockValue divides by the number of steps to get the
            // key, so swapping the loops would send values to the wrong fields.
            for (auto* key : PatternTree::stepKeys)
                for (int k = 1; k <= numSteps; ++k)
                    list.add (PatternTree::stepProperty (t, b, key, k));
        }
    }

    jassert (list.size() == numIds);
    setIdList (list);
}

void VrelGridModeData::applyValue (const juce::String& id, float value)
{
    const auto position = positionOf (id);
    if (position >= 0)
        applyAtPosition (position, value);
}

// Position 1037 is track 3, block 2, gate, step 4. 1037 / 474 = 2 is the track and 89 the rest;
// less the ten track ids that is 79, so the block is 79 / 58 = 1 and 21 is left for
// applyBlockValue.
void VrelGridModeData::applyAtPosition (int position, float value) noexcept
{
    auto& track = tracks[(size_t) (position / numIdsPerTrack)];
    const auto trackPosition = position % numIdsPerTrack;

    if (trackPosition < numTrackIds)
    {
        applyTrackValue (track, trackPosition, value);
        return;
    }

    // An offset among the ids, not a node position. The local name hides the helper function
    // blockPosition within this method.
    const auto blockPosition = trackPosition - numTrackIds;
    auto& block = track.currentSnapshotRecord().blocks[(size_t) (blockPosition / numBlockIds)];
    applyBlockValue (block, blockPosition % numBlockIds, value);
}

// Snapshot, link and switch belong to the track, but the master chainer belongs to the current
// snapshot. A snapshot change therefore redirects the master chainer and block values that are
// applied after it.
void VrelGridModeData::applyTrackValue (GridTrack& track, int trackPosition, float value) noexcept
{
    switch (trackPosition)
    {
        case snapId:            track.currentSnapshot = clampedInt (value, GridTrack::maxSnapshot); break;
        case masterChainerId:   track.currentSnapshotRecord().masterChainer = clampedInt (value, GridSnapshot::maxMasterChainer); break;
        case snapLinkId:        track.snapLink = toSwitch (value); break;
        case trackOnId:         track.trackOn = toSwitch (value); break;
        default:                break;   // placeholders and the note: claimed, no field
    }
}

void VrelGridModeData::applyBlockValue (GridBlock& block, int blockPosition, float value) noexcept
{
    if (blockPosition == directionId)
    {
        block.direction = clampedInt (value, GridBlock::maxDirection);
        return;
    }

    if (blockPosition == sizeId)
    {
        block.size = clampedInt (value, GridBlock::maxSize);
        return;
    }

    // Continuing with 21: 21 - 2 = 19, where 19 / 8 = 2 is gateKey and 19 % 8 = 3 is the fourth
    // step.
    const auto stepPosition = blockPosition - firstStepId;
    const auto s = (size_t) (stepPosition % numSteps);

    switch (stepPosition / numSteps)
    {
        case onKey:          block.stepOn[s] = toSwitch (value); break;
        case velocityKey:    block.velocity[s] = toReal (value); break;
        case gateKey:        block.gate[s] = toReal (value); break;
        case pitchKey:       block.pitch[s] = toReal (value); break;
        case probabilityKey: block.probability[s] = toReal (value); break;
        case shiftKey:       block.shift[s] = toReal (value); break;
        case rollKey:        block.roll[s] = clampedInt (value, GridBlock::maxRoll); break;
        default:             jassertfalse; break;
    }
}

// Leaves currentSnapshot, snapLink and trackOn alone, because just the snapshot records are read
// from the nodes.
void VrelGridModeData::readFromTree (juce::ValueTree mainTree)
{
    const auto& layout = PatternLayout::get().mainTree;
    std::vector<juce::var> values;

    for (int t = 1; t <= numTracks; ++t)
    {
        const auto trackNode = mainTree.getChildWithName (PatternTree::trackType (t));
        if (! trackNode.isValid())
            continue;

        for (int s = 1; s <= numSnapshots; ++s)
        {
            const auto node = trackNode.getChildWithName (PatternTree::snapshotType (s));
            if (! node.isValid())
                continue;

            // The layout's children are indexed from 0 while track and snapshot types are numbered
            // from 1. The first eight children of the layout are taken to be the tracks in order.
            PatternLayout::readValues (node, layout.children[(size_t) t - 1].children[(size_t) s - 1], values);
            readSnapshotValues (t, s, values.data());
        }
    }
}

// Track and snapshot count from 1. The array must hold a full snapshot of 465 values, as nothing
// here checks its length.
void VrelGridModeData::readSnapshotValues (int track, int snapshot, const juce::var* values)
{
    readSnapshot (values, track, tracks[(size_t) track - 1].snapshots[(size_t) snapshot - 1]);
}

void VrelGridModeData::readSnapshot (const juce::var* values, int track, GridSnapshot& snapshot)
{
    // The track number is passed along for this fallback: without a stored value, track 5 gets
    // chainer index 4.
    snapshot.masterChainer = clampedInt (values[masterChainerPosition], track - 1, GridSnapshot::maxMasterChainer);

    for (int b = 0; b < numBlocks; ++b)
    {
        auto& block = snapshot.blocks[(size_t) b];
        block.direction = clampedInt (values[blockPosition (b)], 0, GridBlock::maxDirection);
        // Size directly follows direction in a block, which is why stepPosition skips two entries.
        block.size = clampedInt (values[blockPosition (b) + 1], 3, GridBlock::maxSize);

        for (int k = 0; k < numSteps; ++k)
        {
            const auto s = (size_t) k;
            // Points at key 0 of the step, so the StepKey constants can index its seven values
            // directly.
            const auto* step = values + stepPosition (b, k, 0);
            // Any positive number switches the step on; zero, a negative number or no value leaves
            // it off.
            block.stepOn[s] = PatternTree::readInt (step[onKey], 0) > 0;
            block.velocity[s] = readReal (step[velocityKey], 100.0, 0.0f, GridBlock::maxVelocity);
            block.gate[s] = readReal (step[gateKey], 50.0, 0.0f, GridBlock::maxGate);
            // Pitch and shift can go below zero, so their range is mirrored around it. The other
            // real values start at 0.
            block.pitch[s] = readReal (step[pitchKey], 0.0, -GridBlock::maxPitch, GridBlock::maxPitch);
            block.probability[s] = readReal (step[probabilityKey], 100.0, 0.0f, GridBlock::maxProbability);
            block.shift[s] = readReal (step[shiftKey], 0.0, -GridBlock::maxShift, GridBlock::maxShift);
            block.roll[s] = clampedInt (step[rollKey], 0, GridBlock::maxRoll);
        }
    }
}

// Tracks or snapshots without an element are passed over, and no element is created for them.
void VrelGridModeData::writeToXml (juce::XmlElement& patternXml) const
{
    const auto& layout = PatternLayout::get().mainTree;
    std::vector<juce::var> values;

    for (int t = 1; t <= numTracks; ++t)
    {
        auto* trackElement = patternXml.getChildByName (PatternTree::trackType (t));
        if (trackElement == nullptr)
            continue;

        for (int s = 1; s <= numSnapshots; ++s)
        {
            auto* element = trackElement->getChildByName (PatternTree::snapshotType (s));
            if (element == nullptr)
                continue;

            const auto& snapshotLayout = layout.children[(size_t) t - 1].children[(size_t) s - 1];
            // The vector is reused between snapshots but needs its full length before data() is
            // handed on, since the values are stored by index.
            values.resize (snapshotLayout.properties.size());
            writeSnapshotValues (t, s, values.data());
            PatternLayout::writeValues (*element, snapshotLayout, values);
        }
    }
}

// Has to fill the same positions that readSnapshot reads, or a saved pattern would come back with
// its values shifted.
void VrelGridModeData::writeSnapshotValues (int track, int snapshot, juce::var* values) const
{
    const auto& record = tracks[(size_t) track - 1].snapshots[(size_t) snapshot - 1];
    values[masterChainerPosition] = record.masterChainer.get();

    for (int b = 0; b < numBlocks; ++b)
    {
        const auto& block = record.blocks[(size_t) b];
        values[blockPosition (b)] = block.direction.get();
        values[blockPosition (b) + 1] = block.size.get();

        for (int k = 0; k < numSteps; ++k)
        {
            const auto s = (size_t) k;
            auto* step = values + stepPosition (b, k, 0);
            // Stored as a number because readSnapshot compares an integer with 0.
            step[onKey] = block.stepOn[s].get() ? 1 : 0;
            // Widening a float to double keeps its value exactly.
            step[velocityKey] = (double) block.velocity[s].get();
            step[gateKey] = (double) block.gate[s].get();
            step[pitchKey] = (double) block.pitch[s].get();
            step[probabilityKey] = (double) block.probability[s].get();
            step[shiftKey] = (double) block.shift[s].get();
            step[rollKey] = block.roll[s].get();
        }
    }
}

void VrelGridModeData::syncPlayingPositions()
{
    for (auto& track : tracks)
        track.syncPlayingPositions();
}

bool VrelGridModeData::takePositionsMoved() noexcept
{
    bool moved = false;
    // Asking a track also clears its mark, so every track is asked even once moved is true; the
    // call must stay on the left of the ||.
    for (auto& track : tracks)
        moved = track.takePositionMoved() || moved;
    return moved;
}
