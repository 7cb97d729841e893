/*
 * Maps 52 parameter ids onto atomic fields by their position in the id list. applyValue looks the
 * id up, then applyAtPosition finds the field by arithmetic on the position, so the constants, the
 * suffix table and the order in buildIdList have to change together. Mute is a flag per track,
 * while solo is a single track index that setSolo and toggleSolo compete for.
 */
#include "model/VrelGlobalData.h"

namespace
{
    constexpr int numTracks = VrelGlobalData::numTracks;
    constexpr int swingId = 0;
    constexpr int humanizeId = 1;
    constexpr int firstTrackId = 2;
    // The six runs of eight fill positions 2 to 49, so this is 50 and the next one 51.
    constexpr int globalMuteId = firstTrackId + 6 * numTracks;
    constexpr int midiThruId = globalMuteId + 1;

    // Per-track runs of eight ids, in list order.
    enum TrackRun { noteRun = 0, swingOnRun, humanizeOnRun, channelRun, muteRun, soloRun };
    // Indexed by TrackRun, so both must keep the same order.
    const char* const trackSuffixes[] = { "_note", "_swgonoff", "_humonoff", "_ch", "_mute", "_solo" };

    constexpr int maxChannelValue = 15;
}

VrelGlobalData::VrelGlobalData()
{
    for (size_t t = 0; t < (size_t) numTracks; ++t)
    {
        trackNote[t] = 0.0f;
        swingOn[t] = true;
        humanizeOn[t] = false;
        channel[t] = 1;
        mute[t] = false;
    }

    for (auto& phase : chainerCountPhase)
        phase = 0.0;
}

void VrelGlobalData::buildIdList()
{
    juce::StringArray list;
    list.add ("swing");
    list.add ("humanize");
    for (auto* suffix : trackSuffixes)
        for (int t = 1; t <= numTracks; ++t)
            list.add ("trk" + juce::String (t) + suffix);
    list.add ("global_mute");
    list.add ("midithru");

    jassert (list.size() == numIds);
    setIdList (list);
}

void VrelGlobalData::applyValue (const juce::String& id, float value)
{
    const auto position = positionOf (id);
    if (position >= 0)
        applyAtPosition (position, value);
}

void VrelGlobalData::applyAtPosition (int position, float value) noexcept
{
    // The four single values must be taken out before the division below: position 0 would give
    // run 0 with track index -2, and position 50 would give run 6, which has no case.
    if (position == swingId)        { swing = (double) toReal (value); return; }
    if (position == humanizeId)     { humanize = (double) toReal (value); return; }
    if (position == globalMuteId)   { globalMute = toSwitch (value); return; }
    if (position == midiThruId)     { midiThru = toSwitch (value); return; }

    // trk3_ch is at position 28: 26 / 8 = 3 is channelRun and 26 % 8 = 2 is the third track.
    const auto run = (position - firstTrackId) / numTracks;
    const auto t = (position - firstTrackId) % numTracks;

    switch (run)
    {
        case noteRun:       trackNote[(size_t) t] = toReal (value); break;
        case swingOnRun:    swingOn[(size_t) t] = toSwitch (value); break;
        case humanizeOnRun: humanizeOn[(size_t) t] = toSwitch (value); break;
        // Clamped before the 1 is added, so 0 gives channel 1 while 15 and 40 both give 16.
        case channelRun:    channel[(size_t) t] = juce::jlimit (0, maxChannelValue, toInteger (value)) + 1; break;
        case muteRun:       mute[(size_t) t] = toSwitch (value); break;
        case soloRun:       setSolo (t, toSwitch (value)); break;
        default:            jassertfalse; break;
    }
}

// Without the test for a negative track, -1 would match noSolo and report a solo when there is
// none.
bool VrelGlobalData::isSolo (int track) const noexcept
{
    return track >= 0 && firstSoloTrack.get() == track;
}

void VrelGlobalData::setSolo (int track, bool on) noexcept
{
    if (! juce::isPositiveAndBelow (track, numTracks))
        return;

    if (on)
    {
        firstSoloTrack = track;
        return;
    }

    // Only clears the solo when it is still this track's.
    auto expected = track;
    firstSoloTrack.compareAndSet (expected, noSolo);
}

bool VrelGlobalData::toggleSolo (int track) noexcept
{
    if (! juce::isPositiveAndBelow (track, numTracks))
        return false;

    auto current = firstSoloTrack.get();
    for (;;)
    {
        // Worked out anew on each pass, because another thread may have moved the solo in between.
        // A retry needs the value that the failed exchange found to be in current.
        const auto desired = current == track ? noSolo : track;
        if (firstSoloTrack.compareAndSet (current, desired))
            return desired == track;
    }
}

bool VrelGlobalData::toggleMute (int track) noexcept
{
    if (! juce::isPositiveAndBelow (track, numTracks))
        return false;

    const auto newState = ! mute[(size_t) track].get();
    mute[(size_t) track] = newState;
    return newState;
}
