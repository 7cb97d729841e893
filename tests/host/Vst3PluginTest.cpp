/*
 * Loads the built VST3 module through PluginSession and checks what a host sees: factory records,
 * buses, program names, the parameter list, saved state and silent audio. Expected parameter data
 * comes from ParameterTable, whose plain values are converted to the 0..1 range used by the
 * session. A changed parameter is read back after a block has run. The loading tests at the end
 * use sessions of their own, without the fixture.
 */
#include "model/ParameterTable.h"
#include "testhost/PluginSession.h"
#include "testhost/TransportScript.h"
#include <gtest/gtest.h>

namespace
{
// Puts the first character in the highest byte, so "QOqo" becomes 0x514F716F. The result is
// unsigned because it is compared with the 32-bit words of a class id.
constexpr juce::uint32 fourCC (const char (&c)[5])
{
    return ((juce::uint32) (juce::uint8) c[0] << 24) | ((juce::uint32) (juce::uint8) c[1] << 16)
         | ((juce::uint32) (juce::uint8) c[2] << 8) | (juce::uint32) (juce::uint8) c[3];
}

class Vst3Plugin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        juce::String error;
        ASSERT_TRUE (session.load (juce::File (QOVREL_TEST_VST3_MODULE), 48000.0, 512, error)) << error;
    }

    // VST3 hands parameter changes over together with a process call, so tests run a block between
    // setting a value and reading it.
    void runBlocks (int numBlocks, int blockSize = 512)
    {
        std::vector<HostedMidiEvent> ignored;
        for (int i = 0; i < numBlocks; ++i)
            session.processBlock (blockSize, nullptr, {}, ignored);
    }

    PluginSession session;
    const ParameterTable table;
};
}

TEST_F (Vst3Plugin, FactoryHasTheVendorAndBothClassIds)
{
    const auto& id = session.getIdentity();
    ASSERT_TRUE (id.factoryRead);
    EXPECT_EQ (id.factory.vendor, "QO-Plugins");
    EXPECT_EQ (id.factory.flags, 16);

    const auto* component = id.factory.findClass ("Audio Module Class");
    ASSERT_NE (component, nullptr);
    // Hosts store this id in their sessions, so it has to stay the same from build to build. The
    // controller's id below differs from it in the second word alone.
    const std::array<juce::uint32, 4> componentId { 0xABCDEF01u, 0x9182FAEBu, fourCC ("QOqo"), fourCC ("Qo46") };
    EXPECT_EQ (component->classId, componentId);
    EXPECT_EQ (component->name, "QO-VREL free");
    EXPECT_EQ (component->subCategories, "Instrument");
    EXPECT_EQ (component->vendor, "QO-Plugins");
    EXPECT_EQ (component->version, "1.2.1");
    EXPECT_EQ (component->sdkVersion, "VST 3.7.2");
    EXPECT_EQ (component->cardinality, 0x7FFFFFFF);

    const auto* controller = id.factory.findClass ("Component Controller Class");
    ASSERT_NE (controller, nullptr);
    const std::array<juce::uint32, 4> controllerId { 0xABCDEF01u, 0x1234ABCDu, fourCC ("QOqo"), fourCC ("Qo46") };
    EXPECT_EQ (controller->classId, controllerId);
    EXPECT_EQ (controller->name, "QO-VREL free");
}

TEST_F (Vst3Plugin, HostSeesAnInstrumentWithOneStereoOutputAndMidiBothWays)
{
    const auto& id = session.getIdentity();
    EXPECT_EQ (id.name, "QO-VREL free");
    EXPECT_EQ (id.vendor, "QO-Plugins");
    EXPECT_EQ (id.version, "1.2.1");
    EXPECT_EQ (id.category, "Instrument");
    EXPECT_TRUE (id.isInstrument);

    EXPECT_TRUE (id.inputBuses.empty());
    EXPECT_EQ (id.numInputChannels, 0);
    ASSERT_EQ (id.outputBuses.size(), 1u);
    EXPECT_EQ (id.outputBuses[0].name, "Output");
    EXPECT_EQ (id.outputBuses[0].numChannels, 2);
    EXPECT_TRUE (id.outputBuses[0].enabled);
    EXPECT_EQ (id.numOutputChannels, 2);

    EXPECT_TRUE (id.acceptsMidi);
    EXPECT_TRUE (id.producesMidi);
    // Taking and sending MIDI must not turn the instrument into a MIDI effect, which hosts place
    // elsewhere in the signal path.
    EXPECT_FALSE (id.isMidiEffect);
    EXPECT_TRUE (id.hasEditor);
    EXPECT_EQ (id.tailSeconds, 0.0);
}

