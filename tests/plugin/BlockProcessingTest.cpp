/*
 * Runs whole blocks through the processor and compares the MIDI, audio and preparation state that
 * come out. A test play head supplies the transport: run() processes a block and then moves it on,
 * so successive calls are consecutive in time. Events are copied into plain records for
 * comparison, and the input's note-off uses another note than the 36 that track 1 plays. The
 * checks cover MIDI thru, bypass, changing block sizes and what the host is told about buses and
 * programs.
 */
#include "tests/plugin/support/ProcessorFixture.h"
#include "tests/plugin/support/TestPlayHead.h"
#include "model/PatternTree.h"

namespace
{
    struct Event
    {
        int sample;
        juce::uint8 status, data1, data2;
        bool operator== (const Event& o) const { return sample == o.sample && status == o.status && data1 == o.data1 && data2 == o.data2; }
    };

    std::vector<Event> eventsOf (const juce::MidiBuffer& midi)
    {
        // Copies the bytes, so the list outlives the temporary buffers that the tests pass in.
        // Messages shorter than three bytes get 0 in the unused fields.
        std::vector<Event> events;
        for (const auto e : midi)
            events.push_back ({ e.samplePosition, e.data[0], e.numBytes > 1 ? e.data[1] : (juce::uint8) 0,
                                e.numBytes > 2 ? e.data[2] : (juce::uint8) 0 });
        return events;
    }

    juce::MidiBuffer noteOffsAndControllers()
    {
        // Two events share sample 10, so a comparison also covers the order within one sample. All
        // positions fit in the 64-sample block of the bypass test.
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOff (2, 40), 3);
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, 20), 10);
        midi.addEvent (juce::MidiMessage::pitchWheel (1, 9000), 10);
        return midi;
    }

    class BlockProcessingTest : public ProcessorFixture
    {
    protected:
        void SetUp() override
        {
            ProcessorFixture::SetUp();
            processor->setPlayHead (&playHead);
        }

        void TearDown() override
        {
            // The processor was given a plain pointer to playHead, which is destroyed before the
            // base fixture's own members, so it is detached first.
            processor->setPlayHead (nullptr);
            ProcessorFixture::TearDown();
        }

        // Switches on every step of block 1 on track 1 and starts the transport.
        void playFirstTrack()
        {
            auto node = PatternTree::findGridSnapshot (processor->mainTree, 1, 1);
            for (int k = 1; k <= 8; ++k)
                node.setProperty (PatternTree::stepProperty (1, 1, "oo", k), 1, nullptr);
            playHead.playing = true;
        }

        juce::MidiBuffer run (const juce::MidiBuffer& input, int numSamples = 512)
        {
            auto out = processBlock (input, numSamples);
            playHead.advance (numSamples);
            return out;
        }

        TestPlayHead playHead;
    };
}

TEST_F (BlockProcessingTest, EmptyBlockReturnsAtOnce)
{
    const auto input = noteOffsAndControllers();
    juce::AudioBuffer<float> audio (2, 0);
    juce::MidiBuffer midi (input);
    processor->processBlock (audio, midi);

    // A block of 0 samples is returned untouched: the events stay even though MIDI thru is off,
    // which would remove them in a real block.
    EXPECT_EQ (eventsOf (midi), eventsOf (input));
    EXPECT_EQ (processor->engine.getPlayHead(), nullptr) << "the play head is handed over with the first real block";
    EXPECT_FALSE (processor->playHeadPassed);

    run ({});
    EXPECT_EQ (processor->engine.getPlayHead(), &playHead);
}

TEST_F (BlockProcessingTest, MidiThruOffKeepsOnlyTheEnginesEvents)
{
    EXPECT_TRUE (eventsOf (run (noteOffsAndControllers())).empty());
}

TEST_F (BlockProcessingTest, MidiThruOnPassesEveryInputEventAtItsPosition)
{
    setPlain ("midithru", 1.0f);
    const auto input = noteOffsAndControllers();
    EXPECT_EQ (eventsOf (run (input)), eventsOf (input));
}

TEST_F (BlockProcessingTest, EngineEventsComeBeforeThruEventsAtTheSameSample)
{
    playFirstTrack();
    const auto alone = eventsOf (run ({}));
    ASSERT_FALSE (alone.empty());
    const int first = alone[0].sample;

    // The same first block again, on a fresh instance, with an input event at that sample.
    closeEditor();
    // The pattern has to start afresh, so a new instance takes the place of the used one. Tree and
    // parameters aren't carried over, hence the repeated setup, and the play head goes back to 0
    // because run() advanced it.
    processor = std::make_unique<ProcessorWithRecordingEditor>();
    processor->prepareToPlay (48000.0, 512);
    processor->setPlayHead (&playHead);
    playHead.ppq = 0.0;
    playFirstTrack();
    setPlain ("midithru", 1.0f);

    juce::MidiBuffer input;
    input.addEvent (juce::MidiMessage::controllerEvent (1, 1, 5), first);
    const auto events = eventsOf (run (input));
    // One event more than before: the engine's note-on keeps first place and the controller
    // follows it at the same sample.
    ASSERT_EQ (events.size(), alone.size() + 1);
    EXPECT_EQ (events[0], alone[0]);
    EXPECT_EQ ((events[0].status & 0xf0), 0x90);
    EXPECT_EQ (events[0].data1, 36) << "track 1 plays note 36";
    EXPECT_EQ (events[1], (Event { first, 0xb0, 1, 5 }));
}

