/*
 * Loads one document of HostileXml::stateCases after another into a single processor through
 * setStateInformation. The case's own flag picks the branch: a refused document must leave the
 * saved text as it was, while an applied one is compared with PatternLayout, checked by case name,
 * and sent through a save and a load into a second processor. After each case the edited pattern
 * is read back in, so the cases do not depend on each other.
 */
#include "tests/plugin/support/ProcessorFixture.h"
#include "tests/support/HostileXml.h"
#include "model/PatternLayout.h"
#include "model/PatternTree.h"

// Hostile state documents through the host's call: each is refused (nothing
// changes) or applied as a whole (the tree has exactly the layout's shape and
// the models play what the next save writes).
namespace
{
    // Walks both trees together, children by position, and stops at the first difference. Only
    // types and counts are compared, so a renamed property passes here.
    bool hasLayoutShape (const juce::ValueTree& tree, const PatternLayout::Node& layout)
    {
        if (tree.getType() != layout.type || tree.getNumChildren() != (int) layout.children.size()
            || tree.getNumProperties() != (int) layout.properties.size())
            return false;

        for (size_t i = 0; i < layout.children.size(); ++i)
            if (! hasLayoutShape (tree.getChild ((int) i), layout.children[i]))
                return false;
        return true;
    }

    // Extra checks for the documents that are applied.
    void checkApplied (const juce::String& name, QovrelAudioProcessor& p)
    {
        // Models count from 0 and the tree from 1: this is the block that the tree names tk1_bk1_
        // in snapshot (1, 1).
        const auto& block = p.gridData.tracks[0].snapshots[0].blocks[0];

        if (name == "an empty pattern tree")
        {
            EXPECT_TRUE (p.mainTree.isEquivalentTo (PatternLayout::get().mainTreeDefaults)) << "the tree takes its defaults";
            EXPECT_FALSE (block.stepOn[0].get()) << "and so do the models";
            // The test had set step 1 on and velocity 2 to 64 beforehand, so off and 100 prove
            // that the models were reset.
            EXPECT_EQ (block.velocity[1].get(), 100.0f);
        }
        else if (name == "unknown children everywhere")
        {
            EXPECT_EQ (block.size.get(), 6);
            EXPECT_EQ (PatternTree::findGridSnapshot (p.mainTree, 1, 1)["tk1_bk1_sz"].toString(), "6");
        }
        else if (name == "step values of plus and minus 1e308")
        {
            // 1e308 is far beyond a float's largest value of about 3.4e38, so a plain conversion
            // would give infinity; the models must hold finite range ends instead.
            EXPECT_EQ (block.velocity[0].get(), 127.0f);
            EXPECT_EQ (block.pitch[0].get(), -24.0f);
            EXPECT_EQ (block.shift[0].get(), 100.0f);
            EXPECT_EQ (block.gate[0].get(), 0.0f);
            EXPECT_FALSE (p.getStateXmlText().contains ("inf")) << "saved back as numbers, never as inf";
        }
        else if (name == "deep tree in comments, CDATA and attribute values")
        {
            EXPECT_TRUE (p.mainTree.getChildWithName ("tk1te")["in"].toString().startsWith ("<a><a>"));
        }
    }
}

TEST_F (ProcessorFixture, HostileStatesAreRefusedOrAppliedAsAWhole)
{
    // A pattern that differs from the defaults everywhere a load could reset it.
    auto node = PatternTree::findGridSnapshot (processor->mainTree, 1, 1);
    node.setProperty (PatternTree::stepProperty (1, 1, "oo", 1), 1, nullptr);
    node.setProperty (PatternTree::stepProperty (1, 1, "v", 2), 64.0, nullptr);
    // The two properties went straight into the tree; this brings the models in line with it
    // before the reference text is taken.
    processor->gridData.readFromTree (processor->mainTree);
    setPlain ("swing", 0.4f);
    const auto before = processor->getStateXmlText();

    for (const auto& c : HostileXml::stateCases())
    {
        const auto blob = HostileXml::container (c.make());
        processor->setStateInformation (blob.getData(), (int) blob.getSize());

        if (c.refused)
        {
            EXPECT_EQ (processor->getStateXmlText(), before) << c.name;
        }
        else
        {
            EXPECT_TRUE (hasLayoutShape (processor->mainTree, PatternLayout::get().mainTree)) << c.name;
            EXPECT_TRUE (hasLayoutShape (processor->scaleTree, PatternLayout::get().scaleTree)) << c.name;
            // Swing was 0.4 before the load, so 0 shows a reset and not an untouched parameter.
            EXPECT_EQ (plainValue ("swing"), 0.0f) << c.name << ": parameters take their defaults";
            checkApplied (c.name, *processor);

            // What plays is what is saved: a fresh instance loads the same state.
            juce::MemoryBlock saved;
            processor->getStateInformation (saved);
            ProcessorWithRecordingEditor fresh;
            fresh.setStateInformation (saved.getData(), (int) saved.getSize());
            EXPECT_EQ (fresh.getStateXmlText(), processor->getStateXmlText()) << c.name;
        }

        // An applied document has replaced the pattern. Without this restore a later refused case
        // would be compared with the wrong text, hence the ASSERT that ends the test if it fails.
        processor->readStateXml (*juce::parseXML (before));
        ASSERT_EQ (processor->getStateXmlText(), before);
    }
}
