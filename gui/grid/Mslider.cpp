/*
 * Edits, lays out and stores one row of step values. The row finds the bar under the pointer and
 * forwards the mouse event to it, then touch() starts a short timer that writes that bar's value
 * to the pattern tree. Edits to the whole row are written at once or through a second timer, which
 * acts only while the dirty flag is set. Property names are built from track, block and row key,
 * so setTrackAndBlock() has to run before attachToState(), which picks the range and loads the
 * values.
 */
#include "gui/grid/Mslider.h"
#include "gui/grid/GridIndex.h"
#include "gui/grid/QoVREL_GridMode_MainPanel.h"
#include <cmath>

namespace
{
    struct RowSpec
    {
        const char* key;
        double low, high, interval;
        std::function<juce::String (double)> text;
    };

    // Floors instead of truncating, so -1.5 reads "-2".
    juce::String floorText (double v) { return juce::String ((juce::int64) std::floor (v)); }
    juce::String signedFloorText (double v) { return (v > 0.0 ? "+" : "") + floorText (v); }

    const std::array<RowSpec, 6>& rowSpecs()
    {
        // Built on the first call and kept until the program ends, so pointers from findRowSpec()
        // stay valid. An interval of 0 leaves a row continuous; only "r" snaps to whole numbers,
        // and its lowest value shows as a dash.
        static const std::array<RowSpec, 6> specs { {
            { "v", 0, 127, 0, [] (double v) { return floorText (v); } },
            { "g", 0, 100, 0, [] (double v) { return floorText (v) + " %"; } },
            { "pc", -24, 24, 0, [] (double v) { return signedFloorText (v) + " st"; } },
            { "p", 0, 100, 0, [] (double v) { return floorText (v) + " %"; } },
            { "st", -100, 100, 0, [] (double v) { return signedFloorText (v); } },
            { "r", 1, 8, 1, [] (double v) { return v == 1.0 ? juce::String ("-") : juce::String ((int) v); } },
        } };
        return specs;
    }

    // An unknown key gives nullptr, and attachToState() then leaves the bars' range and text as
    // they were.
    const RowSpec* findRowSpec (const juce::String& key)
    {
        for (auto& spec : rowSpecs())
            if (key == spec.key)
                return &spec;
        return nullptr;
    }

    // Rounds toward zero, so -3.7 becomes -3.
    double truncated (double v) { return (double) (juce::int64) v; }
}

Mslider::Mslider() : trackColour ((*palette)[3])
{
    const auto background = (*palette)[2].toString();
    for (int k = 0; k < GridIndex::numSteps; ++k)
    {
        auto& bar = bars[(size_t) k];
        bar.setName (juce::String (k + 1));
        bar.stepIndex = k;
        bar.getProperties().set ("index", k);
        bar.getProperties().set ("bgcolor", background);
        bar.setLookAndFeel (&lookAndFeel.get());
        bar.setSliderStyle (juce::Slider::LinearBarVertical);
        bar.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        bar.setRange (0.0, 1.0);
        // Lets the mouse fall through to the row. A bar that took the press itself would also keep
        // the whole drag, and drawing across steps would stop working.
        bar.setInterceptsMouseClicks (false, false);
        bar.setVelocityModeParameters (1.0, 1, barVelocityOffset, true,
                                       (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlModifier
                                                                    | juce::ModifierKeys::altModifier
                                                                    | juce::ModifierKeys::commandModifier));
        bar.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        addAndMakeVisible (bar);
    }
    colourBars (false);
}

Mslider::~Mslider()
{
    // Edits reach the tree when they are made; closing the window writes nothing.
    stopTimer (stepWriteTimer);
    stopTimer (rowWriteTimer);
    // The look is shared with other rows, so the bars detach from it before this row gives up its
    // hold.
    for (auto& bar : bars)
        bar.setLookAndFeel (nullptr);
}

void Mslider::setTrackAndBlock (int track, int block)
{
    trackIndex = track;
    blockIndex = block;
}

void Mslider::setTrackColour (juce::Colour colour)
{
    trackColour = colour;
    colourBars (true);
}

void Mslider::colourBars (bool trackSet)
{
    const auto c = trackColour;
    for (auto& bar : bars)
    {
        bar.setColour (juce::Slider::backgroundColourId, c.withAlpha ((juce::uint8) 20));
        bar.setColour (juce::Slider::rotarySliderOutlineColourId, c.withAlpha ((juce::uint8) 20));
        // The fill uses the colour as it is until setTrackColour() has run, then alpha 74 of 255.
        bar.setColour (juce::Slider::trackColourId, trackSet ? c.withAlpha ((juce::uint8) 74) : c);
        bar.setColour (juce::Slider::thumbColourId, c.brighter (0.5f));
        bar.setColour (juce::Slider::textBoxTextColourId, c.withAlpha ((juce::uint8) 230));
        bar.repaint();
    }
}

