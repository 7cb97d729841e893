/*
 * Runs the top of the grid page, passing values between its boxes, the saved tree and the step
 * rows of three tracks. A set-all box that changes writes a whole number into one row of each
 * block of the shown track and keeps its raw value in the tree. A randomise or initialise command
 * works on the same track, with its strength from the range box and its base value from the
 * set-all boxes. The shown track index steers both paths. The constructor only builds and styles,
 * so attachToState must follow to bind parameters, load saved values and install the handlers.
 */
#include "gui/grid/QoVREL_GridMode_UpperPanel.h"
#include "gui/grid/GridCommand.h"
#include "gui/grid/GridIndex.h"
#include "gui/grid/QoVREL_GridMode_MainPanel.h"
#include "model/VrelGridModeData.h"
#include <cmath>

namespace
{
    // The range, reset value and display text of one set-all box.
    struct SetAllSpec
    {
        double low, high, defaultValue;
        std::function<juce::String (double)> text;
    };

    // Rounds down rather than to nearest, so 99.9 reads "99".
    juce::String floorText (double v) { return juce::String ((juce::int64) std::floor (v)); }
    juce::String signedFloorText (double v) { return (v > 0.0 ? "+" : "") + floorText (v); }

    const std::array<SetAllSpec, 6>& setAllSpecs()
    {
        // Built on the first call and shared by all panels. The index is the page number, so the
        // order must match setAllBoxes and the step rows. The last box holds positions 0 to 7 but
        // shows the value they stand for: 0.9 reads "-", 1.0 reads "2" and 7.0 reads "8", in step
        // with setAllValueFor.
        static const std::array<SetAllSpec, 6> specs { {
            { 0, 127, 100, floorText },
            { 0, 100, 50, floorText },
            { -24, 24, 0, signedFloorText },
            { 0, 100, 100, floorText },
            { -100, 100, 0, signedFloorText },
            { 0, 7, 0, [] (double v) { return (int) v <= 0 ? juce::String ("-") : juce::String ((int) v + 1); } },
        } };
        return specs;
    }

    // Red, green and blue times `factor`, truncated; alpha kept.
    juce::Colour scaled (juce::Colour c, float factor)
    {
        // The factor must stay within 0..1, or the result may not fit the byte. At 0.74 a channel
        // of 200 becomes 148.
        auto channel = [factor] (juce::uint8 v) { return (juce::uint8) (int) ((float) v * factor); };
        return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
    }

    constexpr float labelShade = 0.7407407f;
    constexpr float buttonShade = 0.8333333f;
}

QoVREL_GridMode_UpperPanel::QoVREL_GridMode_UpperPanel (VrelGridModeData* model, VrelGridModeChainerData* chainerModel)
    : chainerPanel (chainerModel), gridModel (model)
{
    const auto& p = *palette;
    setComponentID ("gridupper");
    // The track index has to be set before attachToState, which builds the panel's component and
    // parameter IDs from it.
    for (int i = 0; i < GridIndex::numTracks; ++i)
    {
        addAndMakeVisible (stepSliderPanels[(size_t) i]);
        stepSliderPanels[(size_t) i].setTrack (i);
    }

    const char* const labelTexts[] = { "SetAll", "Rnd Range" };
    for (int i = 0; i < 2; ++i)
    {
        auto& label = labels[(size_t) i];
        label.setText (labelTexts[i], juce::dontSendNotification);
        label.setLookAndFeel (&labelLook.get());
        label.setJustificationType (juce::Justification::centred);
        label.setColour (juce::Label::backgroundColourId, p[2]);
        label.setColour (juce::Label::textColourId, scaled (p[3], buttonShade));
        label.getProperties().set ("bgcolor", p[2].toString());
        label.getProperties().set ("fontsize", 0.55);
        label.getProperties().set ("fontface", "Regular");
        addAndMakeVisible (label);
    }

    randomButton.setButtonText ("R");
    randomButton.setLookAndFeel (&buttonLook.get());
    randomButton.setTooltip ("Left click = Randomize the step values, Right click = initialize the step values");
    randomButton.getProperties().set ("reducefactor", 0.06);
    randomButton.setColour (juce::TextButton::buttonOnColourId, p[3]);
    randomButton.setColour (juce::TextButton::buttonColourId, p[2]);
    randomButton.setColour (juce::TextButton::textColourOffId, scaled (p[3], buttonShade));
    randomButton.setColour (juce::TextButton::textColourOnId, p[11]);
    addAndMakeVisible (randomButton);

    // styleBox clears the tooltip and sets the range to 0..1, so it has to run before the loop
    // below gives each set-all box its own. The range box keeps 0..1.
    styleBox (rangeBox);
    for (auto& box : setAllBoxes)
        styleBox (box);
    for (int i = 0; i < 6; ++i)
    {
        auto& box = setAllBoxes[(size_t) i];
        const auto& spec = setAllSpecs()[(size_t) i];
        box.setTooltip ("Sets all step values at once");
        // The ID is also the name of the tree property that stores the box's value, "stal1" for
        // page 0 up to "stal6" for page 5. Changing it would lose saved values.
        box.setComponentID ("stal" + juce::String (i + 1));
        // An interval of 0 leaves the box continuous; setAllValueFor makes the whole number when
        // the value is used.
        box.setRange (spec.low, spec.high, 0.0);
        // A double click, or a single click with Alt held, returns the box to its default.
        box.setDoubleClickReturnValue (true, spec.defaultValue, juce::ModifierKeys::altModifier);
        box.textFromValueFunction = spec.text;
        addChildComponent (box);
    }
    // The value stays a fraction and only the text is a percentage, so 0.256 reads "25%".
    rangeBox.textFromValueFunction = [] (double v) { return juce::String ((juce::int64) std::floor (v * 100.0)) + "%"; };
    rangeBox.setTooltip ("Sets the randomize range");
    addAndMakeVisible (rangeBox);
    showSetAllBox (0);

    addAndMakeVisible (trackSelector);
    addAndMakeVisible (chainerPanel);
}

