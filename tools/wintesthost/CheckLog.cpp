/*
 * Prints test results line by line under a common prefix and counts them for a summary. The
 * expectEqual() overloads build a text with the values and go through expect(), the one place that
 * counts.
 */
#include "tools/wintesthost/CheckLog.h"

#include <cstdio>
#include <utility>

CheckLog::CheckLog (std::string prefixToUse) : prefix (std::move (prefixToUse)) {}

bool CheckLog::expect (bool condition, const std::string& what)
{
    std::printf ("%s %s %s\n", prefix.c_str(), condition ? "ok  " : "FAIL", what.c_str());
    // Flushed at once so the line is not lost if the next check crashes.
    std::fflush (stdout);
    ++(condition ? passed : failed);
    return condition;
}

bool CheckLog::expectEqual (const std::string& got, const std::string& wanted, const std::string& what)
{
    return expect (got == wanted, what + ": \"" + got + "\"" + (got == wanted ? "" : ", wanted \"" + wanted + "\""));
}

// For what "count", 3 against 4 prints "count: 3, wanted 4"; a match leaves out the wanted part.
bool CheckLog::expectEqual (long long got, long long wanted, const std::string& what)
{
    return expect (got == wanted, what + ": " + std::to_string (got)
                                      + (got == wanted ? "" : ", wanted " + std::to_string (wanted)));
}

void CheckLog::note (const std::string& text) const
{
    std::printf ("%s      %s\n", prefix.c_str(), text.c_str());
}

void CheckLog::printSummary() const
{
    std::printf ("%s %d passed, %d failed\n", prefix.c_str(), passed, failed);
    std::fflush (stdout);
}
