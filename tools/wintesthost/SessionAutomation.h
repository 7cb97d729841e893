#pragma once

#include <string>
#include <vector>

// The host's automation for the played session, set before its first block:
// the first and the last parameter flip to the other end of their range, and
// MIDI thru goes on so that the session's input notes may come out.
class SessionAutomation
{
public:
    struct Change { int index; double value; };

    static std::vector<Change> choose (const std::vector<std::string>& names, const std::vector<double>& defaults);
    static constexpr const char* midiThruName = "Midi Thru";
};
