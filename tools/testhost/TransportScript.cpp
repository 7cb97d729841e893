/*
 * Parses a script into commands and carries them out one by one against a plug-in session. Some
 * commands change the transport, some queue MIDI, and others act on the session's parameters,
 * state or clock time. Only a run moves the sample position: it prepares the session with the
 * current rate and block sizes, then hands over queued MIDI in the block that covers it. The play
 * head reads the same transport, which moves on after each block. MIDI the plug-in sends is kept
 * and also passed to the line sink.
 */
#include "testhost/TransportScript.h"
#include <cerrno>
#include <cstdlib>

namespace
{
// Accepts the text only if strtod uses all of it, so "120bpm" fails at the b. errno is cleared
// first because strtod sets it only on a range error, such as 1e999. The finite check turns away
// "inf" and "nan", which strtod itself accepts. The value may be written even when the result is
// false.
bool parseNumber (const juce::String& text, double& value)
{
    const auto s = text.trim();
    if (s.isEmpty())
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod (s.toRawUTF8(), &end);
    return errno == 0 && end != nullptr && *end == '\0' && std::isfinite (value);
}

// The digits-only check rules out signs, so a negative count or offset never gets through. Base 10
// makes "010" ten, and a number too large for 64 bits is caught through errno.
bool parseWhole (const juce::String& text, juce::int64& value)
{
    const auto s = text.trim();
    if (s.isEmpty() || ! s.containsOnly ("0123456789"))
        return false;
    char* end = nullptr;
    errno = 0;
    value = (juce::int64) std::strtoll (s.toRawUTF8(), &end, 10);
    return errno == 0 && *end == '\0';
}

bool parseHexByte (const juce::String& text, juce::uint8& value)
{
    const auto s = text.trim();
    if (s.isEmpty() || s.length() > 2 || ! s.containsOnly ("0123456789abcdefABCDEF"))
        return false;
    value = (juce::uint8) s.getHexValue32();
    return true;
}

bool expectArgs (const juce::StringArray& args, int count, const char* usage, juce::String& error)
{
    if (args.size() == count)
        return true;
    error = juce::String ("usage: ") + usage;
    return false;
}

constexpr int maxBlockSize = 65536;
constexpr juce::int64 maxWaitMs = 60000;
}

// Only a reference to the session is kept, so the session must outlive this object.
TransportScript::TransportScript (PluginSession& sessionToDrive, LineSink sink)
    : session (sessionToDrive), out (std::move (sink))
{
}

std::vector<ScriptCommand> TransportScript::parse (const juce::String& text)
{
    std::vector<ScriptCommand> commands;
    juce::StringArray lines;
    lines.addLines (text);

    for (int i = 0; i < lines.size(); ++i)
    {
        const auto line = lines[i].trim();
        if (line.isEmpty() || line.startsWithChar ('#'))
            continue;

        juce::StringArray words;
        // Quotes keep words with spaces together, as in param "Filter Cutoff" 0.5. The quotes are
        // still on the words when empty ones are dropped, so a deliberate "" survives as an empty
        // argument. They are removed after that.
        words.addTokens (line, " \t", "\"");
        words.removeEmptyStrings();
        for (auto& w : words)
            w = w.unquoted();

        ScriptCommand command;
        // Blank lines and comments count too, so the number matches the line in the script's text.
        command.line = i + 1;
        // Only the command name is lowered; arguments keep their case, which matters for file and
        // parameter names. A trimmed line that isn't empty has at least one word, so words[0]
        // exists.
        command.name = words[0].toLowerCase();
        words.remove (0);
        command.args = words;
        commands.push_back (command);
    }
    return commands;
}

bool TransportScript::run (const std::vector<ScriptCommand>& commands, juce::String& error)
{
    for (const auto& command : commands)
    {
        if (! execute (command, error))
        {
            error = "line " + juce::String (command.line) + " (" + command.name + "): " + error;
            return false;
        }
    }
    return true;
}

