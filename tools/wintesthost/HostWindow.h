#pragma once

// A visible top-level Win32 window that a plug-in's editor is embedded in,
// as a host's plug-in window would be.
class HostWindow
{
public:
    HostWindow (int width, int height);
    ~HostWindow();

    bool isOpen() const noexcept { return handle != nullptr; }
    void* nativeHandle() const noexcept { return handle; }

    // Pumps messages for a while so the editor gets to lay out and paint.
    static void runFor (int milliseconds);

private:
    void* handle = nullptr;

    HostWindow (const HostWindow&) = delete;
    HostWindow& operator= (const HostWindow&) = delete;
};
