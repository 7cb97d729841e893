/*
 * Measures how fast the processor writes its state to a memory block and reads it back. Each
 * benchmark builds a Rig, which owns a processor whose settings live in a temporary folder, and
 * times only the state call. The load runs prepare their input before the loop, so building it
 * does not count. The hostile cases are picked by their index in the test list, which is also the
 * benchmark argument.
 */
#include "model/PatternTree.h"
#include "plugin/PluginSettingState.h"
#include "plugin/QovrelAudioProcessor.h"
#include "tests/support/HostileXml.h"
#include <benchmark/benchmark.h>
#include <sys/resource.h>

// Time of one state save (getStateInformation) and one load
// (setStateInformation) through the processor, for the default pattern and
// the small drum pattern of tools/demostate. Report the median of repetitions.
namespace
{
struct Rig
{
    // Declared first so that it is destroyed last: the processor needs JUCE's message manager for
    // its whole life.
    juce::ScopedJuceInitialiser_GUI juce;
    // This only picks an unused name; the constructor makes a folder of it.
    juce::File settings { juce::File::createTempFile ("qovrel-state-bench") };
    std::unique_ptr<QovrelAudioProcessor> processor;

    explicit Rig (bool drums)
    {
        settings.createDirectory();
        PluginSettingState::setSettingsFolderOverride (settings);
        processor = std::make_unique<QovrelAudioProcessor>();
        if (drums)
            writeDrumPattern (processor->mainTree);
    }

    ~Rig()
    {
        // The processor goes first, while the override still holds and the folder still exists, so
        // nothing it does on destruction can reach the user's settings.
        processor.reset();
        PluginSettingState::setSettingsFolderOverride ({});
        settings.deleteRecursively();
    }

    // Track 1 on every beat, track 2 on beats 2 and 4, track 3 on the off-beat 8ths.
    static void writeDrumPattern (juce::ValueTree& mainTree)
    {
        const auto on = [&mainTree] (int track, int block, int step)
        {
            auto snapshot = PatternTree::findGridSnapshot (mainTree, track, 1);
            snapshot.setProperty (PatternTree::stepProperty (track, block, "oo", step), 1, nullptr);
        };

        // A default block is one beat of four steps, so step 1 is the beat and step 3 the 8th
        // after it. Track 2 plays step 1 of blocks 2 and 4.
        for (int block = 1; block <= 4; ++block)
        {
            on (1, block, 1);
            on (3, block, 3);
        }
        on (2, 2, 1);
        on (2, 4, 1);
    }
};

void save (benchmark::State& state, bool drums)
{
    Rig rig (drums);
    juce::MemoryBlock block;
    for (auto _ : state)
    {
        // Frees the last result, so each save starts from an empty block and pays for its own
        // allocation.
        block.reset();
        rig.processor->getStateInformation (block);
        benchmark::DoNotOptimize (block.getData());
    }
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) block.getSize());
}

void load (benchmark::State& state, bool drums)
{
    Rig rig (drums);
    juce::MemoryBlock block;
    rig.processor->getStateInformation (block);
    for (auto _ : state)
        rig.processor->setStateInformation (block.getData(), (int) block.getSize());
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) block.getSize());
}

// The peak covers the process since its start and never falls, so a case run after a bigger one
// still reports the bigger one's peak.
long peakMemoryKilobytes()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The large hostile documents of the reader tests, through the host's call:
// time per load, and the process's peak memory after them.
void loadHostile (benchmark::State& state)
{
    const auto cases = HostileXml::stateCases();
    const auto& c = cases[(size_t) state.range (0)];
    Rig rig (false);

    const auto blob = HostileXml::container (c.make());

    for (auto _ : state)
        rig.processor->setStateInformation (blob.getData(), (int) blob.getSize());

    state.SetLabel (c.name);
    state.counters["input_kB"] = (double) blob.getSize() / 1024.0;
    state.counters["peak_rss_MB"] = (double) peakMemoryKilobytes() / 1024.0;
}

// Registers the list index of each large case as an argument. loadHostile builds the list again,
// so its order must be the same on each call.
void hostileCases (benchmark::internal::Benchmark* benchmark)
{
    const auto cases = HostileXml::stateCases();
    for (size_t i = 0; i < cases.size(); ++i)
        if (cases[i].large)
            benchmark->Arg ((int64_t) i);
}

void saveDefaultPattern (benchmark::State& state) { save (state, false); }
void loadDefaultPattern (benchmark::State& state) { load (state, false); }
void saveDrumPattern (benchmark::State& state)    { save (state, true); }
void loadDrumPattern (benchmark::State& state)    { load (state, true); }
} // namespace

BENCHMARK (saveDefaultPattern)->Unit (benchmark::kMillisecond)->Repetitions (9)->ReportAggregatesOnly (true);
BENCHMARK (loadDefaultPattern)->Unit (benchmark::kMillisecond)->Repetitions (9)->ReportAggregatesOnly (true);
BENCHMARK (saveDrumPattern)->Unit (benchmark::kMillisecond)->Repetitions (9)->ReportAggregatesOnly (true);
BENCHMARK (loadDrumPattern)->Unit (benchmark::kMillisecond)->Repetitions (9)->ReportAggregatesOnly (true);
BENCHMARK (loadHostile)->Apply (hostileCases)->Unit (benchmark::kMillisecond);
