/*
 * Formats text, parameters and MIDI events as single lines and writes them out in the order they
 * were added.
 */
#include "tools/wintesthost/Listing.h"

#include <cstdio>

bool Listing::writeTo (const std::string& path) const
{
    // Binary mode keeps a bare "\n" at the line ends, where text mode on Windows would write
    // "\r\n".
    auto* file = std::fopen (path.c_str(), "wb");
    if (file == nullptr)
        return false;

    for (const auto& line : lines)
        std::fprintf (file, "%s\n", line.c_str());

    return std::fclose (file) == 0;
}

void Listing::addText (const std::string& prefix, const std::string& text)
{
    // "a\r\n\nb" gives three prefixed lines: a, an empty one and b. A newline at the very end adds
    // no further line.
    size_t start = 0;
    while (start < text.size())
    {
        auto end = text.find ('\n', start);
        if (end == std::string::npos)
            end = text.size();
        auto line = text.substr (start, end - start);
        if (! line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back (prefix + line);
        start = end + 1;
    }
}

std::string Listing::parameterLine (int index, const std::string& name, double defaultValue)
{
    // Six decimals hide float rounding, so 0.1f and 0.1 both print as 0.100000.
    char text[64];
    std::snprintf (text, sizeof (text), " default %.6f", defaultValue);
    return "param " + std::to_string (index) + " \"" + name + "\"" + text;
}

std::string Listing::midiLine (long long samplePosition, int status, int data1, int data2)
{
    char text[96];
    std::snprintf (text, sizeof (text), "midi %lld %02x %d %d", samplePosition, status, data1, data2);
    return text;
}
