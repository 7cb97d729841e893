#pragma once

#include <juce_core/juce_core.h>
#include <memory>

// A preset archive: a ZIP file with one deflated entry "<name>.qovrel" that
// holds the plug-in state as XML text. Archives come from anywhere, so
// reading never extracts to disk, never uses entry names as paths and
// refuses an entry that inflates beyond any real state.
class PresetArchive
{
public:
    static constexpr juce::int64 maxEntryBytes = 64 * 1024 * 1024;
    static constexpr int compressionLevel = 6;

    // Writes the archive in one step (FileReplacer): a failed write keeps the
    // old file, a link stays a link, the file keeps its permissions. Returns success.
    static bool write (const juce::XmlElement& state, const juce::String& entryName, const juce::File& archive);

    // The XML text of the first entry, or nothing when the file is not a ZIP
    // archive, has no entry, or its entry is too large.
    static std::unique_ptr<juce::String> readFirstEntryText (const juce::File& archive);

    // The parsed first entry, or nullptr when it is missing or not XML.
    static std::unique_ptr<juce::XmlElement> readState (const juce::File& archive);
};
