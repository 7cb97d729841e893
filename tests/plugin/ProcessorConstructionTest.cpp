/*
 * Covers what a processor holds right after construction and the first reactions that depend on
 * that wiring. The fixture subclass supplies settings, and the tests look for them in the key
 * maps, the controller table and the parameters. Edits go in through trees, MIDI blocks or
 * parameters and are read back from the models. Where a value has to cross threads, the test runs
 * the message loop before it reads.
 */
#include "tests/plugin/support/ProcessorFixture.h"
#include "tests/plugin/support/TestPlayHead.h"
#include "model/PatternTree.h"

namespace
{
    class ProcessorConstructionTest : public ProcessorFixture
    {
    protected:
        // Key map entries use their number as the index, so key60 fills gridCodes[60]. Controller
        // entries count from one, so midimapgrid21 fills activeCcMap[20].
        juce::StringPairArray initialSettings() const override
        {
            juce::StringPairArray values;
            values.set ("key60", "9");        // note 60 toggles track 1's mute
            values.set ("key61", "81");
            values.set ("ekey3", "12");
            values.set ("midimapgrid21", "swing");
            return values;
        }
    };
}

TEST_F (ProcessorConstructionTest, ModelsHoldTheParameterDefaults)
{
    const float notes[3] = { 36.0f, 38.0f, 40.0f };
    for (int t = 0; t < 3; ++t)
    {
        EXPECT_EQ (processor->globalData.trackNote[(size_t) t].get(), notes[t]);
        EXPECT_EQ (processor->globalData.channel[(size_t) t].get(), 1);
        EXPECT_TRUE (processor->globalData.swingOn[(size_t) t].get());
        EXPECT_TRUE (processor->globalData.humanizeOn[(size_t) t].get());
        for (int s = 0; s < 8; ++s)
            EXPECT_EQ (processor->gridData.tracks[(size_t) t].snapshots[(size_t) s].masterChainer.get(), t);
    }
    EXPECT_EQ (processor->gridData.tracks[4].snapshots[3].masterChainer.get(), 4);
    EXPECT_EQ (processor->chainerData.units[6].snapshots[2].stepBlock[5].get(), 1);
    EXPECT_FALSE (processor->globalData.humanizeOn[5].get()) << "tracks without parameters keep the model defaults";
    EXPECT_TRUE (processor->listenersReady.load());
    EXPECT_FALSE (processor->isLoadingState.load());
}

TEST_F (ProcessorConstructionTest, KeyMapsAndControllersComeFromTheSettingsFile)
{
    EXPECT_EQ (processor->keyMaps.gridCodes[60].get(), 9);
    EXPECT_EQ (processor->keyMaps.gridCodes[61].get(), 81);
    EXPECT_EQ (processor->keyMaps.euclidCodes[3].get(), 12);
    EXPECT_EQ (processor->keyMaps.gridCodes[0].get(), 0);
    EXPECT_EQ (processor->activeCcMap[20], "swing");
}

TEST_F (ProcessorConstructionTest, KeyMapTreeChangesReachTheTable)
{
    // The write goes to the tree alone. No message loop runs before the check, so the table has to
    // be updated before setProperty returns.
    processor->keymapTree.setProperty ("key10", 89, nullptr);
    EXPECT_EQ (processor->keyMaps.gridCodes[10].get(), 89);
}

TEST_F (ProcessorConstructionTest, ConstructionWritesNoSettingsFile)
{
    const auto before = sandbox->settingsFile().loadFileAsString();
    // This second instance is still alive at the comparison, so the check covers its constructor
    // and not its destructor.
    ProcessorWithRecordingEditor another;
    EXPECT_EQ (sandbox->settingsFile().loadFileAsString(), before);
}

TEST_F (ProcessorConstructionTest, KeyMapNoteMutesTrackOneWhilePlaying)
{
    TestPlayHead head;
    head.playing = true;
    processor->setPlayHead (&head);
    auto node = PatternTree::findGridSnapshot (processor->mainTree, 1, 1);
    // All eight steps of block 1 are switched on so that the later count of zero comes from the
    // mute and not from an empty pattern.
    for (int k = 1; k <= 8; ++k)
        node.setProperty (PatternTree::stepProperty (1, 1, "oo", k), 1, nullptr);

    juce::MidiBuffer trigger;
    trigger.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    processBlock (trigger);
    head.advance (512);
    EXPECT_TRUE (processor->globalData.mute[0].get());

    // The mute reaches the host parameter through the queue and the message thread.
    EXPECT_TRUE (runMessageLoopUntil ([this] { return plainValue ("trk1_mute") == 1.0f; }, 500));

    int trackOneNotes = 0;
    for (int block = 0; block < 20; ++block)
    {
        // && binds tighter than ?:, so a message counts only when it is a note-on and carries
        // track 1's note 36.
        for (const auto e : processBlock ({}))
            trackOneNotes += e.getMessage().isNoteOn() && e.getMessage().getNoteNumber() == 36 ? 1 : 0;
        head.advance (512);
    }
    EXPECT_EQ (trackOneNotes, 0);
    // head is local while the processor belongs to the fixture, so the pointer has to be withdrawn
    // before head goes out of scope.
    processor->setPlayHead (nullptr);
}

