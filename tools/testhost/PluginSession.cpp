/*
 * Owns one hosted plug-in instance and drives it as a host would. load() finds the bundle, creates
 * the instance and passes it to adopt(), which resets the counters and reads the identity;
 * prepare() and processBlock() then run audio and MIDI through it. A preparedRate above zero means
 * the instance is prepared and must be released before it is replaced or destroyed. Without an
 * instance, the parameter, processing and state methods return empty results or do nothing.
 */
#include "testhost/PluginSession.h"
#include "plugin/StateContainer.h"
#include "plugin/XmlGate.h"

namespace
{
// Buses for which the processor returns null are left out, so positions in the result can differ
// from bus indices.
std::vector<HostedBus> readBuses (juce::AudioProcessor& processor, bool isInput)
{
    std::vector<HostedBus> buses;
    for (int i = 0; i < processor.getBusCount (isInput); ++i)
        if (auto* bus = processor.getBus (isInput, i))
            buses.push_back ({ bus->getName(), bus->getNumberOfChannels(), bus->isEnabled() });
    return buses;
}
}

PluginSession::PluginSession() = default;

PluginSession::~PluginSession()
{
    // Released only if prepare() has run, which keeps releaseResources() paired with
    // prepareToPlay().
    if (instance != nullptr && preparedRate > 0.0)
        instance->releaseResources();
    instance.reset();
}

// Returns the hash as decimal text, the form findParameter() compares with. A hash of -1 is
// 0xffffffff unsigned and becomes 2147483647 under the mask.
juce::String PluginSession::vst3IdForParameterId (const juce::String& parameterId)
{
    // JUCE hashes the id and clears the sign bit for hosts that reject negative ids.
    return juce::String ((juce::uint32) parameterId.hashCode() & 0x7fffffffu);
}

bool PluginSession::load (const juce::File& bundleOrModule, double sampleRate, int blockSize, juce::String& error)
{
    const auto bundle = Vst3FactoryReader::findBundle (bundleOrModule);
    if (! bundle.exists())
    {
        error = "no such plug-in: " + bundle.getFullPathName();
        return false;
    }

    juce::OwnedArray<juce::PluginDescription> descriptions;
    format.findAllTypesForFile (descriptions, bundle.getFullPathName());
    if (descriptions.isEmpty())
    {
        error = "no VST3 plug-in found in " + bundle.getFullPathName();
        return false;
    }

    // The old instance goes before the new one is created, so a failed creation leaves the session
    // without a plug-in. The earlier error returns leave the old one in place.
    adopt (nullptr);
    // If a file holds several plug-in types, the first one found is used.
    auto created = format.createInstanceFromDescription (*descriptions[0], sampleRate, blockSize, error);
    if (created == nullptr)
    {
        if (error.isEmpty())
            error = "the plug-in could not be created";
        return false;
    }

    adopt (std::move (created));

    // Has to follow adopt(), because readIdentity() clears the whole identity. A factory that
    // cannot be read is recorded there and does not make load() fail.
    identity.factoryRead = Vst3FactoryReader::read (bundle, identity.factory, identity.factoryError);
    return true;
}

// Accepts null to unload. The old instance is released before the assignment destroys it, and
// zeroing the prepared values makes the next prepare() do its full work.
void PluginSession::adopt (std::unique_ptr<juce::AudioPluginInstance> newInstance)
{
    if (instance != nullptr && preparedRate > 0.0)
        instance->releaseResources();

    instance = std::move (newInstance);
    preparedRate = 0.0;
    preparedBlockSize = 0;
    samplesProcessed = 0;
    nonSilentBlocks = 0;
    if (instance != nullptr)
        readIdentity (instance->getPluginDescription());
}

// Needs a non-null instance, which adopt() checks before calling.
void PluginSession::readIdentity (const juce::PluginDescription& description)
{
    identity = {};
    identity.name = description.name;
    identity.vendor = description.manufacturerName;
    identity.version = description.version;
    identity.category = description.category;
    identity.format = description.pluginFormatName;
    identity.uniqueId = description.uniqueId;
    identity.deprecatedUid = description.deprecatedUid;
    identity.isInstrument = description.isInstrument;
    identity.numInputChannels = instance->getTotalNumInputChannels();
    identity.numOutputChannels = instance->getTotalNumOutputChannels();
    identity.inputBuses = readBuses (*instance, true);
    identity.outputBuses = readBuses (*instance, false);
    identity.acceptsMidi = instance->acceptsMidi();
    identity.producesMidi = instance->producesMidi();
    identity.isMidiEffect = instance->isMidiEffect();
    identity.hasEditor = instance->hasEditor();
    identity.tailSeconds = instance->getTailLengthSeconds();
    identity.numPrograms = instance->getNumPrograms();
    identity.currentProgram = instance->getCurrentProgram();
    for (int i = 0; i < identity.numPrograms; ++i)
        identity.programNames.add (instance->getProgramName (i));
    identity.vst3ProgramLists = readVst3ProgramLists();
}