void Mslider::setRowStyle (int pol, double doubleClickValue)
{
    for (auto& bar : bars)
    {
        bar.setDoubleClickReturnValue (true, doubleClickValue, juce::ModifierKeys::altModifier);
        bar.getProperties().set ("pol", pol);
        bar.repaint();
    }
}

// Indexes count from zero and names from one: track 0, block 1, row "pc" and step 2 give
// "tk1_bk2_pc3".
juce::String Mslider::stepPropertyName (int step) const
{
    return "tk" + juce::String (trackIndex + 1) + "_bk" + juce::String (blockIndex + 1) + "_" + rowKey
           + juce::String (step + 1);
}

void Mslider::attachToState (juce::ValueTree patternTree, const juce::String& key, int snapshot, double defaultVal)
{
    // Copies of a ValueTree share the same data, so later writes land in the tree the caller
    // holds.
    tree = patternTree;
    rowKey = key;
    defaultValue = defaultVal;
    // The range has to be in place before the values load, because a slider clamps what it is
    // given: a velocity of 100 would become 1 in the constructor's range of 0 to 1.
    if (auto* spec = findRowSpec (key))
    {
        for (auto& bar : bars)
        {
            bar.setRange (spec->low, spec->high, spec->interval);
            bar.textFromValueFunction = spec->text;
        }
    }
    loadFromTree (snapshot);
    for (int k = 0; k < GridIndex::numSteps; ++k)
        bars[(size_t) k].getProperties().set ("index", k);
}

void Mslider::loadFromTree (int snapshot)
{
    snapshotIndex = juce::jlimit (0, GridIndex::numSnapshots - 1, snapshot);
    const auto node = snapshotNode();
    for (int k = 0; k < GridIndex::numSteps; ++k)
    {
        const auto name = stepPropertyName (k);
        auto& bar = bars[(size_t) k];
        // A missing node or property yields the row's default. Sending no notification keeps a
        // load from looking like an edit.
        bar.setValue ((double) node.getProperty (name, defaultValue), juce::dontSendNotification);
        // The step timer reads this name back to know which property to write.
        bar.getProperties().set ("treeid", name);
        bar.repaint();
    }
}

// Track 0 and snapshot 2 lead to child "tk1te" and then "sp3te". If either is absent the result is
// an invalid tree, which both write methods test for.
juce::ValueTree Mslider::snapshotNode() const
{
    return tree.getChildWithName ("tk" + juce::String (trackIndex + 1) + "te")
        .getChildWithName ("sp" + juce::String (snapshotIndex + 1) + "te");
}

//==============================================================================
void Mslider::setAllSteps (double value)
{
    for (auto& bar : bars)
        bar.setValue (value, juce::dontSendNotification);
    dirty = true;
    // Each call restarts the countdown, so calls less than 30 ms apart end in a single row write.
    startTimer (rowWriteTimer, rowWriteAfterSetAllMs);
}

double Mslider::randomValueFor (double current, double amount, double low, double high)
{
    const double span = high - low;
    const double u = random.nextDouble();
    // The full amount ignores the current value and draws from the whole range; smaller amounts
    // move the current value up or down by a share of it.
    if (amount == 1.0)
        return truncated (low + u * span);

    const double sign = random.nextBool() ? 1.0 : -1.0;
    // The step t of `steps` steps above the row's lowest value.
    double t = 0.0, steps = high;
    double numeratorBase = 0.0;
    if (rowKey == "pc")
    {
        steps = 48.0;
        // Works in steps above -24 and rounds to the nearest. With amount 0.5, u 0.5 and a plus
        // sign, pitch -5 is step 19, moves by 6 to 25 and comes back as 1.
        t = std::floor (juce::jmin (current + 24.0, 48.0) + sign * u * 24.0 * amount + 0.5);
    }
    else if (rowKey == "st")
    {
        steps = 200.0;
        t = std::floor (juce::jmin (current + 100.0, 200.0) + sign * u * 100.0 * amount + 0.5);
    }
    else
    {
        t = std::floor (current + sign * u * span * amount + 0.5);
    }
    // Clamping the step keeps the result inside the row's range, and the check after it prevents a
    // division by zero.
    t = juce::jlimit (0.0, steps, t);
    if (steps <= 0.0)
        return truncated (low);

    // low + span * t / steps over one exact division, so that a step that
    // lands on a whole value is not truncated to the one below.
    numeratorBase = low * steps + span * t;
    return truncated (numeratorBase / steps);
}

