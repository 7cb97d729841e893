#pragma once

#include "plugin/CcMapTable.h"
#include "plugin/MidiCcValue.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <atomic>
#include <vector>

// The per-block scan of the host's MIDI input on the audio thread: note-ons go
// to the engine; a controller either completes an armed learn request or, when
// its number is assigned, yields a value for the assigned id (last one wins).
// Takes no lock and, with the list's storage reserved, allocates nothing.
class MidiLearnScanner
{
public:
    // Data byte 127 gives exactly 1; below it the byte times this factor (0x3C0101FE).
    static constexpr float controllerScale = 0.00787401f;

    struct Result
    {
        bool learned = false;          // an armed request took a controller
        bool producedValues = false;   // `values` holds this block's controller values
    };

    MidiLearnScanner (CcMapTable& activeMap, CcMapTable& gridMap,
                      std::atomic<bool>& learnArmed,
                      std::atomic<const juce::String*>& learnParamId,
                      std::vector<MidiCcValue>& values);

    Result scan (const juce::MidiBuffer& midi, juce::MidiBuffer& engineInput);

    static float controllerValue (int dataByte) noexcept;

private:
    void handleController (int cc, int dataByte, Result& result);
    void storeValue (const juce::String& id, float value);

    CcMapTable& activeMap;
    CcMapTable& gridMap;
    std::atomic<bool>& learnArmed;
    std::atomic<const juce::String*>& learnParamId;
    std::vector<MidiCcValue>& values;
};