// The widgets let go of their looks before the members are destroyed. A shared look dies with its
// last holder, which may be this panel, and JUCE expects no component to be using it by then.
QoVREL_GridMode_UpperPanel::~QoVREL_GridMode_UpperPanel()
{
    for (auto& label : labels)
        label.setLookAndFeel (nullptr);
    randomButton.setLookAndFeel (nullptr);
    rangeBox.setLookAndFeel (nullptr);
    for (auto& box : setAllBoxes)
        box.setLookAndFeel (nullptr);
}

void QoVREL_GridMode_UpperPanel::styleBox (setallBox& box)
{
    const auto& p = *palette;
    box.setName ({});
    box.setTooltip ({});
    box.setLookAndFeel (&boxLook.get());
    box.setMouseCursor (juce::MouseCursor::UpDownLeftRightResizeCursor);
    box.setRange (0.0, 1.0, 0.0);
    box.getProperties().set ("barflag", 1);
    box.getProperties().set ("fontsize", 0.72);
    box.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    box.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // These parts take the colour that paint fills the panel with, which leaves the text to carry
    // the track colour.
    for (auto id : { juce::Slider::backgroundColourId, juce::Slider::thumbColourId, juce::Slider::trackColourId,
                     juce::Slider::textBoxBackgroundColourId, juce::Slider::textBoxHighlightColourId,
                     juce::Slider::textBoxOutlineColourId })
        box.setColour (id, p[2]);
    box.setColour (juce::Slider::textBoxTextColourId, p[ColourPalette::trackColourIndex (shownTrack)]);
    // Holding Ctrl or Alt during a drag swaps between velocity and normal dragging.
    box.setVelocityModeParameters (1.0, 1, boxVelocityOffset, true,
                                   (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlModifier
                                                                | juce::ModifierKeys::altModifier));
}

