/*
 * Saves the processor's state and restores it, in a binary and an XML form. Both savers start from
 * the same root attributes; both loaders fill a StateReader and hand it to apply, which sets
 * parameters, then trees, then models. Grid and chainer values are taken from the models when
 * saving, while Euclid values are first written into the live pattern tree. That is why a save,
 * like a load, runs with the tree listener detached and isLoadingState raised until attachToTree.
 */
#include "plugin/PluginState.h"
#include "plugin/QovrelAudioProcessor.h"
#include "plugin/StateContainer.h"
#include "model/PatternTree.h"

namespace
{
    const char* const defaultPresetName = "--------";
    constexpr int defaultPresetCategory = 100000;
    constexpr int defaultPresetRating = 400003;

    // Attribute text as a number; anything that is not a finite number reads as 0.
    double finiteNumber (const juce::String& text)
    {
        const auto value = text.getDoubleValue();
        return std::isfinite (value) ? value : 0.0;
    }

    juce::String textOr (const juce::String* text, const juce::String& fallback)
    {
        return text != nullptr ? *text : fallback;
    }

    // The fallback covers a missing attribute only; text that is present but no number gives 0.
    int integerOr (const juce::String* text, int fallback)
    {
        return text != nullptr ? text->getIntValue() : fallback;
    }
}

PluginState::PluginState (QovrelAudioProcessor& owner)
    : processor (owner)
{
}

//==============================================================================
PluginState::Attributes PluginState::rootAttributes() const
{
    Attributes attributes;
    attributes.reserve (5 + ParameterTable::numParameters);

    // The version as the single-precision number the state has always carried.
    attributes.emplace_back ("pluginVersion", (double) juce::String (QOVREL_VERSION_STRING).getFloatValue());
    attributes.emplace_back ("presetName", processor.presetNameValue.toString());
    attributes.emplace_back ("preset_author", processor.presetInfoTree["preset_author"].toString());
    attributes.emplace_back ("preset_cate", PatternTree::readInt (processor.presetInfoTree["preset_cate"], defaultPresetCategory));
    attributes.emplace_back ("preset_rating", PatternTree::readInt (processor.presetInfoTree["preset_rating"], defaultPresetRating));

    const auto& table = processor.parameterTable;
    // A parameter the value tree does not know is left out, and a later load gives it its table
    // default.
    for (int i = 0; i < ParameterTable::numParameters; ++i)
        if (auto* value = processor.valueTreeState.getRawParameterValue (table.ids[i]))
            attributes.emplace_back (table.ids[i], (double) value->load());

    return attributes;
}

// Pairs each snapshot node with values taken straight from the grid and chainer models, one slot
// per layout property. The live tree is only read, so this raises no property changes.
std::vector<StateWriter::NodeValues> PluginState::modelValues() const
{
    // The nodes the models write into: the first of each type, as in the XML copy.
    const auto& layout = PatternLayout::get().mainTree;
    const auto& chainerLayout = layout.children[(size_t) layout.findChild ("cte")];
    std::vector<StateWriter::NodeValues> list;

    const auto addSnapshots = [&list] (const juce::ValueTree& parent, const PatternLayout::Node& unitLayout, auto&& write)
    {
        const auto unit = parent.getChildWithName (unitLayout.type);
        for (int s = 1; s <= PatternTree::numSnapshots && unit.isValid(); ++s)
        {
            const auto& snapshotLayout = unitLayout.children[(size_t) s - 1];
            StateWriter::NodeValues entry { unit.getChildWithName (snapshotLayout.type), &snapshotLayout, {} };
            entry.values.resize (snapshotLayout.properties.size());
            // The callback fills a bare array, so the resize above must come first. An entry whose
            // node is missing from the tree is filled but then dropped.
            write (s, entry.values.data());
            if (entry.node.isValid())
                list.push_back (std::move (entry));
        }
    };

    // Tracks are taken by position, so their nodes must be the first children of the layout, in
    // track order; the chainer container is found by its tag.
    for (int t = 1; t <= PatternTree::numTracks; ++t)
        addSnapshots (processor.mainTree, layout.children[(size_t) t - 1],
                      [&] (int s, juce::var* values) { processor.gridData.writeSnapshotValues (t, s, values); });

    const auto chainers = processor.mainTree.getChildWithName (chainerLayout.type);
    for (int n = 1; n <= PatternTree::numChainers; ++n)
        addSnapshots (chainers, chainerLayout.children[(size_t) n - 1],
                      [&] (int s, juce::var* values) { processor.chainerData.writeSnapshotValues (n, s, values); });

    return list;
}

