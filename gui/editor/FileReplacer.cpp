#include "gui/editor/FileReplacer.h"
#include <cstdio>

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #include <sys/stat.h>
#endif

juce::File FileReplacer::resolveLinks (const juce::File& file)
{
    auto current = file;
    for (int hops = 0; hops <= maxLinkHops; ++hops)
    {
        if (! current.isSymbolicLink())
            return current;
        current = current.getLinkedTarget();
    }
    return {};
}

void FileReplacer::copyPermissions (const juce::File& from, const juce::File& to)
{
   #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    struct stat info;
    if (stat (from.getFullPathName().toRawUTF8(), &info) == 0)
        chmod (to.getFullPathName().toRawUTF8(), info.st_mode & 07777);
   #else
    juce::ignoreUnused (from, to);   // the system's replace keeps the attributes there
   #endif
}

bool FileReplacer::moveOver (juce::TemporaryFile& temporary, const juce::File& target)
{
    // rename() replaces the target in one step where the system allows it, so
    // the old file is never deleted before the new one is in place.
   #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    if (std::rename (temporary.getFile().getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0)
        return true;
   #endif
    return temporary.overwriteTargetFileWithTemporary();
}

bool FileReplacer::replace (const juce::File& file, const Writer& write)
{
    const auto target = resolveLinks (file);
    if (target == juce::File())
        return false;

    // A hidden, not yet existing sibling of the real file: never a name the user owns.
    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream out (temporary.getFile(), 16384);
        if (! out.openedOk())
            return false;
        // Before any content is written, so a private file never shows it to others.
        copyPermissions (target, temporary.getFile());
        if (! write (out))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }

    return moveOver (temporary, target);
}
