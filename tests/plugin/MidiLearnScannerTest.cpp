/*
 * Tests one block's scan of incoming MIDI without a processor. The fixture owns the id pool, the
 * active and grid maps, the arm flag and the output list, and hands them to the scanner, which
 * either learns a controller into both maps, adds a value for an assigned one, or passes a note to
 * the engine's buffer. A test sets the maps, arms if needed, fills a buffer, calls scan and reads
 * the shared members afterwards. The value scale and CcMapTable are tested on their own.
 */
#include "plugin/MidiLearnScanner.h"
#include <gtest/gtest.h>
#include <cstring>

namespace
{
    class MidiLearnScannerTest : public ::testing::Test
    {
    protected:
        // Room for one value per controller, as many as a block could yield if each controller had
        // an id of its own.
        MidiLearnScannerTest() { values.reserve (CcMapTable::numControllers); }

        void arm (const juce::String& id)
        {
            // The id goes in before the flag, so a scan that sees the flag also finds the id.
            // Interning gives a pointer into the pool, which outlives the string passed in.
            learnId.store (pool.intern (id));
            armed.store (true);
        }

        static void addController (juce::MidiBuffer& midi, int cc, int value, int sample = 0, int channel = 1)
        {
            midi.addEvent (juce::MidiMessage::controllerEvent (channel, cc, value), sample);
        }

        static void addRaw (juce::MidiBuffer& midi, juce::uint8 status, juce::uint8 d1, juce::uint8 d2, int sample = 0)
        {
            // Bytes are added without MidiMessage's factory functions, so values above 127 reach
            // the scanner unchanged.
            const juce::uint8 bytes[] = { status, d1, d2 };
            midi.addEvent (bytes, 3, sample);
        }

        MidiLearnScanner::Result scan (const juce::MidiBuffer& midi)
        {
            // Emptied first, so the buffer holds the notes of this scan alone.
            engineInput.clear();
            return scanner.scan (midi, engineInput);
        }

        // Order matters here: the tables are built on the pool, and the scanner on the members
        // above it, so the pool comes first and the scanner after what it uses.
        ControllerIdPool pool;
        CcMapTable active { pool }, grid { pool };
        std::atomic<bool> armed { false };
        std::atomic<const juce::String*> learnId { nullptr };
        std::vector<MidiCcValue> values;
        MidiLearnScanner scanner { active, grid, armed, learnId, values };
        juce::MidiBuffer engineInput;
    };
}

TEST (ControllerValue, DataByteMapsOntoZeroToOneWith127Exact)
{
    std::uint32_t bits = 0;
    std::memcpy (&bits, &MidiLearnScanner::controllerScale, sizeof (bits));
    // Pins the constant to the bit, since a slightly different scale would change the value of
    // nearly each controller position.
    EXPECT_EQ (bits, 0x3C0101FEu);

    struct Case { int byte; float expected; };
    // 127 times 0.00787401 is about 0.9999993, so the top byte cannot come from the multiplication
    // alone and must give 1.0 exactly.
    const Case cases[] = { { 0, 0.0f }, { 1, 0.00787401f }, { 63, 63 * 0.00787401f },
                           { 64, 64 * 0.00787401f }, { 126, 0.99212527f }, { 127, 1.0f } };
    for (const auto& c : cases)
        EXPECT_EQ (MidiLearnScanner::controllerValue (c.byte), c.expected) << c.byte;

    EXPECT_LT (MidiLearnScanner::controllerValue (126), 1.0f);
}

TEST_F (MidiLearnScannerTest, ArmedLearnTakesTheControllerAndProducesNoValue)
{
    arm ("swing");
    juce::MidiBuffer midi;
    addController (midi, 20, 100);

    const auto result = scan (midi);

    EXPECT_TRUE (result.learned);
    EXPECT_FALSE (result.producedValues);
    // A learn uses up the arm: the next controller is handled as usual.
    EXPECT_FALSE (armed.load());
    EXPECT_EQ (grid[20], "swing");
    EXPECT_EQ (active[20], "swing");
    EXPECT_TRUE (values.empty());
}

TEST_F (MidiLearnScannerTest, FirstControllerWhileArmedIsLearnedEvenWhenAssigned)
{
    // Set in the active map only; the learn must replace it there and also fill the empty grid
    // entry.
    active.set (21, "humanize");
    arm ("swing");
    juce::MidiBuffer midi;
    addController (midi, 21, 90, 0);
    addController (midi, 20, 100, 1);

    scan (midi);
    EXPECT_TRUE (values.empty()) << "the assigned controller was taken by the learn, 20 is unassigned";
    EXPECT_EQ (active[21], "swing");
    EXPECT_EQ (grid[21], "swing");
    EXPECT_EQ (active[20], "");
}

