/*
 * Turns incoming MIDI into pattern notes while the audio output stays silent, and carries what the
 * audio thread finds out to the message thread. processBlock scans the host's MIDI, runs the
 * engine and replaces the buffer with the result; parameter and controller values go into queues
 * and raise a signal. A poll on the message thread takes the signals and starts one-shot timers,
 * whose callback drains the queues, marks the preset or posts commands to the editor. Saving and
 * loading go to PluginState, which switches this object's tree listener off while it works.
 */
#include "plugin/QovrelAudioProcessor.h"
#include "model/PatternTree.h"
#include "plugin/MidiThruFilter.h"
#include "gui/editor/QovrelAudioProcessorEditor.h"

QovrelAudioProcessor::BusesProperties QovrelAudioProcessor::makeBusesProperties()
{
    return BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

bool QovrelAudioProcessor::hostNeedsStartSync (const juce::PluginHostType& host)
{
    return host.isLogic() || host.isSteinberg() || host.isCubaseBridged();
}

QovrelAudioProcessor::QovrelAudioProcessor()
    : juce::AudioProcessor (makeBusesProperties()),
      QoParamBase (static_cast<juce::AudioProcessor&> (*this))
{
    preparedBlockSize = 0;
    rePreparePending = false;

    // Space is taken here because clear keeps it: up to 64 changes a block then need no allocation
    // on the audio thread.
    pendingParameterChanges.reserve (64);
    ccValueList.reserve (CcMapTable::numControllers);
    preparedSampleRate = 1000.0;
    engineInput.ensureSize (midiBufferBytes);
    engineOutput.ensureSize (midiBufferBytes);

    globalData.buildIdList();
    gridData.buildIdList();
    euclidData.buildIdList();
    chainerData.buildIdList();
    keyMaps.buildIdList();

    // Kept false while the tree and the settings are filled, so those writes do not mark the
    // preset as modified.
    listenersReady = false;

    if (hostNeedsStartSync (juce::PluginHostType()))
        engine.startSyncEnabled = true;

    buildMainTree();

    loadSettings();
    // The active table is a copy, so it has to be taken after loadSettings has filled gridCcMap.
    activeCcMap.copyFrom (gridCcMap);

    listenersReady = true;

    mainTree.addListener (this);
    keymapTree.addListener (this);
    // Settings were loaded before the key-map listener existed, so their values are handed to
    // keyMaps in one go here.
    keyMaps.loadFromTree (keymapTree);

    // Picks up, on the message thread, what the audio thread only signals.
    pollRegistration.emplace (*poller, [this] { return pollAudioThreadSignals(); });
}

// The poll goes first, as it could start a timer again after the loop has stopped it.
QovrelAudioProcessor::~QovrelAudioProcessor()
{
    pollRegistration.reset();
    for (auto id : { markModifiedTimer, learnTimeoutTimer, controllerValueTimer,
                     parameterChangeTimer, showTrackTimer, refreshEditorTimer })
        stopTimer (id);

    keymapTree.removeListener (this);
    mainTree.removeListener (this);
}

const juce::String QovrelAudioProcessor::getName() const { return QOVREL_PRODUCT_NAME; }

// Prepared for 512 at 44100, a call with 256 at 44100 returns at once; 1024, or 48000 at any size,
// prepares the engine again.
void QovrelAudioProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    // Buffers only grow: the same rate and a block that fits change nothing.
    if (maximumBlockSize <= preparedBlockSize && sampleRate == preparedSampleRate && ! rePreparePending)
        return;

    preparedSampleRate = sampleRate;
    engine.prepare (sampleRate, maximumBlockSize);
    preparedBlockSize = maximumBlockSize;
    rePreparePending = false;
}

void QovrelAudioProcessor::releaseResources()
{
    // Notes still sounding are ended at the start of the next processed block.
    engine.requestReset();
}

