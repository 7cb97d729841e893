/*
 * Drives one shared set of models from several threads at once: one or two write through parameter
 * ids, toggles or tree loads, while a reader polls the fields and counts values out of range. An
 * atomic count of running writers tells the reader when to stop. The tests look at the reader's
 * counts only after joining it, so the result itself needs no locking.
 */
#include "model/KeyMapTable.h"
#include "model/PatternTree.h"
#include "model/VrelGlobalData.h"
#include "model/VrelGridModeChainerData.h"
#include "model/VrelGridModeData.h"
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

// One thread sets values as the parameter listener would while another reads
// the models as the engine does. Run under ThreadSanitizer this shows that the
// exchange has no data race; in any build it checks that a reader never sees
// an index outside the fixed arrays or a solo that is not one track or none.
namespace
{
constexpr int numWrites = 20000;

struct Models
{
    // The lists are built before a thread starts, because handleValue refuses ids until then and
    // the lists should not change while threads use them.
    Models()
    {
        global.buildIdList();
        grid.buildIdList();
        chainers.buildIdList();
        keyMaps.buildIdList();
    }

    VrelGlobalData global;
    VrelGridModeData grid;
    VrelGridModeChainerData chainers;
    KeyMapTable keyMaps;
};

// The remainders keep indices within their ranges, for instance i % 127 gives chain sizes 0 to 126
// and i % 9 gives step blocks 0 to 8. An out-of-range read therefore cannot stem from the input.
void writeParameters (Models& m)
{
    for (int i = 0; i < numWrites; ++i)
    {
        const auto n = (float) i;
        m.grid.handleValue ("trk1_snap", (float) (i % 8));
        m.grid.handleValue ("trk1_size1", (float) (i % 8));
        m.grid.handleValue ("tk1_bk1_v1", n);
        m.grid.handleValue ("trk2_masterchainer", (float) (i % 3));
        m.chainers.handleValue ("chner1_snap", (float) (i % 8));
        m.chainers.handleValue ("chner1_size", (float) (i % 127));
        m.chainers.handleValue ("c1_sbk1", (float) (i % 9));
        m.chainers.handleValue ("chner1_spd", (float) (i % 5));
        m.global.handleValue ("trk" + juce::String (1 + i % 3) + "_solo", (float) (i % 2));
        m.global.handleValue ("trk1_note", n);
        m.keyMaps.applyValue ("key60", (float) (i % 153));
    }
}

// Runs beside writeParameters and competes with it for the same solo field, so two threads change
// the solo at once.
void toggleAsKeyMaps (Models& m)
{
    for (int i = 0; i < numWrites; ++i)
    {
        m.global.toggleSolo (i % 8);
        m.global.toggleMute (i % 8);
        m.grid.tracks[(size_t) (i % 8)].currentSnapshot = i % 8;
        m.grid.tracks[0].setPlayingStep (i % 8, i % 8);
        m.chainers.units[0].setPlayingChainStep (i % 128);
    }
}

struct ReadResult
{
    int reads = 0;
    int badIndices = 0;
    int badSolos = 0;
};

ReadResult readAsEngine (const Models& m, const std::atomic<int>& writersRunning)
{
    ReadResult result;
    std::array<int, 128> codes {};
    // The take calls alter the flags they return, so the reader has to shed the const of the
    // models for them.
    auto& keyMaps = const_cast<KeyMapTable&> (m.keyMaps);
    auto& chainer = const_cast<ChainerUnit&> (m.chainers.units[0]);

    // The minimum of 100 reads covers the case where the writers have finished before the reader
    // gets going.
    while (writersRunning.load() > 0 || result.reads < 100)
    {
        ++result.reads;
        const auto& track = m.grid.tracks[0];
        // This index and the record fetched on the next line come from separate loads, and a
        // writer may switch snapshots in between. Only ranges are checked, not whether the two
        // agree.
        const auto snapshot = track.currentSnapshot.get();
        const auto& block = track.currentSnapshotRecord().blocks[0];
        const auto size = block.size.get();
        const auto& chain = m.chainers.units[0].currentSnapshotRecord();
        const auto chainBlock = chain.stepBlock[0].get();
        const auto chainSize = chain.size.get();
        const auto master = m.grid.tracks[1].currentSnapshotRecord().masterChainer.get();

        // The step block may be 8, one more than the last block index, whereas snapshot, size and
        // master chainer end at 7 and the chain size at 126.
        if (snapshot < 0 || snapshot > 7 || size < 0 || size > 7 || chainBlock < 0 || chainBlock > 8
            || chainSize < 0 || chainSize > 126 || master < 0 || master > 7)
            ++result.badIndices;

        // The engine reads the soloed track once per block: it is always one track or none.
        const auto solo = m.global.firstSoloTrack.get();
        if (solo < VrelGlobalData::noSolo || solo > 7)
            ++result.badSolos;

        // These values have no check. They are loaded so that ThreadSanitizer sees the reads
        // overlap with the writes.
        juce::ignoreUnused (block.velocity[0].get(), m.global.trackNote[0].get(), m.global.mute[3].get(),
                            track.getPlayingStep (2));
        chainer.takeSpeedChanged();
        if (keyMaps.takeGridChange())
            keyMaps.copyGridCodes (codes);
    }
    return result;
}

TEST (ModelConcurrency, ParametersSetOnOneThreadWhileAnotherReads)
{
    Models models;
    // Set to 2 before the threads start. If the writers raised it themselves, the reader could see
    // 0 first and stop after its minimum.
    std::atomic<int> writersRunning { 2 };
    ReadResult result;

    std::thread reader ([&] { result = readAsEngine (models, writersRunning); });
    std::thread writer ([&] { writeParameters (models); --writersRunning; });
    std::thread keys ([&] { toggleAsKeyMaps (models); --writersRunning; });
    // The reader ends only once both writers have counted down, so it is joined last.
    writer.join();
    keys.join();
    reader.join();

    EXPECT_GT (result.reads, 0);
    EXPECT_EQ (result.badIndices, 0);
    EXPECT_EQ (result.badSolos, 0);

    int solos = 0;
    for (int t = 0; t < 8; ++t)
        solos += models.global.isSolo (t) ? 1 : 0;
    EXPECT_LE (solos, 1);
}

TEST (ModelConcurrency, TreeReadWhileTheEngineReads)
{
    Models models;
    auto tree = PatternTree::createMainTree();
    // An out-of-range size given as text: loading must limit 99 to 7, which the reader's range
    // check and the last line both rely on.
    PatternTree::findGridSnapshot (tree, 1, 1).setProperty ("tk1_bk1_sz", "99", nullptr);
    std::atomic<int> writersRunning { 1 };
    ReadResult result;

    std::thread reader ([&] { result = readAsEngine (models, writersRunning); });
    std::thread loader ([&] {
        for (int i = 0; i < 3; ++i)
        {
            models.grid.readFromTree (tree);
            models.chainers.readFromTree (tree);
        }
        --writersRunning;
    });
    loader.join();
    reader.join();

    EXPECT_EQ (result.badIndices, 0);
    EXPECT_EQ (models.grid.tracks[0].snapshots[0].blocks[0].size.get(), 7);
}
}
