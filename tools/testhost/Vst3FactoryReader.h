#pragma once

#include <juce_core/juce_core.h>
#include <array>
#include <vector>

// One class a VST3 module's factory exports, as IPluginFactory2 reports it.
struct Vst3ClassInfo
{
    std::array<juce::uint32, 4> classId {};   // the four words of the class id
    juce::String category, name, subCategories, vendor, version, sdkVersion;
    int cardinality = 0;
    juce::uint32 classFlags = 0;
};

// What the factory says about itself and its classes.
struct Vst3FactoryInfo
{
    juce::String vendor, url, email;
    int flags = 0;
    std::vector<Vst3ClassInfo> classes;

    const Vst3ClassInfo* findClass (const juce::String& category) const;
};

// Reads a VST3 module's factory directly through the SDK's interfaces, for the
// values JUCE's plug-in description does not carry (class ids, SDK version).
class Vst3FactoryReader
{
public:
    // Accepts the bundle folder or the module binary inside it. Returns false
    // with a message when the module cannot be opened or has no factory.
    static bool read (const juce::File& bundleOrModule, Vst3FactoryInfo& info, juce::String& error);

    // The module binary of a bundle (Contents/<arch>-linux/<name>.so), or the
    // file itself when it is not a bundle folder.
    static juce::File findModuleBinary (const juce::File& bundleOrModule);

    // The bundle folder holding a module binary, or the file itself.
    static juce::File findBundle (const juce::File& bundleOrModule);

    static juce::String formatClassId (const std::array<juce::uint32, 4>& words);
};
