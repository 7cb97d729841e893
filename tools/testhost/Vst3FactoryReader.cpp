/*
 * Opens a VST3 module directly with the dynamic loader and copies out what its factory says about
 * itself and its classes. A path to a bundle, or to something inside it, is first resolved to the
 * Linux binary for this build's processor. The module is then entered, its factory queried and
 * released, and the module left and closed again. The results are plain copies, so they stay valid
 * after the module is gone.
 */
#include "testhost/Vst3FactoryReader.h"

#include "pluginterfaces/base/ipluginbase.h"
#include <dlfcn.h>

namespace
{
using namespace Steinberg;

using ModuleEntryProc = bool (*) (void*);
using ModuleExitProc = bool (*)();
using GetFactoryProc = IPluginFactory* (*)();

// The factory's text fields are fixed-size arrays. Bounding the length keeps the read inside the
// array even when no terminator is present.
juce::String fromChars (const char8* text, size_t maxLength)
{
    return juce::String::fromUTF8 (text, (int) strnlen (text, maxLength));
}

// Packs 16 bytes into four words, first byte highest: 12 34 56 78 becomes 0x12345678. The cast to
// an unsigned byte stops values from 80 up being sign-extended over the bits already collected.
std::array<juce::uint32, 4> classIdWords (const TUID cid)
{
    std::array<juce::uint32, 4> words {};
    for (size_t w = 0; w < 4; ++w)
        for (size_t b = 0; b < 4; ++b)
            words[w] = (words[w] << 8) | (juce::uint8) cid[w * 4 + b];
    return words;
}

// Keeps the module loaded and entered for as long as the factory is in use.
struct OpenModule
{
    // RTLD_NOW resolves function symbols at once, so a missing one fails here and not at a later
    // call. RTLD_LOCAL keeps the module's symbols from serving libraries loaded afterwards.
    explicit OpenModule (const juce::File& binary)
        : handle (dlopen (binary.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL))
    {
        if (handle == nullptr)
            return;
        if (auto entry = reinterpret_cast<ModuleEntryProc> (dlsym (handle, "ModuleEntry")))
            entered = entry (handle);
        else
            entered = true;
    }

    ~OpenModule()
    {
        if (handle == nullptr)
            return;
        // ModuleExit is called only to match a successful entry, and before dlclose, since its
        // code lives in the module.
        if (entered)
            if (auto exitProc = reinterpret_cast<ModuleExitProc> (dlsym (handle, "ModuleExit")))
                exitProc();
        dlclose (handle);
    }

    void* handle = nullptr;
    bool entered = false;
};

// Prefers the fuller record and falls back to the basic one, which leaves flags, sub-categories,
// vendor and versions at their defaults. If both fail, a default entry is returned, so positions
// in the list still match the factory's class indexes.
Vst3ClassInfo readClass (IPluginFactory& factory, IPluginFactory2* factory2, int32 index)
{
    Vst3ClassInfo result;
    PClassInfo2 info2;
    if (factory2 != nullptr && factory2->getClassInfo2 (index, &info2) == kResultOk)
    {
        result.classId = classIdWords (info2.cid);
        result.cardinality = info2.cardinality;
        result.category = fromChars (info2.category, sizeof (info2.category));
        result.name = fromChars (info2.name, sizeof (info2.name));
        result.classFlags = info2.classFlags;
        result.subCategories = fromChars (info2.subCategories, sizeof (info2.subCategories));
        result.vendor = fromChars (info2.vendor, sizeof (info2.vendor));
        result.version = fromChars (info2.version, sizeof (info2.version));
        result.sdkVersion = fromChars (info2.sdkVersion, sizeof (info2.sdkVersion));
        return result;
    }

    PClassInfo info;
    if (factory.getClassInfo (index, &info) == kResultOk)
    {
        result.classId = classIdWords (info.cid);
        result.cardinality = info.cardinality;
        result.category = fromChars (info.category, sizeof (info.category));
        result.name = fromChars (info.name, sizeof (info.name));
    }
    return result;
}
}

