#pragma once

#include "plugin/StateReader.h"
#include "plugin/StateWriter.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <utility>
#include <vector>

class QovrelAudioProcessor;

// The processor's saved state: the root element "QOVRELFREE" with the preset
// name, the preset metadata and every parameter value, then the pattern tree
// (with the models' values) and the scale tree. The host's calls get the
// binary container written and read directly (StateWriter, StateReader); the
// preset archives and the state text use the same state as an XmlElement.
// A state is applied as a whole, missing parts taking their defaults, or
// refused; what plays afterwards is what the next save writes.
class PluginState
{
public:
    explicit PluginState (QovrelAudioProcessor& processor);

    void save (juce::MemoryBlock& destination);
    void load (const void* data, int sizeInBytes);

    void writeXml (juce::XmlElement& xml);
    void readXml (const juce::XmlElement& xml);

private:
    using Attributes = std::vector<std::pair<juce::String, juce::var>>;

    Attributes rootAttributes() const;
    std::vector<StateWriter::NodeValues> modelValues() const;
    void apply (StateReader& reader);
    void applyRootAttributes (const StateReader& reader);
    void applyTrees (StateReader& reader);
    void applyModels (const StateReader& reader);
    float parameterValue (const StateReader& reader, int index) const;

    // The tree writes of a save or a load reach neither the models nor the "*" mark.
    void detachFromTree();
    void attachToTree();

    QovrelAudioProcessor& processor;
};
