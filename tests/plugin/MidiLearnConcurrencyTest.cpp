/*
 * Calls processBlock in a loop on a second thread while the test thread arms, unlearns and runs
 * the message loop for 300 rounds. The maps are compared only after that thread has joined.
 */
#include "tests/plugin/support/ProcessorFixture.h"
#include <atomic>
#include <thread>

// The audio thread learns and reads controller ids while the message thread
// arms, unlearns and drains: every entry stays a whole id, nothing crashes.
TEST_F (ProcessorFixture, LearningWhileTheAudioThreadScansKeepsWholeIds)
{
    const juce::StringArray ids { "swing", "humanize", "trk1_snap", "grid_rnd1", "chner2_size" };
    std::atomic<bool> running { true };

    std::thread audioThread ([&]
    {
        juce::AudioBuffer<float> audio (2, 64);
        juce::MidiBuffer midi;
        midi.ensureSize (4096);
        for (int block = 0; running.load(); ++block)
        {
            midi.clear();
            // Block 0 sends controllers 0, 7, 14, 21, 28 and 35, and each later block moves them
            // up by one, wrapping at 128.
            for (int i = 0; i < 6; ++i)
                midi.addEvent (juce::MidiMessage::controllerEvent (1, (block + i * 7) % 128, (block * 3 + i) % 128), i);
            processor->processBlock (audio, midi);
        }
    });

    for (int round = 0; round < 300; ++round)
    {
        processor->armMidiLearn (ids[round % ids.size()]);
        runMessageLoopFor (1);
        // Two places past the armed id: round 0 arms swing and unlearns trk1_snap.
        processor->unlearnMidiCc (ids[(round + 2) % ids.size()]);
    }

    running = false;
    audioThread.join();
    // Lets work still queued for the message thread finish before the two maps are compared.
    runMessageLoopFor (20);

    for (int cc = 0; cc < 128; ++cc)
    {
        const auto id = processor->activeCcMap[cc];
        EXPECT_TRUE (id.isEmpty() || ids.contains (id)) << cc << ": " << id;
        EXPECT_EQ (id, processor->gridCcMap[cc]) << cc;
    }
}
