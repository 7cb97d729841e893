#pragma once

#include "testhost/PluginSession.h"
#include <memory>
#include <vector>

// What an idle run cost the whole host process.
struct IdleCost
{
    double seconds = 0.0;          // wall-clock length of the run
    double cpuSeconds = 0.0;       // user + system time of every thread
    long contextSwitches = 0;      // voluntary + involuntary, every thread
};

// Keeps plug-in instances idle the way a host does with its transport stopped:
// an audio thread processes silent blocks in real time while the message loop
// runs, optionally with every instance's editor open in a window of its own.
class IdleRun
{
public:
    explicit IdleRun (std::vector<std::unique_ptr<PluginSession>>& sessionsToRun);
    ~IdleRun();

    void openEditors();
    void closeEditors();

    // Runs the message loop for `settleSeconds` and then measures `seconds` more.
    IdleCost run (double settleSeconds, double seconds, int blockSize);

    static juce::String describe (const IdleCost& cost, int instances, bool editors);

private:
    static IdleCost readProcessCost();
    void runMessageLoopFor (double seconds);

    std::vector<std::unique_ptr<PluginSession>>& sessions;
    std::vector<std::unique_ptr<juce::Component>> windows;
};
