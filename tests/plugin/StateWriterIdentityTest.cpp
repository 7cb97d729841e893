/*
 * Builds processor states that range from untouched to damaged, and checks the bytes written for
 * the host and what a load makes of them. patterns() lists named functions that each alter a new
 * processor, and both tests walk that same list. The first test saves each altered processor
 * twice, by genericBytes and by hostBytes, and compares the blocks. The second loads the hostBytes
 * of one processor into another, then compares it with a tree JUCE parses from the same bytes and
 * with models read from that tree. Random values come from fixed seeds, so each run repeats them.
 */
#include "tests/plugin/support/ProcessorFixture.h"
#include "model/PatternTree.h"
#include <functional>

// The state the host gets is written straight from the trees and models; it
// must be, byte for byte, what JUCE's own path writes for the same pattern
// (an XmlElement built by writeStateXml, stored by copyXmlToBinary), and a
// load of it must give the tree and models JUCE's reader gives.
namespace
{
    juce::MemoryBlock genericBytes (QovrelAudioProcessor& processor)
    {
        // The yardstick: the whole state is first built as an XML document, then stored by JUCE's
        // own function.
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (*processor.createStateXml(), block);
        return block;
    }

    juce::MemoryBlock hostBytes (QovrelAudioProcessor& processor)
    {
        // The block starts empty, so its size afterwards is that of the state alone.
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    // Any float, some of them huge, tiny, negative or whole.
    float oddFloat (juce::Random& random)
    {
        // nextInt (6) gives 0 to 5 and default takes both 4 and 5, so about a third of the values
        // lie between -150 and 150. Case 0 gives whole numbers from -50 to 149, case 2 reaches 20
        // million either way.
        switch (random.nextInt (6))
        {
            case 0:  return (float) random.nextInt (200) - 50.0f;
            case 1:  return random.nextFloat() * 1.0e-6f;
            case 2:  return (random.nextFloat() - 0.5f) * 4.0e7f;
            case 3:  return 0.0f;
            default: return (random.nextFloat() - 0.5f) * 300.0f;
        }
    }

    juce::String oddText (juce::Random& random)
    {
        // Markup that has to be escaped in an attribute, line breaks and tabs, and characters of
        // more than one byte. Joined at random, they also meet in orders nobody would type.
        static const char* const pieces[] = { "Kick", " & ", "<", ">", "\"", "'", "\n", "\r\t", "é", "音", "a=b", "]]>", "-->" };
        juce::String text;
        // Joins 0 to 4 pieces: a draw of 0 ends the loop at once and leaves an empty string, a
        // draw of 4 runs with i from 3 down to 0.
        for (int i = random.nextInt (5); --i >= 0;)
            text << pieces[random.nextInt ((int) std::size (pieces))];
        return text;
    }

    // Sets the model fields directly and leaves the trees alone, so these values reach a saved
    // state only if the writer takes them from the models.
    void randomiseModels (QovrelAudioProcessor& p, juce::Random& random)
    {
        for (auto& track : p.gridData.tracks)
            for (auto& snapshot : track.snapshots)
            {
                snapshot.masterChainer = random.nextInt (8);
                for (auto& block : snapshot.blocks)
                {
                    block.direction = random.nextInt (4);
                    block.size = random.nextInt (8);
                    for (size_t s = 0; s < 8; ++s)
                    {
                        block.stepOn[s] = random.nextBool();
                        block.velocity[s] = oddFloat (random);
                        block.gate[s] = oddFloat (random);
                        block.pitch[s] = oddFloat (random);
                        block.probability[s] = oddFloat (random);
                        block.shift[s] = oddFloat (random);
                        block.roll[s] = random.nextInt (9);
                    }
                }
            }

        for (auto& unit : p.chainerData.units)
            for (auto& snapshot : unit.snapshots)
            {
                snapshot.direction = random.nextInt (4);
                snapshot.speed = random.nextInt (6);
                // The upper limit of nextInt is left out, so this gives 0 to 126.
                snapshot.size = random.nextInt (127);
                for (size_t l = 0; l < 128; ++l)
                {
                    snapshot.stepBlock[l] = random.nextInt (9);
                    snapshot.stepSnapshot[l] = random.nextInt (8);
                }
            }

        // Gives -10 to 117, so negative notes are written too.
        for (auto& track : p.euclidData.chordNotes)
            for (auto& step : track)
                for (auto& note : step)
                    note = random.nextInt (128) - 10;
    }

    // Needs the node layout of a new processor: the children are looked up by name and must exist
    // to take a property.
    void randomiseTreesAndParameters (QovrelAudioProcessor& p, juce::Random& random)
    {
        for (int i = 0; i < ParameterTable::numParameters; ++i)
            p.setParameterByIndex (i, oddFloat (random));

        p.setPresetName (oddText (random));
        p.presetInfoTree.setProperty ("preset_author", oddText (random), nullptr);
        // Without a limit nextInt covers the whole int range, negative numbers included.
        p.presetInfoTree.setProperty ("preset_rating", random.nextInt(), nullptr);
        p.mainTree.setProperty ("ssrndrng", (double) oddFloat (random), nullptr);
        p.mainTree.setProperty ("mcrb_mode2", random.nextInt (5), nullptr);
        p.mainTree.getChildWithName ("tk3te").setProperty ("in", oddText (random), nullptr);
        p.scaleTree.setProperty ("scale_type1_presetname", oddText (random), nullptr);
        p.scaleTree.setProperty ("scale_type1_wkey3", random.nextBool(), nullptr);

        auto kind = p.mainTree.getChildWithName ("smt").getChildWithName ("tk2st").getChildWithName ("vte");
        // Numbers of different types are written as text in different ways: here a double up to
        // 1.0e12, then a 64-bit integer that may have more digits than a double can hold.
        kind.setProperty ("sr", random.nextDouble() * 1.0e12, nullptr);
        kind.setProperty ("rr", (juce::int64) random.nextInt64(), nullptr);
    }

    struct Pattern
    {
        // LoadGivesJuceReadersTreeAndModels picks its stricter checks by this name, so renaming a
        // pattern there or here alone drops them without a failure.
        const char* name;
        std::function<void (QovrelAudioProcessor&)> make;
    };

    std::vector<Pattern> patterns()
    {
        std::vector<Pattern> list;
        list.push_back ({ "fresh", [] (QovrelAudioProcessor&) {} });

        for (int seed = 1; seed <= 6; ++seed)
            list.push_back ({ "random", [seed] (QovrelAudioProcessor& p)
            {
                // Made inside the function, so each call starts again from the seed and both tests
                // get the same pattern. The two calls below share the generator: swapping them
                // changes all the values.
                juce::Random random (seed);
                randomiseTreesAndParameters (p, random);
                randomiseModels (p, random);
            } });

        list.push_back ({ "steps within their ranges", [] (QovrelAudioProcessor& p)
        {
            juce::Random random (5);
            // Tracks count from 1 here and from 0 in the array; index 2 is the third snapshot. The
            // other snapshots keep their defaults.
            for (int t = 1; t <= 8; ++t)
                for (auto& block : p.gridData.tracks[(size_t) t - 1].snapshots[2].blocks)
                    for (size_t s = 0; s < 8; ++s)
                    {
                        block.stepOn[s] = random.nextBool();
                        block.velocity[s] = (float) random.nextInt (128);
                        block.gate[s] = random.nextFloat() * 100.0f;
                        // The end of a juce::Range is left out, so the pitch runs from -24 to 24.
                        block.pitch[s] = (float) random.nextInt ({ -24, 25 });
                        block.shift[s] = random.nextFloat() * 200.0f - 100.0f;
                    }
        } });

        // Trees that no longer have the layout: JUCE's path replaces the
        // models' attributes in place and appends the missing ones.
        list.push_back ({ "snapshot without some properties", [] (QovrelAudioProcessor& p)
        {
            auto node = PatternTree::findGridSnapshot (p.mainTree, 2, 3);
            node.removeProperty ("tk2_mcr", nullptr);
            node.removeProperty ("tk2_bk4_v5", nullptr);
            node.setProperty ("foreign", "kept", nullptr);
            // With no properties left on this node, there is nothing to replace in place and each
            // model value has to be appended.
            PatternTree::findChainerSnapshot (p.mainTree, 4, 1).removeAllProperties (nullptr);
            juce::Random random (9);
            randomiseModels (p, random);
        } });
        list.push_back ({ "nodes missing or doubled", [] (QovrelAudioProcessor& p)
        {
            p.mainTree.removeChild (p.mainTree.getChildWithName ("tk8te"), nullptr);
            auto track = p.mainTree.getChildWithName ("tk1te");
            // The copy is needed: a node has one parent, and appending the child that is already
            // there would not double it.
            track.appendChild (track.getChild (0).createCopy(), nullptr);
            p.mainTree.getChildWithName ("cte").removeChild (0, nullptr);
            juce::Random random (11);
            randomiseModels (p, random);
        } });
        list.push_back ({ "binary and empty values", [] (QovrelAudioProcessor& p)
        {
            // The literal also holds a terminating zero; the size of 3 below keeps it out of the
            // block.
            const char bytes[] = "\x01\x02\x03";
            p.mainTree.setProperty ("blob", juce::MemoryBlock (bytes, 3), nullptr);
            // An empty property is still present, unlike a removed one, and has to be written as
            // such.
            p.mainTree.getChildWithName ("tk1te").setProperty ("in", juce::String(), nullptr);
            p.setPresetName ({});
        } });
        return list;
    }
}

TEST_F (ProcessorFixture, HostStateBytesEqualJuceWriterForAnyPattern)
{
    for (const auto& pattern : patterns())
    {
        // A new processor for each pattern, so no change carries over to the next one.
        ProcessorWithRecordingEditor p;
        pattern.make (p);

        const auto generic = genericBytes (p);
        const auto host = hostBytes (p);
        // Sizes go first because a mismatch then prints both numbers; it also ends the test, so
        // later patterns are not tried.
        ASSERT_EQ (host.getSize(), generic.getSize()) << pattern.name;
        EXPECT_TRUE (host == generic) << pattern.name;
    }
}

TEST_F (ProcessorFixture, LoadGivesJuceReadersTreeAndModels)
{
    for (const auto& pattern : patterns())
    {
        ProcessorWithRecordingEditor source;
        pattern.make (source);
        const auto saved = hostBytes (source);

        // Loading into a second processor shows that the values came from the bytes and not from
        // what the source still held.
        ProcessorWithRecordingEditor loaded;
        loaded.setStateInformation (saved.getData(), (int) saved.getSize());

        // JUCE's own reading of the same bytes, as the state was read before.
        const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
        // Must stop the test here, as the pointer is dereferenced next.
        ASSERT_NE (xml, nullptr);
        const auto reference = juce::ValueTree::fromXml (*xml->getChildByName ("maintree"));
        VrelGridModeData referenceGrid;
        VrelGridModeChainerData referenceChainers;
        referenceGrid.readFromTree (reference);
        referenceChainers.readFromTree (reference);

        // A juce::String compares by text, where two const char pointers would compare by address.
        const juce::String name (pattern.name);
        // Only these patterns keep the full node layout and plain values, and are compared as
        // whole trees. The others are held to the model values below.
        if (name == "fresh" || name == "random" || name == "steps within their ranges")
        {
            EXPECT_TRUE (loaded.mainTree.isEquivalentTo (reference)) << pattern.name;
            EXPECT_TRUE (loaded.scaleTree.isEquivalentTo (juce::ValueTree::fromXml (*xml->getChildByName ("scale")))) << pattern.name;
        }

        // Values out of their ranges are clamped on the way in; others come back as they were.
        if (name == "fresh" || name == "steps within their ranges")
            EXPECT_TRUE (hostBytes (loaded) == saved) << pattern.name << ": saved again, the state is the same";

        // A grid snapshot gives 465 values: the master chainer, then for each of 8 blocks a
        // direction, a size and 7 rows of 8 steps, so 1 + 8 * (2 + 56).
        juce::var ours[465], theirs[465];
        for (int t = 1; t <= 8; ++t)
            for (int s = 1; s <= 8; ++s)
            {
                loaded.gridData.writeSnapshotValues (t, s, ours);
                referenceGrid.writeSnapshotValues (t, s, theirs);
                for (int i = 0; i < 465; ++i)
                    EXPECT_EQ (ours[i].toString(), theirs[i].toString()) << pattern.name << " grid " << t << " " << s << " " << i;
            }

        for (int n = 1; n <= 8; ++n)
            for (int s = 1; s <= 8; ++s)
            {
                // A chainer snapshot gives 3 + 2 * 128 = 259 values. The arrays are reused, and
                // what the grid left beyond that is not compared.
                loaded.chainerData.writeSnapshotValues (n, s, ours);
                referenceChainers.writeSnapshotValues (n, s, theirs);
                for (int i = 0; i < 259; ++i)
                    EXPECT_EQ (ours[i].toString(), theirs[i].toString()) << pattern.name << " chainer " << n << " " << s << " " << i;
            }
    }
}
