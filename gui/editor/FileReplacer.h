#pragma once

#include <juce_core/juce_core.h>
#include <functional>

// Replaces a file's content in one step. The new bytes go to a hidden
// sibling of the real file, which takes over the old file's permissions and
// is then renamed over it, so a failed write keeps the old file. A symbolic
// link is followed to its target: the link stays a link and the file it
// points to gets the new content.
class FileReplacer
{
public:
    using Writer = std::function<bool (juce::OutputStream&)>;

    // Links followed at most, as the system's own limit.
    static constexpr int maxLinkHops = 40;

    // The file a write to `file` lands in: the end of its chain of links, or
    // `file` itself. An empty File when the links loop or run too deep.
    static juce::File resolveLinks (const juce::File& file);

    // Writes through `write` and puts the result in place. Returns success.
    static bool replace (const juce::File& file, const Writer& write);

private:
    static void copyPermissions (const juce::File& from, const juce::File& to);
    static bool moveOver (juce::TemporaryFile& temporary, const juce::File& target);
};
