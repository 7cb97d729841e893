#pragma once

#include <string>

// A DLL loaded for the length of a test, and the message pump the plug-in's
// timers and asynchronous calls need on the host's thread.
class WindowsModule
{
public:
    explicit WindowsModule (const std::wstring& path);
    ~WindowsModule();

    bool isLoaded() const noexcept { return handle != nullptr; }
    const std::string& loadError() const noexcept { return error; }
    void* find (const char* exportName) const;

    static void pumpMessages();

private:
    void* handle = nullptr;
    std::string error;

    WindowsModule (const WindowsModule&) = delete;
    WindowsModule& operator= (const WindowsModule&) = delete;
};