void QoVREL_GridMode_UpperPanel::attachToState (juce::AudioProcessorValueTreeState& valueTreeState,
                                                juce::ValueTree mainTree)
{
    // Kept first, because the reads below and writeRangeToTree work on this member.
    tree = mainTree;
    trackSelector.attachToState (valueTreeState, "trksel");
    for (int i = 0; i < GridIndex::numTracks; ++i)
    {
        // Without a grid model every track starts on snapshot 0.
        const int s = gridModel != nullptr ? gridModel->tracks[(size_t) i].currentSnapshot.get() : 0;
        stepSliderPanels[(size_t) i].attachToState (valueTreeState, mainTree, s);
    }
    chainerPanel.attachToState (valueTreeState, mainTree);

    for (int i = 0; i < 6; ++i)
    {
        auto& box = setAllBoxes[(size_t) i];
        // The value is set silently and before the handler is installed, so loading a saved box
        // doesn't overwrite the steps of the shown track.
        box.setValue ((float) (double) tree.getProperty (box.getComponentID(), 0.0), juce::dontSendNotification);
        box.onValueChange = [this, i] { applySetAllValue (i); };
    }
    randomButton.setParameterId ("stepsliderrnd");
    rangeBox.onValueChange = [this] { writeRangeToTree(); };
    // The box holds the value at once, but its handler runs later from the message loop. By then
    // the tree normally has the same value, and writeRangeToTree leaves it alone.
    rangeBox.setValue ((float) (double) tree.getProperty ("ssrndrng", 1.0), juce::sendNotificationAsync);
    // A tree without the property gets the default of 1.0 straight away.
    if (! tree.hasProperty ("ssrndrng"))
        writeRangeToTree();

    // Needs the panels attached above, since getPage reads the page selector's slider.
    showSetAllBox (stepSliderPanels[0].getPage());
}

void QoVREL_GridMode_UpperPanel::writeRangeToTree()
{
    // Opening the window must not rewrite a saved range in single precision.
    const double value = rangeBox.getValue();
    // A saved 0.3 comes back from the box as about 0.300000012. Both are equal as floats, so the
    // tree keeps its 0.3.
    if (tree.hasProperty ("ssrndrng") && (float) (double) tree.getProperty ("ssrndrng") == (float) value)
        return;
    // Without an undo manager the change can't be undone.
    tree.setProperty ("ssrndrng", value, nullptr);
}

// Reads the tree kept by attachToState and does nothing before that call. The boxes are set
// silently, so a load doesn't run applySetAllValue over the steps that were just loaded.
void QoVREL_GridMode_UpperPanel::reloadBoxesFromTree()
{
    if (! tree.isValid())
        return;
    for (auto& box : setAllBoxes)
        box.setValue ((float) (double) tree.getProperty (box.getComponentID(), 0.0), juce::dontSendNotification);
    rangeBox.setValue ((float) (double) tree.getProperty ("ssrndrng", 1.0), juce::dontSendNotification);
}

void QoVREL_GridMode_UpperPanel::colourForTrack (int track)
{
    const auto c = (*palette)[ColourPalette::trackColourIndex (track)];
    for (auto& label : labels)
        label.setColour (juce::Label::textColourId, scaled (c, labelShade));
    for (auto& box : setAllBoxes)
        box.setColour (juce::Slider::textBoxTextColourId, c);
    rangeBox.setColour (juce::Slider::textBoxTextColourId, c);
    randomButton.setColour (juce::TextButton::textColourOffId, scaled (c, buttonShade));
}

// An invalid track is ignored, while the chainer index is clamped, so 5 selects the third button.
// The set-all box isn't switched here; showSetAllBoxForTrack does that.
void QoVREL_GridMode_UpperPanel::showTrack (int track, int chainer)
{
    if (! GridIndex::isTrack (track))
        return;
    // Set before the toggles below, so that whatever they set off already finds the new track.
    shownTrack = track;
    for (int i = 0; i < GridIndex::numTracks; ++i)
    {
        stepSliderPanels[(size_t) i].setVisible (i == track);
        stepSliderPanels[(size_t) i].setEnabled (i == track);
    }
    colourForTrack (track);
    // JUCE notifies only when the toggle state changes, so showing the same track again sends
    // nothing from a button that is already on.
    trackSelector.getButton (juce::jlimit (0, 2, track)).setToggleState (true, juce::sendNotification);
    chainerPanel.getSelector().getButton (juce::jlimit (0, 2, chainer)).setToggleState (true, juce::sendNotification);
}

// Clamps the page, so 9 shows the last box. The others are disabled as well as hidden.
void QoVREL_GridMode_UpperPanel::showSetAllBox (int page)
{
    shownSetAllPage = juce::jlimit (0, 5, page);
    for (int i = 0; i < 6; ++i)
    {
        setAllBoxes[(size_t) i].setVisible (i == shownSetAllPage);
        setAllBoxes[(size_t) i].setEnabled (i == shownSetAllPage);
    }
}

void QoVREL_GridMode_UpperPanel::showSetAllBoxForTrack (int track)
{
    if (GridIndex::isTrack (track))
        showSetAllBox (stepSliderPanels[(size_t) track].getPage());
}