void QovrelAudioProcessor::processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = audio.getNumSamples();
    // A host may deliver more samples than it announced, so the engine is prepared for the larger
    // block here, before any event is handled.
    if (numSamples > preparedBlockSize)
    {
        rePreparePending = true;
        prepareToPlay (preparedSampleRate, numSamples);
    }

    // An empty block leaves here with its MIDI untouched.
    if (numSamples == 0)
        return;

    // Arms the note ending again for the next bypass.
    bypassNotesEnded = false;

    // Handed over again should a host ever switch play heads.
    if (! playHeadPassed || engine.getPlayHead() != getPlayHead())
    {
        playHeadPassed = true;
        engine.setPlayHead (getPlayHead());
    }

    pendingParameterChanges.clear();
    engineInput.clear();
    engineOutput.clear();

    // The scan must precede the engine, whose input it fills. Changes the engine reports land in
    // pendingParameterChanges, cleared above so that none is forwarded twice.
    handleMidiInput (midi, engineInput);
    engine.process (engineInput, engineOutput, pendingParameterChanges, numSamples);
    reportMovedPositions();

    if (! audio.hasBeenCleared())
        for (int channel = 0; channel < audio.getNumChannels(); ++channel)
            audio.clear (channel, 0, numSamples);

    // The thru filter reads the host's events, so it must run before midi is cleared and refilled
    // from engineOutput.
    if (globalData.midiThru.get())
        MidiThruFilter::appendPassing (midi, numSamples, engineOutput);

    midi.clear();
    midi.addEvents (engineOutput, 0, -1, 0);

    forwardParameterChanges();
}

void QovrelAudioProcessor::forwardParameterChanges()
{
    bool queued = false;
    // try_enqueue stands first in the expression: the other way round, one success would skip all
    // later changes of the block. A change the queue has no room for is dropped, not waited for.
    for (const auto& change : pendingParameterChanges)
        queued = paramChangeQueue.try_enqueue (paramChangeProducer, change) || queued;

    if (queued)
        signalMessageThread (parameterChangesQueued);
}

// The single | calls both takePositionsMoved, so both marks are taken; || would stop at the first
// that moved.
void QovrelAudioProcessor::reportMovedPositions() noexcept
{
    // Moves no editor shows wake nobody; the marks wait for the next look.
    if (positionsWatched.load (std::memory_order_relaxed)
        && (gridData.takePositionsMoved() | chainerData.takePositionsMoved()))
        signalMessageThread (positionsMoved);
}

void QovrelAudioProcessor::signalMessageThread (DeferredSignal& signal) noexcept
{
    // Raised before the wake, so that the poll finds the signal set.
    signal.raise();
    poller->wake();
}

void QovrelAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    audio.clear();

    // The notes the pattern left sounding end once; the host's MIDI passes as it came.
    const int numSamples = audio.getNumSamples();
    // A block without samples has no position for note-offs, so the ending waits for the next one.
    // Later bypassed blocks skip it until processBlock lowers the flag.
    if (! bypassNotesEnded && numSamples > 0)
    {
        engine.stopAllNotes (midi, numSamples);
        bypassNotesEnded = true;
    }
}

void QovrelAudioProcessor::handleMidiInput (const juce::MidiBuffer& midi, juce::MidiBuffer& notesForEngine)
{
    const auto result = midiScanner.scan (midi, notesForEngine);

    // The poll answers by starting the learn timer with learnConfirmMs, which replaces what is
    // left of learnTimeoutMs.
    if (result.learned)
        signalMessageThread (controllerLearned);

    if (result.producedValues)
    {
        for (const auto& value : ccValueList)
            ccValueQueue.try_enqueue (ccValueProducer, value);

        signalMessageThread (controllerValuesQueued);
    }
}

// The id is stored before the flag is raised, each with release, so a thread that sees the flag
// through an acquire load also sees the id. Arming again restarts the timeout.
void QovrelAudioProcessor::armMidiLearn (const juce::String& id)
{
    midiLearnParamId.store (controllerIds.intern (id), std::memory_order_release);
    midiLearnArmed.store (true, std::memory_order_release);
    startTimer (learnTimeoutTimer, learnTimeoutMs);
}

// The slot found in gridCcMap is emptied in activeCcMap as well, since the active table began as a
// copy. One call clears one controller, and the settings file changes only with the next
// saveSettings.
void QovrelAudioProcessor::unlearnMidiCc (const juce::String& id)
{
    const int cc = gridCcMap.findFirst (id);
    if (cc < 0)
        return;

    gridCcMap.setPooled (cc, controllerIds.empty());
    activeCcMap.setPooled (cc, controllerIds.empty());
}

double QovrelAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool QovrelAudioProcessor::acceptsMidi() const { return true; }
bool QovrelAudioProcessor::producesMidi() const { return true; }
bool QovrelAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* QovrelAudioProcessor::createEditor()
{
    return new QovrelAudioProcessorEditor (*this, mainTree, &gridData, &chainerData);
}

bool QovrelAudioProcessor::hasEditor() const { return true; }
// A single fixed program: its name follows the preset, while choosing or renaming it does nothing.
int QovrelAudioProcessor::getNumPrograms() { return 1; }
int QovrelAudioProcessor::getCurrentProgram() { return 0; }
void QovrelAudioProcessor::setCurrentProgram (int) {}
const juce::String QovrelAudioProcessor::getProgramName (int) { return getPresetNameForHost(); }
void QovrelAudioProcessor::changeProgramName (int, const juce::String&) {}

// Zero input channels and exactly two output channels pass; a mono output or a stereo input is
// refused.
bool QovrelAudioProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    const bool inputOk = layout.inputBuses.isEmpty() || layout.getMainInputChannels() == 0;
    const bool outputOk = ! layout.outputBuses.isEmpty() && layout.getMainOutputChannels() == 2;
    return inputOk && outputOk;
}

//==============================================================================
bool QovrelAudioProcessor::pollAudioThreadSignals()
{
    // Every signal is taken, so none waits for the next poll.
    bool took = startTimerOnSignal (parameterChangesQueued, queueDelayMs, parameterChangeTimer);
    // The |= calls the function whatever took holds; || would leave later signals untaken.
    took |= startTimerOnSignal (controllerValuesQueued, queueDelayMs, controllerValueTimer);
    took |= startTimerOnSignal (controllerLearned, learnConfirmMs, learnTimeoutTimer);
    took |= startTimerOnSignal (presetModified, markModifiedDelayMs, markModifiedTimer);

    int delay = 0;
    if (stateLoaded.take (stateLoadedDelayMs, delay))
    {
        startTimer (showTrackTimer, delay);
        startTimer (refreshEditorTimer, delay);
        took = true;
    }

    if (took && getActiveEditor() != nullptr)
        noteEditorActivity();

    // syncPlayingPositions stands first so that it runs even when took is already true.
    return syncPlayingPositions() || took;
}

// The timer runs for the delay that take fills in, not for delayMs directly. A timer already
// running is started over.
bool QovrelAudioProcessor::startTimerOnSignal (DeferredSignal& signal, int delayMs, int timerId)
{
    int delay = 0;
    if (! signal.take (delayMs, delay))
        return false;
    startTimer (timerId, delay);
    return true;
}

void QovrelAudioProcessor::noteEditorActivity()
{
    poller->keepBusyFor (editorActivitySpellMs);
}

bool QovrelAudioProcessor::syncPlayingPositions()
{
    // Only an open editor watches the lights.
    const bool watched = getActiveEditor() != nullptr;
    // The audio thread reads this flag in reportMovedPositions; relaxed order is enough because no
    // other data is published through it. positionsMoved is taken even without an editor, so an
    // old signal is not left for the next one.
    positionsWatched.store (watched, std::memory_order_relaxed);

    int ignored = 0;
    const bool moved = positionsMoved.take (0, ignored);
    if (! watched)
        return false;

    gridData.syncPlayingPositions();
    chainerData.syncPlayingPositions();
    return moved;
}

void QovrelAudioProcessor::timerCallback (int timerId)
{
    // JUCE timers repeat, so stopping here makes each a one-shot; doing it first lets a handler
    // start the timer again.
    stopTimer (timerId);

    switch (timerId)
    {
        case markModifiedTimer:     markPresetModified(); break;
        // Reached on timeout and also after the confirm delay of a learned controller.
        case learnTimeoutTimer:     midiLearnArmed.store (false, std::memory_order_release); break;
        case controllerValueTimer:  drainControllerValues(); break;
        case parameterChangeTimer:  drainParameterChanges(); break;
        case showTrackTimer:        postToActiveEditor (showSelectedTrackCommand); break;
        case refreshEditorTimer:    postToActiveEditor (refreshAllCommand); break;
        default: break;
    }
}

