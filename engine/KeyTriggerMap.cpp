/*
 * Translates incoming notes into snapshot, mute and solo changes through a table of one code per
 * key. applyGridKeys refreshes the table, looks up each note and hands its code to applyCode,
 * which changes the models first and then reports the host parameter. The returned flag covers
 * snapshot switches only.
 */
#include "engine/KeyTriggerMap.h"

namespace
{
    // Codes 1 to 80 act on single tracks, 81 to 88 on all tracks, and 89 to 152 on chainers.
    constexpr int firstTrackCode = 1;
    constexpr int firstChainerCode = 89;
    constexpr int endOfCodes = 153;
    constexpr int parameterTracks = 3;
}

KeyTriggerMap::KeyTriggerMap()
{
    for (int i = 0; i < 8; ++i)
    {
        const bool hasParameter = i < parameterTracks;
        // For i = 2 the rows are 59, 62, 63 and 96; -1 makes report skip the change.
        snapshotParameter[(size_t) i] = hasParameter ? 5 + 27 * i : -1;
        muteParameter[(size_t) i] = hasParameter ? 8 + 27 * i : -1;
        soloParameter[(size_t) i] = hasParameter ? 9 + 27 * i : -1;
        chainerSnapshotParameter[(size_t) i] = hasParameter ? 88 + 4 * i : -1;
    }
}

void KeyTriggerMap::report (std::vector<ParameterChange>& changes, int parameterIndex, float value)
{
    if (parameterIndex < 0)
        return;
    // Growing past the capacity would allocate. Once full, a parameter with no entry yet goes
    // unreported, though the model has already changed.
    if (changes.size() < changes.capacity())
    {
        changes.push_back ({ parameterIndex, value });
        return;
    }
    for (auto& change : changes)
        if (change.index == parameterIndex)
            change.value = value;
}

bool KeyTriggerMap::applyGridKeys (SequencerModels& models, const juce::MidiBuffer& notesIn,
                                   std::vector<ParameterChange>& changes)
{
    models.takeGridCodes (gridCodes);
    bool snapshotChanged = false;

    for (const auto metadata : notesIn)
    {
        if (metadata.numBytes < 2)
            continue;
        const int status = metadata.data[0];
        // Note-offs and note-ons on all 16 channels pass, so releasing a mapped key applies its
        // code too.
        if (status < 0x80 || status > 0x9F)
            continue;
        // applyCode stands left of the || so that it still runs after an earlier note has set the
        // flag.
        snapshotChanged = applyCode (models, gridCodes[(size_t) (metadata.data[1] & 0x7F)], changes) || snapshotChanged;
    }
    return snapshotChanged;
}

void KeyTriggerMap::selectTrackSnapshot (SequencerModels& models, int track, int snapshot,
                                         std::vector<ParameterChange>& changes)
{
    models.setTrackSnapshot (track, snapshot);
    report (changes, snapshotParameter[(size_t) track], (float) snapshot);
}

bool KeyTriggerMap::applyCode (SequencerModels& models, int code, std::vector<ParameterChange>& changes)
{
    if (code < firstTrackCode || code >= endOfCodes)
        return false;

    if (code <= 80)
    {
        // Ten codes per track: 24 gives track 2 and action 3, a snapshot; 29 gives action 8, its
        // mute.
        const int track = (code - 1) / 10;
        const int action = (code - 1) % 10;
        if (action < 8)
        {
            // A linked track follows track 0, so its own snapshot keys do nothing.
            if (track > 0 && models.snapLink (track))
                return false;
            selectTrackSnapshot (models, track, action, changes);
            if (track == 0)
                for (int t = 1; t < 8; ++t)
                    if (models.snapLink (t))
                        selectTrackSnapshot (models, t, action, changes);
            return true;
        }
        if (action == 8)
        {
            const bool muted = models.toggleMute (track);
            report (changes, muteParameter[(size_t) track], muted ? 1.0f : 0.0f);
        }
        else
        {
            const bool solo = models.toggleSolo (track);
            report (changes, soloParameter[(size_t) track], solo ? 1.0f : 0.0f);
        }
        // Mute and solo need no new poll, because playStep reads them at every step.
        return false;
    }

    if (code < firstChainerCode)
    {
        const int snapshot = juce::jmin (code - 81, 7);
        for (int t = 0; t < 8; ++t)
            selectTrackSnapshot (models, t, snapshot, changes);
        return true;
    }

    // Code 100 gives 11 / 8 = 1 and 11 % 8 = 3: chainer 1, snapshot 3.
    const int chainer = (code - firstChainerCode) / 8;
    const int snapshot = (code - firstChainerCode) % 8;
    models.setChainerSnapshot (chainer, snapshot);
    report (changes, chainerSnapshotParameter[(size_t) chainer], (float) snapshot);
    return true;
}
