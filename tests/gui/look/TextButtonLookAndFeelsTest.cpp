/*
 * Draws JUCE text buttons through four look-and-feels and checks the operations recorded on the
 * way; only the last test looks at pixels. Each recordButton call runs the background and then the
 * text drawing into a fresh RecordingContext, from which pathsOf and glyphsOf pick operations by
 * kind, in drawing order. For the dir, preset and MIDI learn buttons, path 0 is the shape, path 1
 * its outline, and later paths are an icon or hover effects. A change in the number or order of
 * drawing calls therefore shifts these indexes and fails tests even when the picture looks the
 * same.
 */
#include "gui/look/QoCLAF_DirButton.h"
#include "gui/look/QoCLAF_FlatButton.h"
#include "gui/look/QoCLAF_MidiLearnButton.h"
#include "gui/look/QoCLAF_PresetButton.h"
#include "gui/look/TypefaceTable.h"
#include "support/GuiTestSupport.h"
#include "support/RecordingContext.h"
#include <gtest/gtest.h>

using Kind = RecordingContext::Kind;

namespace
{
std::vector<RecordingContext::Op> pathsOf (const RecordingContext& c) { return c.opsOfKind (Kind::path); }
std::vector<RecordingContext::Op> glyphsOf (const RecordingContext& c) { return c.opsOfKind (Kind::glyph); }
} // namespace

class TextButtonDrawing : public ::testing::Test
{
protected:
    // Declared first, so the embedded faces are in force before the look-and-feels below are
    // created and stay so until they have been released.
    ScopedBaseLookAndFeel base;
    juce::SharedResourcePointer<QoCLAF_DirButton> dir;
    juce::SharedResourcePointer<QoCLAF_PresetButton> preset;
    juce::SharedResourcePointer<QoCLAF_MidiLearnButton> midiLearn;
    juce::SharedResourcePointer<QoCLAF_FlatButton> flat;
};

// Which texts a direction button shows as icons, and the icon's margins.
struct DirIconCase
{
    const char* text;
    bool icon;
    // Fraction of the inner area cut from each side. Text rows give 0, which the test never reads.
    float k;
};

// GoogleTest finds this by argument type and prints the caption; without it a failing row would
// show as raw bytes.
void PrintTo (const DirIconCase& c, std::ostream* os) { *os << "\"" << c.text << "\""; }

class DirButtonContent : public ::testing::TestWithParam<DirIconCase> {};

TEST_P (DirButtonContent, IconsForChevronsAndPowerTextOtherwise)
{
    ScopedBaseLookAndFeel base;
    juce::SharedResourcePointer<QoCLAF_DirButton> dir;
    const auto& c = GetParam();
    TestButton button (c.text, 60, 40);
    const auto context = recordButton (*dir, button);
    const auto paths = pathsOf (context);

    if (c.icon)
    {
        // Fatal, because paths[2] is read below and would be out of range if no icon had been
        // drawn.
        ASSERT_EQ (paths.size(), 3u) << c.text; // shape, outline, icon
        EXPECT_TRUE (glyphsOf (context).empty());
        // o = 3: area (3, 3, 54, 34), less k of its size on each side.
        const auto inner = juce::Rectangle<float> (3, 3, 54, 34).reduced (c.k * 54.0f, c.k * 34.0f);
        // The icon keeps its proportions, so it must lie inside the area and fill it in at least
        // one direction. For a chevron the area is (16.5, 11.5, 27, 17): 54 - 2 * 13.5 wide and 34
        // - 2 * 8.5 high. The 0.01 allows for float rounding.
        const auto b = paths[2].bounds;
        EXPECT_TRUE (inner.expanded (0.01f).contains (b)) << c.text;
        EXPECT_TRUE (juce::approximatelyEqual (b.getHeight(), inner.getHeight())
                     || std::abs (b.getWidth() - inner.getWidth()) < 0.01f) << c.text;
    }
    else
    {
        ASSERT_EQ (paths.size(), 2u) << c.text;
        // Blanks are dropped from the expected text because they do not come back from drawnText;
        // "Start Midi Learn" below is read as "StartMidiLearn".
        EXPECT_EQ (context.drawnText(), juce::String (c.text).removeCharacters (" "));
        const auto glyphs = glyphsOf (context);
        // The text height follows the inner area and not the button: 0.65 * 34 = 22.1 for a button
        // 40 high.
        EXPECT_NEAR (glyphs[0].font.getHeight(), 0.65f * 34.0f, 1e-4f);
        EXPECT_EQ (glyphs[0].font.getTypefacePtr().get(), TypefaceTable::getMediumTypeface().get());
    }
}

