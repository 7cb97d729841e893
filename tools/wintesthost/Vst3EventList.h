/*
 * Gives a plug-in a reusable buffer of events through the SDK's interface, to be filled, read and
 * cleared block after block.
 */
#pragma once

#include "pluginterfaces/vst/ivstevents.h"

#include <vector>

// A fixed-capacity event list for one processing call: input notes going in,
// the plug-in's MIDI coming out.
class Vst3EventList : public Steinberg::Vst::IEventList
{
public:
    explicit Vst3EventList (size_t capacity = 4096);

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
    // The constant count means a plug-in's release cannot delete the list; its owner decides how
    // long it lives.
    Steinberg::uint32 PLUGIN_API addRef() override   { return 1; }
    Steinberg::uint32 PLUGIN_API release() override  { return 1; }

    Steinberg::int32 PLUGIN_API getEventCount() override;
    Steinberg::tresult PLUGIN_API getEvent (Steinberg::int32 index, Steinberg::Vst::Event& e) override;
    Steinberg::tresult PLUGIN_API addEvent (Steinberg::Vst::Event& e) override;

    // Leaves droppedEvents as it is, so that count runs on across blocks.
    void clear() noexcept { events.clear(); }
    const std::vector<Steinberg::Vst::Event>& all() const noexcept { return events; }
    int droppedEvents = 0;

private:
    std::vector<Steinberg::Vst::Event> events;
    size_t capacity;
};
