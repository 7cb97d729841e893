/*
 * Runs a block's control row and turns its controls into calls on the panels around it. A size
 * change goes up to the main panel, which is asked to set the block's step count, while a
 * randomise or clear command goes up to the block panel and from there to the grid. Parents are
 * looked up at the moment of each call, so the row does nothing while it sits outside them. Call
 * setTrackAndBlock before attachToState, which builds the parameter names from the stored indices.
 */
#include "gui/grid/QoVREL_GridMode_Block_CtrlPanel.h"
#include "gui/grid/GridCommand.h"
#include "gui/grid/QoVREL_GridMode_BlockPanel.h"
#include "gui/grid/QoVREL_GridMode_MainPanel.h"

QoVREL_GridMode_Block_CtrlPanel::QoVREL_GridMode_Block_CtrlPanel()
{
    // Track 0's colour stands in until setTrackAndBlock supplies the real one.
    const auto& p = *palette;
    const auto firstTrack = p[ColourPalette::trackColourIndex (0)];

    addAndMakeVisible (nameLabel);
    nameLabel.setText (juce::String (blockIndex + 1), juce::sendNotification);
    nameLabel.setLookAndFeel (&labelLook.get());
    nameLabel.setJustificationType (juce::Justification::centred);
    nameLabel.setColour (juce::Label::backgroundColourId, p[11]);
    nameLabel.setColour (juce::Label::textColourId, firstTrack.darker (0.15f));
    nameLabel.getProperties().set ("bgcolor", p[1].toString());
    nameLabel.getProperties().set ("fontsize", 0.73);
    nameLabel.getProperties().set ("fontface", "Regular");

    addAndMakeVisible (randomButton);
    randomButton.setButtonText ("R");
    randomButton.setLookAndFeel (&buttonLook.get());
    randomButton.setTooltip ("Left click = Randomize the step values, Right click = initialize the step values");
    randomButton.getProperties().set ("reducefactor", 0.12);
    randomButton.setColour (juce::TextButton::buttonOnColourId, firstTrack);
    randomButton.setColour (juce::TextButton::buttonColourId, p[11]);
    randomButton.setColour (juce::TextButton::textColourOffId, firstTrack.darker (0.15f));
    randomButton.setColour (juce::TextButton::textColourOnId, p[11]);
    // Reached only from the keyboard: the mouse goes through the button's own press.
    randomButton.onClick = [this] { focusTrack(); };

    addAndMakeVisible (sizeSlider);
    sizeSlider.setLookAndFeel (&sizeLook.get());
    sizeSlider.setName ("Clock");
    sizeSlider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    sizeSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    sizeSlider.setRotaryParameters (juce::MathConstants<float>::pi * 1.3f, juce::MathConstants<float>::pi * 2.7f, true);
    sizeSlider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    sizeSlider.setColour (juce::Slider::backgroundColourId, p[11]);
    sizeSlider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffc5c5c5));
    sizeSlider.setColour (juce::Slider::textBoxOutlineColourId, p[12].brighter (0.25f));
    // Runs for changes that come from the attachment as well as from the knob, so a changed
    // parameter reaches the step grid too.
    sizeSlider.onValueChange = [this] {
        applyBlockSize();
        focusTrack();
    };

    addAndMakeVisible (directionSelector);
    addAndMakeVisible (shiftArrows);
}

QoVREL_GridMode_Block_CtrlPanel::~QoVREL_GridMode_Block_CtrlPanel()
{
    // The timer and the attachment go first, so neither can call into the row or its slider while
    // they are being taken down.
    stopTimer (sizeApplyTimer);
    sizeAttachment.reset();
    sizeSlider.setLookAndFeel (nullptr);
    randomButton.setLookAndFeel (nullptr);
    nameLabel.setLookAndFeel (nullptr);
}

void QoVREL_GridMode_Block_CtrlPanel::timerCallback (int timerId)
{
    // JUCE timers repeat, so the timer stops itself to make this a single delayed call. It covers
    // the case where attaching changed nothing on the slider, and so raised no callback, or where
    // the row had no main panel above it yet.
    if (timerId != sizeApplyTimer)
        return;
    stopTimer (sizeApplyTimer);
    applyBlockSize();
}

