#pragma once

#include "model/QoParamBase.h"
#include "model/VrelGlobalData.h"
#include "model/VrelGridModeData.h"
#include "model/VrelEuclidModeData.h"
#include "model/VrelGridModeChainerData.h"
#include "model/KeyMapTable.h"
#include "engine/QoVREL_MainEngine.h"
#include "plugin/PluginSettingState.h"
#include "plugin/CcMapTable.h"
#include "plugin/MidiCcValue.h"
#include "engine/ParameterChange.h"
#include "plugin/MidiLearnScanner.h"
#include "plugin/DeferredSignal.h"
#include "plugin/MessageThreadPoller.h"
#include "plugin/PatternCopier.h"
#include "plugin/PluginState.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <concurrentqueue/concurrentqueue.h>
#include <optional>
#include <vector>

// The object the host loads: owns the parameters, the pattern state, the
// settings, the engine and the models for its whole life and answers the host's calls.
class QovrelAudioProcessor : public juce::AudioProcessor,
                             public QoParamBase,
                             public PluginSettingState
{
public:
    // Numbered one-shot timers of the processor.
    enum TimerId
    {
        markModifiedTimer = 3,
        learnTimeoutTimer = 4,
        controllerValueTimer = 5,
        parameterChangeTimer = 6,
        showTrackTimer = 8,
        refreshEditorTimer = 12
    };

    // Commands posted to the editor.
    enum EditorCommand
    {
        showSelectedTrackCommand = 1000,
        refreshAllCommand = 6000,
        firstTrackRandomCommand = 8,
        firstChainerRandomCommand = 16,
        stepSliderRandomCommand = 24
    };

    static constexpr int queueDelayMs = 2;
    static constexpr int markModifiedDelayMs = 300;
    static constexpr int learnTimeoutMs = 10000;
    static constexpr int learnConfirmMs = 50;
    static constexpr int stateLoadedDelayMs = 100;
    static constexpr int midiBufferBytes = 32768;

    QovrelAudioProcessor();
    ~QovrelAudioProcessor() override;

    static BusesProperties makeBusesProperties();

    // Logic and Steinberg's hosts start the transport off the beat: the engine
    // waits for one before its first start.
    static bool hostNeedsStartSync (const juce::PluginHostType& host);

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi) override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layout) const override;

    void timerCallback (int timerId) override;
    void reloadModelsFromTree() override;
    void parameterChanged (const juce::String& parameterId, float newValue) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    // MIDI input scan (audio thread) and MIDI learn (message thread).
    void handleMidiInput (const juce::MidiBuffer& midi, juce::MidiBuffer& engineInput);
    void armMidiLearn (const juce::String& id);
    void unlearnMidiCc (const juce::String& id);

    // Applies one learned controller value: fires a random trigger or moves a parameter.
    void applyControllerValue (const juce::String& id, float value);

    // Audio thread: hands this block's engine-made parameter changes to the message thread.
    void forwardParameterChanges();

    // Message thread: the open editor is in use (opened, under the mouse, or
    // its parameters or pattern changed); the follow-up timers stay prompt.
    void noteEditorActivity();
    static constexpr int editorActivitySpellMs = 2000;

    // Pattern copies (message thread, all indices 0-based): model record and tree node.
    void copyGridBlock (int sourceTrack, int destinationTrack, int sourceBlock, int destinationBlock);
    void copyTrackSnapshot (int sourceTrack, int destinationTrack, int sourceSnapshot, int destinationSnapshot);
    void copyChainerSnapshot (int sourceChainer, int destinationChainer, int sourceSnapshot, int destinationSnapshot);

    // The saved state as XML, shared by the host's state calls and the preset archives.
    void writeStateXml (juce::XmlElement& xml);
    void readStateXml (const juce::XmlElement& xml);
    std::unique_ptr<juce::XmlElement> createStateXml();
    juce::String getStateXmlText();

    double preparedSampleRate = 1000.0;
    int preparedBlockSize = 0;
    bool rePreparePending = false;
    // Built with the models' addresses; the models are constructed right after it.
    QoVREL_MainEngine engine { &globalData, &gridData, &chainerData, &keyMaps };
    VrelGlobalData globalData;
    VrelGridModeData gridData;
    VrelEuclidModeData euclidData;
    VrelGridModeChainerData chainerData;
    KeyMapTable keyMaps;
    std::vector<MidiCcValue> ccValueList;
    moodycamel::ConcurrentQueue<MidiCcValue> ccValueQueue { 16 * 32 };
    CcMapTable activeCcMap { controllerIds };
    std::vector<ParameterChange> pendingParameterChanges;
    moodycamel::ConcurrentQueue<ParameterChange> paramChangeQueue { 6 * 32 };
    int loadedTrackSelect = 0;
    bool playHeadPassed = false;

private:
    bool pollAudioThreadSignals();
    // Starts the timer when the signal was raised, after the delay it carries; true when it was.
    bool startTimerOnSignal (DeferredSignal& signal, int delayMs, int timerId);
    void signalMessageThread (DeferredSignal& signal) noexcept;
    void drainParameterChanges();
    void drainControllerValues();
    void fireRandomTrigger (int triggerIndex);
    void postToActiveEditor (int command);
    void postRandomCommand (int command);
    void markModifiedSoon();
    void cancelPendingModifiedMark();
    void scheduleEditorReload();
    bool offerParameterToModels (const juce::String& id, float value);
    bool offerTreePropertyToModels (const juce::String& name, float value);
    bool syncPlayingPositions();
    void reportMovedPositions() noexcept;

    // Explicit producers: enqueueing through them never allocates.
    moodycamel::ProducerToken ccValueProducer { ccValueQueue };
    moodycamel::ProducerToken paramChangeProducer { paramChangeQueue };

    template <typename Copy>
    void copyUnderPatternLock (Copy&& copy);

    PatternCopier copier { mainTree, gridData, chainerData };
    PluginState pluginState { *this };
    friend class PluginState;
    MidiLearnScanner midiScanner { activeCcMap, gridCcMap, midiLearnArmed, midiLearnParamId, ccValueList };
    juce::MidiBuffer engineInput, engineOutput;

    DeferredSignal parameterChangesQueued, controllerValuesQueued, controllerLearned, presetModified, stateLoaded,
                   positionsMoved;
    // Set by the message thread while an editor shows the playing positions.
    std::atomic<bool> positionsWatched { false };
    juce::SharedResourcePointer<MessageThreadPoller> poller;
    std::optional<MessageThreadPoller::Registration> pollRegistration;
    bool bypassNotesEnded = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QovrelAudioProcessor)
};