TEST_F (MidiLearnScannerTest, ControllerLearnedEarlierInTheBlockAppliesToLaterOnes)
{
    active.set (21, "humanize");
    arm ("swing");
    juce::MidiBuffer midi;
    addController (midi, 20, 100, 0);
    addController (midi, 21, 127, 1);
    // Controller 20 comes twice: at sample 0 it is learned and gives no value, at sample 2 it
    // already moves swing. Controller 21 between them keeps its own id.
    addController (midi, 20, 127, 2);

    const auto result = scan (midi);
    ASSERT_TRUE (result.producedValues);
    ASSERT_EQ (values.size(), 2u);
    EXPECT_EQ (values[0].id, "humanize");
    EXPECT_EQ (values[0].value, 1.0f);
    EXPECT_EQ (values[1].id, "swing");
    EXPECT_EQ (values[1].value, 1.0f);
}

TEST_F (MidiLearnScannerTest, ArmedWithAnEmptyIdStaysArmed)
{
    // An empty id is nothing to learn, so the controller is not taken and the arm is not used up.
    arm ("");
    juce::MidiBuffer midi;
    addController (midi, 5, 10);

    const auto result = scan (midi);
    EXPECT_FALSE (result.learned);
    EXPECT_TRUE (armed.load());
    EXPECT_EQ (grid[5], "");
}

TEST_F (MidiLearnScannerTest, LastValueOfAnIdInABlockWins)
{
    active.set (7, "global_mute");
    active.set (9, "swing");
    // Two controllers share one id, so values must be merged by id and not by controller: 0, 64
    // and 127 from controller 7 give way to 126 from controller 8.
    active.set (8, "global_mute");
    juce::MidiBuffer midi;
    addController (midi, 7, 0, 0);
    addController (midi, 9, 10, 1);
    addController (midi, 7, 64, 2);
    addController (midi, 7, 127, 3);
    addController (midi, 8, 126, 4);

    scan (midi);
    ASSERT_EQ (values.size(), 2u);
    EXPECT_EQ (values[0].id, "global_mute") << "ids keep the order of their first appearance";
    EXPECT_EQ (values[0].value, MidiLearnScanner::controllerValue (126));
    EXPECT_EQ (values[1].id, "swing");
}

TEST_F (MidiLearnScannerTest, UnassignedControllersProduceNothing)
{
    juce::MidiBuffer midi;
    addController (midi, 3, 127);
    EXPECT_FALSE (scan (midi).producedValues);
}

TEST_F (MidiLearnScannerTest, OnlySoundingNoteOnsGoToTheEngine)
{
    juce::MidiBuffer midi;
    // In MIDI a note-on with velocity 0 means note off, so it must be dropped like the real
    // note-off after it.
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 0), 0);
    midi.addEvent (juce::MidiMessage::noteOff (1, 61), 1);
    // Velocity 1 is the quietest note that still sounds; channels 16 and 3 show that the channel
    // does not matter.
    midi.addEvent (juce::MidiMessage::noteOn (16, 62, (juce::uint8) 1), 5);
    midi.addEvent (juce::MidiMessage::pitchWheel (1, 100), 6);
    midi.addEvent (juce::MidiMessage::noteOn (3, 63, (juce::uint8) 127), 7);

    scan (midi);
    std::vector<std::pair<int, int>> notes;
    for (const auto event : engineInput)
        notes.push_back ({ event.getMessage().getNoteNumber(), event.samplePosition });

    const std::vector<std::pair<int, int>> expected { { 62, 5 }, { 63, 7 } };
    EXPECT_EQ (notes, expected);
}

TEST_F (MidiLearnScannerTest, OutOfRangeControllerBytesAreIgnored)
{
    active.set (0, "swing");
    arm ("humanize");
    juce::MidiBuffer midi;
    addRaw (midi, 0xb0, 0xc8, 10);   // controller number 200
    addRaw (midi, 0xb0, 0x00, 0xff); // value byte 255

    const auto result = scan (midi);
    EXPECT_FALSE (result.learned);
    EXPECT_TRUE (armed.load());

    // With the arm off, controller 0 is assigned to swing, so a value would appear if byte 255
    // were accepted.
    armed.store (false);
    scan (midi);
    EXPECT_TRUE (values.empty());
}

TEST (CcMapTableTest, EntriesSwapWholeAndFindTheLowestController)
{
    ControllerIdPool pool;
    CcMapTable table (pool);
    // Controller 9 is set before 3, so the result 3 below shows that the search goes by number and
    // not by order of setting.
    table.set (9, "swing");
    table.set (3, "swing");
    table.set (4, "humanize");

    EXPECT_EQ (table.findFirst ("swing"), 3);
    EXPECT_EQ (table.findFirst ("nothing"), -1);
    EXPECT_EQ (table.pooledId (9), table.pooledId (3)) << "equal ids share one pooled string";
    // Numbers outside 0 to 127 read as empty, and a set on one of them is ignored.
    EXPECT_EQ (table[128], "");
    EXPECT_EQ (table[-1], "");
    table.set (200, "ignored");
    EXPECT_EQ (pool.size(), 3);

    CcMapTable copy (pool);
    copy.copyFrom (table);
    for (int cc = 0; cc < 128; ++cc)
        EXPECT_EQ (copy[cc], table[cc]);
}
