/*
 * Runs the same checks over four models, each described by a table row with a factory, the
 * expected id count and one id the model must accept. A model claims values only after buildIdList
 * has filled its list, so the tests create a fresh model per row and build the list themselves.
 * The last test needs no model: it feeds raw floats to the static conversions and pins their
 * results.
 */
#include "model/KeyMapTable.h"
#include "model/VrelEuclidModeData.h"
#include "model/VrelGlobalData.h"
#include "model/VrelGridModeChainerData.h"
#include "model/VrelGridModeData.h"
#include <gtest/gtest.h>
#include <functional>
#include <limits>
#include <memory>

namespace
{
struct ModelCase
{
    const char* name;
    // A factory instead of an instance, so that a test gets a model whose id list is still empty.
    std::function<std::unique_ptr<QoDataModelBase>()> create;
    int numIds;
    const char* someId;
};

const ModelCase models[] = {
    { "global", [] { return std::make_unique<VrelGlobalData>(); }, 52, "trk3_solo" },
    { "grid", [] { return std::make_unique<VrelGridModeData>(); }, 3792, "tk2_bk3_pc4" },
    { "chainer", [] { return std::make_unique<VrelGridModeChainerData>(); }, 2080, "c8_ssp128" },
    { "euclid", [] { return std::make_unique<VrelEuclidModeData>(); }, 1280, "tk2_s5_cn3" },
};

TEST (DataModelBase, ClaimsOnlyIdsOfItsListAndOnlyAfterBuildingIt)
{
    for (const auto& m : models)
    {
        auto model = m.create();
        EXPECT_TRUE (model->ids.isEmpty()) << m.name;
        EXPECT_FALSE (model->handleValue (m.someId, 1.0f)) << m.name;

        model->buildIdList();
        EXPECT_EQ (model->ids.size(), m.numIds) << m.name;
        EXPECT_TRUE (model->handleValue (m.someId, 1.0f)) << m.name;
        EXPECT_FALSE (model->handleValue ("trksel", 1.0f)) << m.name;
        EXPECT_FALSE (model->handleValue ("", 1.0f)) << m.name;
        // Ids match by exact case: TRK3_SOLO is refused although trk3_solo was accepted above.
        EXPECT_FALSE (model->handleValue (juce::String (m.someId).toUpperCase(), 1.0f)) << m.name;

        // A second build has to replace the list. If it appended, the global model would end up
        // with 104 ids instead of 52.
        const auto first = model->ids;
        model->buildIdList();
        EXPECT_EQ (model->ids, first) << m.name;
    }
}

TEST (DataModelBase, IdsAreDistinctAndPositionsMatchTheList)
{
    for (const auto& m : models)
    {
        auto model = m.create();
        model->buildIdList();
        // Getting i back for each entry also proves the ids distinct: an id standing at both 3 and
        // 7 could not return both positions.
        for (int i = 0; i < model->ids.size(); ++i)
            ASSERT_EQ (model->positionOf (model->ids[i]), i) << m.name << " " << model->ids[i];
    }
}

TEST (DataModelBase, ConversionsOfIncomingValues)
{
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    constexpr auto inf = std::numeric_limits<float>::infinity();

    struct Case { float value; bool on; int integer; float real; };
    // A switch is on strictly above 0.5. Integers truncate toward zero, so 2.9 gives 2 and -0.7
    // gives 0, and they saturate at the int limits, where a plain cast of 1e20 would be undefined.
    // NaN and both infinities become off and zero.
    const Case cases[] = {
        { 0.0f, false, 0, 0.0f },
        { 0.5f, false, 0, 0.5f },
        { 0.5000001f, true, 0, 0.5000001f },
        { 1.0f, true, 1, 1.0f },
        { 2.9f, true, 2, 2.9f },
        { 6.99f, true, 6, 6.99f },
        { -0.5f, false, 0, -0.5f },
        { -0.7f, false, 0, -0.7f },
        { -3.2f, false, -3, -3.2f },
        { 1.0e20f, true, std::numeric_limits<int>::max(), 1.0e20f },
        { -1.0e20f, false, std::numeric_limits<int>::min(), -1.0e20f },
        { nan, false, 0, 0.0f },
        { inf, false, 0, 0.0f },
        { -inf, false, 0, 0.0f },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (QoDataModelBase::toSwitch (c.value), c.on) << c.value;
        EXPECT_EQ (QoDataModelBase::toInteger (c.value), c.integer) << c.value;
        EXPECT_EQ (QoDataModelBase::toReal (c.value), c.real) << c.value;
    }
}
}
