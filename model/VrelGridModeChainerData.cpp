/*
 * Keeps eight chainers with eight snapshots each in step with two differently ordered outside
 * forms. In the id list, a chainer's 128 step blocks come first and its 128 step snapshots after
 * them; in a tree node, block and snapshot alternate step by step. Parameter values go through
 * applyAtPosition into whichever snapshot is current, while the tree and XML methods address every
 * snapshot by number. Both integer paths clamp before storing, and the two position methods just
 * pass the call on to each unit.
 */
#include "model/VrelGridModeChainerData.h"
#include "model/PatternTree.h"
#include "model/PatternLayout.h"

namespace
{
    enum ChainerId { directionId = 0, speedId, sizeId, snapId, firstStepBlockId };
    // 4 + 128 = 132, the first id after the step blocks.
    constexpr int firstStepSnapshotId = firstStepBlockId + ChainerSnapshot::numChainSteps;

    // Positions of a chainer snapshot node's properties in creation order:
    // direction, speed, size, then block and snapshot of each chain step.
    enum { directionPosition = 0, speedPosition, sizePosition, firstChainStepPosition };

    // Clamping gives a value from 0 to maximum whatever number comes in, so a caller needs no
    // range check of its own.
    int clampedInt (float value, int maximum) noexcept
    {
        return juce::jlimit (0, maximum, QoDataModelBase::toInteger (value));
    }

    // The fallback passes through the clamp as well, so a default above maximum would be cut down
    // to it.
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
        // A second loop rather than a second add in the first one: applyAtPosition expects the
        // snapshot ids as one run behind the block ids.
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

// Position 785 is the block of chain step 2 in chainer 4: 785 / 260 = 3 picks the unit, 785 % 260
// = 5 is the id within it, and 5 - 4 = 1 is the index into stepBlock.
void VrelGridModeChainerData::applyAtPosition (int position, float value) noexcept
{
    auto& unit = units[(size_t) (position / numIdsPerChainer)];
    const auto r = position % numIdsPerChainer;

    // Handled before the current record is fetched, since this value decides which record that is.
    // Values applied after it go to the newly chosen snapshot, so the order in which ids are
    // applied matters.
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
        // Raised on every speed parameter, even when the stored speed stays the same.
        unit.speedChanged = true;
    }
    else if (r == sizeId)
        snapshot.size = clampedInt (value, ChainerSnapshot::maxSize);
    else if (r < firstStepSnapshotId)
        snapshot.stepBlock[(size_t) (r - firstStepBlockId)] = clampedInt (value, ChainerSnapshot::maxStepBlock);
    else
        snapshot.stepSnapshot[(size_t) (r - firstStepSnapshotId)] = clampedInt (value, ChainerSnapshot::maxStepSnapshot);
}

// Replaces the contents of the snapshots but leaves each unit's currentSnapshot as it is.
void VrelGridModeChainerData::readFromTree (juce::ValueTree mainTree)
{
    const auto& layout = PatternLayout::get().mainTree;
    const auto& chainerLayouts = layout.children[(size_t) layout.findChild ("cte")].children;
    std::vector<juce::var> values;

    // A missing node is read as an empty one: its chainer snapshots take the defaults.
    const auto chainers = mainTree.getChildWithName ("cte");
    for (int n = 1; n <= numChainers; ++n)
    {
        const auto unitNode = chainers.getChildWithName (PatternTree::trackType (n));
        for (int s = 1; s <= numSnapshots; ++s)
        {
            PatternLayout::readValues (unitNode.getChildWithName (PatternTree::snapshotType (s)),
                                       chainerLayouts[(size_t) n - 1].children[(size_t) s - 1], values);
            readSnapshotValues (n, s, values.data());
        }
    }
}

// Chainer and snapshot count from 1 here, as in the node names.
void VrelGridModeChainerData::readSnapshotValues (int chainer, int snapshot, const juce::var* values)
{
    readSnapshot (values, units[(size_t) chainer - 1].snapshots[(size_t) snapshot - 1]);
}

// Reads values[0] to values[258] without a bounds check, so the caller must supply 3 + 2 * 128 =
// 259 entries. An entry without a usable number takes the fallback given beside it.
void VrelGridModeChainerData::readSnapshot (const juce::var* values, ChainerSnapshot& snapshot)
{
    snapshot.direction = clampedInt (values[directionPosition], 0, ChainerSnapshot::maxDirection);
    snapshot.speed = clampedInt (values[speedPosition], 2, ChainerSnapshot::maxSpeed);
    snapshot.size = clampedInt (values[sizePosition], 2, ChainerSnapshot::maxSize);

    for (int l = 0; l < numChainSteps; ++l)
    {
        // Step index 9 has its block at 3 + 18 = 21 and its snapshot at 22, whereas their ids
        // within the chainer are 13 and 141.
        const auto* step = values + firstChainStepPosition + 2 * l;
        // The default block depends on the step, unlike the other fallbacks, which are fixed
        // numbers.
        snapshot.stepBlock[(size_t) l] = clampedInt (step[0], ChainerSnapshot::defaultStepBlock (l), ChainerSnapshot::maxStepBlock);
        snapshot.stepSnapshot[(size_t) l] = clampedInt (step[1], 0, ChainerSnapshot::maxStepSnapshot);
    }
}

// Fills in elements that are already there and creates none, so without a "cte" element nothing is
// written.
void VrelGridModeChainerData::writeToXml (juce::XmlElement& patternXml) const
{
    auto* chainers = patternXml.getChildByName ("cte");
    if (chainers == nullptr)
        return;

    const auto& layout = PatternLayout::get().mainTree;
    const auto& chainerLayouts = layout.children[(size_t) layout.findChild ("cte")].children;
    std::vector<juce::var> values;

    for (int n = 1; n <= numChainers; ++n)
    {
        auto* unitElement = chainers->getChildByName (PatternTree::trackType (n));
        if (unitElement == nullptr)
            continue;

        for (int s = 1; s <= numSnapshots; ++s)
        {
            auto* element = unitElement->getChildByName (PatternTree::snapshotType (s));
            if (element == nullptr)
                continue;

            const auto& snapshotLayout = chainerLayouts[(size_t) n - 1].children[(size_t) s - 1];
            // Sized before data() is taken, because writeSnapshotValues stores by plain index and
            // cannot grow the vector.
            values.resize (snapshotLayout.properties.size());
            writeSnapshotValues (n, s, values.data());
            PatternLayout::writeValues (*element, snapshotLayout, values);
        }
    }
}

// The mirror of readSnapshot: both use the same position constants, so a change to the node order
// has to reach both.
void VrelGridModeChainerData::writeSnapshotValues (int chainer, int snapshot, juce::var* values) const
{
    const auto& record = units[(size_t) chainer - 1].snapshots[(size_t) snapshot - 1];
    values[directionPosition] = record.direction.get();
    values[speedPosition] = record.speed.get();
    values[sizePosition] = record.size.get();

    for (int l = 0; l < numChainSteps; ++l)
    {
        auto* step = values + firstChainStepPosition + 2 * l;
        step[0] = record.stepBlock[(size_t) l].get();
        step[1] = record.stepSnapshot[(size_t) l].get();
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
    // The call stands left of the || so that it runs for every unit. The other way round, the
    // first moved unit would short-circuit the rest and leave their marks set for the next call.
    for (auto& unit : units)
        moved = unit.takePositionMoved() || moved;
    return moved;
}
