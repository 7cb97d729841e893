#include "gui/grid/Mslider.h"
#include "gui/grid/GridIndex.h"

Mslider::Mslider()
{
    for (int k = 0; k < GridIndex::numSteps; ++k)
    {
        auto& bar = bars[(size_t) k];
        bar.setName (juce::String (k + 1));
        bar.stepIndex = k;
        bar.getProperties().set ("index", k);
        bar.setSliderStyle (juce::Slider::LinearBarVertical);
        bar.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        bar.setInterceptsMouseClicks (false, false);
        addAndMakeVisible (bar);
    }
}

Mslider::~Mslider() = default;

void Mslider::setTrackAndBlock (int track, int block)
{
    trackIndex = track;
    blockIndex = block;
}

juce::String Mslider::stepPropertyName (int step) const
{
    return "tk" + juce::String (trackIndex + 1) + "_bk" + juce::String (blockIndex + 1) + "_" + rowKey
           + juce::String (step + 1);
}

namespace
{
    struct RowRange
    {
        const char* key;
        double low, high, interval;
    };

    const RowRange rowRanges[] = { { "v", 0, 127, 0 }, { "g", 0, 100, 0 },   { "pc", -24, 24, 0 },
                                   { "p", 0, 100, 0 }, { "st", -100, 100, 0 }, { "r", 1, 8, 1 } };
}

void Mslider::attachToState (juce::ValueTree patternTree, const juce::String& key, int snapshot, double defaultVal)
{
    tree = patternTree;
    rowKey = key;
    defaultValue = defaultVal;
    for (auto& range : rowRanges)
        if (key == range.key)
            for (auto& bar : bars)
                bar.setRange (range.low, range.high, range.interval);
    loadFromTree (snapshot);
}

void Mslider::loadFromTree (int snapshot)
{
    snapshotIndex = juce::jlimit (0, GridIndex::numSnapshots - 1, snapshot);
    const auto node = snapshotNode();
    for (int k = 0; k < GridIndex::numSteps; ++k)
    {
        const auto name = stepPropertyName (k);
        bars[(size_t) k].setValue ((double) node.getProperty (name, defaultValue), juce::dontSendNotification);
        bars[(size_t) k].getProperties().set ("treeid", name);
    }
}

juce::ValueTree Mslider::snapshotNode() const
{
    return tree.getChildWithName ("tk" + juce::String (trackIndex + 1) + "te")
        .getChildWithName ("sp" + juce::String (snapshotIndex + 1) + "te");
}

void Mslider::rotateOrStep (int mode)
{
    const int n = stepCount;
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
    stepCount = juce::jlimit (1, GridIndex::numSteps, count);
    for (int k = 0; k < GridIndex::numSteps; ++k)
        bars[(size_t) k].setEnabled (k < stepCount);
    resized();
}

void Mslider::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[2]);
}

void Mslider::resized()
{
    const int w = (int) ((float) getWidth() / (float) stepCount);
    for (int k = 0; k < GridIndex::numSteps; ++k)
    {
        auto& bar = bars[(size_t) k];
        bar.setVisible (k < stepCount);
        if (k < stepCount)
            bar.setBounds (k * w, 0, juce::jmax (0, w - 1), getHeight());
    }
}
