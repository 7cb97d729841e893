/*
 * Drives QoParamBase through a bare audio processor, from construction through building the trees
 * to parameter writes, reset and undo. The probe records the changes and model reloads it is
 * called with, and HostSpy records what the processor reports to its host. buildMainTree has to
 * run before parameters can be set by index. It reports each default itself, so tests that count
 * later changes clear the record first.
 */
#include "model/PatternTree.h"
#include "model/QoParamBase.h"
#include "tests/support/BareProcessor.h"
#include <gtest/gtest.h>
#include <thread>

namespace
{
// The parameter base on a bare processor that records what its listeners see.
struct ParamBaseProbe : BareProcessor<>, QoParamBase
{
    // Bases are constructed in the order they are declared, so the processor already exists when
    // QoParamBase receives a reference to it. On destruction the parameter base goes first, while
    // the processor still lives.
    ParamBaseProbe()
        : BareProcessor<> (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
          QoParamBase (static_cast<juce::AudioProcessor&> (*this))
    {
    }

    // The flag is copied at the time of the call, so a test can tell afterwards whether a change
    // arrived before the listeners were marked ready.
    struct Change
    {
        juce::String id;
        float value;
        bool listenersWereReady;
    };

    void parameterChanged (const juce::String& id, float value) override
    {
        changes.push_back ({ id, value, listenersReady });
    }

    void reloadModelsFromTree() override
    {
        ++reloads;
        // The pattern lock must be held by the reset: another thread cannot take it.
        bool otherThreadGotLock = true;
        // The attempt needs a second thread: a re-entrant lock such as juce::CriticalSection would
        // let the thread that already holds it in again. If the attempt succeeds, the lock is
        // released at once.
        std::thread other ([this, &otherThreadGotLock] {
            otherThreadGotLock = patternLock.tryEnter();
            if (otherThreadGotLock)
                patternLock.exit();
        });
        // Joining before the result is read makes the other thread's write visible, and keeps the
        // captured local alive for as long as that thread uses it.
        other.join();
        lockHeldDuringReload = ! otherThreadGotLock;
    }

    // Returns the 0 to 1 value, not the plain one. The index must lie inside the table, as the
    // looked-up pointer is used unchecked.
    float normalised (int index) const
    {
        return valueTreeState.getParameter (parameterTable.ids[index])->getValue();
    }


    std::vector<Change> changes;
    int reloads = 0;
    // Starts as false, so a reset that never reloads the models fails the lock check too.
    bool lockHeldDuringReload = false;
};

// What the host is told about parameter changes.
struct HostSpy : juce::AudioProcessorListener
{
    // The host side gets the normalised value, whereas parameterChanged in the probe gets the
    // plain one.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        told.emplace_back (index, value);
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<std::pair<int, float>> told;
};
}

TEST (QoParamBase, ConstructionLeavesTreesAndIdListForLater)
{
    ParamBaseProbe probe;
    EXPECT_TRUE (probe.parameterIds.isEmpty());
    EXPECT_FALSE (probe.mainTree.isValid());
    EXPECT_FALSE (probe.scaleTree.isValid());
    EXPECT_FALSE (probe.listenersReady);
    EXPECT_TRUE (probe.changes.empty());
    EXPECT_FALSE (probe.undoManager.canUndo());
    EXPECT_EQ (probe.stateRootTag, "QOVRELFREE");
    EXPECT_EQ (probe.valueTreeState.state.getType().toString(), "QOVRELFREE");
    // The parameters are already attached to the processor at this point. Only the trees and the
    // id list wait for buildMainTree.
    EXPECT_EQ (probe.getParameters().size(), ParameterTable::numParameters);
}

TEST (QoParamBase, RandomTriggerIdsStandInTheirOrder)
{
    ParamBaseProbe probe;
    const auto& ids = probe.randomTriggerIds;
    // 8 euclid, 8 grid, 64 track and block, 8 chainer ids and a single last one make 89.
    ASSERT_EQ (ids.size(), 89);

    // The block ids start at 16 and run through the blocks of one track first: track 2, block 3 is
    // 16 + 1 * 8 + 2 = 26, and track 8, block 8 is 79.
    const std::pair<int, const char*> expected[] = {
        { 0, "euclid_rnd1" }, { 7, "euclid_rnd8" }, { 8, "grid_rnd1" }, { 15, "grid_rnd8" },
        { 16, "g_t1_b1_rnd" }, { 23, "g_t1_b8_rnd" }, { 24, "g_t2_b1_rnd" }, { 26, "g_t2_b3_rnd" },
        { 79, "g_t8_b8_rnd" }, { 80, "chner1_rnd" }, { 87, "chner8_rnd" }, { 88, "stepsliderrnd" },
    };
    for (const auto& [index, id] : expected)
        EXPECT_EQ (ids[index], id) << index;

    auto unique = ids;
    unique.removeDuplicates (false);
    EXPECT_EQ (unique.size(), 89);
    // The trigger ids must not collide with host parameters, so looking them up in the table has
    // to fail.
    for (const auto& id : ids)
        EXPECT_EQ (probe.parameterTable.indexOf (id), -1) << id;
}

TEST (QoParamBase, BuildMainTreePassesEveryDefaultOnceInHostOrder)
{
    ParamBaseProbe probe;
    probe.buildMainTree();

    ASSERT_EQ (probe.parameterIds.size(), ParameterTable::numParameters);
    // The exact count together with the comparison by index rules out repeated, missing and
    // reordered calls.
    ASSERT_EQ (probe.changes.size(), (size_t) ParameterTable::numParameters);
    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (probe.parameterIds[i], probe.parameterTable.ids[i]);
        EXPECT_EQ (probe.changes[(size_t) i].id, probe.parameterTable.ids[i]);
        EXPECT_EQ (probe.changes[(size_t) i].value, probe.parameterTable.defaults[(size_t) i]);
        // The defaults arrive while listenersReady is still false, so a listener can tell this
        // first pass from later changes.
        EXPECT_FALSE (probe.changes[(size_t) i].listenersWereReady);
    }