// Called by a step-slider panel's showPage with its own track index.
void QoVREL_GridMode_UpperPanel::pageChangedOnTrack (int track, int page)
{
    // Only the shown track's page decides which set-all box stands.
    if (track == shownTrack)
        showSetAllBox (page);
}

// Truncates, so 63.9 gives 63. On page 5 the box position maps to the value one higher, as its
// text shows: 0.9 gives 0, 1.2 gives 2 and 7.0 gives 8. The result there is never 1.
double QoVREL_GridMode_UpperPanel::setAllValueFor (int page, double boxValue)
{
    const int whole = (int) boxValue;
    if (page == 5)
        return whole < 1 ? 0.0 : (double) (whole + 1);
    return (double) whole;
}

double QoVREL_GridMode_UpperPanel::initialValueForPage (int page) const
{
    const int p = juce::jlimit (0, 5, page);
    const double value = setAllValueFor (p, setAllBoxes[(size_t) p].getValue());
    // The roll box shows "-" (a roll of 1) below one.
    return p == 5 ? juce::jmax (1.0, value) : value;
}

// Reaches every block of the shown track, not just the four on show. On page 5 a box at 3.6 gives
// the rows 4.
void QoVREL_GridMode_UpperPanel::applySetAllValue (int page)
{
    if (page < 0 || page > 5)
        return;
    const auto& box = setAllBoxes[(size_t) page];
    const double value = setAllValueFor (page, box.getValue());
    auto& panel = stepSliderPanels[(size_t) juce::jlimit (0, 2, shownTrack)];
    for (int b = 0; b < GridIndex::numBlocks; ++b)
        panel.getUnit (b).setAllSteps (value, page);
    // Stores the raw position, 3.6 in that example, so the box returns to exactly where it stood.
    if (tree.isValid())
        tree.setProperty (box.getComponentID(), box.getValue(), nullptr);
}

void QoVREL_GridMode_UpperPanel::handleCommandMessage (int command)
{
    if (command != GridCommand::randomise && command != GridCommand::initialise)
        return;
    auto& panel = stepSliderPanels[(size_t) juce::jlimit (0, 2, shownTrack)];
    // The exponent keeps 0 and 1 in place and lowers what lies between, for finer control of small
    // ranges: 0.5 becomes about 0.44.
    const double amount = std::pow (getRandomRange(), (double) 1.2f);
    for (int b = 0; b < GridIndex::numBlocks; ++b)
    {
        auto& unit = panel.getUnit (b);
        // Each unit works on the page it has selected itself, and its base value is taken from the
        // set-all box of that page.
        const int p = unit.getSelectedPage();
        unit.getRow (p).randomiseOrInitialise (command, amount, initialValueForPage (p));
    }
}

// Loads snapshot 0 into every unit of every track; reloadUnitRows takes a chosen snapshot instead.
// The set-all and range boxes aren't touched, which is left to reloadBoxesFromTree.
void QoVREL_GridMode_UpperPanel::reloadAll()
{
    for (auto& panel : stepSliderPanels)
        for (int b = 0; b < GridIndex::numBlocks; ++b)
            panel.getUnit (b).loadSnapshot (0);
    for (int c = 0; c < GridIndex::numChainers; ++c)
        reloadChainerUnit (c);
    restartChainerTimer();
}

void QoVREL_GridMode_UpperPanel::shiftUnitSteps (int track, int block, int direction)
{
    if (GridIndex::isTrack (track) && GridIndex::isBlock (block))
        stepSliderPanels[(size_t) track].getUnit (block).shiftSteps (direction);
}

// Hands the shift to the main panel above, where shiftUnitSteps moves only the unit in this panel.
// Does nothing while no main panel is among the parents.
void QoVREL_GridMode_UpperPanel::shiftBlockSteps (int track, int block, int direction)
{
    if (auto* page = findParentComponentOfClass<QoVREL_GridMode_MainPanel>())
        page->shiftBlockSteps (track, block, direction);
}

// The page here is the block page, 0 for blocks 1-4 and 1 for blocks 5-8, not the step value page.
void QoVREL_GridMode_UpperPanel::setUnitPage (int track, int page)
{
    if (GridIndex::isTrack (track))
        stepSliderPanels[(size_t) track].showBlockPage (page);
}

