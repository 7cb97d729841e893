/*
 * The palette is checked entry by entry, along with the index arithmetic for track colours and the
 * typed reading of component properties. Each style test fills a bare component's property set and
 * reads it back through StyleProperties, so no editor is needed. A missing property gives the
 * caller's default, and a stored one wins even when it is zero.
 */
#include "gui/look/ColourPalette.h"
#include "gui/look/StyleProperties.h"
#include <gtest/gtest.h>

TEST (ColourPalette, HoldsTheTwentyFourColours)
{
    // Sized by numColours: a smaller palette would not compile with these 24 values, and a larger
    // one would compare its extra entries with zero.
    const juce::uint32 expected[ColourPalette::numColours] = {
        0xff000000, 0xff3b3b3b, 0xff181818, 0xff38c4c8, 0xffeb6292, 0xffec8845, 0xff37a34a, 0xffd9cf46,
        0xfff39800, 0xffea5549, 0xffd460a1, 0xff2e2e2e, 0xff121212, 0xffd0d0d0, 0xffd0d0d0, 0xffd0d0d0,
        0xffd0d0d0, 0xffd0d0d0, 0x05d0d0d0, 0x05d0d0d0, 0x05d0d0d0, 0x05d0d0d0, 0x05d0d0d0, 0xff000000
    };
    juce::SharedResourcePointer<ColourPalette> palette;
    for (int i = 0; i < ColourPalette::numColours; ++i)
        EXPECT_EQ (palette->operator[] (i).getARGB(), expected[i]) << "entry " << i;
}

TEST (ColourPalette, TrackColoursStartAtEntryThree)
{
    juce::SharedResourcePointer<ColourPalette> palette;
    // Track indices count from 0 and are offset by 3, so 2 gives entry 5 and 7 gives entry 10 of
    // the table above.
    EXPECT_EQ (ColourPalette::trackColourIndex (2), 5);
    EXPECT_EQ ((*palette)[ColourPalette::trackColourIndex (2)], juce::Colour (0xffec8845));
    EXPECT_EQ ((*palette)[ColourPalette::trackColourIndex (7)], juce::Colour (0xffd460a1));
}

TEST (StyleProperties, ColourTextParsesWithOrWithoutPrefix)
{
    struct Case { const char* text; juce::uint32 argb; };
    // The text is hex ARGB, and characters that are not hex digits, like the dashes, are passed
    // over.
    const Case cases[] = { { "ff202020", 0xff202020 }, { "0xff202020", 0xff202020 }, { "0xFF616263", 0xff616263 },
                           { "0", 0x00000000 }, { "ff-20-20-20", 0xff202020 }, { "", 0x00000000 } };
    for (const auto& c : cases)
    {
        juce::Component component;
        component.getProperties().set ("bgcolor", c.text);
        // The default is opaque black, so a transparent result can only come from the stored text.
        EXPECT_EQ (StyleProperties::getColour (component, "bgcolor", "ff000000").getARGB(), c.argb) << c.text;
    }
}

TEST (StyleProperties, MissingPropertiesTakeTheDefaultAndStayMissing)
{
    juce::Component component;
    EXPECT_EQ (StyleProperties::getColour (component, "bgcolor", juce::Colours::black.toString()), juce::Colours::black);
    EXPECT_EQ (StyleProperties::getColour (component, "outlinecolor", juce::Colour().toString()), juce::Colour());
    EXPECT_DOUBLE_EQ (StyleProperties::getReal (component, "fontsize", 0.6), 0.6);
    EXPECT_EQ (StyleProperties::getInt (component, "ssp", 0), 0);
    EXPECT_FALSE (StyleProperties::getFlag (component, "barflag", false));
    EXPECT_EQ (StyleProperties::getText (component, "fontface", "Medium"), "Medium");
    // Reading must not write the defaults back into the set.
    EXPECT_EQ (component.getProperties().size(), 0);
}

TEST (StyleProperties, StoredValuesWinOverDefaults)
{
    juce::Component component;
    auto& properties = component.getProperties();
    properties.set ("fontsize", 0.82);
    properties.set ("ssp", 3);
    // A flag need not be stored as 1: 2 also reads as true, and the stored 0 below beats a default
    // of true.
    properties.set ("barflag", 2);
    properties.set ("pol", 0);
    properties.set ("fontface", "SemiBold");

    EXPECT_DOUBLE_EQ (StyleProperties::getReal (component, "fontsize", 0.6), 0.82);
    EXPECT_EQ (StyleProperties::getInt (component, "ssp", 0), 3);
    EXPECT_TRUE (StyleProperties::getFlag (component, "barflag", false));
    EXPECT_FALSE (StyleProperties::getFlag (component, "pol", true));
    EXPECT_EQ (StyleProperties::getText (component, "fontface", "Medium"), "SemiBold");
}