    EXPECT_EQ (probe.mainTree.getType().toString(), "maintree");
    EXPECT_EQ (probe.scaleTree.getType().toString(), "scale");
    // Building the trees must leave no step that a user could undo.
    EXPECT_FALSE (probe.undoManager.canUndo());
}

TEST (QoParamBase, BuildMainTreeRegistersTheListenerOnEveryParameter)
{
    ParamBaseProbe probe;
    probe.buildMainTree();
    probe.changes.clear();

    // A normalised 1.0 stands for the end of each range, so the values received show both that the
    // listener is attached and that it gets plain values.
    for (int i = 0; i < ParameterTable::numParameters; ++i)
        probe.valueTreeState.getParameter (probe.parameterTable.ids[i])->setValueNotifyingHost (1.0f);

    ASSERT_EQ (probe.changes.size(), (size_t) ParameterTable::numParameters);
    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        EXPECT_EQ (probe.changes[(size_t) i].id, probe.parameterTable.ids[i]);
        EXPECT_EQ (probe.changes[(size_t) i].value, probe.parameterTable.ranges[(size_t) i].end);
    }
}

TEST (QoParamBase, SetParameterByIndexConvertsThePlainValueAndTellsTheHost)
{
    ParamBaseProbe probe;
    probe.buildMainTree();
    probe.changes.clear();
    HostSpy host;
    probe.addListener (&host);

    probe.setParameterByIndex (5, 3.0f);

    // The plain 3 becomes 3/7, which fits a range from 0 to 7. The listener sees 3 and the host
    // sees 3/7.
    EXPECT_FLOAT_EQ (probe.normalised (5), 3.0f / 7.0f);
    ASSERT_EQ (probe.changes.size(), 1u);
    EXPECT_EQ (probe.changes[0].id, "trk1_snap");
    EXPECT_EQ (probe.changes[0].value, 3.0f);
    ASSERT_EQ (host.told.size(), 1u);
    EXPECT_EQ (host.told[0].first, 5);
    EXPECT_FLOAT_EQ (host.told[0].second, 3.0f / 7.0f);

    probe.setParameterByIndex (1, -0.5f);
    // A negative plain value: on a range from -1 to 1, -0.5 maps to (-0.5 + 1) / 2 = 0.25.
    EXPECT_FLOAT_EQ (probe.normalised (1), 0.25f);
    // The spy is declared after the probe and so destroyed before it. Without this call the probe
    // would keep a pointer to a dead object.
    probe.removeListener (&host);
}

TEST (QoParamBase, SetParameterByIndexIgnoresIndicesOutsideTheTable)
{
    ParamBaseProbe probe;
    probe.buildMainTree();
    probe.changes.clear();

    // The smallest int is included because a bounds check that negates or subtracts could overflow
    // on it.
    for (int index : { -1, 107, 1000, std::numeric_limits<int>::min() })
        probe.setParameterByIndex (index, 1.0f);

    EXPECT_TRUE (probe.changes.empty());
    for (int i = 0; i < ParameterTable::numParameters; ++i)
        EXPECT_FLOAT_EQ (probe.normalised (i), probe.parameterTable.ranges[(size_t) i].convertTo0to1 (probe.parameterTable.defaults[(size_t) i]));
}

TEST (QoParamBase, SetParameterByIndexBeforeTheTreeIsBuiltDoesNothing)
{
    ParamBaseProbe probe;
    probe.setParameterByIndex (5, 3.0f);
    EXPECT_TRUE (probe.changes.empty());
    // The parameter exists but keeps its starting value, since the call has no effect before
    // buildMainTree.
    EXPECT_FLOAT_EQ (probe.normalised (5), 0.0f);
}

