#pragma once

#include <string>

// Prints one line per check and counts the results; the host's exit code and
// closing line come from here.
class CheckLog
{
public:
    explicit CheckLog (std::string prefix);

    bool expect (bool condition, const std::string& what);
    bool expectEqual (const std::string& got, const std::string& wanted, const std::string& what);
    bool expectEqual (long long got, long long wanted, const std::string& what);
    void note (const std::string& text) const;

    int failures() const noexcept { return failed; }
    void printSummary() const;

private:
    std::string prefix;
    int passed = 0;
    int failed = 0;
};
