/*
 * Button, label and slider looks are rendered into one image, which is then also the subject of
 * the check. Sheet holds that image, the current row and the areas drawn so far. Its buttonRow
 * calls the button drawing methods directly with chosen states, while componentRow pastes in
 * pictures of components that were set up beforehand. Rows fill from the top down, and the last
 * loop scans each recorded area for a pixel that differs from the sheet colour.
 */
#include "gui/look/QoCLAF_ArrowButton.h"
#include "gui/look/QoCLAF_BlkPageButton.h"
#include "gui/look/QoCLAF_DirButton.h"
#include "gui/look/QoCLAF_FlatButton.h"
#include "gui/look/QoCLAF_GridButton.h"
#include "gui/look/QoCLAF_GridVerLabel.h"
#include "gui/look/QoCLAF_InfoSvgLabel.h"
#include "gui/look/QoCLAF_InstLabel.h"
#include "gui/look/QoCLAF_Label.h"
#include "gui/look/QoCLAF_MSlider.h"
#include "gui/look/QoCLAF_MenuLabel.h"
#include "gui/look/QoCLAF_MidiLearnButton.h"
#include "gui/look/QoCLAF_MuteButton.h"
#include "gui/look/QoCLAF_NumbBox.h"
#include "gui/look/QoCLAF_NumbBoxSliderNoLabel.h"
#include "gui/look/QoCLAF_PresetButton.h"
#include "gui/look/QoCLAF_RcButton.h"
#include "gui/look/QoCLAF_StepCtrlButton.h"
#include "gui/look/QoCLAF_StepLedLabel.h"
#include "gui/look/QoCLAF_StepSnapButton.h"
#include "gui/look/QoCLAF_TooltipLabel.h"
#include "gui/look/QoCLAF_TrkSelButton.h"
#include "gui/look/QoCLAF_UpDownArrowButton.h"
#include "gui/look/QoCLAF_UpperTrkSelButton.h"
#include "support/GuiTestSupport.h"
#include <gtest/gtest.h>

// Draws every control look-and-feel in its states onto one sheet (saved as
// /tmp/qovrel-renders/controlSheet.png for looking at), and checks that each
// cell shows something besides its background.
namespace
{
// One column of a button row. The highlighted and down flags go straight to the drawing calls,
// since no mouse is there to cause them; toggle is set on the button and enabled on its parent.
struct State
{
    const char* name;
    bool highlighted, down, toggle, enabled;
};

// The seven entries match the seven columns drawn by buttonRow and the width of the image, so a
// new state means raising both of those numbers.
const State states[] = { { "normal", false, false, false, true }, { "hover", true, false, false, true },
                         { "down", true, true, false, true },     { "on", false, false, true, true },
                         { "on+hover", true, false, true, true }, { "disabled", false, false, false, false },
                         { "disabled on", false, false, true, false } };

constexpr int cellWidth = 90;
constexpr int rowHeight = 44;
constexpr int labelWidth = 110;
const juce::Colour sheetColour (0xff2a2a2a);

struct Sheet
{
    // This makes 740 x 1320 pixels. The 25 button rows and 5 component rows of the test fill the
    // 30 rows exactly, so one more row needs a taller image or it is drawn outside.
    juce::Image image { juce::Image::ARGB, labelWidth + cellWidth * 7, rowHeight * 30, true };
    int row = 0;
    std::vector<juce::Rectangle<int>> cells;

    // The fill has to come first: showsSomething counts every colour but this one as content, so
    // pixels left transparent would pass as drawn.
    Sheet() { juce::Graphics (image).fillAll (sheetColour); }

