/*
 * Sets up the host parameters and the pattern trees, and keeps the models in line with both
 * through reset, undo and redo. After construction, buildMainTree must run before the index-based
 * calls have an effect, since it fills parameterIds. Parameter changes reach the models through
 * parameterChanged and tree contents through reloadModelsFromTree, both left to a derived class.
 */
#include "model/QoParamBase.h"
#include "model/PatternTree.h"
#include "model/ModelReloadAction.h"

// The tree state takes the undo manager and the parameter table, so both must stay declared before
// it in the class.
QoParamBase::QoParamBase (juce::AudioProcessor& processor)
    : valueTreeState (processor, &undoManager, "QOVRELFREE", parameterTable.createParameterLayout())
{
    random.setSeedRandomly();
    undoManager.clearUndoHistory();
    random.setSeedRandomly();
    fillRandomTriggerIds();
}

QoParamBase::~QoParamBase() = default;

void QoParamBase::timerCallback (int) {}

// Adds 8 + 8 + 64 + 8 + 1 = 89 ids, matching numRandomTriggerIds. Block ids start at position 16
// and run block by block within a track: track 2, block 3 is at 16 + 8 + 2 = 26.
void QoParamBase::fillRandomTriggerIds()
{
    randomTriggerIds.clearQuick();
    for (int n = 1; n <= 8; ++n)
        randomTriggerIds.add ("euclid_rnd" + juce::String (n));
    for (int n = 1; n <= 8; ++n)
        randomTriggerIds.add ("grid_rnd" + juce::String (n));
    for (int t = 1; t <= 8; ++t)
        for (int b = 1; b <= 8; ++b)
            randomTriggerIds.add ("g_t" + juce::String (t) + "_b" + juce::String (b) + "_rnd");
    for (int n = 1; n <= 8; ++n)
        randomTriggerIds.add ("chner" + juce::String (n) + "_rnd");
    randomTriggerIds.add ("stepsliderrnd");
}

void QoParamBase::buildMainTree()
{
    // The list gets its full length first, so parameterChanged already sees the final size during
    // the loop below.
    parameterIds.clearQuick();
    for (int i = 0; i < ParameterTable::numParameters; ++i)
        parameterIds.add ({});

    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        const auto& id = parameterTable.ids[i];
        // Removing first keeps a repeated call from registering this object twice.
        valueTreeState.removeParameterListener (id, this);
        valueTreeState.addParameterListener (id, this);
        parameterIds.set (i, id);
        parameterChanged (id, parameterTable.defaults[(size_t) i]);
    }

    mainTree = PatternTree::createMainTree();
    scaleTree = PatternTree::createScaleTree();
    PatternTree::addMacroButtonModes (mainTree);
}

void QoParamBase::setParameterByIndex (int index, float plainValue)
{
    if (! juce::isPositiveAndBelow (index, parameterIds.size()))
        return;

    // The host side works with 0 to 1, so the plain value is converted first.
    if (auto* parameter = valueTreeState.getParameter (parameterIds[index]))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

void QoParamBase::resetPatternTree()
{
    PatternTree::resetPattern (mainTree, &undoManager);
}

void QoParamBase::resetToDefaults()
{
    const juce::ScopedLock lock (patternLock);

    // Undoing or redoing the reset restores every snapshot in the tree, which
    // the tree listener would only hand to the current ones: re-read the models.
    auto reload = [this] { reloadModelsAfterUndoOrRedo(); };
    // Undo runs the actions of a transaction backwards, so this one, performed first, is undone
    // last, when the tree already holds its old values.
    undoManager.perform (new ModelReloadAction (reload, ModelReloadAction::afterUndo));

    resetPatternTree();

    for (int i = 0; i < parameterIds.size(); ++i)
        if (auto* parameter = valueTreeState.getParameter (parameterIds[i]))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (parameterTable.defaults[(size_t) i]));

    reloadModelsFromTree();
    // Redo runs forwards, so the matching action has to come last.
    undoManager.perform (new ModelReloadAction (reload, ModelReloadAction::afterRedo));
}

void QoParamBase::undo()
{
    if (undoManager.canUndo())
        undoManager.undo();
}

void QoParamBase::redo()
{
    if (undoManager.canRedo())
        undoManager.redo();
}

void QoParamBase::reloadModelsAfterUndoOrRedo()
{
    // The tree holds the pattern of every snapshot; the parameters hold what
    // the current snapshots show, so they are applied on top.
    reloadModelsFromTree();
    // Calls the listener method directly, so the host is not told of any change.
    for (int i = 0; i < parameterIds.size(); ++i)
        parameterChanged (parameterIds[i], getPlainParameterValue (i));
}

// Gives 0 for an index outside the list, which includes any index before buildMainTree has run.
float QoParamBase::getPlainParameterValue (int index) const
{
    if (! juce::isPositiveAndBelow (index, parameterIds.size()))
        return 0.0f;

    if (auto* value = valueTreeState.getRawParameterValue (parameterIds[index]))
        return value->load();
    return 0.0f;
}

void QoParamBase::reseedRandom()                        { randomiser.reseed(); }
void QoParamBase::randomiseTrack (int track)            { randomiser.randomiseTrack (track); }
void QoParamBase::randomiseBlock (int track, int block) { randomiser.randomiseBlock (track, block); }
void QoParamBase::randomiseChainer (int chainer)        { randomiser.randomiseChainer (chainer); }
void QoParamBase::randomiseStepValues()                 { randomiser.randomiseStepValues(); }
