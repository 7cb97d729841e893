#pragma once

#include "testhost/PluginSession.h"
#include "testhost/ScriptedPlayHead.h"
#include <functional>
#include <vector>

struct ScriptCommand
{
    int line = 0;
    juce::String name;
    juce::StringArray args;
};

// Drives a PluginSession from a small command language, one command a line:
//   rate <hz>               block <samples> [<samples> ...]   (sizes are cycled)
//   tempo <bpm>             play | stop        seek <ppq>
//   loop <start> <end> | loop off
//   run <samples>           param <#index | id | name> <plain value>
//   midi <sampleOffset> <hex bytes...>   (offset from the start of the next run)
//   save <file>             load <file>
//   value <#index | id | name>   (prints "value <key> <the plug-in's text>")
//   wait <milliseconds>     (wall-clock time for the plug-in's own timers)
// Blank lines and lines starting with '#' are ignored. Every MIDI event the plug-in
// produces is reported as "midi <absolute sample> <status> <data...>" in hex.
// A value set by `param` is sure to have reached the plug-in only after the
// next block: run one before `save` when the state must hold it.
class TransportScript
{
public:
    using LineSink = std::function<void (const juce::String&)>;

    TransportScript (PluginSession& sessionToDrive, LineSink sink);

    static std::vector<ScriptCommand> parse (const juce::String& text);

    // Runs the commands in order and stops at the first one that fails, with
    // its line number in the error.
    bool run (const std::vector<ScriptCommand>& commands, juce::String& error);
    bool execute (const ScriptCommand& command, juce::String& error);

    const std::vector<HostedMidiEvent>& getEvents() const noexcept { return events; }
    juce::int64 getSamplesRun() const noexcept { return samplesRun; }
    int getBlocksRun() const noexcept { return blocksRun; }

    static juce::String formatEvent (const HostedMidiEvent& event);

    HostTransport transport;
    std::vector<int> blockSizes { 512 };

private:
    struct PendingInput
    {
        juce::int64 sample;
        juce::MidiMessage message;
    };

    bool runSamples (juce::int64 numSamples, juce::String& error);
    void runBlock (int numSamples);
    int nextBlockSize();
    int largestBlockSize() const;

    bool setRate (const juce::StringArray& args, juce::String& error);
    bool setBlockSizes (const juce::StringArray& args, juce::String& error);
    bool setTempo (const juce::StringArray& args, juce::String& error);
    bool seek (const juce::StringArray& args, juce::String& error);
    bool setLoop (const juce::StringArray& args, juce::String& error);
    bool runCommand (const juce::StringArray& args, juce::String& error);
    bool setParameter (const juce::StringArray& args, juce::String& error);
    bool addMidi (const juce::StringArray& args, juce::String& error);
    bool saveState (const juce::StringArray& args, juce::String& error);
    bool loadState (const juce::StringArray& args, juce::String& error);
    bool printValue (const juce::StringArray& args, juce::String& error);
    bool waitFor (const juce::StringArray& args, juce::String& error);

    PluginSession& session;
    LineSink out;
    ScriptedPlayHead playHead { transport };
    std::vector<PendingInput> pendingInput;
    std::vector<HostedMidiEvent> events;
    juce::int64 samplesRun = 0;
    int blocksRun = 0;
    size_t nextBlockIndex = 0;
};