void PluginState::save (juce::MemoryBlock& destination)
{
    detachFromTree();
    // Has to come before addTree, which is given the tree these values go into.
    processor.euclidData.writeToTree (processor.mainTree);

    StateWriter writer;
    writer.openRoot (processor.stateRootTag);
    for (const auto& [name, value] : rootAttributes())
        writer.addAttribute (name, value);
    writer.addTree (processor.mainTree, modelValues());
    writer.addTree (processor.scaleTree, {});
    writer.closeRoot (processor.stateRootTag);
    writer.copyTo (destination);

    attachToTree();
}

// Grid and chainer values are written over the XML copy, not the live tree; only the Euclid values
// pass through the tree, and so before createXml. Releasing the pointers makes xml the owner of
// both children.
void PluginState::writeXml (juce::XmlElement& xml)
{
    detachFromTree();

    for (const auto& [name, value] : rootAttributes())
        xml.setAttribute (name, value.toString());

    processor.euclidData.writeToTree (processor.mainTree);

    if (auto tree = processor.mainTree.createXml())
    {
        processor.gridData.writeToXml (*tree);
        processor.chainerData.writeToXml (*tree);
        xml.addChildElement (tree.release());
    }

    if (auto scale = processor.scaleTree.createXml())
        xml.addChildElement (scale.release());

    attachToTree();
}

//==============================================================================
void PluginState::load (const void* data, int sizeInBytes)
{
    const auto text = StateContainer::findText (data, sizeInBytes);
    // Data without a text to read, or text the reader rejects, leaves the running state and the
    // listener as they are.
    if (text.empty())
        return;

    StateReader reader (processor.stateRootTag);
    if (reader.readText (text.data(), text.size()))
        apply (reader);
}

void PluginState::readXml (const juce::XmlElement& xml)
{
    StateReader reader (processor.stateRootTag);
    if (reader.readXml (xml))
        apply (reader);
}

// With a different root tag nothing is applied, but the listener is still registered and the
// editor still told to reload.
void PluginState::apply (StateReader& reader)
{
    if (reader.rootMatches())
    {
        // Notes of the old pattern must not outlive it.
        processor.engine.requestReset();
        // An edit made just before the load belongs to the pattern being replaced:
        // its pending mark must not land on the loaded preset.
        processor.cancelPendingModifiedMark();
        // Raised here, isLoadingState also keeps the parameter changes below from marking the
        // loaded preset as modified.
        detachFromTree();

        // Order matters: parameter changes reach the models through parameterChanged, so the
        // stored snapshot values are read into the models afterwards and have the last word.
        applyRootAttributes (reader);
        applyTrees (reader);
        applyModels (reader);
    }

    attachToTree();
    processor.scheduleEditorReload();
}

// A missing attribute gives the table default, whereas text that is no number, such as "abc",
// gives 0.
float PluginState::parameterValue (const StateReader& reader, int index) const
{
    const auto& table = processor.parameterTable;
    const auto* text = reader.findRootAttribute (table.ids[index]);
    if (text == nullptr)
        return table.defaults[(size_t) index];

    // setParameterByIndex snaps and limits the value into the parameter's range.
    return (float) finiteNumber (*text);
}

