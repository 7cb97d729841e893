/*
 * Combines the scrolling grid panel of one chainer with its direction, speed, size, random and
 * snapshot controls. setChainerIndex comes first, because attachToState derives the parameter IDs
 * from the index; it then connects the controls and loads the grid from the tree. Values return by
 * a second path, reloadFromModel, which sets the controls from the model and the grid from the
 * tree. On both paths the size knob decides the chain length, through applyChainLength.
 */
#include "gui/grid/QoVREL_GridMode_ChainerUnit.h"
#include "gui/grid/GridCommand.h"
#include "gui/grid/GridIndex.h"
#include "gui/grid/QoVREL_GridMode_ChainerPanel.h"
#include "model/VrelGridModeChainerData.h"

namespace
{
// Scales the three colour channels and keeps alpha; fractions are cut off, so 128 at 0.2 gives 25.
// The factor should lie in 0 to 1 for the results to fit a byte.
juce::Colour scaledRgb (juce::Colour c, float factor)
{
    return juce::Colour ((juce::uint8) (c.getRed() * factor), (juce::uint8) (c.getGreen() * factor),
                         (juce::uint8) (c.getBlue() * factor), c.getAlpha());
}
} // namespace

QoVREL_GridMode_ChainerUnit::QoVREL_GridMode_ChainerUnit()
    : gridPanel (std::make_unique<QoVREL_GridMode_ChainerGridPanel>())
{
    // The unit owns the grid panel; the viewport only shows it.
    viewport.setViewedComponent (gridPanel.get(), false);
    viewport.setScrollBarsShown (false, true);
    addAndMakeVisible (viewport);
    addAndMakeVisible (directionSelector);
    addAndMakeVisible (snapshotSelector);

    addAndMakeVisible (randomButton);
    randomButton.setButtonText ("R");
    randomButton.setTooltip ("Left click = Randomize the step values, Right click = initialize the step values");
    randomButton.setLookAndFeel (&rcButtonLook.get());
    randomButton.getProperties().set ("reducefactor", 0.12);
    randomButton.setColour (juce::TextButton::buttonColourId, (*palette)[11]);
    randomButton.setColour (juce::TextButton::textColourOnId, (*palette)[11]);

    setUpKnob (speedKnob, "Spd", "Sets the running speed of the block chainer");
    setUpKnob (sizeKnob, "StepSize", "Sets the step size of the block chainer");
}

QoVREL_GridMode_ChainerUnit::~QoVREL_GridMode_ChainerUnit()
{
    // The viewport lets go of the panel before the panel is deleted, and the attachments are
    // released while the knobs they listen to still exist.
    viewport.setViewedComponent (nullptr, false);
    gridPanel.reset();
    speedAttachment.reset();
    sizeAttachment.reset();
    randomButton.setLookAndFeel (nullptr);
    speedKnob.setLookAndFeel (nullptr);
    sizeKnob.setLookAndFeel (nullptr);
}

void QoVREL_GridMode_ChainerUnit::setUpKnob (FxKnob& knob, const juce::String& name, const juce::String& tooltip)
{
    addAndMakeVisible (knob);
    knob.setName (name);
    knob.setLookAndFeel (&knobLook.get());
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // The knob turns through 1.4 pi, or 252 degrees, and the final true stops it at the ends
    // instead of letting it wrap.
    knob.setRotaryParameters (juce::MathConstants<float>::pi * 1.3f, juce::MathConstants<float>::pi * 2.7f, true);
    knob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    knob.setTooltip (tooltip);
    // Runs for changes made by hand and for those coming from a parameter, so the grid follows
    // automation too.
    knob.onValueChange = [this] { applyChainLength(); };
}

// The knob counts from 0 while the shortest chain has 2 steps: 0 reads "Size 2" and 126 reads
// "Size 128".
juce::String QoVREL_GridMode_ChainerUnit::sizeText (double value)
{
    return "Size " + juce::String ((int) value + 2);
}

juce::String QoVREL_GridMode_ChainerUnit::speedText (double value)
{
    static const char* texts[] = { "/4", "/2", "x1", "x2", "x4" };
    // The clamp keeps the lookup inside the five texts; a value of 2 gives "Spd x1".
    return juce::String ("Spd ") + texts[juce::jlimit (0, 4, (int) value)];
}

