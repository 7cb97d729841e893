/*
 * Checks that the processor's state survives saving and restoring, and how damaged input is
 * handled. State travels from parameters, preset info and value trees into XML, then into a binary
 * container, and back into the trees and the gridData and chainerData read from them. Tests alter
 * either the container bytes, passed to setStateInformation, or the parsed XML, passed to
 * readStateXml. A container that cannot be read or has the wrong root leaves the processor
 * untouched, while bad values under the right root are clamped or replaced. Where the saved bytes
 * must be the sole link, a second processor instance does the restoring.
 */
#include "tests/plugin/support/ProcessorFixture.h"
#include "model/PatternTree.h"
#include "plugin/StateContainer.h"
#include "plugin/XmlGate.h"
#include "tests/support/HostileXml.h"
#include <cstring>

namespace
{
    juce::MemoryBlock saveState (QovrelAudioProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    // Wraps well-formed XML with JUCE's own writer. The parse result is dereferenced unchecked, so
    // malformed text must go through rawContainer instead.
    juce::MemoryBlock containerFor (const juce::String& text)
    {
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (text), block);
        return block;
    }

    // Builds the container by hand: four magic bytes, a little-endian 32-bit length, the text and
    // a closing zero. The length is written as given and need not match the text, which lets a
    // case lie about it.
    juce::MemoryBlock rawContainer (const char magic[4], juce::uint32 length, const juce::String& text)
    {
        juce::MemoryOutputStream out;
        out.write (magic, 4);
        out.writeInt ((int) length);
        out << text;
        out.writeByte (0);
        return out.getMemoryBlock();
    }

    // Returns null when the bytes are not a readable container, so tests with doubtful input check
    // the pointer first.
    std::unique_ptr<juce::XmlElement> stateXml (const juce::MemoryBlock& block)
    {
        return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    }

    // Track and snapshot count from 1 here, unlike the arrays in gridData. A ValueTree refers to
    // shared data, so setting a property on the returned node edits the processor's live tree.
    juce::ValueTree gridNode (QovrelAudioProcessor& p, int track, int snapshot)
    {
        return PatternTree::findGridSnapshot (p.mainTree, track, snapshot);
    }

    class PluginStateTest : public ProcessorFixture
    {
    protected:
        // Changes parameters, pattern steps, a track's text and the preset info, so that a restore
        // which skips one of them shows up. Names count from 1 and arrays from 0: trk2_note is
        // trackNote[1], and step 3 of block 2 is index 2 of blocks[1].
        void makeEdits()
        {
            setPlain ("swing", 0.3f);
            setPlain ("trk2_note", 50.0f);
            setPlain ("trk1_size2", 6.0f);
            setPlain ("chner3_size", 100.0f);
            setPlain ("trksel", 2.0f);
            auto node = gridNode (*processor, 1, 1);
            node.setProperty (PatternTree::stepProperty (1, 2, "oo", 3), 1, nullptr);
            // The fraction shows whether the velocity is kept as a float or cut to an integer on
            // the way.
            node.setProperty (PatternTree::stepProperty (1, 2, "v", 3), 64.5, nullptr);
            processor->mainTree.getChildWithName ("tk2te").setProperty ("in", "Snare", nullptr);
            processor->setPresetName ("My Preset");
            processor->presetInfoTree.setProperty ("preset_author", "someone", nullptr);
            processor->presetInfoTree.setProperty ("preset_rating", 3, nullptr);
        }
    };
}

