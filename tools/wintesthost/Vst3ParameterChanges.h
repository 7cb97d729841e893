/*
 * Presents parameter values to a plug-in through two SDK interfaces: the list itself and, nested
 * in it, a queue for each parameter. The host puts values in with set, the plug-in reads them
 * during a processing call, and clear empties the list for reuse. Neither class counts references,
 * so the list must outlive the plug-in's use of it.
 */
#pragma once

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <vector>

// Parameter changes handed to one processing call, one value per parameter
// at the block's first sample: how a host sends automation.
class Vst3ParameterChanges : public Steinberg::Vst::IParameterChanges
{
public:
    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override   { return 1; }
    Steinberg::uint32 PLUGIN_API release() override  { return 1; }

    Steinberg::int32 PLUGIN_API getParameterCount() override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID& id,
                                                                   Steinberg::int32& index) override;

    // Call this before the list is handed over: a new id can move the queues in memory and leave
    // earlier pointers dangling.
    void set (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value);
    void clear() noexcept { queues.clear(); }

private:
    // Stored by value in the list, so a pointer to an element serves directly as the SDK interface
    // without a separate allocation.
    class Queue : public Steinberg::Vst::IParamValueQueue
    {
    public:
        Queue (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) : id (id), value (value) {}

        Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
        Steinberg::uint32 PLUGIN_API addRef() override   { return 1; }
        Steinberg::uint32 PLUGIN_API release() override  { return 1; }

        Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return id; }
        Steinberg::int32 PLUGIN_API getPointCount() override        { return 1; }
        Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                                Steinberg::Vst::ParamValue& valueOut) override;
        // Refusing points keeps the constant count of one true.
        Steinberg::tresult PLUGIN_API addPoint (Steinberg::int32, Steinberg::Vst::ParamValue,
                                                Steinberg::int32&) override { return Steinberg::kResultFalse; }

        Steinberg::Vst::ParamID id;
        Steinberg::Vst::ParamValue value;
    };

    std::vector<Queue> queues;
};