// "><1" shows that the whole caption must match: starting with a chevron does not make it an icon.
INSTANTIATE_TEST_SUITE_P (Table, DirButtonContent,
                          ::testing::Values (DirIconCase { ">", true, 0.25f }, DirIconCase { "<", true, 0.25f },
                                             DirIconCase { "power", true, 0.05f }, DirIconCase { "><1", false, 0 },
                                             DirIconCase { "Menu", false, 0 }, DirIconCase { "??", false, 0 },
                                             DirIconCase { "Velo", false, 0 }));

TEST_F (TextButtonDrawing, DirButtonColoursByState)
{
    TestButton button ("A", 30, 20);
    // The outline colour travels as a hex ARGB string in the component's properties, not as a JUCE
    // colour id.
    button.getProperties().set ("outlinecolor", "ff445566");

    auto paths = pathsOf (recordButton (*dir, button));
    ASSERT_EQ (paths.size(), 2u);
    EXPECT_EQ (paths[0].colour, testOffColour);
    EXPECT_EQ (paths[1].colour, juce::Colour (0xff445566));
    EXPECT_EQ (glyphsOf (recordButton (*dir, button))[0].colour, testOffTextColour);

    // Highlighted and down are passed as arguments, so the button itself is still toggled off
    // here; being held down is enough to choose the on colours. The third path is the extra hover
    // outline.
    auto context = recordButton (*dir, button, true, true);
    paths = pathsOf (context);
    ASSERT_EQ (paths.size(), 3u);
    EXPECT_EQ (paths[0].colour, testOnColour);
    EXPECT_EQ (paths[2].colour, testOnColour.brighter (0.1f));
    EXPECT_EQ (glyphsOf (context)[0].colour, testOnTextColour);

    // Disabled and selected: off-colour shape and outline, no text, no hover outline.
    button.setToggleState (true, juce::dontSendNotification);
    button.setEnabled (false);
    // Passing highlighted as true proves that the disabled state wins over hover, and the off
    // colour proves that it wins over the toggle state as well.
    context = recordButton (*dir, button, true, false);
    paths = pathsOf (context);
    ASSERT_EQ (paths.size(), 2u);
    EXPECT_EQ (paths[0].colour, testOffColour);
    EXPECT_TRUE (glyphsOf (context).empty());
}

TEST_F (TextButtonDrawing, DirButtonWithoutOutlinePropertyStrokesTransparent)
{
    TestButton button ("S", 30, 20);
    const auto paths = pathsOf (recordButton (*dir, button));
    ASSERT_EQ (paths.size(), 2u);
    // The outline is still stroked when no colour is given, so the path count stays at two and
    // only its alpha tells the cases apart.
    EXPECT_EQ (paths[1].colour.getAlpha(), 0);

    // At a width of 1 no room is left for the shape, and nothing may be drawn as a path.
    TestButton tiny ("S", 1, 20);
    const auto context = recordButton (*dir, tiny);
    EXPECT_TRUE (pathsOf (context).empty());
}

TEST_F (TextButtonDrawing, PresetButtonInsetAndCornersByJoinedEdges)
{
    TestButton middle ("Save", 60, 20);
    middle.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    auto paths = pathsOf (recordButton (*preset, middle));
    ASSERT_EQ (paths.size(), 2u);
    // A joined side is inset by 0.25 and a free side by 0.5, so these edges lie at 0.25 and 60 -
    // 0.25 = 59.75.
    EXPECT_NEAR (paths[0].bounds.getX(), 0.25f, 1e-4f);
    EXPECT_NEAR (paths[0].bounds.getRight(), 59.75f, 1e-4f);
    // Bounds are the same for square and rounded corners, so points just inside the corner are
    // probed: a rounded corner would leave them outside the path.
    EXPECT_TRUE (paths[0].path.contains (0.3f, 0.6f));  // square corners
    EXPECT_TRUE (paths[0].path.contains (59.7f, 19.4f));

    TestButton end ("Load", 60, 20);
    end.setConnectedEdges (juce::Button::ConnectedOnLeft);
    paths = pathsOf (recordButton (*preset, end));
    EXPECT_NEAR (paths[0].bounds.getX(), 0.5f, 1e-4f);
    EXPECT_TRUE (paths[0].path.contains (0.6f, 0.6f));
    EXPECT_FALSE (paths[0].path.contains (59.4f, 0.6f)); // rounded top-right
    EXPECT_EQ (paths[0].colour, testOffColour);
    // Without an outline property this button falls back to a fixed grey, where the direction
    // button falls back to transparent.
    EXPECT_EQ (paths[1].colour, juce::Colour (0xff707070));
}