// Pins the saved format byte by byte and name by name, since states already stored by hosts depend
// on it.
TEST_F (PluginStateTest, FreshStateHasTheExactContainerAndLayout)
{
    const auto block = saveState (*processor);
    const auto* bytes = static_cast<const char*> (block.getData());

    // Fatal on failure, because the lines below read the eight header bytes and subtract 9 from
    // the size.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (std::memcmp (bytes, "VC2!", 4), 0);
    juce::uint32 length = 0;
    std::memcpy (&length, bytes + 4, 4);
    // The 9 bytes are four of magic, four of length and the closing zero. The stored length counts
    // the text alone.
    EXPECT_EQ (length, block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const juce::String text (juce::CharPointer_UTF8 (bytes + 8), (size_t) length);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_FALSE (text.containsChar ('\n')) << "the container holds one line";

    auto xml = stateXml (block);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "QOVRELFREE");

    // Attribute order is part of the check: five fixed names come first, then the parameter ids in
    // table order.
    juce::StringArray expectedNames { "pluginVersion", "presetName", "preset_author", "preset_cate", "preset_rating" };
    expectedNames.addArray (processor->parameterTable.ids);
    ASSERT_EQ (xml->getNumAttributes(), expectedNames.size());
    for (int i = 0; i < expectedNames.size(); ++i)
        EXPECT_EQ (xml->getAttributeName (i), expectedNames[i]) << i;

    // This is 1.2 held as a float and printed with the digits of a double. Whole floats below keep
    // their ".0", while the integer category and rating have none.
    EXPECT_EQ (xml->getStringAttribute ("pluginVersion"), "1.200000047683716");
    EXPECT_EQ (xml->getStringAttribute ("presetName"), "Preset");
    EXPECT_EQ (xml->getStringAttribute ("preset_author"), "");
    EXPECT_EQ (xml->getStringAttribute ("preset_cate"), "100000");
    EXPECT_EQ (xml->getStringAttribute ("preset_rating"), "400003");
    EXPECT_EQ (xml->getStringAttribute ("trksel"), "0.0");
    EXPECT_EQ (xml->getStringAttribute ("trk3_note"), "40.0");
    EXPECT_EQ (xml->getStringAttribute ("trkonoff8"), "1.0");

    ASSERT_EQ (xml->getNumChildElements(), 2);
    EXPECT_EQ (xml->getChildElement (0)->getTagName(), "maintree");
    EXPECT_EQ (xml->getChildElement (1)->getTagName(), "scale");
    EXPECT_EQ (xml->getChildElement (0)->getNumChildElements(), 10);
    EXPECT_TRUE (juce::ValueTree::fromXml (*xml->getChildElement (1)).isEquivalentTo (processor->scaleTree));
}

// The float nearest to 0.3 is widened to a double before it is printed, so the text shows
// 0.300000011920929 and not 0.3.
TEST_F (PluginStateTest, SingleFloatValuesAreWrittenWithTheirFloatDigits)
{
    setPlain ("humanize", 0.3f);
    auto xml = stateXml (saveState (*processor));
    EXPECT_EQ (xml->getStringAttribute ("humanize"), "0.300000011920929");
}

TEST_F (PluginStateTest, RoundTripThroughAFreshInstanceIsIdentical)
{
    makeEdits();
    const auto saved = saveState (*processor);

    // A new instance starts from defaults, so the edits can reach it through the saved bytes
    // alone.
    ProcessorWithRecordingEditor restored;
    restored.setStateInformation (saved.getData(), (int) saved.getSize());

    auto original = stateXml (saved);
    auto again = stateXml (saveState (restored));
    // Must hold before the loop, which uses the same index on both elements.
    ASSERT_EQ (again->getNumAttributes(), original->getNumAttributes());
    for (int i = 0; i < original->getNumAttributes(); ++i)
    {
        EXPECT_EQ (again->getAttributeName (i), original->getAttributeName (i));
        EXPECT_EQ (again->getAttributeValue (i), original->getAttributeValue (i)) << original->getAttributeName (i);
    }
    // The false argument makes attribute order count as well, not just names and values.
    EXPECT_TRUE (again->getChildElement (0)->isEquivalentTo (original->getChildElement (0), false));
    EXPECT_TRUE (again->getChildElement (1)->isEquivalentTo (original->getChildElement (1), false));

    EXPECT_EQ (restored.presetNameValue.toString(), "My Preset");
    EXPECT_EQ (restored.presetInfoTree["preset_name"].toString(), "My Preset");
    EXPECT_EQ (restored.presetInfoTree["preset_author"].toString(), "someone");
    EXPECT_EQ ((int) restored.presetInfoTree["preset_rating"], 3);
    EXPECT_EQ (restored.loadedTrackSelect, 2);
    EXPECT_EQ (restored.globalData.trackNote[1].get(), 50.0f);
    // From here the engine data is read, not the tree: trk1_size2 set block 2 of track 1, which is
    // tracks[0] and blocks[1].
    EXPECT_EQ (restored.gridData.tracks[0].snapshots[0].blocks[1].size.get(), 6);
    EXPECT_TRUE (restored.gridData.tracks[0].snapshots[0].blocks[1].stepOn[2].get());
    EXPECT_EQ (restored.gridData.tracks[0].snapshots[0].blocks[1].velocity[2].get(), 64.5f);
    EXPECT_EQ (restored.chainerData.units[2].snapshots[0].size.get(), 100);
    EXPECT_EQ (restored.mainTree.getChildWithName ("tk2te")["in"].toString(), "Snare");
}

