/*
 * Walks a VST3 instance's program lists through the SDK's unit interface and copies their names
 * into plain JUCE types, so the result outlives the interface, which is released when the read
 * ends. An instance of another format, or one without unit information, gives an empty result.
 */
#include "testhost/Vst3ProgramListReader.h"

#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivstunits.h"

namespace
{
using namespace Steinberg;

juce::String fromString128 (const Vst::String128 text)
{
    return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
}

// Holds the queried interface and releases it on the way out.
struct UnitInfo
{
    explicit UnitInfo (Vst::IComponent* component)
    {
        // With a null component, info stays null, which read() takes as no unit information.
        if (component != nullptr)
            component->queryInterface (Vst::IUnitInfo::iid, reinterpret_cast<void**> (&info));
    }

    ~UnitInfo()
    {
        if (info != nullptr)
            info->release();
    }

    Vst::IUnitInfo* info = nullptr;
};
}

std::vector<Vst3ProgramList> Vst3ProgramListReader::read (juce::AudioPluginInstance& instance)
{
    std::vector<Vst3ProgramList> lists;
    if (instance.getPluginDescription().pluginFormatName != "VST3")
        return lists;

    UnitInfo units (static_cast<Vst::IComponent*> (instance.getPlatformSpecificData()));
    if (units.info == nullptr)
        return lists;

    for (int32 i = 0; i < units.info->getProgramListCount(); ++i)
    {
        Vst::ProgramListInfo listInfo {};
        if (units.info->getProgramListInfo (i, listInfo) != kResultTrue)
            continue;

        Vst3ProgramList list;
        list.name = fromString128 (listInfo.name);
        for (int32 p = 0; p < listInfo.programCount; ++p)
        {
            // Starts zeroed, so a name the plug-in leaves unwritten is added as an empty string
            // and later names keep their program index.
            Vst::String128 name {};
            units.info->getProgramName (listInfo.id, p, name);
            list.programNames.add (fromString128 (name));
        }
        lists.push_back (list);
    }
    return lists;
}
