// qovrel-testhost: loads a VST3 plug-in headless, prints what it is and runs it
// against a scripted transport, printing the MIDI it produces.
#include "testhost/IdleRun.h"
#include "testhost/SessionReport.h"
#include "testhost/TransportScript.h"
#include <cstdlib>
#include <iostream>

namespace
{
const char* const usage =
    "usage: qovrel-testhost <bundle.vst3> [--info] [--params] [--play] [--bpm <bpm>] [--bars <bars>]\n"
    "                       [--rate <hz>] [--block <samples>] [--script <file> | --script -]\n"
    "  --info     print the plug-in's identity\n"
    "  --params   print its parameters: index, id, name, default (normalised), discrete\n"
    "  --play     start the transport and run <bars> bars (default 4) at <bpm> (default 120)\n"
    "  --script   run script commands from a file or stdin after --play:\n"
    "             rate, block, tempo, play, stop, seek <ppq>, loop <start> <end> | loop off,\n"
    "             run <samples>, param <#index|id|name> <plain value>,\n"
    "             midi <sampleOffset> <hex bytes>, save <file>, load <file>\n"
    "       qovrel-testhost <bundle.vst3> --idle <seconds> [--instances <n>] [--editor] [--block <samples>]\n"
    "  --idle     keep <n> instances (default 1) idle with the transport stopped, editors open\n"
    "             with --editor, and print what the whole process spent in <seconds>\n";

// Numbers stay as text so they can be pasted into script lines unchanged; runIdle() and runHost()
// check their ranges first. An empty `idle` or `script` means the option was not given.
struct Options
{
    juce::String bundle, script, rate = "48000", block = "512", bpm = "120", bars = "4", idle, instances = "1";
    bool info = false, params = false, play = false, editor = false;
};

// Also handed to TransportScript as its output callback. Lines end in '\n' without a flush, which
// main() does once at the end.
void printLine (const juce::String& line)
{
    std::cout << line << '\n';
}

// Expects `error` to be empty on entry, since the result is read from it at the end.
bool parseOptions (int argc, char** argv, Options& options, juce::String& error)
{
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg { juce::CharPointer_UTF8 (argv[i]) };
        // Takes the next argument whatever it looks like and moves `i` past it. "--bpm --play"
        // thus stores "--play" as the tempo, which readNumber() rejects later, and playing is not
        // switched on.
        const auto value = [&] (juce::String& target)
        {
            if (i + 1 >= argc)
                return false;
            target = juce::String (juce::CharPointer_UTF8 (argv[++i]));
            return true;
        };

        bool ok = true;
        // Options are matched before the bundle. The final test catches unknown options and a
        // second plain argument, because only one bundle is accepted.
        if (arg == "--info")           options.info = true;
        else if (arg == "--params")    options.params = true;
        else if (arg == "--play")      options.play = true;
        else if (arg == "--bpm")       ok = value (options.bpm);
        else if (arg == "--bars")      ok = value (options.bars);
        else if (arg == "--rate")      ok = value (options.rate);
        else if (arg == "--block")     ok = value (options.block);
        else if (arg == "--script")    ok = value (options.script);
        else if (arg == "--idle")      ok = value (options.idle);
        else if (arg == "--instances") ok = value (options.instances);
        else if (arg == "--editor")    options.editor = true;
        else if (arg.startsWith ("--") || options.bundle.isNotEmpty())
        {
            error = "unexpected argument " + arg;
            return false;
        }
        else
            options.bundle = arg;

        if (! ok)
        {
            error = arg + " needs a value";
            return false;
        }
    }

    if (options.bundle.isEmpty())
        error = "no plug-in given";
    return error.isEmpty();
}

// Reads standard input to its end for "-", otherwise a file relative to the working directory.
// `text` is set only on success and `error` only on failure.
bool readScript (const juce::String& source, juce::String& text, juce::String& error)
{
    if (source == "-")
    {
        // getline() drops the line ending, so it is put back to keep one command per line.
        std::string all, line;
        while (std::getline (std::cin, line))
            all += line + "\n";
        text = juce::String::fromUTF8 (all.c_str());
        return true;
    }

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (source);
    if (! file.existsAsFile())
    {
        error = "no script file " + file.getFullPathName();
        return false;
    }
    text = file.loadFileAsString();
    return true;
}

// The arguments become script lines, so both ways of driving the host share one path.
juce::String scriptFromOptions (const Options& options, const HostTransport& transport, double bars)
{
    // Rate, block size and tempo come before "play" so the transport starts with them set. The
    // defaults give "rate 48000", "block 512", "tempo 120".
    juce::StringArray lines { "rate " + options.rate, "block " + options.block, "tempo " + options.bpm };
    if (options.play)
    {
        lines.add ("play");
        lines.add ("run " + juce::String (transport.samplesForBars (bars)));
    }
    return lines.joinIntoString ("\n");
}

