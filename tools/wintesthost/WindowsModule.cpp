/*
 * Keeps a DLL loaded for an object's lifetime, looks up its exports and drains the calling
 * thread's messages.
 */
#include "tools/wintesthost/WindowsModule.h"

#include <windows.h>

WindowsModule::WindowsModule (const std::wstring& path)
{
    handle = (void*) LoadLibraryW (path.c_str());
    // The error code is read right after the load, before another API call can overwrite it.
    error = handle != nullptr ? "loaded" : "LoadLibrary error " + std::to_string ((unsigned long) GetLastError());
}

WindowsModule::~WindowsModule()
{
    if (handle != nullptr)
        FreeLibrary ((HMODULE) handle);
}

void* WindowsModule::find (const char* exportName) const
{
    return handle != nullptr ? (void*) GetProcAddress ((HMODULE) handle, exportName) : nullptr;
}

void WindowsModule::pumpMessages()
{
    MSG message;
    // PeekMessageW returns zero on an empty queue instead of waiting.
    while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage (&message);
        DispatchMessageW (&message);
    }
}
