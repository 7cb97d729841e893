// The VST2 entry point of the plug-in file. JUCE's VST2 wrapper clears and
// copies `sampleFrames` samples of every channel before the processor sees a
// block, so a host that passes a negative count makes it write far past the
// buffers. JUCE's own entry point is built under the name below (CMakeLists.txt);
// this one calls it and puts a guard in front of the effect's process calls.
// Plain C++ over the VST2 declarations: JUCE's types are not needed here.
#include <pluginterfaces/vst2.x/aeffect.h>
#include <atomic>

extern "C" AEffect* qovrelJuceVst2Entry (audioMasterCallback host);

namespace
{
    // Every effect the wrapper makes has the same process functions.
    std::atomic<AEffectProcessProc> wrapperProcess { nullptr };
    std::atomic<AEffectProcessDoubleProc> wrapperProcessDouble { nullptr };

    // A negative frame count is no block: nothing is processed or written.
    void processGuarded (AEffect* effect, float** inputs, float** outputs, int frames)
    {
        if (frames >= 0)
            wrapperProcess.load() (effect, inputs, outputs, frames);
    }

    void processDoubleGuarded (AEffect* effect, double** inputs, double** outputs, int frames)
    {
        if (frames >= 0)
            wrapperProcessDouble.load() (effect, inputs, outputs, frames);
    }
}

extern "C" __attribute__ ((visibility ("default"))) AEffect* VSTPluginMain (audioMasterCallback host)
{
    auto* effect = qovrelJuceVst2Entry (host);
    if (effect == nullptr)
        return nullptr;

    if (effect->processReplacing != nullptr)
    {
        wrapperProcess = effect->processReplacing;
        effect->processReplacing = processGuarded;
    }
    if (effect->processDoubleReplacing != nullptr)
    {
        wrapperProcessDouble = effect->processDoubleReplacing;
        effect->processDoubleReplacing = processDoubleGuarded;
    }
    return effect;
}
