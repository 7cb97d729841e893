// qovrel-vst2harness: loads a VST2 plug-in with dlopen, prints its identity and
// parameters, round-trips its state and plays it against a transport.
#include "vst2harness/Vst2Plugin.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace
{
const char* const usage =
    "usage: qovrel-vst2harness <plugin.so> [--info] [--params] [--state] [--play]\n"
    "                          [--bpm <bpm>] [--bars <bars>] [--rate <hz>] [--block <samples>]\n"
    "  --info     print magic, flags, ids, version, category, counts and strings\n"
    "  --params   print every parameter: index, name, normalised value, display text\n"
    "  --state    save the bank chunk, restore it and save again; fails if they differ\n"
    "  --play     run <bars> bars (default 4) at <bpm> (default 120) and print the MIDI sent\n";

struct Options
{
    std::string path;
    bool info = false, params = false, state = false, play = false;
    double bpm = 120.0, bars = 4.0, rate = 48000.0;
    int block = 512;
};

// Accepts the text only when strtod consumes all of it and the number lies in the range, so "120x"
// and an empty string fail. NaN fails too, because its comparisons are false. A failed call may
// still have changed value.
bool readNumber (const char* text, double min, double max, double& value)
{
    char* end = nullptr;
    value = std::strtod (text, &end);
    return end != text && *end == '\0' && value >= min && value <= max;
}

// Reads the arguments in order, so a repeated option keeps its last number. The caller must pass
// an empty error, because the result at the end is whether it is still empty.
bool parseOptions (int argc, char** argv, Options& o, std::string& error)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        double number = 0.0;
        // Takes the argument after the option and moves i past it, so that the loop does not read
        // the number as a plug-in path. On failure i stays put and the error names the option and
        // its range.
        const auto numeric = [&] (double min, double max)
        {
            if (i + 1 >= argc || ! readNumber (argv[i + 1], min, max, number))
            {
                error = arg + " needs a number from " + std::to_string (min) + " to " + std::to_string (max);
                return false;
            }
            ++i;
            return true;
        };

        // The block size goes through the same double and is cut to a whole number, 512.9 to 512.
        // The known options are tested first, so what still begins with "--" is an error; another
        // word becomes the path, and a second path is refused.
        if (arg == "--info")        o.info = true;
        else if (arg == "--params") o.params = true;
        else if (arg == "--state")  o.state = true;
        else if (arg == "--play")   o.play = true;
        else if (arg == "--bpm")    { if (! numeric (1, 999)) return false; o.bpm = number; }
        else if (arg == "--bars")   { if (! numeric (0, 10000)) return false; o.bars = number; }
        else if (arg == "--rate")   { if (! numeric (1000, 768000)) return false; o.rate = number; }
        else if (arg == "--block")  { if (! numeric (1, 65536)) return false; o.block = (int) number; }
        else if (arg.rfind ("--", 0) == 0 || ! o.path.empty()) { error = "unexpected argument " + arg; return false; }
        else o.path = arg;
    }
    if (o.path.empty())
        error = "no plug-in given";
    return error.empty();
}

// Takes the highest byte first, so 0x41424344 gives "ABCD". A byte outside printable ASCII becomes
// '?', which keeps the result at four characters.
std::string fourChars (int32_t code)
{
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        const char c = (char) ((code >> shift) & 0xff);
        s += (c >= 32 && c < 127) ? c : '?';
    }
    return s;
}

