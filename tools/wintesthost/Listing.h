#pragma once

#include <string>
#include <vector>

// What a deliverable shows a host, in a form that is the same for VST3 and
// VST2 and for both architectures: the run script compares the listings of
// all four deliverables line by line.
class Listing
{
public:
    void add (const std::string& line) { lines.push_back (line); }
    void addText (const std::string& prefix, const std::string& text); // one line per line of text
    bool writeTo (const std::string& path) const;

    static std::string parameterLine (int index, const std::string& name, double defaultValue);
    static std::string midiLine (long long samplePosition, int status, int data1, int data2);

private:
    std::vector<std::string> lines;
};