TEST_F (TextButtonDrawing, PresetButtonDefaultsStatesAndSelectedText)
{
    TestButton button ("Save", 60, 20);
    auto context = recordButton (*preset, button);
    // Reads ops and not paths: the backdrop is laid down before the shape and is not a path, so it
    // does not appear in the path counts.
    EXPECT_EQ (context.ops[0].colour, juce::Colour (0xff202020));
    auto glyphs = glyphsOf (context);
    ASSERT_FALSE (glyphs.empty());
    EXPECT_EQ (glyphs[0].colour, testOffTextColour);
    // Measured in points, which differ from getHeight by a factor that depends on the typeface, so
    // the two cannot be swapped.
    EXPECT_NEAR (glyphs[0].font.getHeightInPoints(), 13.0f, 1e-3f);
    EXPECT_EQ (context.drawnText(), "Save");

    context = recordButton (*preset, button, true, false);
    auto paths = pathsOf (context);
    // Hovering adds two paths after the shape and outline; their colours depend on whether the
    // button is selected, as the next block shows.
    ASSERT_EQ (paths.size(), 4u);
    EXPECT_EQ (paths[2].colour, testOffColour.darker (0.55f));
    EXPECT_EQ (paths[3].colour, testOnColour);

    button.setToggleState (true, juce::dontSendNotification);
    context = recordButton (*preset, button, true, false);
    paths = pathsOf (context);
    EXPECT_EQ (paths[0].colour, testOnColour);
    EXPECT_EQ (paths[2].colour, testOnColour.darker (0.2f));
    EXPECT_EQ (glyphsOf (context)[0].colour, juce::Colour (0xff616263));

    // The button stays toggled on, so the disabled shape is a darker on colour. The two hover
    // paths must go although highlighted is passed as true.
    button.setEnabled (false);
    context = recordButton (*preset, button, true, false);
    paths = pathsOf (context);
    ASSERT_EQ (paths.size(), 2u);
    EXPECT_EQ (paths[0].colour, testOnColour.darker (0.38f));
    EXPECT_EQ (context.drawnText(), "Save"); // text drawn alike when disabled
}

struct PresetIconCase
{
    const char* text;
    float k;
    // Compared with 3% slack, since the ratio comes from the measured bounds of the drawn path.
    float aspect; // width over height of the icon
};

void PrintTo (const PresetIconCase& c, std::ostream* os) { *os << "\"" << c.text << "\""; }

class PresetButtonIcons : public ::testing::TestWithParam<PresetIconCase> {};

TEST_P (PresetButtonIcons, IconTextsDrawTheirIcons)
{
    ScopedBaseLookAndFeel base;
    juce::SharedResourcePointer<QoCLAF_PresetButton> preset;
    const auto& c = GetParam();
    TestButton button (c.text, 80, 30);
    // Selected, so that the icon is expected in the same dark grey as selected text.
    button.setToggleState (true, juce::dontSendNotification);
    const auto context = recordButton (*preset, button);
    const auto paths = pathsOf (context);
    ASSERT_EQ (paths.size(), 3u) << c.text;
    EXPECT_TRUE (glyphsOf (context).empty());

    // The margin is cut to a whole pixel before use. For 0.25 it is 7.5, so 7, and the icon is 30
    // - 14 = 16 high; for 0.17 it is 5.1, so 5, and the icon is 20 high. Rounding to nearest would
    // give 8 and fail the first case.
    const int t = (int) (30.0f * c.k);
    const auto b = paths[2].bounds;
    EXPECT_NEAR (b.getHeight(), (float) (30 - 2 * t), 0.02f) << c.text;
    EXPECT_NEAR (b.getCentreY(), 15.0f, 0.02f);
    // The button is 80 wide and the widest icon about 26.7 (20 * 8 / 6), so height is the limit
    // and the width follows from the proportions.
    EXPECT_NEAR (b.getWidth() / b.getHeight(), c.aspect, 0.03f * c.aspect);
    EXPECT_EQ (paths[2].colour, juce::Colour (0xff616263));
}

INSTANTIATE_TEST_SUITE_P (Table, PresetButtonIcons,
                          ::testing::Values (PresetIconCase { "Menu", 0.25f, 700.0f / 500.0f }, PresetIconCase { "Undo", 0.17f, 8.0f / 6.0f },
                                             PresetIconCase { "Redo", 0.17f, 8.0f / 6.0f }, PresetIconCase { "<", 0.25f, 346.0f / 582.0f },
                                             PresetIconCase { ">", 0.25f, 346.0f / 582.0f }));