// Covers data that must pass through a load and a save. Chord notes are stored as integers, so odd
// texts are normalised once and then stay stable.
TEST_F (PluginStateTest, KeptDataComesBackUnchanged)
{
    auto xml = stateXml (saveState (*processor));
    auto* tree = xml->getChildByName ("maintree");
    tree->setAttribute ("mcrb_mode3", 7);
    auto* chordNodes = tree->getChildByName ("smt")->getChildByName ("tk2st")->getChildByName ("pcte");
    chordNodes->getChildByName ("tk2_scn5")->setAttribute ("tk2_s5_cn3", "61");
    // Fractions are cut toward zero: 61.7 becomes 61 and the -2.5 below becomes -2. Text without a
    // number becomes 0.
    chordNodes->getChildByName ("tk2_scn6")->setAttribute ("tk2_s6_cn1", "61.7");
    chordNodes->getChildByName ("tk2_scn6")->setAttribute ("tk2_s6_cn2", "-2.5");
    chordNodes->getChildByName ("tk2_scn6")->setAttribute ("tk2_s6_cn4", "abc");
    chordNodes->getChildByName ("tk2_scn7")->removeAttribute ("tk2_s7_cn5");
    xml->getChildByName ("scale")->setAttribute ("scale_type1_bkey2", 0);
    xml->getChildByName ("scale")->setAttribute ("scale_type1_presetname", "Dorian");

    ProcessorWithRecordingEditor restored;
    // Skips the container and applies the XML directly, so the edited attributes arrive exactly as
    // set above.
    restored.readStateXml (*xml);
    auto again = stateXml (saveState (restored));

    auto* againTree = again->getChildByName ("maintree");
    EXPECT_EQ (againTree->getStringAttribute ("mcrb_mode3"), "7");
    auto* againChords = againTree->getChildByName ("smt")->getChildByName ("tk2st")->getChildByName ("pcte");
    EXPECT_EQ (againChords->getChildByName ("tk2_scn5")->getStringAttribute ("tk2_s5_cn3"), "61");
    EXPECT_EQ (againChords->getChildByName ("tk2_scn6")->getStringAttribute ("tk2_s6_cn1"), "61");
    EXPECT_EQ (againChords->getChildByName ("tk2_scn6")->getStringAttribute ("tk2_s6_cn2"), "-2");
    EXPECT_EQ (againChords->getChildByName ("tk2_scn6")->getStringAttribute ("tk2_s6_cn4"), "0");
    // The fallback text tells an attribute that is still absent from one that was written back as
    // 0.
    EXPECT_EQ (againChords->getChildByName ("tk2_scn7")->getStringAttribute ("tk2_s7_cn5", "missing"), "0");
    EXPECT_EQ (again->getChildByName ("scale")->getStringAttribute ("scale_type1_bkey2"), "0");
    EXPECT_EQ (again->getChildByName ("scale")->getStringAttribute ("scale_type1_presetname"), "Dorian");

    // Saved once more, the kept data stays as it is.
    auto third = stateXml (saveState (restored));
    EXPECT_TRUE (third->isEquivalentTo (again.get(), false));
}

