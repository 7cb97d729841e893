// libFuzzer target of the plug-in's XML readers. QOVREL_FUZZ_READER picks one:
// "state" (default): untrusted state blobs through setStateInformation, and
// whatever was taken written back out; "preset": the bytes as the entry of a
// preset archive through PresetArchive::readState and the processor;
// "settings": the bytes as the settings file, read as an instance reads it;
// "gate": the bytes as any XML text: whatever the tokenizer admits, JUCE's
// parser must read into the same elements, or refuse.
// Built by tools/fuzz.sh (clang), which runs each reader for part of its time.
#include "plugin/QovrelAudioProcessor.h"
#include "gui/editor/PresetArchive.h"
#include "tests/support/HostileXml.h"
#include "tests/support/XmlTrace.h"
#include <cstdlib>
#include <cstdio>

namespace
{
    enum class Reader { state, preset, settings, gate };

    // Kept for the whole run and never destroyed: libFuzzer ends the process
    // with exit(), after JUCE's own statics are gone.
    juce::ScopedJuceInitialiser_GUI* juceRuntime = nullptr;
    // One instance serves the whole run, so what one input leaves in it is the starting point for
    // the next. A failure may therefore depend on earlier inputs as well as the last one.
    QovrelAudioProcessor* processor = nullptr;
    juce::File scratchFolder;
    Reader reader = Reader::state;

    Reader readerFromEnvironment()
    {
        // getenv returns null when the variable is unset and juce::String turns that into an empty
        // string. An unset or unknown name matches no comparison below and falls through to
        // Reader::state.
        const juce::String name (std::getenv ("QOVREL_FUZZ_READER"));
        if (name == "preset")   return Reader::preset;
        if (name == "settings") return Reader::settings;
        if (name == "gate")     return Reader::gate;
        return Reader::state;
    }

    // copyXmlToBinary puts JUCE's binary header around the XML. State seeds need it because
    // readState hands its bytes straight to setStateInformation.
    void writeContainer (const juce::File& file, const juce::XmlElement& xml)
    {
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (xml, block);
        file.replaceWithData (block.getData(), block.getSize());
    }

    // The small hostile cases; the large ones are longer than the fuzzer's inputs.
    void writeHostileSeeds (const juce::File& folder, const std::vector<HostileXml::Case>& cases, bool asContainer)
    {
        int n = 0;
        for (const auto& c : cases)
        {
            if (c.large)
                continue;
            const auto text = c.make();
            const auto file = folder.getChildFile ("hostile-" + juce::String (++n));
            if (asContainer)
            {
                const auto block = HostileXml::container (text);
                file.replaceWithData (block.getData(), block.getSize());
            }
            else
            {
                file.replaceWithText (text);
            }
        }
    }

    void writeStateSeeds (const juce::File& folder)
    {
        // Must come first: the lines below change the shared processor, and this seed is meant to
        // hold its untouched state.
        writeContainer (folder.getChildFile ("fresh.state"), *processor->createStateXml());

        auto* parameter = processor->valueTreeState.getParameter ("swing");
        // The value is normalised, so 0.8 means 80 percent of the parameter's range, whatever its
        // real units are.
        parameter->setValueNotifyingHost (0.8f);
        processor->setPresetName ("Seed");
        auto node = processor->mainTree.getChildWithName ("tk1te").getChildWithName ("sp1te");
        // A ValueTree is a handle to shared data, so setting the property on this local node
        // changes the processor's mainTree and shows up in the XML made next.
        node.setProperty ("tk1_bk1_oo1", 1, nullptr);
        writeContainer (folder.getChildFile ("edited.state"), *processor->createStateXml());

        writeContainer (folder.getChildFile ("empty-root.state"), juce::XmlElement ("QOVRELFREE"));
        // A tree with just a few attributes, so that restoring also starts from a state where most
        // values are absent.
        juce::XmlElement small ("QOVRELFREE");
        small.setAttribute ("trksel", "2");
        small.createNewChildElement ("maintree")->createNewChildElement ("tk1te")->createNewChildElement ("sp1te")
             ->setAttribute ("tk1_bk1_sz", "9");
        small.createNewChildElement ("scale")->setAttribute ("scale_type1_wkey1", 0);
        writeContainer (folder.getChildFile ("small-tree.state"), small);
        writeHostileSeeds (folder, HostileXml::stateCases(), true);
    }

    void writePresetSeeds (const juce::File& folder)
    {
        // Plain text without a container, because readPreset packs each input into a zip itself.
        // The fuzzer then mutates the XML and not the compressed archive around it.
        folder.getChildFile ("fresh.qovrel").replaceWithText (processor->getStateXmlText());
        writeHostileSeeds (folder, HostileXml::stateCases(), false);
    }

    void writeSettingsSeeds (const juce::File& folder)
    {
        PluginSettingState state;
        state.loadSettings();
        // Saving creates the file that is copied next. It lies in the scratch folder, since
        // LLVMFuzzerInitialize sets the override before any seeds are written.
        state.saveSettings();
        PluginSettingState::makeSettingsOptions().getDefaultFile().copyFileTo (folder.getChildFile ("fresh.ini"));
        writeHostileSeeds (folder, HostileXml::settingsCases(), false);
    }