void QoVREL_GridMode_Block_CtrlPanel::setTrackAndBlock (int track, int block)
{
    const auto& p = *palette;
    // Only the colour lookup is limited to 0 to 7; the index is stored as given. Track 9 would be
    // drawn in track 7's colour but still build names with "10".
    const auto colour = p[ColourPalette::trackColourIndex (juce::jlimit (0, 7, track))];
    trackIndex = track;
    blockIndex = block;

    nameLabel.setText (juce::String (block + 1), juce::dontSendNotification);
    nameLabel.setColour (juce::Label::textColourId, colour);

    directionSelector.ownerIndex = track;
    // The direction buttons belong to the selector but take this track's colours, so they are
    // recoloured here each time the track is set.
    for (int i = 0; i < directionSelector.getNumButtons(); ++i)
    {
        auto& b = directionSelector.getButton (i);
        b.setColour (juce::TextButton::buttonOnColourId, colour.darker (0.1f));
        b.setColour (juce::TextButton::buttonColourId, p[11]);
        b.setColour (juce::TextButton::textColourOffId, colour.darker (0.3f));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
    }

    shiftArrows.setTrack (track);
    randomButton.setColour (juce::TextButton::textColourOffId, colour.darker (0.2f));
    nameLabel.trackIndex = track;
    nameLabel.blockIndex = block;

    sizeSlider.setColour (juce::Slider::backgroundColourId, p[11]);
    sizeSlider.setColour (juce::Slider::textBoxTextColourId, colour);
    sizeSlider.setColour (juce::Slider::textBoxOutlineColourId, p[12].brighter (0.25f));
}

void QoVREL_GridMode_Block_CtrlPanel::attachToState (juce::AudioProcessorValueTreeState& valueTreeState,
                                                     juce::ValueTree, int)
{
    // Names count from 1 while the indices count from 0: track 0, block 2 gives "trk1_dir3",
    // "trk1_size3" and "g_t1_b3_rnd".
    const auto T = juce::String (trackIndex + 1), B = juce::String (blockIndex + 1);
    directionSelector.attachToState (valueTreeState, "trk" + T + "_dir" + B);

    // An own timer, so a panel deleted before it fires leaves nothing pending.
    startTimer (sizeApplyTimer, sizeApplyDelayMs);

    const auto sizeId = "trk" + T + "_size" + B;
    // The old attachment is dropped before the new one is built; otherwise both would be tied to
    // the slider while the new one sets its starting value.
    sizeAttachment.reset();
    sizeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (valueTreeState, sizeId,
                                                                                             sizeSlider);
    sizeSlider.setParameterId (sizeId);
    // After the attachment, which installs its own text function.
    sizeSlider.textFromValueFunction = [] (double v) { return "Size " + juce::String ((int) v + 1); };
    // Replacing the text function does not refresh text already made, so it is rebuilt here; value
    // 0 reads "Size 1".
    sizeSlider.updateText();
    randomButton.setParameterId ("g_t" + T + "_b" + B + "_rnd");
}

void QoVREL_GridMode_Block_CtrlPanel::applyBlockSize()
{
    // The knob counts from 0 and the step count from 1, so value 3 means 4 steps; the limit keeps
    // the result within 1 to 8.
    const int n = juce::jlimit (1, 8, (int) sizeSlider.getValue() + 1);
    if (auto* page = findParentComponentOfClass<QoVREL_GridMode_MainPanel>())
        page->setBlockSize (trackIndex, blockIndex, n);
}

void QoVREL_GridMode_Block_CtrlPanel::focusTrack()
{
    if (auto* page = findParentComponentOfClass<QoVREL_GridMode_MainPanel>())
        page->setFocusedTrack (trackIndex);
}

void QoVREL_GridMode_Block_CtrlPanel::handleCommandMessage (int command)
{
    if (command != GridCommand::randomise && command != GridCommand::initialise)
        return;
    // Initialise maps to clear = true and randomise to false; other commands have already been
    // turned away.
    if (auto* blockPanel = findParentComponentOfClass<QoVREL_GridMode_BlockPanel>())
        blockPanel->randomiseOrClearSteps (command == GridCommand::initialise);
}

void QoVREL_GridMode_Block_CtrlPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[1]);
}

void QoVREL_GridMode_Block_CtrlPanel::resized()
{
    const int w = juce::jmax (0, getWidth() - 2), h = juce::jmax (0, getHeight() - 2);
    // The side of the name label, reused below as the most the random button may take; it can
    // exceed neither the row's width nor its height.
    const int s = juce::jmin (w, h, (int) ((float) w * 0.098f));
    nameLabel.setBounds (1, 1, s, h);

    int r = w - s;
    int x = 1 + s;
    // Both helpers move x right by just what they take from r, so x + r stays at 1 + w. Each width
    // is capped at r, which therefore cannot go negative in a narrow row.
    auto skip = [&x, &r] (int gap) {
        const int taken = juce::jmin (r, gap);
        x += taken;
        r -= taken;
    };
    auto place = [&x, &r, h] (juce::Component& c, int width) {
        c.setBounds (x, 1, width, h);
        x += width;
        r -= width;
    };

    skip (1);
    // The shares are of the space still left, not of the full row. At 302 by 32, s is 29, the
    // selector gets 121 of 270, the slider 75 of 148, the random button 29 and the arrows the last
    // 41.
    place (directionSelector, juce::jmin (r, (int) ((float) r * 0.45f)));
    skip (1);
    place (sizeSlider, juce::jmin (r, (int) ((float) r * 0.51f)));
    skip (2);
    place (randomButton, juce::jmin (r, s));
    skip (1);
    shiftArrows.setBounds (x, 1, r, h);
}
