/*
 * Resolves the output folder against the working directory, creates it together with missing
 * parents, then replaces one file per icon and stops at the first failure, so the exit status is 2
 * for wrong usage and 1 for a file-system error.
 */
#include "icongen/IconShapes.h"
#include <iostream>

// Writes every icon as "<name>.path" into the folder given as the only argument.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: qovrel-icongen <output folder>\n";
        return 2;
    }

    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    for (const auto& icon : IconShapes::buildAll())
    {
        const auto bytes = IconShapes::toStream (icon.path);
        const auto file = folder.getChildFile (icon.name + ".path");
        if (! file.replaceWithData (bytes.getData(), bytes.getSize()))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
    }
    return 0;
}
