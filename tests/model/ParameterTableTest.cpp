/*
 * Pins the table of 107 parameters: the order, ids, names, ranges and defaults of its rows, and
 * the layout built from it. Ids, names, ranges and defaults are parallel arrays that share a row
 * index, so a row inserted or moved shifts everything after it. Sampled rows are compared
 * literally, the repeating track and chainer rows by formula. The last test passes the layout to a
 * bare processor and compares the resulting parameters with the table again.
 */
#include "model/ParameterTable.h"
#include "tests/support/BareProcessor.h"
#include <gtest/gtest.h>

namespace
{
// One expected row, gathered from the table's parallel arrays. An interval of 0 stands for a
// continuous parameter.
struct Row
{
    int index;
    const char* id;
    const char* name;
    float min, max, interval, defaultValue;
};

// A sample of rows across every section of the table, with the names whose
// spelling hosts and saved sessions depend on.
const Row expectedRows[] = {
    { 0, "trksel", "Track Select", 0, 2, 1, 0 },
    { 1, "swing", "Swing", -1, 1, 0, 0 },
    { 2, "humanize", "Humanize", 0, 1, 0, 0 },
    { 3, "trk1_page", "Track1 Page", 0, 1, 1, 0 },
    { 4, "trk1_masterchainer", "Track1 MasterChaner", 0, 2, 1, 0 },
    { 5, "trk1_snap", "Track1 Snapshot", 0, 7, 1, 0 },
    { 6, "trk1_note", "Track1 Note", 0, 127, 1, 36 },
    { 7, "trk1_ch", "Track1 CH", 0, 15, 1, 0 },
    { 8, "trk1_mute", "Track1 Mute", 0, 1, 1, 0 },
    { 9, "trk1_solo", "Track1 Solo", 0, 1, 1, 0 },
    { 10, "trk1_stepparam", "Track1 Step Param", 0, 5, 1, 0 },
    { 11, "trk1_swgonoff", "Track1 Swing OnOff", 0, 1, 1, 1 },
    { 12, "trk1_humonoff", "Track1 Humanize OnOff", 0, 1, 1, 1 },
    { 13, "trk1_snaplink", "Dummy", 0, 1, 1, 0 },
    { 14, "trk1_dir1", "Track1 Blk1 Dir", 0, 3, 1, 0 },
    { 15, "trk1_size1", "Track1 Blk1 Size", 0, 7, 1, 3 },
    { 29, "trk1_size8", "Track1 Blk8 Size", 0, 7, 1, 3 },
    { 30, "trk2_page", "Track2 Page", 0, 1, 1, 0 },
    { 31, "trk2_masterchainer", "Track2 MasterChaner", 0, 2, 1, 1 },
    { 33, "trk2_note", "Track2 Note", 0, 127, 1, 38 },
    { 40, "trk2_snaplink", "Track2 Snap Link", 0, 1, 1, 0 },
    { 58, "trk3_masterchainer", "Track3 MasterChaner", 0, 2, 1, 2 },
    { 60, "trk3_note", "Track3 Note", 0, 127, 1, 40 },
    { 67, "trk3_snaplink", "Track3 Snap Link", 0, 1, 1, 0 },
    { 82, "trk3_dir8", "Track3 Blk8 Dir", 0, 3, 1, 0 },
    { 83, "trk3_size8", "Track3 Blk8 Size", 0, 7, 1, 3 },
    { 84, "chnersel", "Chainer Select", 0, 2, 1, 0 },
    { 85, "chner1_dir", "Chainer1 Dir", 0, 5, 1, 0 },
    { 86, "chner1_spd", "Chainer1 Spd", 0, 4, 1, 2 },
    { 87, "chner1_size", "Chainer1 Size", 0, 126, 1, 2 },
    { 88, "chner1_snap", "Chainer1 Snapshot", 0, 7, 1, 0 },
    { 96, "chner3_snap", "Chainer3 Snapshot", 0, 7, 1, 0 },
    { 97, "global_mute", "Mute", 0, 1, 1, 0 },
    { 98, "midithru", "Midi Thru", 0, 1, 1, 0 },
    { 99, "trkonoff1", "Grid Trk1OnOff", 0, 1, 1, 1 },
    { 106, "trkonoff8", "Grid Trk8OnOff", 0, 1, 1, 1 },
};
}

