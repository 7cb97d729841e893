/*
 * Checks the global and per-track settings that VrelGlobalData takes over from parameter values.
 * handleValue picks a field by id, converts the value and returns whether the id was one of its
 * own; buildIdList must have run before. Mute and solo can also be switched directly by a
 * zero-based track index, with solo held by one track at most.
 */
#include "model/ParameterTable.h"
#include "model/VrelGlobalData.h"
#include <gtest/gtest.h>
#include <functional>
#include <limits>

namespace
{
juce::String S (int n) { return juce::String (n); }

class GlobalModel : public ::testing::Test
{
protected:
    void SetUp() override { model.buildIdList(); }

    void set (const juce::String& id, float value) { ASSERT_TRUE (model.handleValue (id, value)) << id; }

    // Asks each track in turn instead of trusting firstSoloTrack, so a second solo left behind
    // would be counted.
    int soloCount() const
    {
        int count = 0;
        for (int t = 0; t < 8; ++t)
            count += model.isSolo (t) ? 1 : 0;
        return count;
    }

    VrelGlobalData model;
};

TEST_F (GlobalModel, IdListOrder)
{
    juce::StringArray expected { "swing", "humanize" };
    // The suffix is the outer loop: all eight notes come first, then all eight swing switches, and
    // so on. With the two ids in front and two behind, the list has 2 + 6 * 8 + 2 = 52 entries.
    for (auto* suffix : { "_note", "_swgonoff", "_humonoff", "_ch", "_mute", "_solo" })
        for (int t = 1; t <= 8; ++t)
            expected.add ("trk" + S (t) + suffix);
    expected.add ("global_mute");
    expected.add ("midithru");
    EXPECT_EQ (model.ids, expected);
}

TEST_F (GlobalModel, ClaimsTwentyTwoOfTheHostParameters)
{
    ParameterTable table;
    juce::StringArray claimed;
    // Only the return value matters here; the zeros written to the model on the way are not looked
    // at.
    for (const auto& id : table.ids)
        if (model.handleValue (id, 0.0f))
            claimed.add (id);

    // The count fits 4 global ids plus 6 for each of 3 tracks. The model knows more ids than the
    // host table offers.
    EXPECT_EQ (claimed.size(), 22);
    for (auto* id : { "swing", "humanize", "global_mute", "midithru", "trk1_note", "trk3_humonoff", "trk2_ch" })
        EXPECT_TRUE (claimed.contains (id)) << id;
    for (auto* id : { "trksel", "trk1_snap", "chner1_dir", "trkonoff1", "tk1_bk1_v1" })
        EXPECT_FALSE (model.handleValue (id, 1.0f)) << id;
}

TEST_F (GlobalModel, StartsWithItsDefaults)
{
    EXPECT_EQ (model.tempo.get(), 60.0);
    EXPECT_FALSE (model.globalMute.get());
    EXPECT_FALSE (model.midiThru.get());
    EXPECT_EQ (model.swing.get(), 0.0);
    EXPECT_EQ (model.humanize.get(), 0.0);
    // Track indices start at 0, so -1 stands for no solo.
    EXPECT_EQ (model.firstSoloTrack.get(), -1);
    for (size_t t = 0; t < 8; ++t)
    {
        EXPECT_EQ (model.trackNote[t].get(), 0.0f);
        EXPECT_EQ (model.channel[t].get(), 1);
        EXPECT_TRUE (model.swingOn[t].get());
        EXPECT_FALSE (model.humanizeOn[t].get());
        EXPECT_FALSE (model.mute[t].get());
        EXPECT_FALSE (model.isSolo ((int) t));
        EXPECT_EQ (model.chainerCountPhase[t].get(), 0.0);
    }
}

TEST_F (GlobalModel, TheParameterDefaultsLandInTracksOneToThree)
{
    ParameterTable table;
    // The whole table is sent, including ids the model doesn't claim, which must leave it
    // untouched.
    for (int i = 0; i < ParameterTable::numParameters; ++i)
        model.handleValue (table.ids[i], table.defaults[(size_t) i]);

    const float notes[] = { 36.0f, 38.0f, 40.0f };
    for (size_t t = 0; t < 8; ++t)
    {
        // Tracks 4 to 8 keep the model's own starting values.
        EXPECT_EQ (model.trackNote[t].get(), t < 3 ? notes[t] : 0.0f) << t;
        EXPECT_EQ (model.channel[t].get(), 1) << t;
        EXPECT_TRUE (model.swingOn[t].get()) << t;
        // Humanize starts switched off in the model, so the first three being on shows that the
        // parameter defaults arrived.
        EXPECT_EQ (model.humanizeOn[t].get(), t < 3) << t;
    }
    EXPECT_EQ (model.firstSoloTrack.get(), -1);
}

TEST_F (GlobalModel, ValuesAreConvertedPerField)
{
    // Each reader returns a double, so floats, ints and bools fit in one table, with bools read as
    // 0 or 1.
    struct Case { const char* id; float value; std::function<double (const VrelGlobalData&)> read; double expected; };
    // A channel value counts from 0: it is cut, raised by 1 and held within 1 to 16, so 3.9 gives
    // 4 and 15 gives 16. Notes keep their fraction. Switches turn on only above 0.5, and exactly
    // 0.5 is off. A NaN for humanize becomes 0.
    const Case cases[] = {
        { "trk2_ch", 15.0f, [] (auto& m) { return m.channel[1].get(); }, 16 },
        { "trk2_ch", 0.0f, [] (auto& m) { return m.channel[1].get(); }, 1 },
        { "trk2_ch", 3.9f, [] (auto& m) { return m.channel[1].get(); }, 4 },
        { "trk2_ch", 1.0e9f, [] (auto& m) { return m.channel[1].get(); }, 16 },
        { "trk2_ch", -5.0f, [] (auto& m) { return m.channel[1].get(); }, 1 },
        { "trk1_note", 60.9f, [] (auto& m) { return m.trackNote[0].get(); }, 60.9f },
        { "trk8_note", 127.0f, [] (auto& m) { return m.trackNote[7].get(); }, 127.0 },
        { "swing", -0.25f, [] (auto& m) { return m.swing.get(); }, -0.25 },
        { "humanize", 0.3f, [] (auto& m) { return m.humanize.get(); }, (double) 0.3f },
        { "humanize", std::numeric_limits<float>::quiet_NaN(), [] (auto& m) { return m.humanize.get(); }, 0.0 },
        { "global_mute", 0.5f, [] (auto& m) { return m.globalMute.get(); }, 0 },
        { "global_mute", 0.5000001f, [] (auto& m) { return m.globalMute.get(); }, 1 },
        { "midithru", 1.0f, [] (auto& m) { return m.midiThru.get(); }, 1 },
        { "trk3_swgonoff", 0.0f, [] (auto& m) { return m.swingOn[2].get(); }, 0 },
        { "trk3_humonoff", 1.0f, [] (auto& m) { return m.humanizeOn[2].get(); }, 1 },
        { "trk4_mute", 1.0f, [] (auto& m) { return m.mute[3].get(); }, 1 },
        { "trk8_solo", 1.0f, [] (auto& m) { return m.firstSoloTrack.get(); }, 7 },
    };

    for (const auto& c : cases)
    {
        // A new model for each row keeps an earlier value from hiding a conversion that did
        // nothing.
        VrelGlobalData fresh;
        fresh.buildIdList();
        ASSERT_TRUE (fresh.handleValue (c.id, c.value)) << c.id;
        EXPECT_EQ (c.read (fresh), c.expected) << c.id << " " << c.value;
    }
}

TEST_F (GlobalModel, SoloIsExclusive)
{
    set ("trk1_solo", 1.0f);
    // Soloing track 3 takes the solo away from track 1, with no separate switch-off.
    set ("trk3_solo", 1.0f);
    EXPECT_FALSE (model.isSolo (0));
    EXPECT_TRUE (model.isSolo (2));
    EXPECT_EQ (model.firstSoloTrack.get(), 2);

    // Switching off a track that no longer holds the solo changes nothing.
    set ("trk1_solo", 0.0f);
    EXPECT_EQ (model.firstSoloTrack.get(), 2);

    set ("trk3_solo", 0.0f);
    EXPECT_EQ (model.firstSoloTrack.get(), -1);
    EXPECT_EQ (soloCount(), 0);
}

TEST_F (GlobalModel, KeyMapTogglesOfMuteAndSolo)
{
    // The return value is the new state. Toggling track index 4 takes the solo over from 0, and
    // toggling it again leaves no solo at all instead of returning it to 0.
    EXPECT_TRUE (model.toggleSolo (0));
    EXPECT_TRUE (model.toggleSolo (4));
    EXPECT_EQ (model.firstSoloTrack.get(), 4);
    EXPECT_FALSE (model.toggleSolo (4));
    EXPECT_EQ (model.firstSoloTrack.get(), -1);
    EXPECT_TRUE (model.toggleSolo (0));
    EXPECT_FALSE (model.toggleSolo (0));
    EXPECT_EQ (model.firstSoloTrack.get(), -1);

    EXPECT_TRUE (model.toggleMute (6));
    EXPECT_TRUE (model.mute[6].get());
    EXPECT_FALSE (model.toggleMute (6));
    EXPECT_FALSE (model.mute[6].get());

    // Indices outside 0 to 7 give false, and the setter below ignores them, so the solo state
    // stays at none.
    EXPECT_FALSE (model.toggleSolo (8));
    EXPECT_FALSE (model.toggleMute (-1));
    model.setSolo (8, true);
    EXPECT_EQ (model.firstSoloTrack.get(), -1);
}
}
