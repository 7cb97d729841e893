// Windows test host: loads one deliverable, checks it as a host would see it
// and writes its format-neutral listing for comparison with the others.
//
//   qovrel-wintesthost vst3 <module inside the .vst3 bundle> <listing file>
//   qovrel-wintesthost vst2 <dll> <listing file>

#include "tools/wintesthost/CheckLog.h"
#include "tools/wintesthost/Listing.h"
#include "tools/wintesthost/Vst2PluginTest.h"
#include "tools/wintesthost/Vst3PluginTest.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
    std::string toUtf8 (const std::wstring& text)
    {
        const int size = WideCharToMultiByte (CP_UTF8, 0, text.c_str(), (int) text.size(), nullptr, 0, nullptr, nullptr);
        std::string result ((size_t) size, '\0');
        WideCharToMultiByte (CP_UTF8, 0, text.c_str(), (int) text.size(), result.data(), size, nullptr, nullptr);
        return result;
    }

    std::vector<std::wstring> commandLineArguments()
    {
        int count = 0;
        auto** arguments = CommandLineToArgvW (GetCommandLineW(), &count);
        std::vector<std::wstring> result;
        for (int i = 0; i < count; ++i)
            result.emplace_back (arguments[i]);
        LocalFree (arguments);
        return result;
    }
}

int main()
{
    const auto arguments = commandLineArguments();
    if (arguments.size() != 4 || (arguments[1] != L"vst3" && arguments[1] != L"vst2"))
    {
        std::fprintf (stderr, "usage: qovrel-wintesthost vst3|vst2 <plug-in file> <listing file>\n");
        return 2;
    }

    const bool isVst3 = arguments[1] == L"vst3";
    CheckLog log (isVst3 ? "[vst3]" : "[vst2]");
    Listing listing;
    log.note ("plug-in " + toUtf8 (arguments[2]));

    if (isVst3)
        Vst3PluginTest (arguments[2], log, listing).run();
    else
        Vst2PluginTest (arguments[2], log, listing).run();

    log.expect (listing.writeTo (toUtf8 (arguments[3])), "listing written to " + toUtf8 (arguments[3]));
    log.printSummary();
    return log.failures() == 0 ? 0 : 1;
}