void QovrelAudioProcessor::drainParameterChanges()
{
    // Only what is queued now: a drain always ends.
    const auto count = paramChangeQueue.size_approx();
    // The count is an estimate while the audio thread adds, so each dequeue is checked. What is
    // queued later brings its own signal.
    ParameterChange change;

    for (size_t i = 0; i < count; ++i)
        if (paramChangeQueue.try_dequeue (change))
            if (juce::isPositiveAndBelow (change.index, ParameterTable::numParameters))
                setParameterByIndex (change.index, change.value);
}

void QovrelAudioProcessor::drainControllerValues()
{
    const auto count = ccValueQueue.size_approx();
    MidiCcValue item;

    for (size_t i = 0; i < count; ++i)
        if (ccValueQueue.try_dequeue (item))
            applyControllerValue (item.id, item.value);
}

// Trigger ids are looked up before parameters, and an id found in neither list is ignored.
void QovrelAudioProcessor::applyControllerValue (const juce::String& id, float value)
{
    const int triggerIndex = randomTriggerIds.indexOf (id);
    if (triggerIndex >= 0)
    {
        // A learned button fires when its controller sends 127.
        if (value == 1.0f)
            fireRandomTrigger (triggerIndex);
        return;
    }

    const int row = parameterTable.indexOf (id);
    if (row < 0)
        return;

    const auto& range = parameterTable.ranges[(size_t) row];
    // The value is a fraction of the range: with a range of 10 to 20, 0.25 sets 12.5.
    setParameterByIndex (row, range.start + value * (range.end - range.start));
}

// The index is the position in randomTriggerIds, so list and branches must keep the same order: 0
// to 7 reseed, 8 to 15 a track, 16 to 79 a block, 80 to 87 a chainer, the rest the step values.
// Units from numParameterTracks on are ignored.
void QovrelAudioProcessor::fireRandomTrigger (int i)
{
    constexpr int editableUnits = ParameterTable::numParameterTracks;

    if (i < 8)
    {
        reseedRandom();
    }
    else if (i < 16)
    {
        const int track = i - 8;
        if (track >= editableUnits)
            return;
        randomiseTrack (track);
        postRandomCommand (firstTrackRandomCommand + track);
    }
    else if (i < 80)
    {
        // Eight blocks per track: i = 29 gives 13 / 8 = track 1 and 13 % 8 = block 5, both counted
        // from 0.
        const int track = (i - 16) / 8;
        if (track >= editableUnits)
            return;
        randomiseBlock (track, (i - 16) % 8);
        postRandomCommand (firstTrackRandomCommand + track);
    }
    else if (i < 88)
    {
        const int chainer = i - 80;
        if (chainer >= editableUnits)
            return;
        randomiseChainer (chainer);
        postRandomCommand (firstChainerRandomCommand + chainer);
    }
    else
    {
        randomiseStepValues();
        postRandomCommand (stepSliderRandomCommand);
    }
}

void QovrelAudioProcessor::postToActiveEditor (int command)
{
    if (auto* editor = getActiveEditor())
        editor->postCommandMessage (command);
}

void QovrelAudioProcessor::postRandomCommand (int command)
{
    auto* editor = getActiveEditor();
    if (editor == nullptr)
        return;

    // The editor may be closed before the posted call runs; the safe pointer is then null and the
    // command is dropped.
    juce::Component::SafePointer<juce::AudioProcessorEditor> safeEditor (editor);
    juce::MessageManager::callAsync ([safeEditor, command]
    {
        if (auto* target = safeEditor.getComponent())
            target->handleCommandMessage (command);
    });
}

//==============================================================================
template <typename Copy>
void QovrelAudioProcessor::copyUnderPatternLock (Copy&& copy)
{
    // Held to the end of the function, so the copy and both listener changes happen inside one
    // locked section.
    const juce::ScopedLock lock (patternLock);

    // The copy updates the models itself; the tree writes must not reach them
    // through the listener, nor mark the preset as modified.
    mainTree.removeListener (this);
    copy();
    mainTree.addListener (this);
}