TEST_F (PluginStateTest, MissingAttributesTakeTheirDefaults)
{
    // Moves values away from their defaults first, otherwise a load that did nothing could pass.
    makeEdits();
    // The root has neither attributes nor children. A missing preset name gives dashes, not the
    // "Preset" of a new instance.
    processor->readStateXml (juce::XmlElement ("QOVRELFREE"));

    EXPECT_EQ (presetName(), "--------");
    EXPECT_EQ (processor->loadedTrackSelect, 0);
    for (int i = 0; i < ParameterTable::numParameters; ++i)
        EXPECT_EQ (processor->getPlainParameterValue (i), processor->parameterTable.defaults[(size_t) i]) << i;
    EXPECT_EQ (gridNode (*processor, 1, 1)[juce::Identifier (PatternTree::stepProperty (1, 2, "v", 3))].toString(), "100.0")
        << "a state is applied as a whole: without a pattern tree the pattern takes its defaults";
    EXPECT_EQ (processor->gridData.tracks[0].snapshots[0].blocks[1].velocity[2].get(), 100.0f);
}

// Each blob must be refused as a whole. Most carry trksel="1", which differs from the 2 set by
// makeEdits, so even a partial load would change the state text.
TEST_F (PluginStateTest, MalformedBlobsChangeNothing)
{
    makeEdits();
    const auto before = processor->getStateXmlText();
    const auto good = juce::String (saveState (*processor).toString());
    const juce::String xmlText ("<QOVRELFREE trksel=\"1\" swing=\"1\"/>");

    struct Case { const char* name; juce::MemoryBlock blob; };
    std::vector<Case> cases;
    cases.push_back ({ "empty", {} });
    cases.push_back ({ "header only", rawContainer ("VC2!", 0, {}) });
    // Magic and a length of 1, but the block ends where the text should begin.
    cases.push_back ({ "eight bytes", juce::MemoryBlock ("VC2!\x01\0\0\0", 8) });
    cases.push_back ({ "magic in another order", rawContainer ("2CV!", (juce::uint32) xmlText.getNumBytesAsUTF8(), xmlText) });
    cases.push_back ({ "zero length", rawContainer ("VC2!", 0, xmlText) });
    // Read as a signed integer this length is negative, so a check against the upper limit alone
    // would let it pass.
    cases.push_back ({ "length with the top bit", rawContainer ("VC2!", 0x80000010u, xmlText) });
    // The length points far beyond the block. Even if it is cut to what is there, the text remains
    // incomplete.
    cases.push_back ({ "length past the end, text cut", rawContainer ("VC2!", 100000u, "<QOVRELFREE trksel=\"1\"") });
    cases.push_back ({ "not xml", rawContainer ("VC2!", 20, "this is not xml at all") });
    const juce::String truncated ("<QOVRELFREE trksel=\"1\"");
    cases.push_back ({ "text cut inside the root tag", rawContainer ("VC2!", (juce::uint32) truncated.length(), truncated) });
    const juce::String unclosed ("<QOVRELFREE trksel=\"1\"><maintree>");
    cases.push_back ({ "unclosed elements", rawContainer ("VC2!", (juce::uint32) unclosed.length(), unclosed) });
    // The entity refers to itself twice, so expanding it would never come to an end.
    const juce::String entities ("<!DOCTYPE a [<!ENTITY a \"&a;&a;\">]><QOVRELFREE presetName=\"&a;\"/>");
    cases.push_back ({ "entity definitions", rawContainer ("VC2!", (juce::uint32) entities.length(), entities) });
    {
        // Written as raw bytes, because a juce::String is expected to hold valid UTF-8. The two
        // bytes \xf4\x80 open a four-byte sequence that the closing quote cuts short. The length
        // leaves out the terminator, while the write includes it.
        juce::MemoryOutputStream out;
        out.write ("VC2!", 4);
        const char text[] = "<QOVRELFREE trksel=\"1\" presetName=\"\xf4\x80\"/>";
        out.writeInt ((int) sizeof (text) - 1);
        out.write (text, sizeof (text));
        cases.push_back ({ "broken UTF-8", out.getMemoryBlock() });
    }
    // From here the containers are well formed and the root name alone is wrong. It must match
    // exactly, including case and the absence of a prefix.
    cases.push_back ({ "another root", containerFor ("<OTHERPLUGIN trksel=\"1\" swing=\"1\"/>") });
    cases.push_back ({ "root with a namespace", containerFor ("<x:QOVRELFREE xmlns:x=\"q\" trksel=\"1\" swing=\"1\"/>") });
    cases.push_back ({ "lower-case root", containerFor ("<qovrelfree trksel=\"1\" swing=\"1\"/>") });

    for (const auto& c : cases)
    {
        processor->setStateInformation (c.blob.getData(), (int) c.blob.getSize());
        EXPECT_EQ (processor->getStateXmlText(), before) << c.name;
        // After a failed case the state is put back, so the following cases are still compared
        // from the same start.
        if (processor->getStateXmlText() != before)
            processor->readStateXml (*juce::parseXML (before));
    }

    processor->setStateInformation (nullptr, 0);
    EXPECT_EQ (processor->getStateXmlText(), before);
}