void printIdentity (Vst2Plugin& plugin)
{
    const auto id = plugin.getIdentity();
    std::printf ("magic: 0x%08X '%s'\n", (unsigned) id.magic, fourChars (id.magic).c_str());
    std::printf ("flags: 0x%llX\n", (unsigned long long) id.flags);
    std::printf ("unique id: 0x%08X '%s'\n", (unsigned) id.uniqueId, fourChars (id.uniqueId).c_str());
    std::printf ("version: 0x%X (%d)\n", (unsigned) id.version, id.version);
    std::printf ("category: %lld\n", (long long) id.category);
    std::printf ("programs: %d, parameters: %d, inputs: %d, outputs: %d\n", id.numPrograms, id.numParams, id.numInputs, id.numOutputs);
    std::printf ("effect name: %s\nvendor: %s\nproduct: %s\n", id.effectName.c_str(), id.vendor.c_str(), id.product.c_str());
    std::printf ("vendor version: 0x%llX\nvst version: %lld\n", (unsigned long long) id.vendorVersion, (long long) id.vstVersion);
    std::printf ("receives midi: %lld, sends midi: %lld\n", (long long) id.canReceiveMidi, (long long) id.canSendMidi);
    std::printf ("program name: \"%s\"\n", plugin.getProgramName().c_str());
}

void printParameters (Vst2Plugin& plugin)
{
    const int count = plugin.getIdentity().numParams;
    std::printf ("parameters: %d\n", count);
    for (int i = 0; i < count; ++i)
        std::printf ("param %d \"%s\" %.6f \"%s\"\n", i, plugin.getParameterName (i).c_str(),
                     plugin.getParameter (i), plugin.getParameterDisplay (i).c_str());
}

// getChunk hands back copies, so a plug-in that reuses its own buffer for the second save cannot
// alter the first. A plug-in without a chunk counts as a failure.
bool roundTripState (Vst2Plugin& plugin)
{
    const auto saved = plugin.getChunk();
    if (saved.empty())
    {
        std::printf ("state: the plug-in gave no chunk\n");
        return false;
    }
    plugin.setChunk (saved);
    const auto again = plugin.getChunk();
    const bool same = again == saved;
    std::printf ("state: %zu bytes saved, restored, saved again: %s\n", saved.size(), same ? "identical" : "DIFFERENT");
    return same;
}

void play (Vst2Plugin& plugin, const Options& o)
{
    // This comes first because it gives the transport its sample rate, from which samplesForBars
    // works. At 120 bpm, 48000 Hz and 4/4, four bars are 4 * 4 * 24000 = 384000 samples, or 750
    // blocks of 512.
    plugin.prepare (o.rate, o.block);
    plugin.transport.bpm = o.bpm;
    plugin.transport.playing = true;
    const auto total = plugin.transport.samplesForBars (o.bars);

    std::vector<Vst2MidiEvent> events;
    int blocks = 0;
    for (int64_t done = 0; done < total; ++blocks)
    {
        // The last block is cut to what is left: 1000 samples in blocks of 512 run as 512 and 488.
        const int n = (int) std::min<int64_t> (o.block, total - done);
        // process() appends to events, so printing starts at the size from before the call, while
        // the whole vector gives the final count.
        const auto first = events.size();
        plugin.process (n, {}, events);
        for (auto i = first; i < events.size(); ++i)
            std::printf ("%s\n", Vst2Plugin::formatEvent (events[i]).c_str());
        done += n;
    }
    std::printf ("produced %zu MIDI events in %lld samples (%d blocks)\n", events.size(), (long long) total, blocks);
}
}

// Exit code 2 means bad arguments, 1 a plug-in that did not load or a state that came back missing
// or different, and 0 the rest. The reports run in a fixed order, whatever the order of the
// options.
int main (int argc, char** argv)
{
    Options options;
    std::string error;
    if (! parseOptions (argc, argv, options, error))
    {
        std::cerr << error << "\n" << usage;
        return 2;
    }

    Vst2Plugin plugin;
    if (! plugin.load (options.path, error))
    {
        std::cerr << "cannot load the plug-in: " << error << "\n";
        return 1;
    }

    if (options.info)   printIdentity (plugin);
    if (options.params) printParameters (plugin);
    bool ok = true;
    if (options.state)  ok = roundTripState (plugin);
    if (options.play)   play (plugin, options);
    // Flushed while the plug-in is still loaded, so the reports are out even if closing it in the
    // destructor crashes the process.
    std::fflush (stdout);
    return ok ? 0 : 1;
}
