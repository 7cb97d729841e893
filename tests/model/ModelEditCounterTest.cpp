/*
 * Applies one kind of write after another to a shared set of models and checks whether the edit
 * counter moved. Each table row pairs a write with the expected answer, and the loop compares the
 * counter just before and just after it.
 */
#include "model/VrelGlobalData.h"
#include "model/VrelGridModeChainerData.h"
#include "model/VrelGridModeData.h"
#include <gtest/gtest.h>
#include <functional>

// The engine skips its model reads while no edit was counted, so every way of
// writing a field must count, and the positions the engine reports must not
// (they would make every read look necessary).
namespace
{
struct Models
{
    // Only the global model is written by id here, so only it needs its list.
    Models() { global.buildIdList(); }

    VrelGlobalData global;
    VrelGridModeData grid;
    VrelGridModeChainerData chainers;
};

struct Write
{
    const char* name;
    std::function<void (Models&)> apply;
    bool counts;
};

// The rows share one set of models, so their order matters: the solo row toggles track 4, and the
// later compare-and-set expecting 5 finds no match and writes nothing.
const Write writes[] = {
    { "assign a value", [] (Models& m) { m.grid.tracks[2].snapshots[1].blocks[3].shift[4] = 50.0f; }, true },
    { "set", [] (Models& m) { m.global.swing.set (0.25); }, true },
    { "assign a field", [] (Models& m) { m.grid.tracks[0].currentSnapshot = m.grid.tracks[1].currentSnapshot; }, true },
    { "copy a whole block", [] (Models& m) { m.grid.tracks[0].snapshots[0].blocks[1] = m.grid.tracks[0].snapshots[0].blocks[0]; }, true },
    { "exchange", [] (Models& m) { m.chainers.units[3].speedChanged.exchange (true); }, true },
    { "swap in a solo", [] (Models& m) { m.global.toggleSolo (4); }, true },
    { "the model's own reader", [] (Models& m) { m.global.applyValue ("swing", 0.5f); }, true },
    { "a failed compare-and-set", [] (Models& m) { int expected = 5; m.global.firstSoloTrack.compareAndSet (expected, 6); }, false },
    { "a playing step", [] (Models& m) { m.grid.tracks[1].setPlayingStep (2, 3); }, false },
    { "a playing chain step", [] (Models& m) { m.chainers.units[1].setPlayingChainStep (9); }, false },
    { "publish", [] (Models& m) { m.global.tempo.publish (99.0); }, false },
};
} // namespace

TEST (ModelEditCounter, EveryFieldWriteCountsButReportedPositions)
{
    Models models;
    for (const auto& write : writes)
    {
        // The counter is static and belongs to no single model, so only the difference around one
        // write has meaning. The test asks whether it moved, not by how much, since copying a
        // block writes many fields.
        const auto before = ModelEditCounter::current();
        write.apply (models);
        EXPECT_EQ (ModelEditCounter::current() != before, write.counts) << write.name;
    }
}