// Accepts a number only if it fills the whole trimmed text and lies within the inclusive range: "
// 120 " gives 120, while "120x" leaves `end` at the x and fails. "nan" fails both comparisons.
// `value` is overwritten even when the result is false.
bool readNumber (const juce::String& text, double min, double max, double& value)
{
    const auto s = text.trim();
    char* end = nullptr;
    value = std::strtod (s.toRawUTF8(), &end);
    return s.isNotEmpty() && end != nullptr && *end == '\0' && value >= min && value <= max;
}

// Uses only the bundle, idle time, instance count, block size and editor flag; the other options
// have no effect here. Returns 2 for a bad number and 1 for a failed load.
int runIdle (const Options& options)
{
    double seconds = 0.0, count = 0.0, block = 0.0;
    if (! readNumber (options.idle, 0.1, 600.0, seconds) || ! readNumber (options.instances, 1.0, 64.0, count)
        || ! readNumber (options.block, 1.0, 65536.0, block))
    {
        std::cerr << "--idle takes 0.1 to 600 seconds, --instances 1 to 64, --block 1 to 65536 samples\n";
        return 2;
    }

    // Declared before `run` so that it is destroyed after it: the editors close while their
    // plug-in instances still exist.
    std::vector<std::unique_ptr<PluginSession>> sessions;
    const auto path = juce::File::getCurrentWorkingDirectory().getChildFile (options.bundle);
    // The cast drops fractions, so "2.7" loads two instances. A single failed load ends the run,
    // as a cost for fewer instances would be misleading.
    for (int i = 0; i < (int) count; ++i)
    {
        juce::String error;
        sessions.push_back (std::make_unique<PluginSession>());
        if (! sessions.back()->load (path, 48000.0, (int) block, error))
        {
            std::cerr << "cannot load the plug-in: " << error << '\n';
            return 1;
        }
    }

    IdleRun run (sessions);
    if (options.editor)
        run.openEditors();

    // The settling time lets start-up work and an editor's first seconds pass.
    constexpr double settleSeconds = 3.0;
    const auto cost = run.run (settleSeconds, seconds, (int) block);
    printLine (IdleRun::describe (cost, (int) count, options.editor));
    return 0;
}

// Checks the numbers, loads the plug-in, prints what was asked for and then runs the commands.
// Returns 2 for a number out of range and 1 for a failed load, an unreadable script or a script
// error.
int runHost (const Options& options)
{
    double rate = 0.0, bpm = 0.0, bars = 0.0, block = 0.0;
    if (! readNumber (options.rate, 1000.0, 768000.0, rate) || ! readNumber (options.bpm, 1.0, 999.0, bpm)
        || ! readNumber (options.bars, 0.0, 10000.0, bars) || ! readNumber (options.block, 1.0, 65536.0, block))
    {
        std::cerr << "--rate takes 1000 to 768000 Hz, --bpm 1 to 999, --bars 0 to 10000, --block 1 to 65536 samples\n";
        return 2;
    }

    PluginSession session;
    juce::String error;
    const auto path = juce::File::getCurrentWorkingDirectory().getChildFile (options.bundle);
    if (! session.load (path, rate, (int) block, error))
    {
        std::cerr << "cannot load the plug-in: " << error << '\n';
        return 1;
    }

    if (options.info)
        for (const auto& line : SessionReport::describeIdentity (session.getIdentity()))
            printLine (line);

    if (options.params)
    {
        for (const auto& line : SessionReport::describeParameters (session.getParameters()))
            printLine (line);
    }

    TransportScript script (session, printLine);
    // Serves only to turn bars into samples, so it needs the same rate and tempo that the
    // generated script lines set.
    HostTransport timing;
    timing.sampleRate = rate;
    timing.bpm = bpm;

    // Commands from the options come first and the script file is appended, so the file continues
    // from the state they leave, for example with the transport running after --play.
    auto commands = TransportScript::parse (scriptFromOptions (options, timing, bars));
    if (options.script.isNotEmpty())
    {
        juce::String text;
        if (! readScript (options.script, text, error))
        {
            std::cerr << error << '\n';
            return 1;
        }
        for (const auto& c : TransportScript::parse (text))
            commands.push_back (c);
    }

    if (! script.run (commands, error))
    {
        std::cerr << "script error: " << error << '\n';
        return 1;
    }

    // Without --play or a script no run command is issued, so a call that only wants --info or
    // --params ends without this summary.
    if (script.getBlocksRun() > 0)
        printLine ("produced " + juce::String ((int) script.getEvents().size()) + " MIDI events in "
                   + juce::String (script.getSamplesRun()) + " samples (" + juce::String (script.getBlocksRun()) + " blocks)");
    return 0;
}
}

int main (int argc, char** argv)
{
    Options options;
    juce::String error;
    if (! parseOptions (argc, argv, options, error))
    {
        std::cerr << error << "\n" << usage;
        return 2;
    }

    int result = 0;
    {
        // The inner block keeps JUCE initialised until the sessions, editors and windows inside
        // the two functions are destroyed, and shuts it down before the final flush.
        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        result = options.idle.isNotEmpty() ? runIdle (options) : runHost (options);
    }
    std::cout.flush();
    return result;
}
