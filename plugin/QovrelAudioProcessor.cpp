#include "plugin/QovrelAudioProcessor.h"
#include "gui/editor/QovrelAudioProcessorEditor.h"

QovrelAudioProcessor::BusesProperties QovrelAudioProcessor::makeBusesProperties()
{
    return BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

QovrelAudioProcessor::QovrelAudioProcessor()
    : juce::AudioProcessor (makeBusesProperties()),
      QoParamBase (static_cast<juce::AudioProcessor&> (*this))
{
    preparedBlockSize = 0;
    rePreparePending = false;
    preparedSampleRate = 1000.0;

    listenersReady = false;
    buildMainTree();
    listenersReady = true;

    mainTree.addListener (this);
}

QovrelAudioProcessor::~QovrelAudioProcessor()
{
    for (int id = 0; id < 16; ++id)
        stopTimer (id);
    mainTree.removeListener (this);
}

const juce::String QovrelAudioProcessor::getName() const { return QOVREL_PRODUCT_NAME; }

void QovrelAudioProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    // Buffers only grow: the same rate and a block that fits change nothing.
    if (maximumBlockSize <= preparedBlockSize && sampleRate == preparedSampleRate && ! rePreparePending)
        return;

    preparedSampleRate = sampleRate;
    preparedBlockSize = maximumBlockSize;
    rePreparePending = false;
}

void QovrelAudioProcessor::releaseResources() {}

void QovrelAudioProcessor::processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    audio.clear();
    midi.clear();
}

void QovrelAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

double QovrelAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool QovrelAudioProcessor::acceptsMidi() const { return true; }
bool QovrelAudioProcessor::producesMidi() const { return true; }
bool QovrelAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* QovrelAudioProcessor::createEditor()
{
    return new QovrelAudioProcessorEditor (*this);
}

bool QovrelAudioProcessor::hasEditor() const { return true; }
int QovrelAudioProcessor::getNumPrograms() { return 1; }
int QovrelAudioProcessor::getCurrentProgram() { return 0; }
void QovrelAudioProcessor::setCurrentProgram (int) {}
const juce::String QovrelAudioProcessor::getProgramName (int) { return {}; }
void QovrelAudioProcessor::changeProgramName (int, const juce::String&) {}

bool QovrelAudioProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    const bool inputOk = layout.inputBuses.isEmpty() || layout.getMainInputChannels() == 0;
    const bool outputOk = ! layout.outputBuses.isEmpty() && layout.getMainOutputChannels() == 2;
    return inputOk && outputOk;
}

void QovrelAudioProcessor::timerCallback (int timerId)
{
    stopTimer (timerId);
}

void QovrelAudioProcessor::reloadModelsFromTree() {}

void QovrelAudioProcessor::parameterChanged (const juce::String&, float) {}

void QovrelAudioProcessor::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) {}

void QovrelAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement xml (stateRootTag);
    writeStateXml (xml);
    copyXmlToBinary (xml, destData);
}

void QovrelAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = getXmlFromBinary (data, sizeInBytes))
        readStateXml (*xml);
}

void QovrelAudioProcessor::writeStateXml (juce::XmlElement& xml)
{
    mainTree.removeListener (this);

    xml.setAttribute ("pluginVersion", (double) juce::String (QOVREL_VERSION_STRING).getFloatValue());

    for (int i = 0; i < ParameterTable::numParameters; ++i)
        if (auto* value = valueTreeState.getRawParameterValue (parameterTable.ids[i]))
            xml.setAttribute (parameterTable.ids[i], (double) value->load());

    if (auto tree = mainTree.createXml())
        xml.addChildElement (tree.release());
    if (auto scale = scaleTree.createXml())
        xml.addChildElement (scale.release());

    mainTree.addListener (this);
}

void QovrelAudioProcessor::readStateXml (const juce::XmlElement& xml)
{
    if (xml.hasTagName (stateRootTag))
    {
        mainTree.removeListener (this);

        loadedTrackSelect = xml.getIntAttribute ("trksel", 0);

        const auto setFromXml = [this, &xml] (int index)
        {
            const auto& id = parameterTable.ids[index];
            setParameterByIndex (index, (float) xml.getDoubleAttribute (id, parameterTable.defaults[(size_t) index]));
        };

        setFromXml (ParameterTable::trackRowIndex (1, ParameterTable::snapRow));
        for (int i = 0; i < ParameterTable::numParameters; ++i)
            setFromXml (i);

        if (auto* tree = xml.getChildByName ("maintree"))
        {
            mainTree.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (*tree), nullptr);
            reloadModelsFromTree();

            if (auto* scale = xml.getChildByName ("scale"))
                scaleTree.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (*scale), nullptr);
        }
    }

    mainTree.addListener (this);
}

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