TEST (ParameterTable, RowsHaveTheirIdsNamesRangesAndDefaults)
{
    const ParameterTable table;
    // These stop the test on a wrong size, before the loop indexes up to row 106. The total is 3
    // leading rows, 3 tracks of 27, the chainer selector, 3 chainers of 4, 2 switches and 8 track
    // switches: 3 + 81 + 1 + 12 + 2 + 8 = 107.
    ASSERT_EQ (table.ids.size(), 107);
    ASSERT_EQ (table.names.size(), 107);
    ASSERT_EQ (table.ranges.size(), 107u);
    ASSERT_EQ (table.defaults.size(), 107u);

    for (const auto& row : expectedRows)
    {
        SCOPED_TRACE (row.id);
        EXPECT_EQ (table.ids[row.index], row.id);
        EXPECT_EQ (table.names[row.index], row.name);
        const auto& range = table.ranges[(size_t) row.index];
        EXPECT_EQ (range.start, row.min);
        EXPECT_EQ (range.end, row.max);
        EXPECT_EQ (range.interval, row.interval);
        // A skew of 1 that is not symmetric keeps the mapping between the normalised and the real
        // value linear.
        EXPECT_EQ (range.skew, 1.0f);
        EXPECT_FALSE (range.symmetricSkew);
        EXPECT_EQ (table.defaults[(size_t) row.index], row.defaultValue);
    }
}

TEST (ParameterTable, EveryTrackAndChainerFollowsTheRowPattern)
{
    const ParameterTable table;
    for (int t = 1; t <= 3; ++t)
    {
        const auto trk = "trk" + juce::String (t);
        // Track t starts at row 3 + 27 * (t - 1), and its step parameter comes seven rows later:
        // row 37 for track 2.
        EXPECT_EQ (table.ids[10 + 27 * (t - 1)], trk + "_stepparam");
        for (int b = 1; b <= 8; ++b)
        {
            // Eleven rows of the track come before its dir and size pairs. For track 3 and block 8
            // this gives 3 + 54 + 11 + 14 = 82, the row of trk3_dir8 in the sample above.
            const int dirRow = 3 + 27 * (t - 1) + 11 + 2 * (b - 1);
            EXPECT_EQ (table.ids[dirRow], trk + "_dir" + juce::String (b));
            EXPECT_EQ (table.ids[dirRow + 1], trk + "_size" + juce::String (b));
            EXPECT_EQ (table.names[dirRow], "Track" + juce::String (t) + " Blk" + juce::String (b) + " Dir");
            EXPECT_EQ (table.names[dirRow + 1], "Track" + juce::String (t) + " Blk" + juce::String (b) + " Size");
        }
    }
    for (int c = 1; c <= 3; ++c)
    {
        // Row 84 is the chainer selector, so chainer 1 starts at 85 and chainer 3 at 93, ending
        // with its snapshot at 96.
        const int first = 85 + 4 * (c - 1);
        const auto chner = "chner" + juce::String (c);
        EXPECT_EQ (table.ids[first], chner + "_dir");
        EXPECT_EQ (table.ids[first + 1], chner + "_spd");
        EXPECT_EQ (table.ids[first + 2], chner + "_size");
        EXPECT_EQ (table.ids[first + 3], chner + "_snap");
    }
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ (table.ids[98 + n], "trkonoff" + juce::String (n));
}