TEST (QoParamBase, ResetToDefaultsResetsAllParametersAndThePatternUnderTheLock)
{
    ParamBaseProbe probe;
    probe.buildMainTree();

    for (int i = 0; i < ParameterTable::numParameters; ++i)
        probe.valueTreeState.getParameter (probe.parameterTable.ids[i])->setValueNotifyingHost (i % 2 == 0 ? 0.9f : 0.1f);

    const auto velocity = PatternTree::stepProperty (1, 2, "v", 3);
    auto track1 = PatternTree::findGridSnapshot (probe.mainTree, 1, 1);
    const auto defaultVelocity = track1.getProperty (velocity);
    ASSERT_TRUE (track1.hasProperty (velocity));
    // If the default were 7, the edit below would change nothing and the reset check would pass
    // without proving anything.
    ASSERT_NE ((int) defaultVelocity, 7);
    track1.setProperty (velocity, 7, nullptr);

    // Track 4 and chainer 4 are the counterparts that the pattern reset leaves alone, so their
    // edits must survive.
    const auto track4Velocity = PatternTree::stepProperty (4, 2, "v", 3);
    auto track4 = PatternTree::findGridSnapshot (probe.mainTree, 4, 1);
    track4.setProperty (track4Velocity, 7, nullptr);

    const auto chain1Step = PatternTree::chainStepBlockProperty (1, 5);
    auto chainer1 = PatternTree::findChainerSnapshot (probe.mainTree, 1, 1);
    const auto defaultChainStep = chainer1.getProperty (chain1Step);
    ASSERT_TRUE (chainer1.hasProperty (chain1Step));
    // The default of step 5 is (5 - 1) % 4 = 0, so writing 3 is a real change.
    ASSERT_NE ((int) defaultChainStep, 3);
    chainer1.setProperty (chain1Step, 3, nullptr);

    const auto chain4Step = PatternTree::chainStepBlockProperty (4, 5);
    auto chainer4 = PatternTree::findChainerSnapshot (probe.mainTree, 4, 1);
    chainer4.setProperty (chain4Step, 3, nullptr);

    probe.resetToDefaults();

    for (int i = 0; i < ParameterTable::numParameters; ++i)
        EXPECT_FLOAT_EQ (probe.normalised (i), probe.parameterTable.ranges[(size_t) i].convertTo0to1 (probe.parameterTable.defaults[(size_t) i]))
            << probe.parameterTable.ids[i];

    // The handles were taken before the reset. They show the defaults only if the reset writes
    // into the existing nodes instead of replacing them.
    EXPECT_EQ (track1.getProperty (velocity), defaultVelocity);
    EXPECT_EQ ((int) track4.getProperty (track4Velocity), 7);
    EXPECT_EQ (chainer1.getProperty (chain1Step), defaultChainStep);
    EXPECT_EQ ((int) chainer4.getProperty (chain4Step), 3);
    EXPECT_EQ (probe.reloads, 1);
    EXPECT_TRUE (probe.lockHeldDuringReload);

    // The lock is free again afterwards.
    bool otherThreadGotLock = false;
    std::thread other ([&] { otherThreadGotLock = probe.patternLock.tryEnter(); if (otherThreadGotLock) probe.patternLock.exit(); });
    other.join();
    EXPECT_TRUE (otherThreadGotLock);
}

TEST (QoParamBase, UndoAndRedoWithNothingToDoChangeNothing)
{
    ParamBaseProbe probe;
    probe.buildMainTree();
    // createCopy makes a deep copy. A plain assignment would share the node, and the comparison
    // below could never fail.
    const auto before = probe.mainTree.createCopy();
    probe.changes.clear();

    probe.undo();
    probe.redo();

    EXPECT_TRUE (probe.mainTree.isEquivalentTo (before));
    EXPECT_TRUE (probe.changes.empty());
}

TEST (QoParamBase, UndoAndRedoWalkTheSharedHistory)
{
    ParamBaseProbe probe;
    probe.buildMainTree();
    const auto property = PatternTree::stepProperty (1, 1, "oo", 1);
    auto snap = PatternTree::findGridSnapshot (probe.mainTree, 1, 1);
    const auto original = snap.getProperty (property);

    probe.undoManager.beginNewTransaction();
    // The text only has to differ from the default. Passing the probe's own undo manager puts the
    // edit into the history that undo and redo walk.
    snap.setProperty (property, "changed", &probe.undoManager);

    probe.undo();
    EXPECT_EQ (snap.getProperty (property), original);
    probe.undo();   // nothing left to undo
    EXPECT_EQ (snap.getProperty (property), original);

    probe.redo();
    EXPECT_EQ (snap.getProperty (property).toString(), "changed");
    probe.redo();   // already at the end
    EXPECT_EQ (snap.getProperty (property).toString(), "changed");
}
