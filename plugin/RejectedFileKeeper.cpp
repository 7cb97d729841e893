/*
 * Picks a free name in the file's own folder, copies the file there and returns the copy only if
 * copying succeeded.
 */
#include "plugin/RejectedFileKeeper.h"

juce::File RejectedFileKeeper::keepCopy (const juce::File& file)
{
    if (! file.existsAsFile())
        return {};

    const auto copy = file.getParentDirectory().getNonexistentChildFile (file.getFileName() + ".bad", {}, false);
    if (! file.copyFileTo (copy))
        return {};
    return copy;
}