void Mslider::randomiseOrInitialise (int mode, double amount, double value)
{
    const double low = bars[0].getMinimum();
    const double high = juce::jmax (bars[0].getMaximum(), low);
    rowBipolar = low < 0.0;

    if (mode != 0)
    {
        for (auto& bar : bars)
            bar.setValue (value, juce::dontSendNotification);
    }
    else
    {
        // Hidden bars keep their values here, but writeRowToTree() stores all eight.
        for (int k = 0; k < stepCount; ++k)
        {
            auto& bar = bars[(size_t) k];
            bar.setValue (randomValueFor (bar.getValue(), amount, low, high), juce::dontSendNotification);
        }
    }
    for (auto& bar : bars)
        bar.repaint();
    writeRowToTree();
}

void Mslider::rotateOrStep (int mode)
{
    const int n = stepCount;
    // The rotation reads from this copy, since the bars are overwritten one by one. Values 10, 20,
    // 30, 40 become 20, 30, 40, 10 in mode 0 and 40, 10, 20, 30 in mode 1.
    std::array<double, 8> old {};
    for (int i = 0; i < n; ++i)
        old[(size_t) i] = bars[(size_t) i].getValue();
    for (int i = 0; i < n; ++i)
    {
        auto& bar = bars[(size_t) i];
        double v = old[(size_t) i];
        if (mode == 0)
            v = old[(size_t) ((i + 1) % n)];
        else if (mode == 1)
            v = old[(size_t) ((i + n - 1) % n)];
        else if (mode == 2 || mode == 3)
            v = juce::jlimit (bar.getMinimum(), bar.getMaximum(), v + (mode == 2 ? 1.0 : -1.0));
        bar.setValue (v, juce::sendNotificationSync);
    }
    writeRowToTree();
}

void Mslider::writeStepToTree (const juce::String& propertyName, double value)
{
    auto node = snapshotNode();
    if (node.isValid() && propertyName.isNotEmpty())
        node.setProperty (propertyName, value, nullptr);
}

// Stores hidden steps too, so they return unchanged when the step count grows again.
void Mslider::writeRowToTree()
{
    auto node = snapshotNode();
    if (! node.isValid() || rowKey.isEmpty())
        return;
    for (int k = 0; k < GridIndex::numSteps; ++k)
        node.setProperty (stepPropertyName (k), bars[(size_t) k].getValue(), nullptr);
}

void Mslider::setStepCount (int count)
{
    // At least one step must remain, because resized() divides by the count and rotateOrStep()
    // takes a remainder by it.
    stepCount = juce::jlimit (1, GridIndex::numSteps, count);
    for (int k = 0; k < GridIndex::numSteps; ++k)
        bars[(size_t) k].setEnabled (k < stepCount);
    resized();
}

// Searches only the shown bars; a point in the gap between two bars finds none.
SliderForMslider* Mslider::findBarAt (juce::Point<int> position)
{
    for (int k = 0; k < stepCount; ++k)
        if (barBounds[(size_t) k].contains (position))
            return &bars[(size_t) k];
    return nullptr;
}

//==============================================================================
void Mslider::touch (SliderForMslider& bar)
{
    currentBar = &bar;
    currentIndex = bar.stepIndex;
    startTimer (stepWriteTimer, writeInterval);
}

void Mslider::releaseCurrentBar (const juce::MouseEvent& e)
{
    // The bar received its mouseDown from the row, so it needs a matching mouseUp from here,
    // wherever the pointer is now. Clearing the pointer afterwards stops a second call from
    // sending another.
    if (currentBar != nullptr)
        currentBar->mouseUp (e.getEventRelativeTo (currentBar));
    currentBar = nullptr;
}

void Mslider::switchStepAt (juce::Point<int> position)
{
    auto* bar = findBarAt (position);
    if (bar == nullptr)
        return;
    if (auto* page = findParentComponentOfClass<QoVREL_GridMode_MainPanel>())
    {
        const int step = (int) bar->getProperties().getWithDefault ("index", bar->stepIndex);
        // Zero or less counts as off, so the click switches the step on; any higher value switches
        // it off.
        const bool on = (int) bar->isactive.getValue() <= 0;
        page->setStepOn (trackIndex, blockIndex, step, on);
    }
}