// Names are compared exactly, so a command built without parse() needs its name in lower case.
bool TransportScript::execute (const ScriptCommand& command, juce::String& error)
{
    const auto& name = command.name;
    const auto& args = command.args;

    if (name == "rate")   return setRate (args, error);
    if (name == "block")  return setBlockSizes (args, error);
    if (name == "tempo")  return setTempo (args, error);
    if (name == "seek")   return seek (args, error);
    if (name == "loop")   return setLoop (args, error);
    if (name == "run")    return runCommand (args, error);
    if (name == "param")  return setParameter (args, error);
    if (name == "midi")   return addMidi (args, error);
    if (name == "save")   return saveState (args, error);
    if (name == "load")   return loadState (args, error);
    if (name == "value")  return printValue (args, error);
    if (name == "wait")   return waitFor (args, error);

    if (name == "play" || name == "stop")
    {
        if (! expectArgs (args, 0, name.toRawUTF8(), error))
            return false;
        transport.playing = name == "play";
        return true;
    }

    error = "unknown command";
    return false;
}

bool TransportScript::setRate (const juce::StringArray& args, juce::String& error)
{
    double rate = 0.0;
    if (! expectArgs (args, 1, "rate <hz>", error))
        return false;
    if (! parseNumber (args[0], rate) || rate < 1000.0 || rate > 768000.0)
    {
        error = "the sample rate must be a number from 1000 to 768000";
        return false;
    }
    // This changes the transport only; the session gets the new rate when the next run prepares
    // it.
    transport.sampleRate = rate;
    return true;
}

bool TransportScript::setBlockSizes (const juce::StringArray& args, juce::String& error)
{
    if (args.isEmpty())
    {
        error = "usage: block <samples> [<samples> ...]";
        return false;
    }

    // Sizes are collected aside first, so "block 64 0" fails without disturbing the cycle in use.
    // A valid list starts again from its first size.
    std::vector<int> sizes;
    for (const auto& a : args)
    {
        juce::int64 size = 0;
        if (! parseWhole (a, size) || size < 1 || size > maxBlockSize)
        {
            error = "a block size must be a whole number from 1 to " + juce::String (maxBlockSize);
            return false;
        }
        sizes.push_back ((int) size);
    }
    blockSizes = sizes;
    nextBlockIndex = 0;
    return true;
}

bool TransportScript::setTempo (const juce::StringArray& args, juce::String& error)
{
    double bpm = 0.0;
    if (! expectArgs (args, 1, "tempo <bpm>", error))
        return false;
    if (! parseNumber (args[0], bpm) || bpm < 1.0 || bpm > 999.0)
    {
        error = "the tempo must be a number from 1 to 999";
        return false;
    }
    transport.bpm = bpm;
    return true;
}

bool TransportScript::seek (const juce::StringArray& args, juce::String& error)
{
    double ppq = 0.0;
    if (! expectArgs (args, 1, "seek <ppq>", error))
        return false;
    if (! parseNumber (args[0], ppq))
    {
        error = "the position must be a number of quarter notes";
        return false;
    }
    transport.seek (ppq);
    return true;
}

bool TransportScript::setLoop (const juce::StringArray& args, juce::String& error)
{
    if (args.size() == 1 && args[0] == "off")
    {
        transport.clearLoop();
        return true;
    }

    double start = 0.0, end = 0.0;
    if (! expectArgs (args, 2, "loop <start> <end> | loop off", error))
        return false;
    if (! parseNumber (args[0], start) || ! parseNumber (args[1], end) || end <= start)
    {
        error = "the loop needs two positions in quarter notes, the end after the start";
        return false;
    }
    transport.setLoop (start, end);
    return true;
}