    void writeGateSeeds (const juce::File& folder)
    {
        folder.getChildFile ("state.xml").replaceWithText (processor->getStateXmlText());
        // One document with many kinds of markup. The references make y the text "<AB", and the
        // comment, the CDATA section and the processing instruction each hold something shaped
        // like a tag that must not count as one. The real elements are just a, e, g and h.
        folder.getChildFile ("constructs.xml").replaceWithText (
            "<?xml version=\"1.0\"?><!-- c --><a x=\"1\" y='&lt;&#x41;&#66;'>t &amp; u<!-- <b> -->"
            "<![CDATA[<c>]]><?p <d> ?><e f=\"2\"/><g><h/></g></a>");
        writeHostileSeeds (folder, HostileXml::stateCases(), false);
        writeHostileSeeds (folder, HostileXml::settingsCases(), false);
    }

    void writeSeeds (const juce::File& folder)
    {
        folder.createDirectory();
        switch (reader)
        {
            case Reader::state:    writeStateSeeds (folder); break;
            case Reader::preset:   writePresetSeeds (folder); break;
            case Reader::settings: writeSettingsSeeds (folder); break;
            case Reader::gate:     writeGateSeeds (folder); break;
        }
    }

    void readState (const juce::uint8* data, size_t size)
    {
        // The cast loses nothing, because LLVMFuzzerTestOneInput turns away sizes above the
        // largest int.
        processor->setStateInformation (data, (int) size);

        // The saved block is compared with nothing; the point is that writing out whatever state
        // was taken runs to its end.
        juce::MemoryBlock saved;
        processor->getStateInformation (saved);
    }

    // As the editor loads a preset file.
    void readPreset (const juce::uint8* data, size_t size)
    {
        const auto archive = scratchFolder.getChildFile ("fuzz.zip");
        {
            // The stream added below reads from this block without copying it, so the block must
            // live until writeToStream has finished.
            juce::MemoryBlock entry (data, size);
            juce::ZipFile::Builder builder;
            // Compression level 0 stores the bytes as they are. The builder takes ownership of the
            // stream.
            builder.addEntry (new juce::MemoryInputStream (entry, false), 0, "fuzz.qovrel", juce::Time());
            juce::FileOutputStream out (archive);
            // A FileOutputStream opens an existing file at its end. Without the rewind and the
            // truncation, the archives of earlier inputs would stay in the file. The enclosing
            // block then closes the stream before the archive is read.
            out.setPosition (0);
            out.truncate();
            builder.writeToStream (out, nullptr);
        }

        // A refused archive gives a null state, and a document with another root element stops
        // here before it reaches the processor.
        if (auto state = PresetArchive::readState (archive))
            if (state->getTagName() == processor->stateRootTag)
                processor->readStateXml (*state);
    }

    void readSettings (const juce::uint8* data, size_t size)
    {
        // For an empty input replaceWithData deletes the file, so that case runs loadSettings with
        // no settings file at all.
        PluginSettingState::makeSettingsOptions().getDefaultFile().replaceWithData (data, size);
        PluginSettingState state;
        state.loadSettings();
    }

    void readThroughGate (const juce::uint8* data, size_t size)
    {
        // The input has no terminating zero, so its size goes along. An empty result means that
        // both readings agree or the input was refused.
        const auto difference = XmlTrace::readingsDiffer (reinterpret_cast<const char*> (data), size);
        if (difference.empty())
            return;

        std::fprintf (stderr, "%s\n", difference.c_str());
        // Aborting makes libFuzzer treat the disagreement as a crash and keep the input; the text
        // printed before it says what differed.
        std::abort();
    }
}

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv)
{
    reader = readerFromEnvironment();
    juceRuntime = new juce::ScopedJuceInitialiser_GUI();
    // The random part of the name keeps fuzzer processes that run at the same time out of each
    // other's files.
    scratchFolder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                        .getChildFile ("qovrel-fuzz-" + juce::Uuid().toString());
    scratchFolder.createDirectory();
    // Set before the processor is constructed, so that neither it nor the readers touch the user's
    // own settings.
    PluginSettingState::setSettingsFolderOverride (scratchFolder);
    processor = new QovrelAudioProcessor();

    for (int i = 1; i < *argc; ++i)
    {
        const juce::String arg ((*argv)[i]);
        if (arg.startsWith ("--make-seeds="))
        {
            // Everything after the first "=" is the folder, so "--make-seeds=/tmp/a=b" writes to
            // "/tmp/a=b". The path should be absolute, as juce::File expects.
            writeSeeds (juce::File (arg.fromFirstOccurrenceOf ("=", false, false)));
            scratchFolder.deleteRecursively();
            // Leaves without running static destructors or exit handlers, as the JUCE objects on
            // the heap are still alive. The scratch folder has to be deleted by hand before this.
            std::_Exit (0);
        }
    }

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const juce::uint8* data, size_t size)
{
    if (size > (size_t) std::numeric_limits<int>::max())
        return 0;

    switch (reader)
    {
        case Reader::state:    readState (data, size); break;
        case Reader::preset:   readPreset (data, size); break;
        case Reader::settings: readSettings (data, size); break;
        case Reader::gate:     readThroughGate (data, size); break;
    }
    // Zero lets libFuzzer add the input to its corpus if it reached new code.
    return 0;
}
