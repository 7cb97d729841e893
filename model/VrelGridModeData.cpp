#include "model/VrelGridModeData.h"
#include "model/PatternTree.h"

namespace
{
    enum TrackId
    {
        dummyChannelId = 0, noteId, snapId, masterChainerId, muteDummyId, soloDummyId,
        dummy1Id, dummy2Id, snapLinkId, trackOnId
    };

    enum StepKey { onKey = 0, velocityKey, gateKey, pitchKey, probabilityKey, shiftKey, rollKey };

    constexpr int numStepKeys = 7;
    constexpr int directionId = 0;
    constexpr int sizeId = 1;
    constexpr int firstStepId = 2;

    int clampedInt (float value, int maximum) noexcept
    {
        return juce::jlimit (0, maximum, QoDataModelBase::toInteger (value));
    }

    int clampedInt (const juce::var& property, int fallback, int maximum)
    {
        return juce::jlimit (0, maximum, PatternTree::readInt (property, fallback));
    }

    float readReal (const juce::var& property, double fallback)
    {
        return (float) PatternTree::readNumber (property, fallback);
    }
}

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

void VrelGridModeData::applyAtPosition (int position, float value) noexcept
{
    auto& track = tracks[(size_t) (position / numIdsPerTrack)];
    const auto trackPosition = position % numIdsPerTrack;

    if (trackPosition < numTrackIds)
    {
        applyTrackValue (track, trackPosition, value);
        return;
    }

    const auto blockPosition = trackPosition - numTrackIds;
    auto& block = track.currentSnapshotRecord().blocks[(size_t) (blockPosition / numBlockIds)];
    applyBlockValue (block, blockPosition % numBlockIds, value);
}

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

void VrelGridModeData::readFromTree (juce::ValueTree mainTree)
{
    for (int t = 1; t <= numTracks; ++t)
    {
        const auto trackNode = mainTree.getChildWithName (PatternTree::trackType (t));
        if (! trackNode.isValid())
            continue;

        for (int s = 1; s <= numSnapshots; ++s)
        {
            const auto node = trackNode.getChildWithName (PatternTree::snapshotType (s));
            if (node.isValid())
                readSnapshot (node, t, tracks[(size_t) t - 1].snapshots[(size_t) s - 1]);
        }
    }
}

void VrelGridModeData::readSnapshot (const juce::ValueTree& node, int track, GridSnapshot& snapshot)
{
    snapshot.masterChainer = clampedInt (node[PatternTree::masterChainerProperty (track)],
                                         track - 1, GridSnapshot::maxMasterChainer);

    for (int b = 1; b <= numBlocks; ++b)
    {
        auto& block = snapshot.blocks[(size_t) b - 1];
        const auto prefix = PatternTree::blockPrefix (track, b);
        block.direction = clampedInt (node[prefix + "dr"], 0, GridBlock::maxDirection);
        block.size = clampedInt (node[prefix + "sz"], 3, GridBlock::maxSize);

        for (int k = 1; k <= numSteps; ++k)
        {
            const auto s = (size_t) k - 1;
            const auto step = juce::String (k);
            block.stepOn[s] = PatternTree::readInt (node[prefix + "oo" + step], 0) > 0;
            block.velocity[s] = readReal (node[prefix + "v" + step], 100.0);
            block.gate[s] = readReal (node[prefix + "g" + step], 50.0);
            block.pitch[s] = readReal (node[prefix + "pc" + step], 0.0);
            block.probability[s] = readReal (node[prefix + "p" + step], 100.0);
            block.shift[s] = readReal (node[prefix + "st" + step], 0.0);
            block.roll[s] = clampedInt (node[prefix + "r" + step], 0, GridBlock::maxRoll);
        }
    }
}

void VrelGridModeData::writeToXml (juce::XmlElement& patternXml) const
{
    for (int t = 1; t <= numTracks; ++t)
    {
        auto* trackElement = patternXml.getChildByName (PatternTree::trackType (t));
        if (trackElement == nullptr)
            continue;

        for (int s = 1; s <= numSnapshots; ++s)
            if (auto* element = trackElement->getChildByName (PatternTree::snapshotType (s)))
                writeSnapshot (*element, t, tracks[(size_t) t - 1].snapshots[(size_t) s - 1]);
    }
}

void VrelGridModeData::writeSnapshot (juce::XmlElement& element, int track, const GridSnapshot& snapshot)
{
    element.setAttribute (PatternTree::masterChainerProperty (track), snapshot.masterChainer.get());

    for (int b = 1; b <= numBlocks; ++b)
    {
        const auto& block = snapshot.blocks[(size_t) b - 1];
        const auto prefix = PatternTree::blockPrefix (track, b);
        element.setAttribute (prefix + "dr", block.direction.get());
        element.setAttribute (prefix + "sz", block.size.get());

        for (int k = 1; k <= numSteps; ++k)
        {
            const auto s = (size_t) k - 1;
            const auto step = juce::String (k);
            element.setAttribute (prefix + "oo" + step, block.stepOn[s].get() ? 1 : 0);
            element.setAttribute (prefix + "v" + step, (double) block.velocity[s].get());
            element.setAttribute (prefix + "g" + step, (double) block.gate[s].get());
            element.setAttribute (prefix + "pc" + step, (double) block.pitch[s].get());
            element.setAttribute (prefix + "p" + step, (double) block.probability[s].get());
            element.setAttribute (prefix + "st" + step, (double) block.shift[s].get());
            element.setAttribute (prefix + "r" + step, block.roll[s].get());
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
    for (auto& track : tracks)
        moved = track.takePositionMoved() || moved;
    return moved;
}
