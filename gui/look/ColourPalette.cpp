/*
 * Fills the colour table from a fixed list of ARGB values whose top byte is the alpha.
 */
#include "gui/look/ColourPalette.h"

ColourPalette::ColourPalette()
{
    const juce::uint32 argb[numColours] = {
        0xff000000, 0xff3b3b3b, 0xff181818,
        0xff38c4c8, 0xffeb6292, 0xffec8845, 0xff37a34a, 0xffd9cf46, 0xfff39800, 0xffea5549, 0xffd460a1,
        0xff2e2e2e, 0xff121212,
        0xffd0d0d0, 0xffd0d0d0, 0xffd0d0d0, 0xffd0d0d0, 0xffd0d0d0,
        0x05d0d0d0, 0x05d0d0d0, 0x05d0d0d0, 0x05d0d0d0, 0x05d0d0d0,
        0xff000000
    };

    // Both arrays are sized by numColours, so the index stays inside the two.
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = juce::Colour (argb[i]);
}