void PluginState::applyRootAttributes (const StateReader& reader)
{
    const auto name = textOr (reader.findRootAttribute ("presetName"), defaultPresetName);
    processor.presetNameValue = name;
    processor.presetInfoTree.setProperty ("preset_name", name, nullptr);
    processor.presetInfoTree.setProperty ("preset_author", textOr (reader.findRootAttribute ("preset_author"), {}), nullptr);
    processor.presetInfoTree.setProperty ("preset_cate", integerOr (reader.findRootAttribute ("preset_cate"), defaultPresetCategory), nullptr);
    processor.presetInfoTree.setProperty ("preset_rating", integerOr (reader.findRootAttribute ("preset_rating"), defaultPresetRating), nullptr);

    // "1.9" counts as 1 before the limit applies, and "-4", a missing value or plain words all end
    // at 0.
    processor.loadedTrackSelect = juce::jlimit (0, ParameterTable::numParameterTracks - 1,
                                                (int) finiteNumber (textOr (reader.findRootAttribute ("trksel"), "0")));

    // The snapshot of track 1 first, so that its block values land in the right snapshot.
    const int firstSnapIndex = ParameterTable::trackRowIndex (1, ParameterTable::snapRow);
    processor.setParameterByIndex (firstSnapIndex, parameterValue (reader, firstSnapIndex));
    for (int i = 0; i < ParameterTable::numParameters; ++i)
        processor.setParameterByIndex (i, parameterValue (reader, i));
}

void PluginState::applyTrees (StateReader& reader)
{
    // The loaded nodes themselves move into the live trees: no second copy.
    auto& mainTree = processor.mainTree;
    // The live tree object stays and only its contents change, so others holding this tree see the
    // loaded pattern. Its old properties are dropped as well.
    mainTree.copyPropertiesFrom (reader.mainTree, nullptr);
    mainTree.removeAllChildren (nullptr);
    // A node can have one parent at a time, so it leaves the reader before it is appended. Taking
    // child 0 each time keeps the order and leaves the reader's tree empty.
    while (reader.mainTree.getNumChildren() > 0)
    {
        auto child = reader.mainTree.getChild (0);
        reader.mainTree.removeChild (0, nullptr);
        mainTree.appendChild (child, nullptr);
    }

    processor.scaleTree.copyPropertiesAndChildrenFrom (reader.scaleTree, nullptr);
}

// Values come from reader.mainValues, since applyTrees has emptied the reader's own tree. They are
// found by position: track 3, snapshot 2 is children[2].children[1].
void PluginState::applyModels (const StateReader& reader)
{
    const auto& values = reader.mainValues;
    const auto& layout = PatternLayout::get().mainTree;

    for (int t = 1; t <= PatternTree::numTracks; ++t)
        for (int s = 1; s <= PatternTree::numSnapshots; ++s)
            processor.gridData.readSnapshotValues (t, s, values.children[(size_t) t - 1].children[(size_t) s - 1].data());

    const auto& chainers = values.children[(size_t) layout.findChild ("cte")];
    for (int n = 1; n <= PatternTree::numChainers; ++n)
        for (int s = 1; s <= PatternTree::numSnapshots; ++s)
            processor.chainerData.readSnapshotValues (n, s, chainers.children[(size_t) n - 1].children[(size_t) s - 1].data());

    // Chord nodes sit under the pitch kind ("pcte"), the first of each Euclid track.
    const auto& euclid = values.children[(size_t) layout.findChild ("smt")];
    for (int l = 1; l <= VrelEuclidModeData::numTracks; ++l)
        for (int i = 1; i <= VrelEuclidModeData::numSteps; ++i)
            processor.euclidData.readChordValues (l, i, euclid.children[(size_t) l - 1].children[0].children[(size_t) i - 1].data());
}

// Removing the listener silences mainTree only; the flag also covers parameterChanged and the
// key-map tree. It is a plain flag, not a count, so the first attachToTree ends the detachment.
void PluginState::detachFromTree()
{
    processor.mainTree.removeListener (&processor);
    processor.isLoadingState = true;
}

void PluginState::attachToTree()
{
    processor.isLoadingState = false;
    // Registering twice has no effect; a listener is never lost.
    processor.mainTree.removeListener (&processor);
    processor.mainTree.addListener (&processor);
}
