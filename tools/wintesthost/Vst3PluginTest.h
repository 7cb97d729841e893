#pragma once

#include "tools/wintesthost/CheckLog.h"
#include "tools/wintesthost/Listing.h"

#include <string>

// Loads a VST3 module the way a Windows host does (the file inside the
// bundle), checks its factory, buses and parameters, plays blocks and takes a
// state round trip into a second instance.
class Vst3PluginTest
{
public:
    Vst3PluginTest (std::wstring modulePath, CheckLog& log, Listing& listing);
    void run();

private:
    std::wstring modulePath;
    CheckLog& log;
    Listing& listing;
};
