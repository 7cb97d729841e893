/*
 * Creates a visible top-level window of a class registered on first use, and polls the message
 * queue for a given time. If registration or creation fails, the handle stays null and isOpen()
 * reports it.
 */
#include "tools/wintesthost/HostWindow.h"
#include "tools/wintesthost/WindowsModule.h"

#include <windows.h>

namespace
{
    const wchar_t* windowClassName = L"QovrelWinTestHostWindow";

    bool registerWindowClass()
    {
        // The static's initialiser runs once per process, so later windows share the class;
        // registering the same name again would fail.
        static const bool registered = []
        {
            WNDCLASSW windowClass {};
            windowClass.lpfnWndProc = DefWindowProcW;
            windowClass.hInstance = GetModuleHandleW (nullptr);
            windowClass.lpszClassName = windowClassName;
            windowClass.hbrBackground = (HBRUSH) GetStockObject (BLACK_BRUSH);
            return RegisterClassW (&windowClass) != 0;
        }();
        return registered;
    }
}

HostWindow::HostWindow (int width, int height)
{
    if (! registerWindowClass())
        return;

    handle = (void*) CreateWindowExW (0, windowClassName, L"QO-VREL test host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      CW_USEDEFAULT, CW_USEDEFAULT, width, height,
                                      nullptr, nullptr, GetModuleHandleW (nullptr), nullptr);
}

HostWindow::~HostWindow()
{
    if (handle != nullptr)
        DestroyWindow ((HWND) handle);
    WindowsModule::pumpMessages();
}

void HostWindow::runFor (int milliseconds)
{
    // Taking the signed difference keeps the loop right when the tick count wraps: with end at 5
    // and now at 0xFFFFFFFB it gives 10.
    const auto end = GetTickCount() + (DWORD) milliseconds;
    while ((int) (end - GetTickCount()) > 0)
    {
        WindowsModule::pumpMessages();
        Sleep (10);
    }
}
