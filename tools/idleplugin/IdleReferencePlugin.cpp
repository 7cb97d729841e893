// A JUCE plug-in that does nothing, built like QO-VREL free (same JUCE build,
// formats, buses and MIDI switches): the baseline the test host's idle runs
// compare the real plug-in with. Its editor paints one colour and runs no timer.
#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
class IdleReferenceEditor : public juce::AudioProcessorEditor
{
public:
    explicit IdleReferenceEditor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p) { setSize (1260, 492); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkslategrey); }
};

class IdleReferenceProcessor : public juce::AudioProcessor
{
public:
    IdleReferenceProcessor()
        : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    {
    }

    const juce::String getName() const override { return "Idle Reference"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi) override
    {
        audio.clear();
        midi.clear();
    }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return new IdleReferenceEditor (*this); }
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new IdleReferenceProcessor();
}