    void caption (const juce::String& text)
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font ("Regular", 11.0f, juce::Font::plain));
        g.drawFittedText (text, { 2, row * rowHeight, labelWidth - 4, rowHeight }, juce::Justification::centredLeft, 2);
    }

    // Centres an area of the given size in the current row without scaling or clipping it. For
    // column 1, row 0 and a size of 20 x 30, the grid cell starts at x = 200, its centre is 245,
    // 22 and the result starts at 235, 7.
    juce::Rectangle<int> cell (int column, juce::Point<int> size)
    {
        const auto area = juce::Rectangle<int> (labelWidth + column * cellWidth, row * rowHeight, cellWidth, rowHeight);
        return juce::Rectangle<int> (size.x, size.y).withCentre (area.getCentre());
    }

    void buttonRow (juce::LookAndFeel& lookAndFeel, const juce::String& text, juce::Point<int> size,
                    const std::function<void (juce::TextButton&)>& setUp = nullptr)
    {
        caption (text.isEmpty() ? juce::String ("(name)") : text);
        for (int column = 0; column < 7; ++column)
        {
            const auto& s = states[column];
            juce::Component parent;
            juce::TextButton button (text);
            parent.addAndMakeVisible (button);
            button.setSize (size.x, size.y);
            setButtonColours (button);
            button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff3a4550));
            button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff38c4c8));
            button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffc8c8c8));
            button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff101010));
            // Runs after the default colours so that a row can replace them, and before the toggle
            // state and the enablement, which therefore come from the column whatever setUp does.
            if (setUp)
                setUp (button);
            button.setToggleState (s.toggle, juce::dontSendNotification);
            // A component counts as disabled when its parent is, so the button is switched off
            // through the parent.
            parent.setEnabled (s.enabled);

            const auto area = cell (column, size);
            juce::Graphics g (image);
            // The look-and-feel then draws from 0, 0 as it would in a window. The clip is given in
            // button coordinates, so it must follow this shift; it keeps a look from painting into
            // the cells next to it.
            g.setOrigin (area.getPosition());
            g.reduceClipRegion (button.getLocalBounds());
            // The background goes first so that the text lies on top. The empty braces pass a
            // transparent colour, so the visible colours have to come from the button itself.
            lookAndFeel.drawButtonBackground (g, button, {}, s.highlighted, s.down);
            lookAndFeel.drawButtonText (g, button, s.highlighted, s.down);
            cells.push_back (area);
        }
        ++row;
    }

    // Places components at their own sizes, one to a column. Any state has to be set on them
    // before the call, and they stay owned by the caller.
    void componentRow (const juce::String& text, std::vector<juce::Component*> components)
    {
        caption (text);
        int column = 0;
        for (auto* c : components)
        {
            const auto area = cell (column++, { c->getWidth(), c->getHeight() });
            juce::Graphics (image).drawImageAt (renderComponent (*c), area.getX(), area.getY());
            cells.push_back (area);
        }
        ++row;
    }
};

// Stops at the first pixel that is not exactly the sheet colour, so even a faint fill counts as
// content. An empty area gives false.
bool showsSomething (const juce::Image& image, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y) != sheetColour)
                return true;
    return false;
}

// Answers the hover question with yes for any slider, so the hover drawing can be shown without a
// pointer.
template <typename LookAndFeel>
struct Hovered : LookAndFeel
{
    bool isHovered (const juce::Slider&) const override { return true; }
};
} // namespace