// Each value is handled on its own: numbers outside the range go to the nearest limit, nan and inf
// read as 0, and "3abc" gives its leading 3. One bad value does not stop the others from loading.
TEST_F (PluginStateTest, HostileValuesAreClampedOrReadAsZero)
{
    auto xml = stateXml (saveState (*processor));
    xml->setAttribute ("trksel", "99");
    xml->setAttribute ("swing", "nan");
    xml->setAttribute ("humanize", "inf");
    xml->setAttribute ("trk1_note", "-1e999");
    xml->setAttribute ("trk1_size1", "1000");
    xml->setAttribute ("chner1_size", "-5");
    xml->setAttribute ("trk2_snap", "3abc");
    // The same kinds of damage, now in the pattern tree. Limits differ by field: a block size of
    // 1000 ends at 7, a roll of 1000 at 8.
    auto* node = xml->getChildByName ("maintree")->getChildByName ("tk1te")->getChildByName ("sp1te");
    node->setAttribute ("tk1_bk2_sz", "1000");
    node->setAttribute ("tk1_bk2_dr", "-1000");
    node->setAttribute ("tk1_mcr", "1000");
    node->setAttribute ("tk1_bk2_r3", "1000");
    node->setAttribute ("tk1_bk2_v1", "nan");
    auto* chain = xml->getChildByName ("maintree")->getChildByName ("cte")->getChildByName ("tk1te")->getChildByName ("sp1te");
    chain->setAttribute ("c1_sbk5", "1000");
    chain->setAttribute ("c1_sz", "1000");

    processor->readStateXml (*xml);

    EXPECT_EQ (processor->loadedTrackSelect, 2);
    EXPECT_EQ (plainValue ("trksel"), 2.0f);
    EXPECT_EQ (plainValue ("swing"), 0.0f);
    EXPECT_EQ (plainValue ("humanize"), 0.0f);
    EXPECT_EQ (plainValue ("trk1_note"), 0.0f);
    EXPECT_EQ (plainValue ("trk1_size1"), 7.0f);
    EXPECT_EQ (plainValue ("chner1_size"), 0.0f);
    EXPECT_EQ (plainValue ("trk2_snap"), 3.0f);

    const auto& block = processor->gridData.tracks[0].snapshots[0].blocks[1];
    EXPECT_EQ (block.size.get(), 7);
    EXPECT_EQ (block.direction.get(), 0);
    EXPECT_EQ (block.roll[2].get(), 8);
    EXPECT_EQ (block.velocity[0].get(), 0.0f);
    EXPECT_EQ (processor->gridData.tracks[0].snapshots[0].masterChainer.get(), 7);
    EXPECT_EQ (processor->chainerData.units[0].snapshots[0].stepBlock[4].get(), 8);
    // The parameter chner1_size was clamped to 0 above, yet the data holds 126, the clamped c1_sz
    // from the tree. Parameter and tree value are limited separately.
    EXPECT_EQ (processor->chainerData.units[0].snapshots[0].size.get(), 126);

    // Whatever came in, what goes out again is a valid state.
    auto again = stateXml (saveState (*processor));
    ASSERT_NE (again, nullptr);
    EXPECT_EQ (again->getStringAttribute ("swing"), "0.0");
}

