#pragma once

#include <string>

// The pattern the played session runs: a saved default state with steps
// switched on in the first snapshot of tracks 1 and 2, so that a plug-in that
// plays its pattern has notes to send.
class SessionPattern
{
public:
    // The saved state with the session's steps on, in the framework's state
    // container; empty when the state does not have the expected layout.
    static std::string applyTo (const std::string& savedState);

private:
    static bool switchStepOn (std::string& xml, int track, int block, int step);
    static std::string wrapInContainer (const std::string& xml);
};