TEST_F (BlockProcessingTest, PlayingPatternProducesNotesAndNoAudio)
{
    playFirstTrack();
    int noteOns = 0;
    for (int block = 0; block < 40; ++block)
    {
        juce::AudioBuffer<float> audio (2, 512);
        // Input that isn't zero gives the silence check below its meaning: the processor has to
        // clear the buffer, not just leave it alone.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                audio.setSample (ch, i, 0.5f);
        juce::MidiBuffer midi;
        processor->processBlock (audio, midi);
        playHead.advance (512);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                ASSERT_EQ (audio.getSample (ch, i), 0.0f);
        for (const auto& e : eventsOf (midi))
        {
            ASSERT_LT (e.sample, 512);
            noteOns += (e.status & 0xf0) == 0x90 ? 1 : 0;
        }
    }
    EXPECT_GT (noteOns, 0);
}

TEST_F (BlockProcessingTest, LargerBlockThanPreparedPreparesAtTheStoredRate)
{
    processor->prepareToPlay (44100.0, 256);
    // 1000 samples exceed the prepared 256, so this block itself must bring the preparation up to
    // 1000, at the stored 44100, with nothing left pending.
    run ({}, 1000);
    EXPECT_EQ (processor->preparedBlockSize, 1000);
    EXPECT_EQ (processor->preparedSampleRate, 44100.0);
    EXPECT_EQ (processor->engine.getProcessSpec().maximumBlockSize, 1000u);
    EXPECT_FALSE (processor->rePreparePending);
}

TEST_F (BlockProcessingTest, PreparationOnlyGrowsOrFollowsTheRate)
{
    processor->prepareToPlay (48000.0, 256);
    EXPECT_EQ (processor->preparedBlockSize, 512) << "same rate, smaller block: nothing happens";

    // A changed rate prepares again even for a smaller block, so the size goes from 512 down to
    // 128. At an equal rate it takes a larger block.
    processor->prepareToPlay (96000.0, 128);
    EXPECT_EQ (processor->preparedBlockSize, 128);
    EXPECT_EQ (processor->engine.getProcessSpec().sampleRate, 96000.0);

    processor->prepareToPlay (96000.0, 2048);
    EXPECT_EQ (processor->preparedBlockSize, 2048);
}

TEST_F (BlockProcessingTest, BypassEndsSoundingNotesOnceAndPassesMidi)
{
    playFirstTrack();
    setPlain ("trk1_size1", 0.0f);
    // Long gates so a note is sounding when the bypass comes.
    auto node = PatternTree::findGridSnapshot (processor->mainTree, 1, 1);
    node.setProperty (PatternTree::stepProperty (1, 1, "g", 1), 100.0, nullptr);
    run ({}, 64);
    ASSERT_GT (processor->engine.getActiveNotes().size(), 0);

    const auto input = noteOffsAndControllers();
    juce::AudioBuffer<float> audio (2, 64);
    juce::MidiBuffer midi (input);
    processor->processBlockBypassed (audio, midi);

    int noteOffs = 0;
    // The input has its own note-off for note 40, so only note 36 is counted, the one track 1
    // plays.
    for (const auto& e : eventsOf (midi))
        noteOffs += (e.status & 0xf0) == 0x80 && e.data1 == 36 ? 1 : 0;
    EXPECT_EQ (noteOffs, 1);
    EXPECT_EQ (processor->engine.getActiveNotes().size(), 0);

    // With no note left to end, a second bypassed block adds nothing, and the input passes
    // although MIDI thru is off.
    juce::MidiBuffer again (input);
    processor->processBlockBypassed (audio, again);
    EXPECT_EQ (eventsOf (again), eventsOf (input));
}

TEST_F (BlockProcessingTest, BusLayouts)
{
    using Layout = juce::AudioProcessor::BusesLayout;
    const auto layout = [] (std::initializer_list<juce::AudioChannelSet> in, std::initializer_list<juce::AudioChannelSet> out)
    {
        Layout l;
        l.inputBuses.addArray (in);
        l.outputBuses.addArray (out);
        return l;
    };
    const auto stereo = juce::AudioChannelSet::stereo();
    const auto mono = juce::AudioChannelSet::mono();

    // A stereo output is accepted with either no input bus or a disabled one; mono output, an
    // enabled stereo input and no output at all are refused.
    EXPECT_TRUE (processor->isBusesLayoutSupported (layout ({}, { stereo })));
    EXPECT_TRUE (processor->isBusesLayoutSupported (layout ({ juce::AudioChannelSet::disabled() }, { stereo })));
    EXPECT_FALSE (processor->isBusesLayoutSupported (layout ({}, { mono })));
    EXPECT_FALSE (processor->isBusesLayoutSupported (layout ({ stereo }, { stereo })));
    EXPECT_FALSE (processor->isBusesLayoutSupported (layout ({}, {})));
}

TEST_F (BlockProcessingTest, OneProgramNamedAfterThePreset)
{
    EXPECT_EQ (processor->getNumPrograms(), 1);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    // Selecting a program has no effect: the index stays 0, and asking for the name at index 3
    // still gives the preset's name.
    processor->setCurrentProgram (5);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    EXPECT_EQ (processor->getProgramName (3), "Preset");
    EXPECT_EQ (processor->getName(), "QO-VREL free");
    EXPECT_TRUE (processor->acceptsMidi() && processor->producesMidi() && ! processor->isMidiEffect());
    EXPECT_EQ (processor->getTailLengthSeconds(), 0.0);
}
