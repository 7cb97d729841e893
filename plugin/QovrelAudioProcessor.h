#pragma once

#include "model/QoParamBase.h"
#include <juce_audio_processors/juce_audio_processors.h>

// The object the host loads: owns the parameters, the pattern state, the
// engine and the models for its whole life and answers the host's calls.
class QovrelAudioProcessor : public juce::AudioProcessor,
                             public QoParamBase
{
public:
    QovrelAudioProcessor();
    ~QovrelAudioProcessor() override;

    static BusesProperties makeBusesProperties();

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

    // The saved state as XML, shared by the host's state calls and the preset archives.
    void writeStateXml (juce::XmlElement& xml);
    void readStateXml (const juce::XmlElement& xml);
    std::unique_ptr<juce::XmlElement> createStateXml();
    juce::String getStateXmlText();

    double preparedSampleRate = 1000.0;
    int preparedBlockSize = 0;
    bool rePreparePending = false;
    int loadedTrackSelect = 0;
    bool playHeadPassed = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QovrelAudioProcessor)
};
