#pragma once

#include "testhost/PluginSession.h"

// The test host's printed form of a plug-in's identity and parameters, one
// "key: value" or one parameter per line, so scripts and tests can read it.
namespace SessionReport
{
    juce::StringArray describeIdentity (const PluginIdentity& identity);

    // "param <index> <id> "<name>" <default normalised> <discrete|continuous> steps=<n>"
    juce::String describeParameter (const HostedParameter& parameter);

    // One line per parameter, except that a run of parameters hidden from
    // automation (JUCE's MIDI-controller stand-ins) is summed up in one line.
    juce::StringArray describeParameters (const std::vector<HostedParameter>& parameters);
}