void Mslider::mouseDown (const juce::MouseEvent& e)
{
    releaseCurrentBar (e);
    if (e.mods.isRightButtonDown())
    {
        switchStepAt (e.getPosition());
        return;
    }

    if (auto* bar = findBarAt (e.getPosition()))
    {
        bar->mouseDown (e.getEventRelativeTo (bar));
        touch (*bar);
    }
}

void Mslider::mouseDrag (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;

    // Pins the pointer to the middle height and between the outer bars, so a drag that strays
    // above, below or past the ends still reaches a bar.
    const juce::Point<int> probe (juce::jlimit (minX, juce::jmax (minX, maxX), e.getPosition().x), halfHeight);
    auto* bar = findBarAt (probe);
    if (bar == nullptr)
        return;

    if (bar == currentBar)
    {
        bar->mouseDrag (e.getEventRelativeTo (bar));
    }
    else
    {
        // Crossing into another bar ends the old bar's gesture and opens a new one, so every
        // mouseDrag a bar gets follows its own mouseDown.
        if (currentBar != nullptr)
            currentBar->mouseUp (e.getEventRelativeTo (currentBar));
        bar->mouseDown (e.getEventRelativeTo (bar));
    }
    touch (*bar);
}

void Mslider::mouseUp (const juce::MouseEvent& e)
{
    releaseCurrentBar (e);
}

void Mslider::mouseExit (const juce::MouseEvent& e)
{
    releaseCurrentBar (e);
    for (auto& bar : bars)
    {
        const auto relative = e.getEventRelativeTo (&bar);
        bar.mouseUp (relative);
        bar.mouseExit (relative);
    }
    // This wait is longer than the step timer's 3 ms, so a pending step write normally runs first
    // and sets dirty. The row write then also stores bars that a fast drag crossed before their
    // own write was due.
    startTimer (rowWriteTimer, rowWriteAfterExitMs);
}

void Mslider::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    currentBar = nullptr;
    if (auto* bar = findBarAt (e.getPosition()))
    {
        bar->mouseDoubleClick (e.getEventRelativeTo (bar));
        touch (*bar);
    }
}

void Mslider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (auto* bar = findBarAt (e.getPosition()))
    {
        currentBar = bar;
        bar->mouseWheelMove (e.getEventRelativeTo (bar), wheel);
        touch (*bar);
    }
}

void Mslider::timerCallback (int timerId)
{
    if (timerId == stepWriteTimer)
    {
        // JUCE timers repeat until stopped, so both branches stop theirs first to fire once per
        // request.
        stopTimer (stepWriteTimer);
        auto& bar = bars[(size_t) juce::jlimit (0, GridIndex::numSteps - 1, currentIndex)];
        // Name and value are read when the timer fires, so several quick changes to a bar store
        // only the latest.
        writeStepToTree (bar.getProperties()["treeid"].toString(), bar.getValue());
        dirty = true;
    }
    else if (timerId == rowWriteTimer)
    {
        stopTimer (rowWriteTimer);
        if (dirty)
        {
            writeRowToTree();
            dirty = false;
        }
    }
}

//==============================================================================
void Mslider::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[2]);
}

void Mslider::resized()
{
    const int W = getWidth(), H = getHeight();
    const int n = stepCount;
    // Whole-pixel slots leave a remainder that is split into margins. Width 102 with four steps
    // gives slots of 25 and a margin of 1, so bars start at 2, 27, 52 and 77, each 23 wide.
    const int w = (int) ((1.0f / (float) n) * (float) W);
    const int m = (int) ((float) (W - n * w) * 0.5f);

    for (int k = 0; k < GridIndex::numSteps; ++k)
    {
        auto& bar = bars[(size_t) k];
        const bool shown = k < n;
        bar.setVisible (shown);
        bar.setEnabled (shown);
        barBounds[(size_t) k] = {};
        if (shown)
        {
            barBounds[(size_t) k] = { m + 1 + k * w, 1, juce::jmax (0, w - 2), juce::jmax (0, H - 2) };
            bar.setBounds (barBounds[(size_t) k]);
        }
    }
    // Cached for mouseDrag(), which clamps its probe point to these limits; they lie one pixel
    // inside the outer bars.
    halfHeight = H / 2;
    minX = barBounds[0].getX() + 1;
    maxX = barBounds[(size_t) (n - 1)].getRight() - 1;
}