std::vector<Vst3ProgramList> PluginSession::readVst3ProgramLists()
{
    return instance != nullptr ? Vst3ProgramListReader::read (*instance) : std::vector<Vst3ProgramList>();
}

std::vector<HostedParameter> PluginSession::getParameters() const
{
    std::vector<HostedParameter> result;
    if (instance == nullptr)
        return result;

    const auto& params = instance->getParameters();
    for (int i = 0; i < params.size(); ++i)
    {
        auto* p = params[i];
        HostedParameter info;
        info.index = i;
        // Parameters of other types have no id to read, so theirs stays empty and they can be
        // found by index or name only.
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
            info.id = hosted->getParameterID();
        info.name = p->getName (1024);
        info.defaultValue = p->getDefaultValue();
        info.discrete = p->isDiscrete();
        info.automatable = p->isAutomatable();
        info.numSteps = p->getNumSteps();
        result.push_back (info);
    }
    return result;
}

// Tries "#index", then ids, then names, and returns -1 if nothing matches. Names are compared
// exactly, and the first of several equal ones wins.
int PluginSession::findParameter (const juce::String& key) const
{
    if (instance == nullptr || key.isEmpty())
        return -1;

    const auto& params = instance->getParameters();
    if (key.startsWithChar ('#'))
    {
        // getIntValue() would read "3x" as 3, hence the digits-only test. A key starting with '#'
        // never falls through to ids or names.
        const auto digits = key.substring (1);
        const int index = digits.getIntValue();
        return digits.containsOnly ("0123456789") && digits.isNotEmpty() && juce::isPositiveAndBelow (index, params.size()) ? index : -1;
    }

    // A hosted VST3 parameter can show the hashed number as its id, so hashing the key lets
    // callers use the plug-in's own text id as well.
    const auto hashedId = vst3IdForParameterId (key);
    for (int i = 0; i < params.size(); ++i)
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (params[i]))
            if (hosted->getParameterID() == key || hosted->getParameterID() == hashedId)
                return i;

    // A second pass, so that an id match anywhere in the list beats a name match at an earlier
    // index.
    for (int i = 0; i < params.size(); ++i)
        if (params[i]->getName (1024) == key)
            return i;

    return -1;
}

// A bad index gives 0, which is also a valid value, so callers that must tell them apart check the
// index first.
float PluginSession::getParameterValue (int index) const
{
    if (instance == nullptr || ! juce::isPositiveAndBelow (index, instance->getParameters().size()))
        return 0.0f;
    return instance->getParameters()[index]->getValue();
}

juce::String PluginSession::getParameterText (int index) const
{
    if (instance == nullptr || ! juce::isPositiveAndBelow (index, instance->getParameters().size()))
        return {};
    return instance->getParameters()[index]->getCurrentValueAsText();
}

// Lets the plug-in convert its own display text to the 0 to 1 range. Results that are not finite
// are refused here, because clamping is no cure for NaN; finite ones outside the range are clamped
// by setParameterNormalised().
bool PluginSession::setParameterPlain (int index, const juce::String& plainValue, juce::String& error)
{
    if (instance == nullptr || ! juce::isPositiveAndBelow (index, instance->getParameters().size()))
    {
        error = "no parameter with index " + juce::String (index);
        return false;
    }

    auto* parameter = instance->getParameters()[index];
    const float normalised = parameter->getValueForText (plainValue);
    if (! std::isfinite (normalised))
    {
        error = "the plug-in cannot read \"" + plainValue + "\"";
        return false;
    }
    return setParameterNormalised (index, normalised);
}

bool PluginSession::setParameterNormalised (int index, float value)
{
    if (instance == nullptr || ! juce::isPositiveAndBelow (index, instance->getParameters().size()))
        return false;

    auto* parameter = instance->getParameters()[index];
    // The gesture brackets the change as a user's drag would, so listeners see a start, a value
    // and an end. A value of 1.2 is sent as 1.0.
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, value));
    parameter->endChangeGesture();
    return true;
}

void PluginSession::prepare (double sampleRate, int maximumBlockSize)
{
    if (instance == nullptr)
        return;
    // A smaller block at the same rate needs no new preparation. After 48000 Hz with 512 samples,
    // asking for 256 returns here, while 1024 or another rate prepares again.
    if (sampleRate == preparedRate && maximumBlockSize <= preparedBlockSize)
        return;

    if (preparedRate > 0.0)
        instance->releaseResources();

    preparedRate = sampleRate;
    // The block size never shrinks for one instance: a new rate with 256 samples after 512 still
    // prepares 512.
    preparedBlockSize = juce::jmax (maximumBlockSize, preparedBlockSize);
    instance->setRateAndBufferSizeDetails (preparedRate, preparedBlockSize);
    instance->prepareToPlay (preparedRate, preparedBlockSize);

    // JUCE passes inputs and outputs in the same buffer, so it needs the larger of the two channel
    // counts.
    const int channels = juce::jmax (instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels());
    audio.setSize (channels, preparedBlockSize, false, false, true);
    midi.ensureSize (4096);
}

