/*
 * Stores a state as XML text in a one-entry zip and reads it back. Writing goes through
 * FileReplacer, so a failure keeps the old archive. Reading checks the size first and the XML
 * limits second, and a null result at either stage means there is no usable state.
 */
#include "gui/editor/PresetArchive.h"
#include "gui/editor/FileReplacer.h"
#include "plugin/StateReader.h"
#include "plugin/XmlGate.h"

bool PresetArchive::write (const juce::XmlElement& state, const juce::String& entryName, const juce::File& archive)
{
    const auto text = state.toString();
    juce::MemoryBlock bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());

    juce::ZipFile::Builder builder;
    // The stream refers to bytes without copying them, so bytes must outlive the writeToStream
    // call below. The builder owns the stream.
    builder.addEntry (new juce::MemoryInputStream (bytes, false), compressionLevel, entryName,
                      juce::Time::getCurrentTime());

    return FileReplacer::replace (archive, [&builder] (juce::OutputStream& out)
    {
        return builder.writeToStream (out, nullptr);
    });
}

std::unique_ptr<juce::String> PresetArchive::readFirstEntryText (const juce::File& archive)
{
    auto stream = std::make_unique<juce::FileInputStream> (archive);
    if (stream->failedToOpen())
        return nullptr;

    // The zip takes ownership of the stream, hence the release.
    juce::ZipFile zip (stream.release(), true);
    if (zip.getNumEntries() < 1)
        return nullptr;

    const auto* entry = zip.getEntry (0);
    // Turns away an entry by its declared size before anything is decompressed.
    if (entry == nullptr || entry->uncompressedSize > maxEntryBytes)
        return nullptr;

    std::unique_ptr<juce::InputStream> entryStream (zip.createStreamForEntry (0));
    if (entryStream == nullptr)
        return nullptr;

    // The header's size may lie: read at most one byte past the cap.
    juce::MemoryBlock content;
    // The extra byte tells an entry of exactly maxEntryBytes, which is accepted, from a longer
    // one.
    const auto read = entryStream->readIntoMemoryBlock (content, (ssize_t) maxEntryBytes + 1);
    if ((juce::int64) read > maxEntryBytes)
        return nullptr;

    return std::make_unique<juce::String> (juce::String::fromUTF8 ((const char*) content.getData(),
                                                                  (int) content.getSize()));
}

std::unique_ptr<juce::XmlElement> PresetArchive::readState (const juce::File& archive)
{
    auto text = readFirstEntryText (archive);
    if (text == nullptr)
        return nullptr;
    // An entry deeper or larger than any state never reaches the parser.
    return XmlGate::parse (*text, StateReader::limits());
}