void QoVREL_GridMode_UpperPanel::setUnitBlockSize (int track, int block, int size)
{
    // getUnit indexes its array unchecked, so both indices are tested first.
    if (GridIndex::isTrack (track) && GridIndex::isBlock (block))
        stepSliderPanels[(size_t) track].getUnit (block).setBlockSize (size);
}

void QoVREL_GridMode_UpperPanel::reloadUnitRows (int track, int snapshot)
{
    if (! GridIndex::isTrack (track))
        return;
    for (int b = 0; b < GridIndex::numBlocks; ++b)
        stepSliderPanels[(size_t) track].getUnit (b).loadSnapshot (snapshot);
}

void QoVREL_GridMode_UpperPanel::reloadChainerUnit (int chainer)
{
    chainerPanel.reloadUnit (chainer);
}

void QoVREL_GridMode_UpperPanel::restartChainerTimer()
{
    chainerPanel.scheduleUnitSwitch();
}

void QoVREL_GridMode_UpperPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[2]);
}

void QoVREL_GridMode_UpperPanel::resized()
{
    // Each piece is cut from what is left and limited to it, so a tiny panel gives empty bounds,
    // not negative ones. At 1012 by 402, w is 1010 and h is 400: the chainer column takes 313, the
    // left side 697 and the top row 42.
    const int w = juce::jmax (0, getWidth() - 2), h = juce::jmax (0, getHeight() - 2);
    const int rw = juce::jmin (w, (int) ((float) w * 0.31f));
    const int lw = w - rw;
    const int g = juce::jmin (2, rw);
    const int th = juce::jmin (h, (int) ((float) h * 0.107f));
    chainerPanel.setBounds (lw + g + 2, 2, juce::jmax (0, rw - g - 2), juce::jmax (0, h - 2));
    for (auto& panel : stepSliderPanels)
        panel.setBounds (2, th + 2, juce::jmax (0, lw - 2), juce::jmax (0, h - th - 2));

    // With lw at 697, the boxes get 278 on the right of the top row and the track selector shares
    // the other 419 with its margin.
    const int p = juce::jmin (lw, (int) ((float) lw * 0.4f));
    const int L = lw - p;
    const int m = juce::jmin (L, (int) ((float) L * 0.1f));
    trackSelector.setBounds (m + 2, 2, juce::jmax (0, L - m - 2), juce::jmax (0, th - 2));

    const int x0 = 1 + L;
    const int m1 = juce::jmin (p, (int) ((float) p * 0.1f));
    const int q = p - m1;
    // Continuing the example, q is 251: the set-all and range groups take 107 each with a gap of
    // 2, which leaves 35 for the button.
    const int sw = juce::jmin (q, (int) ((float) q * 0.43f));
    const int g2 = juce::jmin (2, q - sw);
    const int rb = juce::jmin (sw, q - sw - g2);
    const int r = q - sw - g2 - rb;
    const int lab = juce::jmin (sw, (int) ((float) sw * 0.48f));
    const int rowHeight = juce::jmax (0, th - 2), boxHeight = juce::jmax (0, th - 4);

    labels[0].setBounds (x0 + m1, 2, lab, rowHeight);
    const int c = sw - lab;
    // Takes off 2 pixels and a fifth of the piece, so 56 gives 43.
    const auto boxWidth = [] (int piece) { return juce::jmax (0, juce::jmax (0, piece - 2) - (int) ((float) piece * 0.2f)); };
    // All six boxes share one place, as showSetAllBox leaves a single one visible.
    for (auto& box : setAllBoxes)
        box.setBounds (x0 + m1 + lab + 1, 3, boxWidth (c), boxHeight);

    const int xr = x0 + m1 + sw + g2;
    const int lab2 = juce::jmin (rb, lab);
    labels[1].setBounds (xr, 2, lab2, rowHeight);
    rangeBox.setBounds (xr + lab2 + 1, 3, boxWidth (rb - lab2), boxHeight);

    // In the example rest is 29, side is 29 and the inset d is 8, so the button is 13 wide and 26
    // high, set against the right end of rest.
    const int rest = r - juce::jmin (r, (int) ((float) r * 0.19f));
    const int side = juce::jmin (rest, th);
    const int d = (int) ((float) th * 0.21f);
    randomButton.setBounds (xr + rb + rest - side + d, 1 + d, juce::jmax (0, side - 2 * d), juce::jmax (0, th - 2 * d));
}