// Appends the resulting MIDI to `output` without clearing it, so callers can collect events over
// many blocks. Event times count samples since the instance was adopted, not the transport
// position.
void PluginSession::processBlock (int numSamples, juce::AudioPlayHead* playHead,
                                  const juce::MidiBuffer& input, std::vector<HostedMidiEvent>& output)
{
    if (instance == nullptr || numSamples <= 0)
        return;

    // Grows on demand if a block exceeds the prepared size, and falls back to 48 kHz if prepare()
    // was never called.
    if (numSamples > preparedBlockSize || preparedRate <= 0.0)
        prepare (preparedRate > 0.0 ? preparedRate : 48000.0, numSamples);

    instance->setPlayHead (playHead);

    // A view onto the start of `audio`, not a copy, which shows the plug-in exactly numSamples
    // even when the buffer is longer.
    juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), numSamples);
    // Hosts may hand over buffers that still hold old audio.
    for (int ch = 0; ch < block.getNumChannels(); ++ch)
        juce::FloatVectorOperations::fill (block.getWritePointer (ch), 0.5f, numSamples);
    midi.clear();
    // Only events positioned from 0 up to, but not including, numSamples are copied.
    midi.addEvents (input, 0, numSamples, 0);

    instance->processBlock (block, midi);

    for (const auto metadata : midi)
    {
        const auto* data = metadata.data;
        // The bytes are copied because the metadata points into `midi`, which the next block
        // clears. If 1024 samples came before, an event at offset 10 is stored at 1034.
        output.push_back ({ samplesProcessed + metadata.samplePosition,
                            std::vector<juce::uint8> (data, data + metadata.numBytes) });
    }

    // Counts a block once, however many channels sound. Since the buffer went in filled with 0.5,
    // a plug-in that leaves it untouched is counted too.
    for (int ch = 0; ch < block.getNumChannels(); ++ch)
    {
        if (block.getMagnitude (ch, 0, numSamples) != 0.0f)
        {
            ++nonSilentBlocks;
            break;
        }
    }

    // Advanced last, so the events above are timed from the start of their block.
    samplesProcessed += numSamples;
}

juce::MemoryBlock PluginSession::getState()
{
    juce::MemoryBlock state;
    if (instance != nullptr)
        instance->getStateInformation (state);
    return state;
}

// Returns null when the state holds no text or the parser rejects it; setState() then hands the
// bytes on as they are.
std::unique_ptr<juce::XmlElement> PluginSession::readStateXml (const juce::MemoryBlock& state)
{
    // Either the host's wrapper (two levels) or a state of the plug-in itself
    // (six): anything deeper or larger is passed on untouched, never parsed here.
    constexpr XmlLimits limits { 6, 8192, 64 * 1024 * 1024 };
    const auto text = StateContainer::findText (state.getData(), (int) state.getSize());
    if (text.empty())
        return nullptr;

    return XmlGate::parse (juce::String::fromUTF8 (text.data(), (int) text.size()), limits);
}

juce::MemoryBlock PluginSession::wrapForVst3Host (const juce::MemoryBlock& pluginState)
{
    // JUCE's VST3 hosting keeps the component's own state as a base-64 block
    // inside an element of its own; a state the plug-in wrote itself (as
    // getStateInformation gives it) is wrapped the same way.
    juce::XmlElement hostState ("VST3PluginState");
    hostState.createNewChildElement ("IComponent")->addTextElement (pluginState.toBase64Encoding());
    juce::MemoryBlock wrapped;
    juce::AudioProcessor::copyXmlToBinary (hostState, wrapped);
    return wrapped;
}

// Accepts both a state saved by this host and one the plug-in wrote itself. Only readable XML
// whose root is not the host's own tag is wrapped, so a state from getState() is not wrapped
// twice.
void PluginSession::setState (const juce::MemoryBlock& state)
{
    if (instance == nullptr)
        return;

    const bool hostedVst3 = instance->getPluginDescription().pluginFormatName == "VST3";
    const auto xml = readStateXml (state);
    if (hostedVst3 && xml != nullptr && ! xml->hasTagName ("VST3PluginState"))
    {
        const auto wrapped = wrapForVst3Host (state);
        instance->setStateInformation (wrapped.getData(), (int) wrapped.getSize());
        return;
    }

    instance->setStateInformation (state.getData(), (int) state.getSize());
}
