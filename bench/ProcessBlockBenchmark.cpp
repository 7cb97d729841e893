#include "plugin/QovrelAudioProcessor.h"
#include "model/PatternTree.h"
#include "tests/plugin/support/TestPlayHead.h"
#include <benchmark/benchmark.h>

// CPU time of the processor's whole processBlock per second of audio at 48 kHz
// (one iteration = one second), next to the engine alone in the same processor,
// so the difference is the processor's own per-block work around the engine.
namespace
{
struct Rig
{
    Rig()
    {
        // The settings file of a throw-away folder, not the user's.
        PluginSettingState::setSettingsFolderOverride (folder.getFile());
        head.playing = true;
        processor = std::make_unique<QovrelAudioProcessor>();
        processor->setPlayHead (&head);
        processor->prepareToPlay (head.sampleRate, 1024);
        midi.ensureSize (QovrelAudioProcessor::midiBufferBytes);
        engineOut.ensureSize (QovrelAudioProcessor::midiBufferBytes);
        changes.reserve (64);
        // The first block hands the host's play head to the engine.
        processBlock (1);
    }

    ~Rig()
    {
        processor->setPlayHead (nullptr);
        processor.reset();
        PluginSettingState::setSettingsFolderOverride ({});
    }

    // Three tracks of 16ths: default chain, 4-step blocks, every step on.
    void reference()
    {
        for (int t = 1; t <= 3; ++t)
        {
            auto node = PatternTree::findGridSnapshot (processor->mainTree, t, 1);
            for (int b = 1; b <= 8; ++b)
                for (int s = 1; s <= 8; ++s)
                    node.setProperty (PatternTree::stepProperty (t, b, "oo", s), 1, nullptr);
        }
    }

    template <typename Block>
    void playOneSecond (int blockSize, Block&& block)
    {
        for (int done = 0; done < (int) head.sampleRate; done += blockSize)
        {
            const int n = juce::jmin (blockSize, (int) head.sampleRate - done);
            block (n);
            head.advance (n);
        }
    }

    void processBlock (int n)
    {
        juce::AudioBuffer<float> view (audio.getArrayOfWritePointers(), 2, n);
        midi.clear();
        processor->processBlock (view, midi);
        benchmark::DoNotOptimize (midi.data.begin());
    }

    void engineBlock (int n)
    {
        engineOut.clear();
        changes.clear();
        processor->engine.process (engineIn, engineOut, changes, n);
        benchmark::DoNotOptimize (engineOut.data.begin());
    }

    juce::TemporaryFile folder;
    TestPlayHead head;
    std::unique_ptr<QovrelAudioProcessor> processor;
    juce::AudioBuffer<float> audio { 2, 1024 };
    juce::MidiBuffer midi, engineIn, engineOut;
    std::vector<ParameterChange> changes;
};

void BM_ProcessBlock (benchmark::State& state)
{
    Rig rig;
    rig.reference();
    for (auto _ : state)
        rig.playOneSecond ((int) state.range (0), [&] (int n) { rig.processBlock (n); });
}

void BM_EngineInTheProcessor (benchmark::State& state)
{
    Rig rig;
    rig.reference();
    for (auto _ : state)
        rig.playOneSecond ((int) state.range (0), [&] (int n) { rig.engineBlock (n); });
}

void BM_ProcessBlockStopped (benchmark::State& state)
{
    Rig rig;
    rig.reference();
    rig.head.playing = false;
    for (auto _ : state)
        rig.playOneSecond ((int) state.range (0), [&] (int n) { rig.processBlock (n); });
}

// Every parameter moved before every block, on the audio thread, the way
// JUCE's VST3 client delivers host automation: the listener's share.
void BM_ProcessBlockUnderFullAutomation (benchmark::State& state)
{
    Rig rig;
    rig.reference();
    auto& parameters = rig.processor->getParameters();
    int round = 0;
    for (auto _ : state)
        rig.playOneSecond ((int) state.range (0), [&] (int n)
        {
            ++round;
            for (auto* p : parameters)
                p->setValueNotifyingHost ((round & 1) != 0 ? 0.25f : 0.75f);
            rig.processBlock (n);
        });
}
}

BENCHMARK (BM_ProcessBlock)->Arg (64)->Arg (256)->Arg (512)->Arg (1024)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_EngineInTheProcessor)->Arg (64)->Arg (256)->Arg (512)->Arg (1024)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ProcessBlockStopped)->Arg (512)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ProcessBlockUnderFullAutomation)->Arg (512)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    // The processor needs JUCE's message manager, as inside a host.
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
