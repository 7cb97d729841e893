#pragma once

#include "tools/wintesthost/CheckLog.h"
#include "tools/wintesthost/Listing.h"

#include <string>

// Loads a VST2 DLL through its exported entry, checks what it declares,
// plays blocks and takes its chunk into a second instance.
class Vst2PluginTest
{
public:
    Vst2PluginTest (std::wstring dllPath, CheckLog& log, Listing& listing);
    void run();

private:
    std::wstring dllPath;
    CheckLog& log;
    Listing& listing;
};
