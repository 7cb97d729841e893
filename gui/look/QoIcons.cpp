/*
 * Turns an icon id into a drawable path read from data embedded in the binary. One switch maps
 * each id to its name, bytes and length, and both public methods go through it, so the name and
 * the data of an icon cannot come from different tables. Nothing is cached: each load parses the
 * bytes again.
 */
#include "gui/look/QoIcons.h"
#include <QovrelBinaryData.h>

namespace
{
// Points at string literals and embedded data without owning them, so copies are cheap and nothing
// has to be freed.
struct IconResource
{
    const char* stem;
    const char* data;
    int size;
};

IconResource resourceFor (QoIcons::Id icon)
{
    using Id = QoIcons::Id;
    namespace B = BinaryData;
    // There is no default case, which lets a compiler warn when a new id is added without an entry
    // here.
    switch (icon)
    {
        case Id::cornerResizer:      return { "cornerResizer", B::cornerResizer_path, B::cornerResizer_pathSize };
        case Id::triangleLeft:       return { "triangleLeft", B::triangleLeft_path, B::triangleLeft_pathSize };
        case Id::triangleRight:      return { "triangleRight", B::triangleRight_path, B::triangleRight_pathSize };
        case Id::chevronWideUp:      return { "chevronWideUp", B::chevronWideUp_path, B::chevronWideUp_pathSize };
        case Id::chevronWideDown:    return { "chevronWideDown", B::chevronWideDown_path, B::chevronWideDown_pathSize };
        case Id::chevronNarrowRight: return { "chevronNarrowRight", B::chevronNarrowRight_path, B::chevronNarrowRight_pathSize };
        case Id::chevronNarrowLeft:  return { "chevronNarrowLeft", B::chevronNarrowLeft_path, B::chevronNarrowLeft_pathSize };
        case Id::chevronNarrowUp:    return { "chevronNarrowUp", B::chevronNarrowUp_path, B::chevronNarrowUp_pathSize };
        case Id::chevronNarrowDown:  return { "chevronNarrowDown", B::chevronNarrowDown_path, B::chevronNarrowDown_pathSize };
        case Id::dice:               return { "dice", B::dice_path, B::dice_pathSize };
        case Id::eraser:             return { "eraser", B::eraser_path, B::eraser_pathSize };
        case Id::roundChevronRight:  return { "roundChevronRight", B::roundChevronRight_path, B::roundChevronRight_pathSize };
        case Id::roundChevronLeft:   return { "roundChevronLeft", B::roundChevronLeft_path, B::roundChevronLeft_pathSize };
        case Id::menu:               return { "menu", B::menu_path, B::menu_pathSize };
        case Id::power:              return { "power", B::power_path, B::power_pathSize };
        case Id::undo:               return { "undo", B::undo_path, B::undo_pathSize };
        case Id::redo:               return { "redo", B::redo_path, B::redo_pathSize };
        case Id::speaker:            return { "speaker", B::speaker_path, B::speaker_pathSize };
        case Id::exit:               return { "exit", B::exit_path, B::exit_pathSize };
        case Id::info:               return { "info", B::info_path, B::info_pathSize };
    }
    // Reached only by a value outside the enumeration; the null data tells load to skip reading.
    return { "", nullptr, 0 };
}
} // namespace

juce::Path QoIcons::load (Id icon)
{
    const auto resource = resourceFor (icon);
    juce::Path path;
    if (resource.data != nullptr)
    {
        // The false makes the stream read the embedded bytes in place instead of copying them.
        juce::MemoryInputStream in (resource.data, (size_t) resource.size, false);
        // The bytes must be in the binary form that juce::Path writes to a stream, not SVG text.
        path.loadPathFromStream (in);
    }
    return path;
}

const char* QoIcons::getResourceStem (Id icon)
{
    // The stem is a literal, so the pointer stays valid after the temporary entry is gone; an
    // unknown id gives "".
    return resourceFor (icon).stem;
}
