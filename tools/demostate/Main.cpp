// Writes the plug-in state of a small drum pattern, for the README's headless run:
// track 1 on every beat, track 2 on beats 2 and 4, track 3 on the off-beat 8ths.
#include "model/PatternTree.h"
#include "plugin/PluginSettingState.h"
#include "plugin/QovrelAudioProcessor.h"
#include <iostream>

namespace
{
    void switchOn (juce::ValueTree& mainTree, int track, int block, int step)
    {
        auto snapshot = PatternTree::findGridSnapshot (mainTree, track, 1);
        snapshot.setProperty (PatternTree::stepProperty (track, block, "oo", step), 1, nullptr);
    }
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: qovrel-demostate <state file to write>\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;

    // The pattern needs no settings: keep the user's settings file out of it.
    const auto settings = juce::File::createTempFile ("qovrel-demostate");
    settings.createDirectory();
    PluginSettingState::setSettingsFolderOverride (settings);

    int result = 0;
    {
        QovrelAudioProcessor processor;
        for (int block = 1; block <= 4; ++block)
        {
            switchOn (processor.mainTree, 1, block, 1);
            switchOn (processor.mainTree, 3, block, 3);
        }
        switchOn (processor.mainTree, 2, 2, 1);
        switchOn (processor.mainTree, 2, 4, 1);

        juce::MemoryBlock state;
        processor.getStateInformation (state);
        const juce::File out (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (argv[1])));
        if (! out.replaceWithData (state.getData(), state.getSize()))
        {
            std::cerr << "qovrel-demostate: cannot write " << out.getFullPathName() << "\n";
            result = 1;
        }
    }

    settings.deleteRecursively();
    juce::DeletedAtShutdown::deleteAll();
    return result;
}