TEST_F (PluginStateTest, OversizedOrForeignTreesAreTakenWithoutCrashing)
{
    juce::String text ("<QOVRELFREE><maintree ssrndrng=\"1000\">");
    // Produces twenty tracks, each with a snapshot number and a block number far beyond what the
    // model holds.
    for (int t = 1; t <= 20; ++t)
        text << "<tk" << t << "te><sp1000te/><sp1te tk" << t << "_bk1000_sz=\"5\"/></tk" << t << "te>";
    text << "<cte/></maintree><scale/></QOVRELFREE>";

    processor->readStateXml (*juce::parseXML (text));
    EXPECT_EQ (processor->mainTree.getType().toString(), "maintree");
    EXPECT_EQ (processor->mainTree.getNumChildren(), 10) << "unknown nodes are not copied into the live tree";
    EXPECT_EQ (processor->chainerData.units[0].snapshots[0].size.get(), 2) << "missing chainer nodes give defaults";

    auto again = stateXml (saveState (*processor));
    ASSERT_NE (again, nullptr);
    // These operations work on the pattern data, so they would trip over nodes that the load had
    // removed or left out.
    processor->randomiseStepValues();
    processor->copyTrackSnapshot (0, 1, 0, 0);
}

TEST_F (PluginStateTest, DeeplyNestedElementsAreRefusedBeforeParsing)
{
    makeEdits();
    const auto before = processor->getStateXmlText();

    // JUCE's XML parser recurses for each nested element, so 100000 levels could exhaust the
    // stack. The depth therefore has to be checked on the plain text.
    const auto deep = "<QOVRELFREE trksel=\"1\"><maintree>" + HostileXml::nested ("a", 100000) + "</maintree></QOVRELFREE>";
    const auto blob = rawContainer ("VC2!", (juce::uint32) deep.getNumBytesAsUTF8(), deep);

    processor->setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_EQ (processor->getStateXmlText(), before);

    const auto saved = saveState (*processor);
    const auto text = StateContainer::findText (saved.getData(), (int) saved.getSize());
    // Varies the depth and keeps the other two limits fixed and high, so the depth decides the
    // answer.
    const auto within = [&text] (int depth)
    {
        return XmlGate::admits (text.data(), text.size(), { depth, 1 << 20, 1 << 24 });
    };
    // The deepest path runs QOVRELFREE, maintree, smt, tk2st, pcte, tk2_scn5, which makes six. A
    // depth limit below that would refuse the plugin's own states.
    EXPECT_TRUE (within (6)) << "a real state nests six levels deep";
    EXPECT_FALSE (within (5));
}

// This text form breaks lines with CR LF and indents the continuation, unlike the container, which
// holds the same kind of XML on one line.
TEST_F (PluginStateTest, StateTextHasTheDeclarationAndWrapsAt60Characters)
{
    const auto text = processor->getStateXmlText();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_TRUE (text.contains ("\r\n       ")) << "long attribute lists are wrapped";
}

// A block size belongs to the selected snapshot. If trk1_size1 were applied before trk1_snap, the
// 5 would land in snapshot 0 instead of snapshot 3.
TEST_F (PluginStateTest, RestoringTheSnapshotParameterFirstPutsBlockValuesIntoTheRightSnapshot)
{
    setPlain ("trk1_snap", 3.0f);
    setPlain ("trk1_size1", 5.0f);
    const auto saved = saveState (*processor);

    ProcessorWithRecordingEditor restored;
    restored.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (restored.gridData.tracks[0].snapshots[3].blocks[0].size.get(), 5);
    // Snapshot 0 keeps its default size of 3, so the 5 was not written there on the way.
    EXPECT_EQ (restored.gridData.tracks[0].snapshots[0].blocks[0].size.get(), 3);
}