void QoVREL_GridMode_ChainerUnit::setChainerIndex (int index)
{
    chainerIndex = index;
    // Limits the lookup to palette entries 3 to 8; the index itself is passed on as given.
    const auto t = (*palette)[3 + juce::jlimit (0, 5, index)];
    if (gridPanel != nullptr)
        gridPanel->setChainerIndex (index);

    snapshotSelector.ownerIndex = index;
    for (int i = 0; i < snapshotSelector.getNumButtons(); ++i)
    {
        auto& button = snapshotSelector.getSnapButton (i);
        button.trackIndex = index;
        button.setColour (juce::TextButton::buttonOnColourId, t.darker (0.1f));
        // An alpha of 0x1a, about a tenth, leaves the unselected buttons as a faint tint of the
        // chainer's colour.
        button.setColour (juce::TextButton::buttonColourId, t.withAlpha ((juce::uint8) 0x1a));
        button.setColour (juce::TextButton::textColourOffId, t.darker (0.3f));
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
    }
    directionSelector.ownerIndex = index;
    for (int i = 0; i < directionSelector.getNumButtons(); ++i)
    {
        auto& button = directionSelector.getButton (i);
        button.setColour (juce::TextButton::buttonOnColourId, t.darker (0.1f));
        button.setColour (juce::TextButton::buttonColourId, (*palette)[11]);
        button.setColour (juce::TextButton::textColourOffId, t.darker (0.3f));
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
    }
    randomButton.setColour (juce::TextButton::buttonOnColourId, t);
    randomButton.setColour (juce::TextButton::textColourOffId, t);

    auto& scrollBar = viewport.getHorizontalScrollBar();
    // Keeps the bar in view all the time, matching the strip that resized() reserves for it.
    scrollBar.setAutoHide (false);
    scrollBar.setColour (juce::ScrollBar::thumbColourId, t.withAlpha ((juce::uint8) 0xcc));
    scrollBar.setColour (juce::ScrollBar::backgroundColourId, scaledRgb (t, 0.2f));

    for (auto* knob : { &speedKnob, &sizeKnob })
    {
        knob->setColour (juce::Slider::backgroundColourId, (*palette)[2]);
        knob->setColour (juce::Slider::textBoxTextColourId, t);
        knob->setColour (juce::Slider::textBoxOutlineColourId, scaledRgb (t, 0.4f));
    }
}

void QoVREL_GridMode_ChainerUnit::attachToState (juce::AudioProcessorValueTreeState& valueTreeState, juce::ValueTree tree)
{
    const auto number = juce::String (chainerIndex + 1);
    setComponentID ("chainer" + number);
    // IDs count from 1, so index 0 gives "chner1_snap". This selector is attached before the grid
    // because its value decides which snapshot the grid loads.
    snapshotSelector.attachToState (valueTreeState, "chner" + number + "_snap");
    shownSnapshot = GridIndex::truncateAndClamp (snapshotSelector.getHiddenSlider().getValue(), 0, 7);
    if (gridPanel != nullptr)
        gridPanel->attachToState (tree, shownSnapshot);
    directionSelector.attachToState (valueTreeState, "chner" + number + "_dir");

    const auto sizeId = "chner" + number + "_size";
    // Released before a new one is made, so two attachments never drive the knob together, and
    // none is left over if the parameter does not exist.
    sizeAttachment.reset();
    if (valueTreeState.getParameter (sizeId) != nullptr)
        sizeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (valueTreeState, sizeId,
                                                                                                 sizeKnob);
    sizeKnob.setParameterId (sizeId);
    // Set after the attachment, whose constructor installs the parameter's own text function on
    // the slider and would replace this one.
    sizeKnob.textFromValueFunction = sizeText;
    sizeKnob.getProperties().set ("displow", 2.0);
    sizeKnob.getProperties().set ("disphigh", 128.0);

    const auto speedId = "chner" + number + "_spd";
    speedAttachment.reset();
    if (valueTreeState.getParameter (speedId) != nullptr)
        speedAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (valueTreeState,
                                                                                                  speedId, speedKnob);
    speedKnob.setParameterId (speedId);
    speedKnob.textFromValueFunction = speedText;
    speedKnob.getProperties().set ("displow", 0.0);
    speedKnob.getProperties().set ("disphigh", 4.0);

    randomButton.setParameterId ("chner" + number + "_rnd");
    // Called directly because attaching a knob that already holds the parameter's value triggers
    // no change callback.
    applyChainLength();
}

// The knob value plus 2 is the number of steps: 14 gives a chain of 16.
void QoVREL_GridMode_ChainerUnit::applyChainLength()
{
    if (gridPanel != nullptr)
        gridPanel->setChainLength ((int) sizeKnob.getValue() + 2);
}