// Returns the first exact match, or null. The pointer goes into classes and is no longer valid
// once that vector changes.
const Vst3ClassInfo* Vst3FactoryInfo::findClass (const juce::String& category) const
{
    for (const auto& c : classes)
        if (c.category == category)
            return &c;
    return nullptr;
}

juce::File Vst3FactoryReader::findModuleBinary (const juce::File& bundleOrModule)
{
    if (! bundleOrModule.isDirectory())
        return bundleOrModule;

   #if defined (__x86_64__)
    const char* arch = "x86_64";
   #elif defined (__aarch64__)
    const char* arch = "aarch64";
   #elif defined (__i386__)
    const char* arch = "i386";
   #else
    const char* arch = "unknown";
   #endif
    // On x86_64, Synth.vst3 gives Synth.vst3/Contents/x86_64-linux/Synth.so. Whether that file
    // exists shows only when it is opened.
    const auto archFolder = bundleOrModule.getChildFile ("Contents").getChildFile (juce::String (arch) + "-linux");
    return archFolder.getChildFile (bundleOrModule.getFileNameWithoutExtension() + ".so");
}

juce::File Vst3FactoryReader::findBundle (const juce::File& bundleOrModule)
{
    // Climbs from the given path to the nearest folder ending in .vst3. The root is its own
    // parent, which ends the loop; a module outside a bundle is then returned as it came.
    for (auto f = bundleOrModule; f != f.getParentDirectory(); f = f.getParentDirectory())
        if (f.hasFileExtension ("vst3") && f.isDirectory())
            return f;
    return bundleOrModule;
}

bool Vst3FactoryReader::read (const juce::File& bundleOrModule, Vst3FactoryInfo& info, juce::String& error)
{
    const auto binary = findModuleBinary (findBundle (bundleOrModule));
    // Declared before the factory pointers are fetched, so on each return the module closes only
    // after the code below has finished with them.
    OpenModule module (binary);
    if (module.handle == nullptr)
    {
        error = "cannot open " + binary.getFullPathName() + ": " + juce::String (dlerror());
        return false;
    }
    if (! module.entered)
    {
        error = "ModuleEntry failed in " + binary.getFullPathName();
        return false;
    }

    auto getFactory = reinterpret_cast<GetFactoryProc> (dlsym (module.handle, "GetPluginFactory"));
    IPluginFactory* factory = getFactory != nullptr ? getFactory() : nullptr;
    if (factory == nullptr)
    {
        error = "no plug-in factory in " + binary.getFullPathName();
        return false;
    }

    PFactoryInfo factoryInfo;
    if (factory->getFactoryInfo (&factoryInfo) == kResultOk)
    {
        info.vendor = fromChars (factoryInfo.vendor, sizeof (factoryInfo.vendor));
        info.url = fromChars (factoryInfo.url, sizeof (factoryInfo.url));
        info.email = fromChars (factoryInfo.email, sizeof (factoryInfo.email));
        info.flags = factoryInfo.flags;
    }

    // A factory without the second interface is still usable: the null pointer makes readClass()
    // take the basic record.
    IPluginFactory2* factory2 = nullptr;
    if (factory->queryInterface (IPluginFactory2_iid, reinterpret_cast<void**> (&factory2)) != kResultOk)
        factory2 = nullptr;

    info.classes.clear();
    for (int32 i = 0; i < factory->countClasses(); ++i)
        info.classes.push_back (readClass (*factory, factory2, i));

    // Both references are owned here and must be released while the module is still loaded,
    // because release() runs the module's own code.
    if (factory2 != nullptr)
        factory2->release();
    factory->release();
    return true;
}

// Each word is padded to eight digits, so 0x12 prints as 0x00000012. Only the digits are put in
// upper case, not the x.
juce::String Vst3FactoryReader::formatClassId (const std::array<juce::uint32, 4>& words)
{
    juce::StringArray parts;
    for (auto w : words)
        parts.add ("0x" + juce::String::toHexString ((int) w).paddedLeft ('0', 8).toUpperCase());
    return "{" + parts.joinIntoString (", ") + "}";
}
