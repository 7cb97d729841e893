/*
 * Backs the list with a vector reserved once at construction; events beyond the capacity are
 * counted and refused instead of making it grow.
 */
#include "tools/wintesthost/Vst3EventList.h"

using namespace Steinberg;

Vst3EventList::Vst3EventList (size_t capacityToUse) : capacity (capacityToUse)
{
    events.reserve (capacity);
}

tresult PLUGIN_API Vst3EventList::queryInterface (const TUID iid, void** obj)
{
    if (FUnknownPrivate::iidEqual (iid, Vst::IEventList::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
    {
        *obj = static_cast<Vst::IEventList*> (this);
        return kResultOk;
    }

    *obj = nullptr;
    return kNoInterface;
}

int32 PLUGIN_API Vst3EventList::getEventCount()
{
    return (int32) events.size();
}

tresult PLUGIN_API Vst3EventList::getEvent (int32 index, Vst::Event& e)
{
    if (index < 0 || index >= (int32) events.size())
        return kInvalidArgument;

    e = events[(size_t) index];
    return kResultOk;
}

tresult PLUGIN_API Vst3EventList::addEvent (Vst::Event& e)
{
    // The limit equals the reserved room, so adding does not reallocate during a processing call.
    // With a capacity of 4096, the 4097th event is refused.
    if (events.size() >= capacity)
    {
        ++droppedEvents;
        return kOutOfMemory;
    }

    events.push_back (e);
    return kResultOk;
}
