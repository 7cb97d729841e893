/*
 * Keeps one queue per changed parameter in a vector and lends the plug-in pointers into it. The
 * host fills the list through set; the plug-in then walks it by index and reads the one point in
 * each queue.
 */
#include "tools/wintesthost/Vst3ParameterChanges.h"

using namespace Steinberg;

tresult PLUGIN_API Vst3ParameterChanges::queryInterface (const TUID iid, void** obj)
{
    if (FUnknownPrivate::iidEqual (iid, Vst::IParameterChanges::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
    {
        *obj = static_cast<Vst::IParameterChanges*> (this);
        return kResultOk;
    }

    *obj = nullptr;
    return kNoInterface;
}

int32 PLUGIN_API Vst3ParameterChanges::getParameterCount()
{
    return (int32) queues.size();
}

Vst::IParamValueQueue* PLUGIN_API Vst3ParameterChanges::getParameterData (int32 index)
{
    if (index < 0 || index >= (int32) queues.size())
        return nullptr;
    // The pointer refers to a vector element, so it holds only until clear or a set that adds a
    // new parameter.
    return &queues[(size_t) index];
}

// Input changes only: the plug-in gets no queue to write into.
Vst::IParamValueQueue* PLUGIN_API Vst3ParameterChanges::addParameterData (const Vst::ParamID&, int32& index)
{
    index = -1;
    return nullptr;
}

void Vst3ParameterChanges::set (Vst::ParamID id, Vst::ParamValue value)
{
    // One queue per id: setting the same id to 0.2 and then 0.7 leaves a single queue with 0.7.
    for (auto& queue : queues)
    {
        if (queue.id == id)
        {
            queue.value = value;
            return;
        }
    }

    queues.emplace_back (id, value);
}

tresult PLUGIN_API Vst3ParameterChanges::Queue::queryInterface (const TUID iid, void** obj)
{
    if (FUnknownPrivate::iidEqual (iid, Vst::IParamValueQueue::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
    {
        *obj = static_cast<Vst::IParamValueQueue*> (this);
        return kResultOk;
    }

    *obj = nullptr;
    return kNoInterface;
}

tresult PLUGIN_API Vst3ParameterChanges::Queue::getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& valueOut)
{
    // getPointCount reports 1, so index 0 is the one valid point.
    if (index != 0)
        return kInvalidArgument;

    sampleOffset = 0;
    valueOut = value;
    return kResultOk;
}
