/*
 * Writes random step switches, chain-step blocks or step values into the pattern tree, at the
 * places the host parameters currently select. Each randomise method reseeds the shared generator,
 * reads the current snapshot and a length from the parameters, and looks up that snapshot's node;
 * when the node is absent, nothing is written. Track, chainer, block and snapshot numbers count
 * from 0 here, while the PatternTree and ParameterTable helpers are passed numbers from 1, hence
 * the + 1 in the calls.
 */
#include "model/PatternRandomiser.h"
#include "model/ParameterTable.h"
#include "model/PatternTree.h"

namespace
{
    // The rows stand in the order of PatternTree::stepKeys without its first key "oo", and the
    // page index picks the row. A bipolar page is worked on as -1 to 1, the others as 0 to 1.
    const PatternRandomiser::StepPage stepPages[6] = {
        { "v",  0.0f,    127.0f, false },
        { "g",  0.0f,    100.0f, false },
        { "pc", -24.0f,  24.0f,  true },
        { "p",  0.0f,    100.0f, false },
        { "st", -100.0f, 100.0f, true },
        { "r",  0.0f,    7.0f,   false }
    };

    // Drops the fraction before limiting, so 6.9 gives 6 and -3 gives 0.
    int truncatedIndex (float value, int maximum)
    {
        if (! std::isfinite (value))
            return 0;
        return juce::jlimit (0, maximum, (int) value);
    }
}

// The tree and the generator are held by reference: both must outlive this object, and a tree
// assigned later to the caller's variable is the one written.
PatternRandomiser::PatternRandomiser (juce::ValueTree& mainTree, juce::Random& generator, ParameterReader readParameter)
    : tree (mainTree), random (generator), parameter (std::move (readParameter))
{
}

const PatternRandomiser::StepPage& PatternRandomiser::stepPage (int page)
{
    return stepPages[juce::jlimit (0, 5, page)];
}

bool PatternRandomiser::isEditableUnit (int index)
{
    // Only tracks and chainers 1 to 3 have the parameters these operations read.
    return juce::isPositiveAndBelow (index, ParameterTable::numParameterTracks);
}

void PatternRandomiser::reseed()
{
    random.setSeedRandomly();
}

int PatternRandomiser::currentTrackSnapshot (int track) const
{
    return truncatedIndex (parameter (ParameterTable::trackRowIndex (track + 1, ParameterTable::snapRow)), 7);
}

// The parameter holds the size less one: 0 to 7 stands for 1 to 8 steps.
int PatternRandomiser::blockSteps (int track, int block) const
{
    return truncatedIndex (parameter (ParameterTable::blockSizeIndex (track + 1, block + 1)), 7) + 1;
}

// Steps beyond the block's current size keep their switches.
void PatternRandomiser::randomiseBlockSwitches (juce::ValueTree& node, int track, int block)
{
    const int steps = blockSteps (track, block);
    for (int k = 1; k <= steps; ++k)
        node.setProperty (PatternTree::stepProperty (track + 1, block + 1, "oo", k), random.nextBool(), nullptr);
}

void PatternRandomiser::randomiseTrack (int track)
{
    if (! isEditableUnit (track))
        return;

    reseed();
    // The returned node shares its data with the tree, so setting properties on this local copy
    // changes the pattern itself.
    auto node = PatternTree::findGridSnapshot (tree, track + 1, currentTrackSnapshot (track) + 1);
    if (! node.isValid())
        return;

    for (int block = 0; block < PatternTree::numBlocks; ++block)
        randomiseBlockSwitches (node, track, block);
}

void PatternRandomiser::randomiseBlock (int track, int block)
{
    if (! isEditableUnit (track) || ! juce::isPositiveAndBelow (block, PatternTree::numBlocks))
        return;

    reseed();
    auto node = PatternTree::findGridSnapshot (tree, track + 1, currentTrackSnapshot (track) + 1);
    if (node.isValid())
        randomiseBlockSwitches (node, track, block);
}

void PatternRandomiser::randomiseChainer (int chainer)
{
    if (! isEditableUnit (chainer))
        return;

    reseed();
    const int snapshot = truncatedIndex (parameter (ParameterTable::chainerRowIndex (chainer + 1, ParameterTable::chainerSnapRow)), 7);
    auto node = PatternTree::findChainerSnapshot (tree, chainer + 1, snapshot + 1);
    if (! node.isValid())
        return;

    // Here the parameter counts from a shortest chain of 2, so the limit of 126 gives at most 128
    // steps, the number the tree holds.
    const int length = truncatedIndex (parameter (ParameterTable::chainerRowIndex (chainer + 1, ParameterTable::chainerSizeRow)), 126) + 2;
    for (int step = 1; step <= length; ++step)
        node.setProperty (PatternTree::chainStepBlockProperty (chainer + 1, step), random.nextInt (8), nullptr);
}

float PatternRandomiser::newStepValue (const StepPage& page, double range, float current, float u, bool positive)
{
    const float minimum = page.minimum, maximum = page.maximum;
    float x;

    // At range 1 the draw alone decides and the current value is ignored. On "pc", u = 0.25 gives
    // x = -0.5, which ends as -12.
    if (range == 1.0)
    {
        x = page.bipolar ? 2.0f * u - 1.0f : u;
    }
    else
    {
        const float w = std::isfinite (current) ? current : 0.0f;
        const float xw = page.bipolar ? 2.0f * (w - minimum) / (maximum - minimum) - 1.0f
                                      : w / maximum;
        const float s = positive ? 1.0f : -1.0f;
        // Moves the current value up or down by a share of the page's span. On "v" with range 0.5,
        // current 64, u = 0.5 and positive true, x is 0.25 + 64/127, which scales to 95.75 and is
        // stored as 95.
        x = u * (float) range * s + xw;
        x = page.bipolar ? juce::jlimit (-1.0f, 1.0f, x) : juce::jlimit (0.0f, 1.0f, x);
    }

    // Rounds down rather than toward zero, so on a bipolar page -0.5 becomes -1.
    return page.bipolar ? std::floor ((x + 1.0f) * (maximum - minimum) / 2.0f + minimum)
                        : std::floor (x * maximum);
}

void PatternRandomiser::randomiseStepValues()
{
    reseed();
    const int track = truncatedIndex (parameter (ParameterTable::trackSelectIndex), ParameterTable::numParameterTracks - 1);
    const int pageIndex = truncatedIndex (parameter (ParameterTable::trackRowIndex (track + 1, ParameterTable::stepParamRow)), 5);
    const auto& page = stepPage (pageIndex);

    auto node = PatternTree::findGridSnapshot (tree, track + 1, currentTrackSnapshot (track) + 1);
    if (! node.isValid())
        return;

    // A tree without this property acts as range 1.
    auto range = PatternTree::readNumber (tree["ssrndrng"], 1.0);
    if (! std::isfinite (range))
        range = 0.0;

    for (int block = 0; block < PatternTree::numBlocks; ++block)
    {
        const int steps = blockSteps (track, block);
        for (int k = 1; k <= steps; ++k)
        {
            const juce::Identifier name (PatternTree::stepProperty (track + 1, block + 1, page.key, k));
            const float u = random.nextFloat();
            // The sign is drawn after u and not at all at range 1, so the number of draws per step
            // depends on the range.
            const bool positive = range == 1.0 ? true : random.nextBool();
            const auto current = (float) PatternTree::readNumber (node[name], 0.0);
            node.setProperty (name, (double) newStepValue (page, range, current, u, positive), nullptr);
        }
    }
}