// The grid's blocks come from the tree, but the snapshot number, direction, speed and size come
// from the model. Both therefore have to be up to date before the call. An index outside the
// model's chainers changes nothing.
void QoVREL_GridMode_ChainerUnit::reloadFromModel (const VrelGridModeChainerData& chainerModel)
{
    if (chainerIndex < 0 || chainerIndex >= VrelGridModeChainerData::numChainers)
        return;
    const auto& unit = chainerModel.units[(size_t) chainerIndex];
    // Limited to 0 to 7 because it indexes the model's snapshots below.
    shownSnapshot = juce::jlimit (0, 7, unit.currentSnapshot.get());
    ++reloadCount;
    if (gridPanel != nullptr)
        gridPanel->loadFromTree (shownSnapshot);
    const auto& snapshot = unit.snapshots[(size_t) shownSnapshot];
    directionSelector.selectByValue ((float) juce::jlimit (0, 5, snapshot.direction.get()));
    speedKnob.setValue ((double) snapshot.speed.get(), juce::sendNotificationAsync);
    // The notification is asynchronous, so the grid takes the new chain length only after this
    // method has returned, and only if the value differs.
    sizeKnob.setValue ((double) snapshot.size.get(), juce::sendNotificationAsync);
}

// Randomise and initialise go to the grid unchanged. Reload takes the way through the parent
// panel, since the unit keeps no pointer to the model; outside such a panel it does nothing.
void QoVREL_GridMode_ChainerUnit::handleCommandMessage (int command)
{
    switch (command)
    {
        case GridCommand::randomise:
        case GridCommand::initialise:
            if (gridPanel != nullptr)
                gridPanel->randomiseOrInitialiseBlocks (command);
            break;
        case GridCommand::reload:
            if (auto* panel = findParentComponentOfClass<QoVREL_GridMode_ChainerPanel>())
                panel->reloadUnit (chainerIndex);
            break;
        default:
            break;
    }
}

void QoVREL_GridMode_ChainerUnit::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[2]);
}

void QoVREL_GridMode_ChainerUnit::resized()
{
    const int w = juce::jmax (0, getWidth() - 2), h = juce::jmax (0, getHeight() - 2);
    const int b = juce::jmin (h, (int) ((float) h * 0.15f));
    const int hh = h - b;
    const int sb = juce::jlimit (2, 10, (int) ((float) hh * 0.04f));
    if (gridPanel != nullptr)
        gridPanel->setBounds (1, 1, juce::jmax (0, (int) ((float) w * 3.9f)), juce::jmax (0, hh - sb - 1));
    viewport.setBounds (1, 1, w, hh);
    viewport.setScrollBarThickness (sb);

    // The control row, for a unit of 402 by 312: b is 46 and the gap 7, so the controls are based
    // on a height of 39 from y 272. The random button takes a square of 39 at the right, and of
    // the 360 left over direction gets 140.
    const int g = juce::jmin (b, juce::jmax (2, (int) ((float) b * 0.16f)));
    const int bh = b - g;
    const int by = 1 + hh + g;
    const int sq = juce::jmin (w, bh);
    randomButton.setBounds (w - sq + 3, by + 2, juce::jmax (0, sq - 4), juce::jmax (0, bh - 4));
    const int left = w - sq - 1;
    const int dw = juce::jmin (left, (int) ((float) left * 0.39f));
    directionSelector.setBounds (2, by + 1, juce::jmax (0, dw - 2), juce::jmax (0, bh - 2));
    const int rem = left - dw;
    const int kw = juce::jmin (rem, (int) ((float) rem * 0.47f));
    const int k1 = juce::jmin (kw, (int) ((float) kw * 0.49f));
    // Both knobs get the same width: with kw at 103, k1 and k2 are 50 and the spare 3 pixels fall
    // between them.
    const int k2 = juce::jmin (k1, kw - k1);
    speedKnob.setBounds (dw + 2, by + 2, juce::jmax (0, k1 - 2), juce::jmax (0, bh - 4));
    sizeKnob.setBounds (dw + 2 + kw - k2, by + 2, juce::jmax (0, k2 - 2), juce::jmax (0, bh - 4));
    const int g2 = juce::jmin (2, rem - kw);
    snapshotSelector.setBounds (dw + 2 + kw + g2, by + 1, juce::jmax (0, rem - kw - g2 - 2), juce::jmax (0, bh - 2));
}
