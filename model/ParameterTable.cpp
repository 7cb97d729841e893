/*
 * Builds the fixed table of host parameters and turns it into a parameter layout. The constructor
 * calls build, which sizes parallel lists and then has addRow fill one slot in each by host index,
 * so ids, names, ranges and defaults at one position describe the same parameter.
 * createParameterLayout walks the rows in that order. Rows 3 to 83 belong to the three tracks, 85
 * to 96 to the three chainers and 99 to 106 to the track switches.
 */
#include "model/ParameterTable.h"

ParameterTable::ParameterTable()
{
    build();
}

void ParameterTable::build()
{
    ids.clearQuick();
    names.clearQuick();
    // Empty rows come first because StringArray::set appends when the index is past the end. With
    // the slots in place, each row lands on its own index whatever the order of the calls.
    for (int i = 0; i < numParameters; ++i)
    {
        ids.add ({});
        names.add ({});
    }
    ranges.clear();
    ranges.resize ((size_t) numParameters);
    defaults.assign ((size_t) numParameters, 0.0f);
    nonAutomatable.clear();
    discrete.clear();

    addRow (trackSelectIndex, "trksel", "Track Select", 0, 2, 1, 0);
    addRow (swingIndex, "swing", "Swing", -1, 1, 0, 0);
    addRow (humanizeIndex, "humanize", "Humanize", 0, 1, 0, 0);

    for (int t = 1; t <= numParameterTracks; ++t)
        addTrackRows (t);

    addRow (chainerSelectIndex, "chnersel", "Chainer Select", 0, 2, 1, 0);

    for (int c = 1; c <= numParameterChainers; ++c)
        addChainerRows (c);

    addRow (globalMuteIndex, "global_mute", "Mute", 0, 1, 1, 0);
    addRow (midiThruIndex, "midithru", "Midi Thru", 0, 1, 1, 0);

    // There are eight switches, although only three tracks have rows of their own; they fill the
    // table to its last index, 106.
    for (int n = 1; n <= 8; ++n)
        addRow (trackSwitchIndex (n), "trkonoff" + juce::String (n), "Grid Trk" + juce::String (n) + "OnOff", 0, 1, 1, 1);

    // Everything but the two continuous amounts moves in whole steps.
    for (int i = 0; i < numParameters; ++i)
        if (i != swingIndex && i != humanizeIndex)
            discrete.push_back (i);
}

void ParameterTable::addTrackRows (int t)
{
    const auto id = "trk" + juce::String (t);
    const auto name = "Track" + juce::String (t);
    // Holds one entry per track, read at t - 1, so a larger numParameterTracks needs more entries
    // here.
    const float noteDefaults[] = { 36.0f, 38.0f, 40.0f };

    addRow (trackRowIndex (t, pageRow), id + "_page", name + " Page", 0, 1, 1, 0);
    // Each track starts on the chainer of its own number: track 3 defaults to 2, the third
    // chainer.
    addRow (trackRowIndex (t, masterChainerRow), id + "_masterchainer", name + " MasterChaner", 0, 2, 1, (float) (t - 1));
    addRow (trackRowIndex (t, snapRow), id + "_snap", name + " Snapshot", 0, 7, 1, 0);
    addRow (trackRowIndex (t, noteRow), id + "_note", name + " Note", 0, 127, 1, noteDefaults[t - 1]);
    addRow (trackRowIndex (t, channelRow), id + "_ch", name + " CH", 0, 15, 1, 0);
    addRow (trackRowIndex (t, muteRow), id + "_mute", name + " Mute", 0, 1, 1, 0);
    addRow (trackRowIndex (t, soloRow), id + "_solo", name + " Solo", 0, 1, 1, 0);
    addRow (trackRowIndex (t, stepParamRow), id + "_stepparam", name + " Step Param", 0, 5, 1, 0);
    addRow (trackRowIndex (t, swingOnOffRow), id + "_swgonoff", name + " Swing OnOff", 0, 1, 1, 1);
    addRow (trackRowIndex (t, humanizeOnOffRow), id + "_humonoff", name + " Humanize OnOff", 0, 1, 1, 1);
    // Track 1 keeps this row under another name, because the index arithmetic counts 27 rows for
    // each track.
    addRow (trackRowIndex (t, snapLinkRow), id + "_snaplink", t == 1 ? juce::String ("Dummy") : name + " Snap Link", 0, 1, 1, 0);

    for (int b = 1; b <= 8; ++b)
    {
        const auto blk = juce::String (b);
        // Direction and size alternate: track 2, block 3 has its direction at 3 + 27 + 11 + 4 = 45
        // and its size at 46.
        addRow (blockDirIndex (t, b), id + "_dir" + blk, name + " Blk" + blk + " Dir", 0, 3, 1, 0);
        addRow (blockSizeIndex (t, b), id + "_size" + blk, name + " Blk" + blk + " Size", 0, 7, 1, 3);
    }
}

void ParameterTable::addChainerRows (int c)
{
    const auto id = "chner" + juce::String (c);
    const auto name = "Chainer" + juce::String (c);

    // Chainer 2's size row, for example, is 85 + 4 + 2 = 91.
    addRow (chainerRowIndex (c, chainerDirRow), id + "_dir", name + " Dir", 0, 5, 1, 0);
    addRow (chainerRowIndex (c, chainerSpeedRow), id + "_spd", name + " Spd", 0, 4, 1, 2);
    addRow (chainerRowIndex (c, chainerSizeRow), id + "_size", name + " Size", 0, 126, 1, 2);
    addRow (chainerRowIndex (c, chainerSnapRow), id + "_snap", name + " Snapshot", 0, 7, 1, 0);
}

void ParameterTable::addRow (int index, const juce::String& id, const juce::String& name,
                             float min, float max, float interval, float defaultValue)
{
    ids.set (index, id);
    names.set (index, name);
    // Skew 1 keeps the range linear; interval 1 snaps to whole numbers and 0 leaves it continuous.
    ranges[(size_t) index] = juce::NormalisableRange<float> (min, max, interval, 1.0f, false);
    defaults[(size_t) index] = defaultValue;
}

int ParameterTable::indexOf (const juce::String& id) const
{
    return ids.indexOf (id);
}

juce::AudioProcessorValueTreeState::ParameterLayout ParameterTable::createParameterLayout() const
{
    using Parameter = juce::AudioProcessorValueTreeState::Parameter;
    auto group = std::make_unique<juce::AudioProcessorParameterGroup> ("global", "Global", " | ");

    for (int i = 0; i < numParameters; ++i)
    {
        const auto isIn = [i] (const std::vector<int>& list) { return std::find (list.begin(), list.end(), i) != list.end(); };
        auto attributes = juce::AudioProcessorValueTreeStateParameterAttributes()
                              .withAutomatable (! isIn (nonAutomatable))
                              .withDiscrete (isIn (discrete))
                              .withBoolean (false)
                              .withMeta (false)
                              .withInverted (false)
                              .withLabel ({})
                              .withCategory (juce::AudioProcessorParameter::genericParameter);

        // Adding in row order keeps the host index equal to the row number. The 1 is JUCE's
        // version hint for the parameter ID.
        group->addChild (std::make_unique<Parameter> (juce::ParameterID { ids[i], 1 }, names[i],
                                                      ranges[(size_t) i], defaults[(size_t) i], attributes));
    }

    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::move (group));
    return layout;
}
