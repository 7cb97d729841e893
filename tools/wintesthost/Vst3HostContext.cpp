/*
 * Answers interface queries and gives the host's name; references are counted, but no object is
 * deleted at zero.
 */
#include "tools/wintesthost/Vst3HostContext.h"

using namespace Steinberg;

tresult PLUGIN_API Vst3HostContext::queryInterface (const TUID iid, void** obj)
{
    // Both base interfaces derive from FUnknown, so a query for FUnknown is always answered
    // through IHostApplication, giving one stable identity pointer.
    if (FUnknownPrivate::iidEqual (iid, Vst::IHostApplication::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
    {
        addRef();
        *obj = static_cast<Vst::IHostApplication*> (this);
        return kResultOk;
    }

    if (FUnknownPrivate::iidEqual (iid, Vst::IComponentHandler::iid))
    {
        addRef();
        *obj = static_cast<Vst::IComponentHandler*> (this);
        return kResultOk;
    }

    *obj = nullptr;
    return kNoInterface;
}

tresult PLUGIN_API Vst3HostContext::getName (Vst::String128 name)
{
    const char* text = "QO-VREL Windows test host";
    int i = 0;
    // String128 has 128 characters: at most 127 are copied, which leaves index 127 for the
    // terminator.
    for (; text[i] != 0 && i < 127; ++i)
        name[i] = (Vst::TChar) text[i];
    name[i] = 0;
    return kResultOk;
}

// The plug-in's component and controller are connected directly, so the
// host needs to create no messages or attribute lists.
tresult PLUGIN_API Vst3HostContext::createInstance (TUID, TUID, void** obj)
{
    *obj = nullptr;
    return kNotImplemented;
}
