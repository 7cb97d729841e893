/*
 * Checks how the processor presents itself to a host: its factory, bus layouts, prepare calls and
 * single program. Most cases are tables of inputs and expected answers run against a directly
 * built processor, without the fixture. The prepare and program tests also read the processor's
 * recorded settings or its saved state, because there the point is what a call leaves unchanged.
 */
#include "plugin/QovrelAudioProcessor.h"
#include <gtest/gtest.h>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
using Layout = juce::AudioProcessor::BusesLayout;

// Adds one bus per entry in the given order, so {} means no bus at all while { none } means one
// bus that is disabled.
Layout makeLayout (std::vector<juce::AudioChannelSet> inputs, std::vector<juce::AudioChannelSet> outputs)
{
    Layout layout;
    for (const auto& set : inputs)
        layout.inputBuses.add (set);
    for (const auto& set : outputs)
        layout.outputBuses.add (set);
    return layout;
}

const auto stereo = juce::AudioChannelSet::stereo();
const auto mono = juce::AudioChannelSet::mono();
const auto none = juce::AudioChannelSet::disabled();
}

TEST (QovrelAudioProcessor, FactoryCreatesTheProcessor)
{
    std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    ASSERT_NE (dynamic_cast<QovrelAudioProcessor*> (processor.get()), nullptr);
    EXPECT_EQ (processor->getName(), "QO-VREL free");
}

TEST (QovrelAudioProcessor, IdentityTowardsTheHost)
{
    QovrelAudioProcessor processor;
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_TRUE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.hasEditor());

    EXPECT_EQ (processor.getBusCount (true), 0);
    // ASSERT ends the test if the bus is absent, because getBus would then return a null pointer
    // that the next checks use.
    ASSERT_EQ (processor.getBusCount (false), 1);
    const auto* output = processor.getBus (false, 0);
    EXPECT_EQ (output->getName(), "Output");
    EXPECT_EQ (output->getCurrentLayout(), stereo);
    EXPECT_TRUE (output->isEnabledByDefault());
}

TEST (QovrelAudioProcessor, BusLayoutsNeedStereoOutAndNoAudioIn)
{
    struct Case
    {
        const char* what;
        Layout layout;
        bool supported;
    };
    const Case cases[] = {
        { "no input, stereo output", makeLayout ({}, { stereo }), true },
        { "zero-channel input, stereo output", makeLayout ({ none }, { stereo }), true },
        { "mono output", makeLayout ({}, { mono }), false },
        { "two-channel input", makeLayout ({ stereo }, { stereo }), false },
        { "mono input", makeLayout ({ mono }, { stereo }), false },
        { "no output buses", makeLayout ({}, {}), false },
        { "disabled output", makeLayout ({}, { none }), false },
        { "5.1 output", makeLayout ({}, { juce::AudioChannelSet::create5point1() }), false },
    };

    QovrelAudioProcessor processor;
    for (const auto& c : cases)
        EXPECT_EQ (processor.isBusesLayoutSupported (c.layout), c.supported) << c.what;
}

TEST (QovrelAudioProcessor, PrepareOnlyForANewRateOrALargerBlock)
{
    // Each row is one call and the settings that must be on record after it.
    struct Step
    {
        double rate;
        int block;
        double preparedRate;
        int preparedBlock;
    };
    const Step steps[] = {
        { 44100.0, 512, 44100.0, 512 },    // the first call always prepares
        { 44100.0, 512, 44100.0, 512 },    // same: nothing
        { 44100.0, 256, 44100.0, 512 },    // smaller: buffers only grow
        { 44100.0, 1024, 44100.0, 1024 },  // larger: prepares
        { 48000.0, 256, 48000.0, 256 },    // new rate: prepares at the smaller size
        { 48000.0, 512, 48000.0, 512 },    // then larger again
    };

    // One processor goes through the rows in order, since each expectation depends on the calls
    // before it: 256 after 512 keeps 512 at 44100, but 256 after 1024 is taken over because the
    // rate changes to 48000.
    QovrelAudioProcessor processor;
    for (const auto& s : steps)
    {
        processor.prepareToPlay (s.rate, s.block);
        EXPECT_EQ (processor.preparedSampleRate, s.preparedRate) << s.rate << " / " << s.block;
        EXPECT_EQ (processor.preparedBlockSize, s.preparedBlock) << s.rate << " / " << s.block;
        EXPECT_FALSE (processor.rePreparePending);
    }
}

TEST (QovrelAudioProcessor, PendingRePrepareIsHonouredEvenForTheSameSettings)
{
    QovrelAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    // Without the flag, a smaller block at the same rate would leave 512 in place. Ending at 256
    // proves that the pending request forced the prepare, which must also clear it.
    processor.rePreparePending = true;
    processor.prepareToPlay (48000.0, 256);
    EXPECT_EQ (processor.preparedBlockSize, 256);
    EXPECT_FALSE (processor.rePreparePending);
}

TEST (QovrelAudioProcessor, OneProgramThatCannotBeChanged)
{
    QovrelAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    juce::MemoryBlock before;
    processor.getStateInformation (before);

    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // With one program only index 0 exists; 1, 5 and -1 lie outside and have to be accepted
    // without effect.
    for (int index : { 0, 1, 5, -1 })
    {
        EXPECT_EQ (processor.getProgramName (index), "Preset") << index;
        processor.setCurrentProgram (index);
        processor.changeProgramName (index, "renamed");
        EXPECT_EQ (processor.getCurrentProgram(), 0);
    }
    EXPECT_EQ (processor.getProgramName (0), "Preset");

    juce::MemoryBlock after;
    processor.getStateInformation (after);
    // The state is compared byte for byte, so a rename or a program switch that reached the saved
    // data would fail here.
    EXPECT_EQ (after, before);
}

TEST (QovrelAudioProcessor, ProgramNameIsTheCurrentPresetNameAndNeverEmpty)
{
    QovrelAudioProcessor processor;
    // The star of a modified preset stays in the program name, and of these cases only the empty
    // name is replaced.
    const struct { const char* presetName; const char* programName; } cases[] = {
        { "Kick Loop", "Kick Loop" },
        { "Kick Loop*", "Kick Loop*" },
        { "--------", "--------" },
        { "", "Preset" },
    };
    for (const auto& c : cases)
    {
        processor.setPresetName (c.presetName);
        EXPECT_EQ (processor.getProgramName (0), c.programName) << c.presetName;
    }
}