TEST_F (Vst3Plugin, SingleProgramIsNotPublishedAsAProgramList)
{
    // JUCE's VST3 client offers a program parameter only for more than one program.
    const auto& id = session.getIdentity();
    EXPECT_EQ (id.numPrograms, 0);
    EXPECT_EQ (id.currentProgram, 0);
}

TEST_F (Vst3Plugin, TheOneProgramInTheUnitInformationCarriesThePresetName)
{
    // Builds a state that holds nothing but a preset name, packed in JUCE's binary form of XML.
    const auto named = [] (const juce::String& presetName)
    {
        juce::XmlElement xml ("QOVRELFREE");
        xml.setAttribute ("presetName", presetName);
        juce::MemoryBlock state;
        juce::AudioProcessor::copyXmlToBinary (xml, state);
        return state;
    };
    // The rows share one session and run in order, so the row without a name has to stay first: it
    // sees the instance before a state has been set.
    const struct { const char* presetName; const char* programName; } cases[] = {
        { nullptr, "Preset" },   // a fresh instance
        { "Kick Loop", "Kick Loop" },
        { "", "Preset" },
    };

    for (const auto& c : cases)
    {
        if (c.presetName != nullptr)
            session.setState (named (c.presetName));

        // Read again for every row, since the name has to follow the state just set.
        const auto lists = session.readVst3ProgramLists();
        ASSERT_EQ (lists.size(), 1u);
        ASSERT_EQ (lists[0].programNames.size(), 1);
        EXPECT_EQ (lists[0].programNames[0], c.programName);
    }
}

TEST_F (Vst3Plugin, PluginParametersComeFirstInTableOrder)
{
    const auto params = session.getParameters();
    // More parameters may follow, as JUCE adds some; the next test pins the exact count.
    ASSERT_GE (params.size(), (size_t) ParameterTable::numParameters);

    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        SCOPED_TRACE (table.ids[i]);
        const auto& p = params[(size_t) i];
        const auto& range = table.ranges[(size_t) i];
        EXPECT_EQ (p.name, table.names[i]);
        // The VST3 id is derived from the text id, so renaming a text id would break the
        // automation hosts have stored.
        EXPECT_EQ (p.id, PluginSession::vst3IdForParameterId (table.ids[i]));
        EXPECT_NEAR (p.defaultValue, range.convertTo0to1 (table.defaults[(size_t) i]), 1.0e-6);
        EXPECT_TRUE (p.automatable);

        // An interval of 0 marks a continuous range. Otherwise both ends count as steps: 0 to 7 in
        // steps of 1 gives 7 / 1 + 1 = 8.
        const bool continuous = range.interval == 0.0f;
        EXPECT_EQ (p.discrete, ! continuous);
        if (! continuous)
            EXPECT_EQ (p.numSteps, juce::roundToInt ((range.end - range.start) / range.interval) + 1);
    }
}

TEST_F (Vst3Plugin, JuceAddsBypassAndHiddenControllerParametersAfterThePluginsOwn)
{
    const auto params = session.getParameters();
    // The plug-in's own 107, one bypass, and 130 controllers for each of 16 MIDI channels: 107 + 1
    // + 2080 = 2188. Beyond the 128 controller numbers, VST3 counts aftertouch and pitch bend as
    // controllers.
    ASSERT_EQ (params.size(), (size_t) (ParameterTable::numParameters + 1 + 16 * 130));
    EXPECT_EQ (params[107].name, "Bypass");
    // ASSERT ends the test at the first wrong entry instead of reporting up to 2080 of them.
    for (size_t i = 108; i < params.size(); ++i)
        ASSERT_FALSE (params[i].automatable) << params[i].name;
    EXPECT_EQ (params[108].name, "MIDI CC 0|0");
}

TEST_F (Vst3Plugin, PlainValueIsConvertedByThePlugin)
{
    const int snap = session.findParameter ("trk1_snap");
    ASSERT_EQ (snap, 5);
    EXPECT_EQ (session.findParameter ("#5"), 5);
    EXPECT_EQ (session.findParameter ("Track1 Snapshot"), 5);
    EXPECT_EQ (session.findParameter ("nosuchparameter"), -1);
    // An index past the end gives -1, just like an unknown name.
    EXPECT_EQ (session.findParameter ("#99999"), -1);

    juce::String error;
    // The value goes in as text in plain units; 3 on a range of 0 to 7 is 3/7 for the host.
    ASSERT_TRUE (session.setParameterPlain (snap, "3", error)) << error;
    runBlocks (1);
    EXPECT_NEAR (session.getParameterValue (snap), 3.0f / 7.0f, 1.0e-6);

    const int swing = session.findParameter ("swing");
    // Swing runs from -1 to 1, so -0.5 becomes (-0.5 + 1) / 2 = 0.25.
    ASSERT_TRUE (session.setParameterPlain (swing, "-0.5", error)) << error;
    runBlocks (1);
    EXPECT_NEAR (session.getParameterValue (swing), 0.25f, 1.0e-6);
}

