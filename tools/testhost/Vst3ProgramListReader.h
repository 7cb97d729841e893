#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <vector>

// One program list a VST3 plug-in publishes through its unit information.
struct Vst3ProgramList
{
    juce::String name;
    juce::StringArray programNames;
};

// Reads the program lists of a hosted VST3 instance the way a validator scans
// them: every list, every program's name. JUCE's hosting shows a single
// program's name only through the plug-in's own interface.
class Vst3ProgramListReader
{
public:
    static std::vector<Vst3ProgramList> read (juce::AudioPluginInstance& instance);
};
