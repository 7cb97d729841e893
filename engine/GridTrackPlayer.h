#pragma once

#include "engine/ActiveNoteList.h"
#include "engine/ChainerPlayer.h"
#include "engine/CurveTables.h"
#include "engine/GridBlockPlayer.h"
#include "engine/RollQueue.h"

// What a track player needs besides the models during one block.
struct TrackBlockContext
{
    const BlockTiming& timing;
    SequencerModels& models;
    ActiveNoteList& notes;
    BlockEventList& out;
    const CurveTables& curves;
    const SwingShaper& swing;
    const std::array<ChainerPlayer, SequencerModels::numChainers>& chainers;
    bool globalMute;
};

// Plays one track: follows the master chainer of the snapshot it plays, restarts
// the named block at every chain step, and plays each step that starts (switch,
// probability, mutes, solo, track switch, pitch, velocity, gate and roll) through
// the note list. Every step whose slot starts inside a block is played.
class GridTrackPlayer
{
public:
    explicit GridTrackPlayer (int trackIndex) : index (trackIndex) {}

    void prepare (double sampleRate, juce::int64 seed) noexcept;

    // Reads what the models say about the track's timing (snapshot, master
    // chainer, block size, shift, swing, humanize) as of `sample`.
    void poll (const TrackBlockContext& context, juce::int64 sample) noexcept;
    // Follows a tempo change at the start of the block.
    void retime (const TrackBlockContext& context) noexcept;
    int masterChainer() const noexcept { return master; }

    // A chain step of the master chainer starts at `sample`.
    void startChainStep (const TrackBlockContext& context, juce::int64 sample) noexcept;

    juce::int64 nextEventSample() const noexcept { return juce::jmin (nextStep, nextRoll()); }
    void handleEvent (const TrackBlockContext& context, juce::int64 sample) noexcept;

    int currentBlockIndex() const noexcept { return currentBlock; }

private:
    // What the next step's sample depends on, as read from the models.
    struct ShapeInputs
    {
        int size = -1, nextSlot = -1;
        bool swingOn = false, humanizeOn = false;
        double swingFactor = 0.0, humanize = 0.0, increment = -1.0;
        float shift = 0.0f;

        bool operator== (const ShapeInputs& o) const noexcept
        {
            return size == o.size && nextSlot == o.nextSlot && swingOn == o.swingOn && humanizeOn == o.humanizeOn
                && swingFactor == o.swingFactor && humanize == o.humanize && increment == o.increment && shift == o.shift;
        }
    };
    // Reads the inputs into shapeInputs; returns whether any of them changed.
    bool readShapeInputs (const TrackBlockContext& context) noexcept;
    void updateShape (const TrackBlockContext& context) noexcept;

    bool playingBlock() const noexcept { return currentBlock >= 0 && currentBlock < 8; }
    juce::int64 nextRoll() const noexcept { return rolls.empty() ? BlockTiming::never : rolls.due(); }
    int followChainStep (const TrackBlockContext& context, bool readBlock) noexcept;
    void readOwnSnapshot (const TrackBlockContext& context) noexcept;
    void findNextStep (const TrackBlockContext& context, juce::int64 from) noexcept;
    void refreshNextStep (const TrackBlockContext& context, juce::int64 from) noexcept;
    void playStep (const TrackBlockContext& context, int step, juce::int64 sample) noexcept;
    void playRollHit (const TrackBlockContext& context, juce::int64 sample) noexcept;

    const int index;
    GridBlockPlayer blockPlayer;
    juce::Random random;
    RollQueue rolls;

    int currentBlock = -1;
    int ownSnapshot = 0;      // the track's snapshot (or track 1's when linked)
    int master = 0;
    int snapshot = 0;         // the snapshot played, after a chain step's override
    bool showPosition = true;
    juce::int64 nextStep = BlockTiming::never;
    const GridBlock* record = nullptr;   // the block played, in the snapshot played

    GridBlockPlayer::Shape shape;
    ShapeInputs shapeInputs;
    // The curve values last looked up, and what for (nothing yet).
    float curveShift = std::numeric_limits<float>::quiet_NaN(), shiftCurveValue = 0.0f;
    double curveHumanize = std::numeric_limits<double>::quiet_NaN(), humanizeCurveValue = 0.0;
};
