#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <memory>
#include <vector>

// The 107 host parameters. A row's position is its host index: the VST2 index,
// the VST3 listing order and the index every ParameterChange carries.
class ParameterTable
{
public:
    static constexpr int numParameters = 107;
    static constexpr int numTrackRows = 27;
    static constexpr int numChainerRows = 4;
    static constexpr int numParameterTracks = 3;
    static constexpr int numParameterChainers = 3;

    // Host indices of the rows other code addresses directly.
    static constexpr int trackSelectIndex = 0;
    static constexpr int swingIndex = 1;
    static constexpr int humanizeIndex = 2;
    static constexpr int firstTrackIndex = 3;
    static constexpr int chainerSelectIndex = 84;
    static constexpr int firstChainerIndex = 85;
    static constexpr int globalMuteIndex = 97;
    static constexpr int midiThruIndex = 98;
    static constexpr int firstTrackSwitchIndex = 99;

    // Offsets of a track's rows from its first row.
    enum TrackRow
    {
        pageRow = 0, masterChainerRow, snapRow, noteRow, channelRow, muteRow, soloRow,
        stepParamRow, swingOnOffRow, humanizeOnOffRow, snapLinkRow, firstBlockRow
    };

    // Offsets of a chainer's rows from its first row.
    enum ChainerRow { chainerDirRow = 0, chainerSpeedRow, chainerSizeRow, chainerSnapRow };

    static constexpr int trackRowIndex (int track, int row) noexcept       { return firstTrackIndex + numTrackRows * (track - 1) + row; }
    static constexpr int blockDirIndex (int track, int block) noexcept     { return trackRowIndex (track, firstBlockRow + 2 * (block - 1)); }
    static constexpr int blockSizeIndex (int track, int block) noexcept    { return blockDirIndex (track, block) + 1; }
    static constexpr int chainerRowIndex (int chainer, int row) noexcept   { return firstChainerIndex + numChainerRows * (chainer - 1) + row; }
    static constexpr int trackSwitchIndex (int track) noexcept             { return firstTrackSwitchIndex + track - 1; }

    ParameterTable();

    // Fills every list in host-index order; building twice yields the same table.
    void build();

    // Row of an id, or -1 when no row has it.
    int indexOf (const juce::String& id) const;

    // One group "global" holding one parameter per row, in row order.
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout() const;

    juce::StringArray ids;
    juce::StringArray names;
    std::vector<juce::NormalisableRange<float>> ranges;
    std::vector<float> defaults;
    std::vector<int> nonAutomatable;
    std::vector<int> discrete;

private:
    void addRow (int index, const juce::String& id, const juce::String& name,
                 float min, float max, float interval, float defaultValue);
    void addTrackRows (int track);
    void addChainerRows (int chainer);
};