bool TransportScript::runCommand (const juce::StringArray& args, juce::String& error)
{
    juce::int64 numSamples = 0;
    if (! expectArgs (args, 1, "run <samples>", error))
        return false;
    if (! parseWhole (args[0], numSamples))
    {
        error = "the length must be a whole number of samples";
        return false;
    }
    return runSamples (numSamples, error);
}

bool TransportScript::setParameter (const juce::StringArray& args, juce::String& error)
{
    if (! expectArgs (args, 2, "param <#index | id | name> <plain value>", error))
        return false;

    const int index = session.findParameter (args[0]);
    if (index < 0)
    {
        error = "no parameter \"" + args[0] + "\"";
        return false;
    }
    // The number is parsed only to turn away other text. The session gets the original string,
    // because the plug-in does the conversion from plain value itself.
    double plain = 0.0;
    if (! parseNumber (args[1], plain))
    {
        error = "the value must be a number";
        return false;
    }
    return session.setParameterPlain (index, args[1], error);
}

bool TransportScript::printValue (const juce::StringArray& args, juce::String& error)
{
    if (! expectArgs (args, 1, "value <#index | id | name>", error))
        return false;

    const int index = session.findParameter (args[0]);
    if (index < 0)
    {
        error = "no parameter \"" + args[0] + "\"";
        return false;
    }
    out ("value " + args[0] + " " + session.getParameterText (index));
    return true;
}

bool TransportScript::waitFor (const juce::StringArray& args, juce::String& error)
{
    juce::int64 ms = 0;
    if (! expectArgs (args, 1, "wait <milliseconds>", error))
        return false;
    if (! parseWhole (args[0], ms) || ms > maxWaitMs)
    {
        error = "the wait must be a whole number of milliseconds up to " + juce::String (maxWaitMs);
        return false;
    }
    // A plug-in's timers run on its own message thread; a host gives them
    // wall-clock time between blocks.
    juce::Thread::sleep ((int) ms);
    return true;
}

bool TransportScript::addMidi (const juce::StringArray& args, juce::String& error)
{
    juce::int64 offset = 0;
    if (args.size() < 2 || ! parseWhole (args[0], offset))
    {
        error = "usage: midi <sampleOffset> <hex bytes...>";
        return false;
    }

    std::vector<juce::uint8> bytes;
    for (int i = 1; i < args.size(); ++i)
    {
        juce::uint8 b = 0;
        if (! parseHexByte (args[i], b))
        {
            error = "\"" + args[i] + "\" is not a hex byte";
            return false;
        }
        bytes.push_back (b);
    }

    // A SysEx message must end in F7, so its last byte is left out of the data check, which wants
    // values below 80 hex. Other messages must have the exact length their status byte calls for:
    // 90 3C 64 passes because a note-on takes three bytes, while 90 3C is refused. A first byte
    // below 80 is refused too, so running status is not accepted.
    const bool isSysEx = bytes[0] == 0xf0;
    const int expectedLength = juce::MidiMessage::getMessageLengthFromFirstByte (bytes[0]);
    const bool dataBytesValid = std::all_of (bytes.begin() + 1, bytes.end() - (isSysEx ? 1 : 0),
                                             [] (juce::uint8 b) { return b < 0x80; });
    if (bytes[0] < 0x80 || ! dataBytesValid
        || (isSysEx ? bytes.back() != 0xf7 : (int) bytes.size() != expectedLength))
    {
        error = "not a complete MIDI message";
        return false;
    }

    const juce::MidiMessage message (bytes.data(), (int) bytes.size());
    // The offset becomes an absolute position now: offset 100 after 1024 processed samples gives
    // 1124. runBlock() stops at the first event that isn't due, so the queue must stay sorted. The
    // stable sort keeps script order for events on the same sample.
    pendingInput.push_back ({ session.getSamplesProcessed() + offset, message });
    std::stable_sort (pendingInput.begin(), pendingInput.end(),
                      [] (const PendingInput& a, const PendingInput& b) { return a.sample < b.sample; });
    return true;
}