TEST_F (ProcessorConstructionTest, LearnedControllerFromTheSettingsFileMovesSwing)
{
    processBlockOnAudioThread (controller (20, 127));
    EXPECT_TRUE (runMessageLoopUntil ([this] { return plainValue ("swing") == 1.0f; }, 500));
    EXPECT_EQ (processor->globalData.swing.get(), 1.0);
}

TEST_F (ProcessorConstructionTest, UndoOfTheResetRestoresEverySnapshotInTheModels)
{
    // An edited step in a snapshot that is not current.
    setPlain ("trk1_snap", 2.0f);
    // Tree lookups count snapshots from one and the parameter from zero, so parameter value 2,
    // tree snapshot 3 and snapshots[2] are the same snapshot.
    auto snapshotC = PatternTree::findGridSnapshot (processor->mainTree, 1, 3);
    snapshotC.setProperty (PatternTree::stepProperty (1, 1, "v", 1), 12.0, nullptr);
    setPlain ("trk1_snap", 0.0f);
    auto snapshotA = PatternTree::findGridSnapshot (processor->mainTree, 1, 1);
    snapshotA.setProperty (PatternTree::stepProperty (1, 1, "v", 1), 34.0, nullptr);
    setPlain ("trk1_size1", 6.0f);
    // Pending work from the set-up is delivered first and then a new transaction starts, so undo()
    // below takes back the reset and not these edits.
    runMessageLoopFor (250);
    processor->undoManager.beginNewTransaction();

    processor->resetToDefaults();
    runMessageLoopFor (250);
    EXPECT_EQ (processor->gridData.tracks[0].snapshots[2].blocks[0].velocity[0].get(), 100.0f);
    EXPECT_EQ (processor->gridData.tracks[0].snapshots[0].blocks[0].velocity[0].get(), 100.0f);

    processor->undo();
    runMessageLoopFor (250);
    // 12 sits in a snapshot that was not current at the reset and 34 in the current one, so
    // together they show that undo restores more than the selected snapshot.
    EXPECT_EQ (processor->gridData.tracks[0].snapshots[2].blocks[0].velocity[0].get(), 12.0f);
    EXPECT_EQ (processor->gridData.tracks[0].snapshots[0].blocks[0].velocity[0].get(), 34.0f);
    EXPECT_EQ (plainValue ("trk1_size1"), 6.0f);
    EXPECT_EQ (processor->gridData.tracks[0].snapshots[0].blocks[0].size.get(), 6) << "the parameters hold the current snapshot";

    processor->redo();
    runMessageLoopFor (250);
    EXPECT_EQ (processor->gridData.tracks[0].snapshots[2].blocks[0].velocity[0].get(), 100.0f);
}

TEST (HostStartSync, OnlyLogicAndSteinbergHostsWaitForABeat)
{
    using T = juce::PluginHostType::HostType;
    const std::pair<T, bool> cases[] = {
        { T::AppleLogic, true }, { T::SteinbergCubase10, true }, { T::SteinbergCubase5Bridged, true },
        { T::SteinbergNuendoGeneric, true }, { T::SteinbergWavelabGeneric, true }, { T::SteinbergTestHost, true },
        { T::Ardour, false }, { T::BitwigStudio, false }, { T::FruityLoops, false }, { T::UnknownHost, false } };

    for (const auto& [type, expected] : cases)
    {
        juce::PluginHostType host;
        host.type = type;
        EXPECT_EQ (QovrelAudioProcessor::hostNeedsStartSync (host), expected) << (int) type;
    }

    // A default PluginHostType detects the program running the test, so the engine's flag is
    // compared with the rule's answer for that real host.
    juce::PluginHostType here;
    QovrelAudioProcessor processor;
    EXPECT_EQ (processor.engine.startSyncEnabled, QovrelAudioProcessor::hostNeedsStartSync (here));
}
