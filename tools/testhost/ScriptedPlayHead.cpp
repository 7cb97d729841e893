/*
 * Fills a new JUCE position on each call from the shared HostTransport, so the plug-in reads the
 * transport as it stands at that moment. Bar start, bar count and times come from the transport's
 * own methods; recording is reported as off.
 */
#include "testhost/ScriptedPlayHead.h"

juce::Optional<juce::AudioPlayHead::PositionInfo> ScriptedPlayHead::getPosition() const
{
    PositionInfo info;
    info.setBpm (transport.bpm);
    info.setTimeSignature (TimeSignature { transport.timeSigNumerator, transport.timeSigDenominator });
    info.setPpqPosition (transport.ppqPosition);
    info.setPpqPositionOfLastBarStart (transport.lastBarStart());
    info.setBarCount (transport.barCount());
    info.setTimeInSamples (transport.timeInSamples());
    info.setTimeInSeconds (transport.timeInSeconds());
    info.setIsPlaying (transport.playing);
    info.setIsRecording (false);
    info.setIsLooping (transport.looping);
    info.setLoopPoints (LoopPoints { transport.loopStart, transport.loopEnd });
    return info;
}