TEST (ControlSheet, EveryControlLookAndFeelDrawsInEveryState)
{
    // Declared first and so destroyed last, which keeps it in place for all the drawing below.
    ScopedBaseLookAndFeel base;
    Sheet sheet;

    juce::SharedResourcePointer<QoCLAF_ArrowButton> arrow;
    juce::SharedResourcePointer<QoCLAF_UpDownArrowButton> upDown;
    juce::SharedResourcePointer<QoCLAF_RcButton> rc;
    juce::SharedResourcePointer<QoCLAF_StepCtrlButton> stepCtrl;
    juce::SharedResourcePointer<QoCLAF_MuteButton> mute;
    juce::SharedResourcePointer<QoCLAF_GridButton> grid;
    juce::SharedResourcePointer<QoCLAF_BlkPageButton> blockPage;
    juce::SharedResourcePointer<QoCLAF_StepSnapButton> stepSnap;
    juce::SharedResourcePointer<QoCLAF_TrkSelButton> trkSel;
    juce::SharedResourcePointer<QoCLAF_UpperTrkSelButton> upperTrkSel;
    juce::SharedResourcePointer<QoCLAF_DirButton> dir;
    juce::SharedResourcePointer<QoCLAF_PresetButton> preset;
    juce::SharedResourcePointer<QoCLAF_MidiLearnButton> midiLearn;
    juce::SharedResourcePointer<QoCLAF_FlatButton> flat;

    sheet.buttonRow (*arrow, "<", { 20, 30 });
    sheet.buttonRow (*arrow, ">", { 20, 30 });
    sheet.buttonRow (*upDown, "up", { 30, 20 });
    sheet.buttonRow (*upDown, "down", { 30, 20 });
    sheet.buttonRow (*rc, "R", { 34, 34 });
    sheet.buttonRow (*rc, "I", { 34, 34 });
    for (const auto* text : { "left", "up", "dice" })
        sheet.buttonRow (*stepCtrl, text, { 40, 26 }, [] (juce::TextButton& b) {
            b.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
            b.getProperties().set ("bgcolor", "ff181818");
        });
    for (const auto* name : { "mute", "thru" })
        sheet.buttonRow (*mute, "", { 44, 32 }, [name] (juce::TextButton& b) { b.setName (name); });
    sheet.buttonRow (*grid, "step", { 30, 36 });
    sheet.buttonRow (*blockPage, "R", { 20, 40 });
    // The text serves only as the row's caption here: this look takes its letter from the ssp
    // property, and 3 shows C.
    sheet.buttonRow (*stepSnap, "ssp 3", { 24, 24 }, [] (juce::TextButton& b) { b.getProperties().set ("ssp", 3); });
    sheet.buttonRow (*trkSel, "1", { 40, 30 });
    sheet.buttonRow (*upperTrkSel, "Track1", { 80, 30 });
    sheet.buttonRow (*dir, "Velo", { 60, 24 });
    sheet.buttonRow (*dir, ">", { 40, 24 });
    sheet.buttonRow (*dir, "power", { 30, 30 });
    sheet.buttonRow (*preset, "Save", { 70, 26 });
    for (const auto* text : { "Menu", "Undo", "<" })
        sheet.buttonRow (*preset, text, { 50, 26 });
    sheet.buttonRow (*midiLearn, "Start Midi Learn", { 86, 24 },
                     [] (juce::TextButton& b) { b.getProperties().set ("outlinecolor", "ff707070"); });
    sheet.buttonRow (*flat, "OK", { 60, 28 });

    juce::SharedResourcePointer<QoCLAF_Label> label;
    juce::SharedResourcePointer<QoCLAF_InstLabel> instLabel;
    juce::SharedResourcePointer<QoCLAF_MenuLabel> menuLabel;
    juce::SharedResourcePointer<QoCLAF_StepLedLabel> ledLabel;
    juce::SharedResourcePointer<QoCLAF_GridVerLabel> gridVerLabel;
    juce::SharedResourcePointer<QoCLAF_TooltipLabel> tooltipLabel;
    juce::SharedResourcePointer<QoCLAF_InfoSvgLabel> infoLabel;

    // Owns the labels, so the pointers returned by makeLabel stay valid until the end of the test.
    juce::OwnedArray<juce::Label> labels;
    auto makeLabel = [&] (juce::LookAndFeel& lf, const char* name, const char* text, int w, int h) {
        auto* l = labels.add (new juce::Label (name, text));
        l->setSize (w, h);
        l->setLookAndFeel (&lf);
        l->setColour (juce::Label::backgroundColourId, juce::Colour (0xff3b3b3b));
        l->setColour (juce::Label::textColourId, juce::Colour (0xffe0e0e0));
        l->setJustificationType (juce::Justification::centred);
        return l;
    };
    sheet.componentRow ("labels: ptch, roll, velo", { makeLabel (*label, "ptch", "12", 40, 20), makeLabel (*label, "roll", "1", 40, 20),
                                                     makeLabel (*label, "velo", "100", 40, 20), makeLabel (*label, "x", "Gate", 60, 20) });
    auto* disabledInst = makeLabel (*instLabel, "inst", "Disabled", 80, 24);
    disabledInst->setEnabled (false);
    sheet.componentRow ("inst, menu, led", { makeLabel (*instLabel, "inst", "Kick", 80, 24), disabledInst,
                                            makeLabel (*menuLabel, "menu", "QO-VREL", 80, 24), makeLabel (*ledLabel, "led", "3", 16, 16) });
    sheet.componentRow ("tooltip, info", { makeLabel (*tooltipLabel, "tooltip", "Step velocity", 88, 20),
                                          makeLabel (*infoLabel, "info", "", 20, 20) });
    // At 100 pixels this label is taller than a row, so it is placed by hand at x = 710 to 730
    // beside the first three rows. The last column's buttons there end at x = 710 at most; wider
    // ones would run into it.
    auto* rows = makeLabel (*gridVerLabel, "rows", "", 20, 100);
    juce::Image rowImage = renderComponent (*rows);
    {
        juce::Graphics g (sheet.image);
        g.drawImageAt (rowImage, sheet.image.getWidth() - 30, 4);
    }
    // Added by hand because neither row method drew it; without this the label would go unchecked.
    sheet.cells.push_back ({ sheet.image.getWidth() - 30, 4, 20, 100 });

    juce::SharedResourcePointer<QoCLAF_MSlider> bar;
    juce::SharedResourcePointer<QoCLAF_NumbBox> numbBox;
    juce::SharedResourcePointer<QoCLAF_NumbBoxSliderNoLabel> outlinedBox;
    // Declared before the sliders, so it outlives the one that uses it.
    Hovered<QoCLAF_NumbBoxSliderNoLabel> hoveredOutlinedBox;

    juce::OwnedArray<juce::Slider> sliders;
    auto makeSlider = [&] (juce::LookAndFeel& lf, juce::Slider::SliderStyle style, double minimum, double maximum, double value,
                           int w, int h) {
        auto* s = sliders.add (new juce::Slider (style, juce::Slider::NoTextBox));
        // Wide ranges step by whole numbers and narrow ones by 0.01, so 0.25 can be held. The
        // range must be set before the value, because a slider limits a value to the range it has
        // at that moment.
        s->setRange (minimum, maximum, maximum > 2.0 ? 1.0 : 0.01);
        s->setValue (value, juce::dontSendNotification);
        s->setSize (w, h);
        s->setLookAndFeel (&lf);
        s->setColour (juce::Slider::backgroundColourId, juce::Colour (0xff181818));
        s->setColour (juce::Slider::trackColourId, juce::Colour (0xff38c4c8));
        s->setColour (juce::Slider::thumbColourId, juce::Colour (0xffe0e0e0));
        s->setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffd0d0d0));
        s->setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff707070));
        return s;
    };
    // The bars cover both states of isactive, and those with pol run from -24 to 24 with values
    // above, below and exactly on zero.
    auto* activeBar = makeSlider (*bar, juce::Slider::LinearBarVertical, 0, 127, 90, 20, 40);
    activeBar->getProperties().set ("isactive", 1);
    auto* inactiveBar = makeSlider (*bar, juce::Slider::LinearBarVertical, 0, 127, 60, 20, 40);
    auto* upBar = makeSlider (*bar, juce::Slider::LinearBarVertical, -24, 24, 12, 20, 40);
    upBar->getProperties().set ("pol", 1);
    upBar->getProperties().set ("isactive", 1);
    auto* downBar = makeSlider (*bar, juce::Slider::LinearBarVertical, -24, 24, -12, 20, 40);
    downBar->getProperties().set ("pol", 1);
    downBar->getProperties().set ("isactive", 1);
    auto* zeroBar = makeSlider (*bar, juce::Slider::LinearBarVertical, -24, 24, 0, 20, 40);
    zeroBar->getProperties().set ("pol", 1);
    sheet.componentRow ("step bars", { activeBar, inactiveBar, upBar, downBar, zeroBar });

    // Three of the five boxes carry barflag and two do not, so both ways of drawing appear on the
    // sheet.
    auto* box = makeSlider (*numbBox, juce::Slider::RotaryHorizontalVerticalDrag, 0, 1, 0.5, 52, 20);
    box->getProperties().set ("barflag", 1);
    auto* plainBox = makeSlider (*numbBox, juce::Slider::RotaryHorizontalVerticalDrag, 0, 100, 42, 52, 20);
    auto* withOutline = makeSlider (*outlinedBox, juce::Slider::RotaryHorizontalVerticalDrag, 0, 1, 0.25, 40, 20);
    withOutline->getProperties().set ("barflag", 1);
    auto* hovered = makeSlider (hoveredOutlinedBox, juce::Slider::RotaryHorizontalVerticalDrag, 0, 1, 0.75, 40, 20);
    hovered->getProperties().set ("barflag", 1);
    auto* disabledBox = makeSlider (*outlinedBox, juce::Slider::RotaryHorizontalVerticalDrag, 0, 1, 0.75, 40, 20);
    disabledBox->setEnabled (false);
    sheet.componentRow ("number boxes", { box, plainBox, withOutline, hovered, disabledBox });

    // Saved before the checks, so the picture is there to look at when a cell fails. It is twice
    // the size, but the checks read the unscaled image.
    saveRender (sheet.image.rescaled (sheet.image.getWidth() * 2, sheet.image.getHeight() * 2,
                                      juce::Graphics::mediumResamplingQuality),
                "controlSheet");

    // The components still point at look-and-feels that are about to go out of scope, so they are
    // detached while both are alive.
    for (auto* l : labels)
        l->setLookAndFeel (nullptr);
    for (auto* s : sliders)
        s->setLookAndFeel (nullptr);

    // A failure prints the area in unscaled pixels; double the numbers to find it in the saved
    // picture.
    for (const auto& area : sheet.cells)
        EXPECT_TRUE (showsSomething (sheet.image, area)) << area.toString();
}