TEST_F (Vst3Plugin, StateRestoreBringsBackParameterValues)
{
    const int snap = session.findParameter ("trk1_snap");
    const int size = session.findParameter ("trk2_size4");
    juce::String error;
    ASSERT_TRUE (session.setParameterPlain (snap, "6", error));
    ASSERT_TRUE (session.setParameterPlain (size, "1", error));
    runBlocks (1);

    const auto saved = session.getState();
    ASSERT_GT (saved.getSize(), 0u);

    // A fresh instance takes the state and reports the saved values.
    PluginSession other;
    ASSERT_TRUE (other.load (juce::File (QOVREL_TEST_VST3_MODULE), 48000.0, 512, error)) << error;
    // The second instance still has its default here, so it does not share values with the first
    // and the 6/7 below must come from the state. The indices found in the first session hold for
    // it too, as both load the same module.
    EXPECT_NEAR (other.getParameterValue (snap), 0.0f, 1.0e-6);
    other.setState (saved);
    std::vector<HostedMidiEvent> ignored;
    other.processBlock (512, nullptr, {}, ignored);
    EXPECT_NEAR (other.getParameterValue (snap), 6.0f / 7.0f, 1.0e-6);
    EXPECT_NEAR (other.getParameterValue (size), 1.0f / 7.0f, 1.0e-6);
    // Saving the restored instance has to give the same bytes, so nothing is lost or added on the
    // way.
    EXPECT_EQ (other.getState(), saved);
}

TEST_F (Vst3Plugin, KeepsTheAudioSilentAcrossChangingBlocksAndTransport)
{
    std::vector<juce::String> lines;
    TransportScript script (session, [&lines] (const juce::String& l) { lines.push_back (l); });
    juce::String error;
    // The first run cycles through 640 samples 68 times; the remaining 580 are blocks of 100, 28
    // and a last one cut to 452. Later parts enlarge the block, change the rate and stop the
    // transport.
    const auto commands = TransportScript::parse ("rate 44100\nblock 100 28 512\ntempo 97\nloop 0 2\nplay\nrun 44100\n"
                                                  "block 4096\nrun 8192\nrate 96000\nrun 1000\nstop\nrun 512\n");
    ASSERT_TRUE (script.run (commands, error)) << error;
    EXPECT_EQ (session.getNonSilentBlocks(), 0);
    EXPECT_EQ (session.getSamplesProcessed(), 44100 + 8192 + 1000 + 512);
    EXPECT_EQ (session.getPreparedSampleRate(), 96000.0);
    // The change to 96 kHz keeps the block size of 4096, although the last runs are shorter than
    // that.
    EXPECT_EQ (session.getPreparedBlockSize(), 4096);
}

TEST (Vst3Loading, MissingOrForeignFilesGiveAMessage)
{
    PluginSession session;
    juce::String error;
    EXPECT_FALSE (session.load (juce::File ("/nonexistent/Nothing.vst3"), 48000.0, 512, error));
    EXPECT_TRUE (error.contains ("no such plug-in")) << error;

    // Emptied so that the message checked below has to come from the second load.
    error = {};
    // A real plug-in library of another format, so the file exists and loading has to fail for a
    // different reason.
    EXPECT_FALSE (session.load (juce::File (QOVREL_TEST_VST2_FILE), 48000.0, 512, error));
    EXPECT_TRUE (error.isNotEmpty());
    EXPECT_FALSE (session.isLoaded());
}

TEST (Vst3Loading, BundleAndModuleBinaryNameTheSamePlugin)
{
    const juce::File module (QOVREL_TEST_VST3_MODULE);
    // Goes from the binary up to its .vst3 bundle and back again, which has to end at the same
    // file.
    const auto bundle = Vst3FactoryReader::findBundle (module);
    EXPECT_TRUE (bundle.hasFileExtension ("vst3"));
    EXPECT_EQ (Vst3FactoryReader::findModuleBinary (bundle), module);

    PluginSession session;
    juce::String error;
    // The other tests load by the module binary; this one shows that the bundle folder works as
    // well.
    ASSERT_TRUE (session.load (bundle, 44100.0, 256, error)) << error;
    EXPECT_EQ (session.getIdentity().name, "QO-VREL free");
}