TEST_F (TextButtonDrawing, PresetButtonBottomShowsOnlyTheBackground)
{
    TestButton button ("Bottom", 60, 20);
    const auto context = recordButton (*preset, button);
    // "Bottom" is a special caption: shape and outline are drawn, but neither the word nor an
    // icon.
    EXPECT_EQ (pathsOf (context).size(), 2u);
    EXPECT_TRUE (glyphsOf (context).empty());
}

TEST_F (TextButtonDrawing, MidiLearnButtonOutlineAndText)
{
    TestButton button ("Start Midi Learn", 120, 25);
    auto context = recordButton (*midiLearn, button, true, false);
    auto paths = pathsOf (context);
    ASSERT_EQ (paths.size(), 2u);
    EXPECT_EQ (paths[0].colour, testOffColour);
    EXPECT_EQ (paths[1].colour.getAlpha(), 0); // no outline property: invisible even when hovered

    button.getProperties().set ("outlinecolor", "ff404040");
    context = recordButton (*midiLearn, button, true, false);
    paths = pathsOf (context);
    EXPECT_EQ (paths[1].colour, juce::Colour (0xff404040).brighter (0.7f));
    // Kept now because paths is overwritten by the next recording.
    const auto hoveredWidth = paths[1].bounds.getWidth();
    context = recordButton (*midiLearn, button);
    paths = pathsOf (context);
    EXPECT_EQ (paths[1].colour, juce::Colour (0xff404040));
    // A stroke is recorded as a filled path, so its bounds reach half the thickness beyond the
    // edge on both sides. The widths thus differ by the full difference in thickness, 2 - 0.8 =
    // 1.2.
    EXPECT_NEAR (hoveredWidth - paths[1].bounds.getWidth(), 1.2f, 0.01f); // 2 against 0.8 thick

    const auto glyphs = glyphsOf (context);
    ASSERT_FALSE (glyphs.empty());
    // d = 2: area 21 high.
    EXPECT_NEAR (glyphs[0].font.getHeight(), 0.65f * 21.0f, 1e-4f);
    EXPECT_EQ (context.drawnText(), "StartMidiLearn");

    // Down without highlight must give the on colours, although the button is not toggled.
    context = recordButton (*midiLearn, button, false, true);
    EXPECT_EQ (pathsOf (context)[0].colour, testOnColour);
    EXPECT_EQ (glyphsOf (context)[0].colour, testOnTextColour);
}

TEST_F (TextButtonDrawing, FlatButtonFillsAndText)
{
    TestButton button ("OK", 60, 30);
    auto context = recordButton (*flat, button, true, false);
    ASSERT_FALSE (context.ops.empty());
    // The fill covers the whole button with no inset, so exact equality holds here where other
    // tests need a tolerance.
    EXPECT_EQ (context.ops[0].bounds, juce::Rectangle<float> (0, 0, 60, 30));
    EXPECT_EQ (context.ops[0].colour, testOffColour.darker (0.3f));

    // Down picks the on colour first and hover then darkens it by the same 0.3 as the off colour.
    context = recordButton (*flat, button, true, true);
    EXPECT_EQ (context.ops[0].colour, testOnColour.darker (0.3f));
    EXPECT_EQ (glyphsOf (context)[0].colour, testOnTextColour);

    context = recordButton (*flat, button);
    EXPECT_EQ (context.ops[0].colour, testOffColour);
    const auto glyphs = glyphsOf (context);
    // c = 3: area 24 high, point height 0.7 of it.
    EXPECT_NEAR (glyphs[0].font.getHeightInPoints(), 16.8f, 1e-3f);
    EXPECT_EQ (glyphs[0].font.getTypefacePtr().get(), TypefaceTable::getMediumTypeface().get());
    EXPECT_EQ (context.drawnText(), "OK");
}

// Goes through JUCE's own painting instead of recordButton, which shows that the look-and-feel's
// overrides are really reached from a live button.
TEST_F (TextButtonDrawing, FrameworkPaintsTheButtonThroughTheLookAndFeel)
{
    TestButton button ("A", 40, 24);
    button.setLookAndFeel (&dir.get());
    button.setClickingTogglesState (true);
    button.getProperties().set ("bgcolor", "ff000000");

    auto image = renderComponent (button);
    // Four pixels in at mid height: inside the shape, yet left of the centred letter, so the plain
    // fill colour is read.
    EXPECT_EQ (image.getPixelAt (4, 12), testOffColour);
    button.setToggleState (true, juce::dontSendNotification);
    image = renderComponent (button);
    EXPECT_EQ (image.getPixelAt (4, 12), testOnColour);
    // Detached while both objects are alive; JUCE asserts when a LookAndFeel is destroyed with
    // components still using it.
    button.setLookAndFeel (nullptr);
}