bool TransportScript::saveState (const juce::StringArray& args, juce::String& error)
{
    if (! expectArgs (args, 1, "save <file>", error))
        return false;
    // A relative path starts at the working directory; an absolute one is used as given.
    const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile (args[0]);
    const auto state = session.getState();
    if (! file.replaceWithData (state.getData(), state.getSize()))
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }
    out ("saved " + juce::String ((juce::int64) state.getSize()) + " bytes to " + file.getFullPathName());
    return true;
}

bool TransportScript::loadState (const juce::StringArray& args, juce::String& error)
{
    if (! expectArgs (args, 1, "load <file>", error))
        return false;
    const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile (args[0]);
    juce::MemoryBlock state;
    if (! file.existsAsFile() || ! file.loadFileAsData (state))
    {
        error = "cannot read " + file.getFullPathName();
        return false;
    }
    // setState() returns nothing, so the line below tells how much was read from the file, not how
    // the plug-in took it.
    session.setState (state);
    out ("loaded " + juce::String ((juce::int64) state.getSize()) + " bytes from " + file.getFullPathName());
    return true;
}

// Needs at least one entry in blockSizes, which is public and can also be set without the block
// command.
int TransportScript::largestBlockSize() const
{
    return *std::max_element (blockSizes.begin(), blockSizes.end());
}

int TransportScript::nextBlockSize()
{
    // The modulo on reading matters when blockSizes was replaced by a shorter list from outside,
    // since only the block command resets the index.
    const int size = blockSizes[nextBlockIndex % blockSizes.size()];
    nextBlockIndex = (nextBlockIndex + 1) % blockSizes.size();
    return size;
}

bool TransportScript::runSamples (juce::int64 numSamples, juce::String& error)
{
    if (! session.isLoaded())
    {
        error = "no plug-in loaded";
        return false;
    }

    // Preparing for the largest size in the cycle means no later block of this run exceeds what
    // the plug-in was told to expect. It happens even for a run of 0 samples.
    session.prepare (transport.sampleRate, largestBlockSize());

    for (juce::int64 done = 0; done < numSamples;)
    {
        // The last block is cut to what is left: sizes 64 and 128 with 300 samples give 64, 128,
        // 64, 44. A cut block still uses up its turn, so the next run goes on with the size after
        // it.
        const int size = (int) juce::jmin ((juce::int64) nextBlockSize(), numSamples - done);
        runBlock (size);
        done += size;
    }
    return true;
}

void TransportScript::runBlock (int numSamples)
{
    const auto blockStart = session.getSamplesProcessed();
    juce::MidiBuffer input;
    auto due = pendingInput.begin();
    // Queue positions are absolute, but the buffer wants offsets inside the block. With blocks of
    // 512 from sample 0, an event at 700 waits for the second block and lands at 188. One whose
    // position has already passed goes to offset 0.
    for (; due != pendingInput.end() && due->sample < blockStart + numSamples; ++due)
        input.addEvent (due->message, (int) juce::jmax ((juce::int64) 0, due->sample - blockStart));
    pendingInput.erase (pendingInput.begin(), due);

    // The session appends to events, which holds the output of all runs, so only entries from here
    // on are new and get printed.
    const auto firstNew = events.size();
    session.processBlock (numSamples, &playHead, input, events);
    for (auto i = firstNew; i < events.size(); ++i)
        out (formatEvent (events[i]));

    // The transport moves only after processing, so during the block the play head shows where the
    // block starts.
    transport.advance (numSamples);
    samplesRun += numSamples;
    ++blocksRun;
}

// Each byte is padded to two digits, as in "midi 1024 90 3C 05".
juce::String TransportScript::formatEvent (const HostedMidiEvent& event)
{
    auto line = "midi " + juce::String (event.sample);
    for (auto b : event.bytes)
        line << " " << juce::String::toHexString ((int) b).paddedLeft ('0', 2).toUpperCase();
    return line;
}