void QovrelAudioProcessor::copyGridBlock (int sourceTrack, int destinationTrack, int sourceBlock, int destinationBlock)
{
    copyUnderPatternLock ([&] { copier.copyGridBlock (sourceTrack, destinationTrack, sourceBlock, destinationBlock); });
}

void QovrelAudioProcessor::copyTrackSnapshot (int sourceTrack, int destinationTrack, int sourceSnapshot, int destinationSnapshot)
{
    copyUnderPatternLock ([&] { copier.copyTrackSnapshot (sourceTrack, destinationTrack, sourceSnapshot, destinationSnapshot); });
}

void QovrelAudioProcessor::copyChainerSnapshot (int sourceChainer, int destinationChainer, int sourceSnapshot, int destinationSnapshot)
{
    copyUnderPatternLock ([&] { copier.copyChainerSnapshot (sourceChainer, destinationChainer, sourceSnapshot, destinationSnapshot); });
}

//==============================================================================
void QovrelAudioProcessor::reloadModelsFromTree()
{
    gridData.readFromTree (mainTree);
    chainerData.readFromTree (mainTree);
}

// The first model to accept the id ends the search, so the order decides should two models know
// the same id.
bool QovrelAudioProcessor::offerParameterToModels (const juce::String& id, float value)
{
    return globalData.handleValue (id, value)
        || gridData.handleValue (id, value)
        || chainerData.handleValue (id, value)
        || euclidData.handleValue (id, value);
}

bool QovrelAudioProcessor::offerTreePropertyToModels (const juce::String& name, float value)
{
    if (gridData.handleValue (name, value)
        || chainerData.handleValue (name, value)
        || euclidData.handleValue (name, value))
        return true;

    // Key maps are offered values only here, not for host parameters, because keymapTree reports
    // to this same listener.
    return keyMaps.applyValue (name, value);
}

void QovrelAudioProcessor::markModifiedSoon()
{
    // Host automation may arrive on the audio thread, where no timer may be
    // started and asking JUCE which thread this is takes a lock: every thread
    // hands the start to the poll, which also starts it from a fresh clock.
    signalMessageThread (presetModified);
}

// A mark can wait in two places: as a signal the poll has not taken, or as a running timer. Both
// are cleared.
void QovrelAudioProcessor::cancelPendingModifiedMark()
{
    int ignored = 0;
    presetModified.take (markModifiedDelayMs, ignored);
    stopTimer (markModifiedTimer);
}

void QovrelAudioProcessor::parameterChanged (const juce::String& parameterId, float newValue)
{
    // Models get the value even during a load; only the modified mark is held back.
    offerParameterToModels (parameterId, newValue);

    if (! isLoadingState.load() && listenersReady.load())
        markModifiedSoon();
}

// Unlike in parameterChanged, nothing reaches the models during a load: PluginState fills them
// from the loaded values itself.
void QovrelAudioProcessor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (isLoadingState.load())
        return;

    // A removed property is no new value for the models.
    if (tree.hasProperty (property))
        offerTreePropertyToModels (property.toString(), (float) PatternTree::readNumber (tree[property], 0.0));

    if (listenersReady.load())
        markModifiedSoon();
}

//==============================================================================
void QovrelAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    pluginState.save (destData);
}

void QovrelAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    pluginState.load (data, sizeInBytes);
}

void QovrelAudioProcessor::writeStateXml (juce::XmlElement& xml)
{
    pluginState.writeXml (xml);
}

void QovrelAudioProcessor::readStateXml (const juce::XmlElement& xml)
{
    pluginState.readXml (xml);
}

void QovrelAudioProcessor::scheduleEditorReload()
{
    // A host may load the state on any thread.
    signalMessageThread (stateLoaded);
}

// The root carries stateRootTag, the tag PluginState gives its reader to match, so the result can
// go back through readStateXml.
std::unique_ptr<juce::XmlElement> QovrelAudioProcessor::createStateXml()
{
    auto xml = std::make_unique<juce::XmlElement> (stateRootTag);
    writeStateXml (*xml);
    return xml;
}

juce::String QovrelAudioProcessor::getStateXmlText()
{
    return createStateXml()->toString();
}

// The framework's plug-in clients create the processor through this function.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QovrelAudioProcessor();
}
