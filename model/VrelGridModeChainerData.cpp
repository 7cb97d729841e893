#include "model/VrelGridModeChainerData.h"
#include "model/PatternTree.h"

namespace
{
    enum ChainerId { directionId = 0, speedId, sizeId, snapId, firstStepBlockId };
    constexpr int firstStepSnapshotId = firstStepBlockId + ChainerSnapshot::numChainSteps;

    int clampedInt (float value, int maximum) noexcept
    {
        return juce::jlimit (0, maximum, QoDataModelBase::toInteger (value));
    }

    int clampedInt (const juce::var& property, int fallback, int maximum)
    {
        return juce::jlimit (0, maximum, PatternTree::readInt (property, fallback));
    }
}

VrelGridModeChainerData::VrelGridModeChainerData() = default;

void VrelGridModeChainerData::buildIdList()
{
    juce::StringArray list;
    list.ensureStorageAllocated (numIds);

    for (int n = 1; n <= numChainers; ++n)
    {
        const auto chner = "chner" + juce::String (n);
        list.add (chner + "_dir");
        list.add (chner + "_spd");
        list.add (chner + "_size");
        list.add (chner + "_snap");
        for (int l = 1; l <= numChainSteps; ++l)
            list.add (PatternTree::chainStepBlockProperty (n, l));
        for (int l = 1; l <= numChainSteps; ++l)
            list.add (PatternTree::chainStepSnapshotProperty (n, l));
    }

    jassert (list.size() == numIds);
    setIdList (list);
}

void VrelGridModeChainerData::applyValue (const juce::String& id, float value)
{
    const auto position = positionOf (id);
    if (position >= 0)
        applyAtPosition (position, value);
}

void VrelGridModeChainerData::applyAtPosition (int position, float value) noexcept
{
    auto& unit = units[(size_t) (position / numIdsPerChainer)];
    const auto r = position % numIdsPerChainer;

    if (r == snapId)
    {
        unit.currentSnapshot = clampedInt (value, ChainerUnit::maxSnapshot);
        return;
    }

    auto& snapshot = unit.currentSnapshotRecord();

    if (r == directionId)
        snapshot.direction = clampedInt (value, ChainerSnapshot::maxDirection);
    else if (r == speedId)
    {
        snapshot.speed = clampedInt (value, ChainerSnapshot::maxSpeed);
        unit.speedChanged = true;
    }
    else if (r == sizeId)
        snapshot.size = clampedInt (value, ChainerSnapshot::maxSize);
    else if (r < firstStepSnapshotId)
        snapshot.stepBlock[(size_t) (r - firstStepBlockId)] = clampedInt (value, ChainerSnapshot::maxStepBlock);
    else
        snapshot.stepSnapshot[(size_t) (r - firstStepSnapshotId)] = clampedInt (value, ChainerSnapshot::maxStepSnapshot);
}

void VrelGridModeChainerData::readFromTree (juce::ValueTree mainTree)
{
    // A missing node is read as an empty one: its chainer snapshots take the defaults.
    const auto chainers = mainTree.getChildWithName ("cte");
    for (int n = 1; n <= numChainers; ++n)
    {
        const auto unitNode = chainers.getChildWithName (PatternTree::trackType (n));
        for (int s = 1; s <= numSnapshots; ++s)
            readSnapshot (unitNode.getChildWithName (PatternTree::snapshotType (s)), n,
                          units[(size_t) n - 1].snapshots[(size_t) s - 1]);
    }
}

void VrelGridModeChainerData::readSnapshot (const juce::ValueTree& node, int chainer, ChainerSnapshot& snapshot)
{
    snapshot.direction = clampedInt (node[PatternTree::chainerProperty (chainer, "_dr")], 0, ChainerSnapshot::maxDirection);
    snapshot.speed = clampedInt (node[PatternTree::chainerProperty (chainer, "_sd")], 2, ChainerSnapshot::maxSpeed);
    snapshot.size = clampedInt (node[PatternTree::chainerProperty (chainer, "_sz")], 2, ChainerSnapshot::maxSize);

    for (int l = 1; l <= numChainSteps; ++l)
    {
        const auto i = (size_t) l - 1;
        snapshot.stepBlock[i] = clampedInt (node[PatternTree::chainStepBlockProperty (chainer, l)],
                                            ChainerSnapshot::defaultStepBlock ((int) i), ChainerSnapshot::maxStepBlock);
        snapshot.stepSnapshot[i] = clampedInt (node[PatternTree::chainStepSnapshotProperty (chainer, l)],
                                               0, ChainerSnapshot::maxStepSnapshot);
    }
}

void VrelGridModeChainerData::writeToXml (juce::XmlElement& patternXml) const
{
    auto* chainers = patternXml.getChildByName ("cte");
    if (chainers == nullptr)
        return;

    for (int n = 1; n <= numChainers; ++n)
    {
        auto* unitElement = chainers->getChildByName (PatternTree::trackType (n));
        if (unitElement == nullptr)
            continue;

        for (int s = 1; s <= numSnapshots; ++s)
            if (auto* element = unitElement->getChildByName (PatternTree::snapshotType (s)))
                writeSnapshot (*element, n, units[(size_t) n - 1].snapshots[(size_t) s - 1]);
    }
}

void VrelGridModeChainerData::writeSnapshot (juce::XmlElement& element, int chainer, const ChainerSnapshot& snapshot)
{
    element.setAttribute (PatternTree::chainerProperty (chainer, "_dr"), snapshot.direction.get());
    element.setAttribute (PatternTree::chainerProperty (chainer, "_sd"), snapshot.speed.get());
    element.setAttribute (PatternTree::chainerProperty (chainer, "_sz"), snapshot.size.get());

    for (int l = 1; l <= numChainSteps; ++l)
    {
        const auto i = (size_t) l - 1;
        element.setAttribute (PatternTree::chainStepBlockProperty (chainer, l), snapshot.stepBlock[i].get());
        element.setAttribute (PatternTree::chainStepSnapshotProperty (chainer, l), snapshot.stepSnapshot[i].get());
    }
}

void VrelGridModeChainerData::syncPlayingPositions()
{
    for (auto& unit : units)
        unit.syncPlayingPosition();
}

bool VrelGridModeChainerData::takePositionsMoved() noexcept
{
    bool moved = false;
    for (auto& unit : units)
        moved = unit.takePositionMoved() || moved;
    return moved;
}
