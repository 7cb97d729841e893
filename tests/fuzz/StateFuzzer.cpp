// libFuzzer target: untrusted state blobs through setStateInformation, and
// whatever was taken written back out. Built by tools/fuzz.sh (clang).
#include "plugin/QovrelAudioProcessor.h"
#include <cstdlib>

namespace
{
    // Kept for the whole run and never destroyed: libFuzzer ends the process
    // with exit(), after JUCE's own statics are gone.
    juce::ScopedJuceInitialiser_GUI* juceRuntime = nullptr;
    QovrelAudioProcessor* processor = nullptr;
    juce::File settingsFolder;

    void writeContainer (const juce::File& file, const juce::XmlElement& xml)
    {
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (xml, block);
        file.replaceWithData (block.getData(), block.getSize());
    }

    // Real states as the plug-in writes them, plus a few small ones.
    void writeSeeds (const juce::File& folder)
    {
        folder.createDirectory();
        writeContainer (folder.getChildFile ("fresh.state"), *processor->createStateXml());

        auto* parameter = processor->valueTreeState.getParameter ("swing");
        parameter->setValueNotifyingHost (0.8f);
        processor->setPresetName ("Seed");
        auto node = processor->mainTree.getChildWithName ("tk1te").getChildWithName ("sp1te");
        node.setProperty ("tk1_bk1_oo1", 1, nullptr);
        writeContainer (folder.getChildFile ("edited.state"), *processor->createStateXml());

        writeContainer (folder.getChildFile ("empty-root.state"), juce::XmlElement ("QOVRELFREE"));
        juce::XmlElement small ("QOVRELFREE");
        small.setAttribute ("trksel", "2");
        small.createNewChildElement ("maintree")->createNewChildElement ("tk1te")->createNewChildElement ("sp1te")
             ->setAttribute ("tk1_bk1_sz", "9");
        small.createNewChildElement ("scale")->setAttribute ("scale_type1_wkey1", 0);
        writeContainer (folder.getChildFile ("small-tree.state"), small);
    }
}

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv)
{
    juceRuntime = new juce::ScopedJuceInitialiser_GUI();
    settingsFolder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                         .getChildFile ("qovrel-fuzz-settings-" + juce::Uuid().toString());
    settingsFolder.createDirectory();
    PluginSettingState::setSettingsFolderOverride (settingsFolder);
    processor = new QovrelAudioProcessor();
    // The settings are read once, at construction; nothing here writes them.
    settingsFolder.deleteRecursively();

    for (int i = 1; i < *argc; ++i)
    {
        const juce::String arg ((*argv)[i]);
        if (arg.startsWith ("--make-seeds="))
        {
            writeSeeds (juce::File (arg.fromFirstOccurrenceOf ("=", false, false)));
            std::_Exit (0);
        }
    }

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const juce::uint8* data, size_t size)
{
    if (size > (size_t) std::numeric_limits<int>::max())
        return 0;

    processor->setStateInformation (data, (int) size);

    juce::MemoryBlock saved;
    processor->getStateInformation (saved);
    return 0;
}
