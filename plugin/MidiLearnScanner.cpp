/*
 * Walks one block of MIDI, copying note-ons to the engine's buffer and turning controller messages
 * into a learned assignment or a value. The value list is cleared at the start of each scan, so
 * its reader must be done with it before the next one. A completed learn writes both maps, and
 * later controllers, even in the same block, are looked up in the active map.
 */
#include "plugin/MidiLearnScanner.h"

MidiLearnScanner::MidiLearnScanner (CcMapTable& active, CcMapTable& grid,
                                    std::atomic<bool>& armed,
                                    std::atomic<const juce::String*>& paramId,
                                    std::vector<MidiCcValue>& valueList)
    : activeMap (active), gridMap (grid), learnArmed (armed), learnParamId (paramId), values (valueList)
{
}

float MidiLearnScanner::controllerValue (int dataByte) noexcept
{
    // The product for 127 falls just short of 1, hence the special case; 64 gives about 0.504.
    return dataByte == 127 ? 1.0f : (float) dataByte * controllerScale;
}

MidiLearnScanner::Result MidiLearnScanner::scan (const juce::MidiBuffer& midi, juce::MidiBuffer& engineInput)
{
    Result result;
    values.clear();

    for (const auto event : midi)
    {
        if (event.numBytes < 3)
            continue;

        // Masking off the channel treats all 16 channels alike.
        const auto status = event.data[0] & 0xf0;
        const int d1 = event.data[1];
        const int d2 = event.data[2];

        // A note-on with velocity 0 means note-off in MIDI, so it is not forwarded.
        if (status == 0x90 && d2 > 0)
            engineInput.addEvent (event.data, event.numBytes, event.samplePosition);
        else if (status == 0xb0)
            handleController (d1, d2, result);
    }

    result.producedValues = ! values.empty();
    return result;
}

void MidiLearnScanner::handleController (int cc, int dataByte, Result& result)
{
    // A host may hand over bytes with the top bit set; they are no controller data.
    if (! juce::isPositiveAndBelow (cc, CcMapTable::numControllers) || ! juce::isPositiveAndBelow (dataByte, 128))
        return;

    if (learnArmed.load (std::memory_order_acquire))
    {
        const auto* id = learnParamId.load (std::memory_order_acquire);
        // Without an id the message is dropped and the request stays armed for a later controller.
        if (id == nullptr || id->isEmpty())
            return;

        gridMap.setPooled (cc, id);
        activeMap.setPooled (cc, id);
        learnArmed.store (false, std::memory_order_release);
        result.learned = true;
        return;
    }

    const auto& id = activeMap.idRef (cc);
    if (id.isNotEmpty())
        storeValue (id, controllerValue (dataByte));
}

// Controllers that share an id share one entry. The capacity check keeps push_back from
// reallocating.
void MidiLearnScanner::storeValue (const juce::String& id, float value)
{
    for (auto& entry : values)
    {
        if (entry.id == id)
        {
            entry.value = value;
            return;
        }
    }

    // At most one entry per controller, and the list has room for all 128.
    if (values.size() < values.capacity())
        values.push_back ({ id, value });
}