TEST (ParameterTable, IdsAreUniqueAndFoundByIndexOf)
{
    const ParameterTable table;
    // A repeated id could not return both of its rows, so this also proves the ids unique.
    for (int i = 0; i < 107; ++i)
        EXPECT_EQ (table.indexOf (table.ids[i]), i) << table.ids[i];
    EXPECT_EQ (table.indexOf ("nosuchid"), -1);
}

TEST (ParameterTable, OnlySwingAndHumanizeAreContinuous)
{
    const ParameterTable table;
    EXPECT_TRUE (table.nonAutomatable.empty());
    // All 107 rows but swing and humanize, which are rows 1 and 2.
    ASSERT_EQ (table.discrete.size(), 105u);
    EXPECT_TRUE (std::is_sorted (table.discrete.begin(), table.discrete.end()));
    // A discrete parameter needs a step width, as an interval of 0 would allow any value in
    // between.
    for (int index : table.discrete)
        EXPECT_NE (table.ranges[(size_t) index].interval, 0.0f) << index;
    EXPECT_EQ (std::count (table.discrete.begin(), table.discrete.end(), 1), 0);
    EXPECT_EQ (std::count (table.discrete.begin(), table.discrete.end(), 2), 0);
}

TEST (ParameterTable, BuildingTwiceGivesTheSameTable)
{
    ParameterTable table;
    const auto ids = table.ids;
    const auto names = table.names;
    const auto defaults = table.defaults;
    const auto discrete = table.discrete;
    // The constructor has already built the table, so this is the second build. It must replace
    // the rows: appending would leave 214 ids.
    table.build();
    EXPECT_EQ (table.ids, ids);
    EXPECT_EQ (table.names, names);
    EXPECT_EQ (table.defaults, defaults);
    EXPECT_EQ (table.discrete, discrete);
}

TEST (ParameterTable, LayoutHoldsOneGlobalGroupOfAllRows)
{
    const ParameterTable table;
    auto layout = table.createParameterLayout();

    // The layout hands its contents to a processor; a bare one is enough to inspect them.
    struct Probe : BareProcessor<>
    {
        // A layout owns its parameters and cannot be copied, so it is moved through to the state,
        // which registers them with this processor.
        explicit Probe (juce::AudioProcessorValueTreeState::ParameterLayout l)
            : state (*this, nullptr, "QOVRELFREE", std::move (l)) {}
        juce::AudioProcessorValueTreeState state;
    } probe (std::move (layout));

    const auto& tree = probe.getParameterTree();
    // False asks for the top level only, so the single group expected here is the one directly
    // below the root.
    const auto groups = tree.getSubgroups (false);
    ASSERT_EQ (groups.size(), 1);
    EXPECT_EQ (groups[0]->getID(), "global");
    EXPECT_EQ (groups[0]->getName(), "Global");
    EXPECT_EQ (groups[0]->getSeparator(), " | ");

    const auto& params = probe.getParameters();
    ASSERT_EQ (params.size(), 107);
    for (int i = 0; i < 107; ++i)
    {
        // The processor hands out base class pointers. The id and the conversion to real values
        // need the ranged type.
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getParameterID(), table.ids[i]);
        // The argument is the longest name allowed, large enough here that no name is cut short.
        EXPECT_EQ (p->getName (100), table.names[i]);
        EXPECT_TRUE (p->isAutomatable());
        // Parameters keep the row order of the table, so i can be compared with the rows of swing
        // and humanize.
        EXPECT_EQ (p->isDiscrete(), i != 1 && i != 2) << i;
        EXPECT_FALSE (p->isBoolean());
        EXPECT_FALSE (p->isMetaParameter());
        EXPECT_EQ (p->getLabel(), juce::String());
        // The default is held normalised between 0 and 1, for instance 36 / 127 for the note of
        // track 1. Converting it back may round, hence the tolerant comparison.
        EXPECT_FLOAT_EQ (p->convertFrom0to1 (p->getDefaultValue()), table.defaults[(size_t) i]);
    }
}
