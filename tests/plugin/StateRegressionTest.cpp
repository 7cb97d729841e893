#include "tests/plugin/support/ProcessorFixture.h"

// Replays every kept fuzz input (and the crafted ones beside them): each must
// load or be refused without a crash, and leave a state that saves and loads.
TEST_F (ProcessorFixture, KeptFuzzInputsLoadOrAreRefusedSafely)
{
    const auto folder = juce::File (QOVREL_SOURCE_DIR).getChildFile ("tests/fuzz/regressions");
    const auto inputs = folder.findChildFiles (juce::File::findFiles, false);
    ASSERT_FALSE (inputs.isEmpty());

    for (const auto& input : inputs)
    {
        juce::MemoryBlock blob;
        ASSERT_TRUE (input.loadFileAsData (blob));
        processor->setStateInformation (blob.getData(), (int) blob.getSize());

        juce::MemoryBlock saved;
        processor->getStateInformation (saved);
        ProcessorWithRecordingEditor fresh;
        fresh.setStateInformation (saved.getData(), (int) saved.getSize());
        EXPECT_EQ (fresh.getStateXmlText(), processor->getStateXmlText()) << input.getFileName();
        EXPECT_LE (processor->loadedTrackSelect, 2);
    }
}
