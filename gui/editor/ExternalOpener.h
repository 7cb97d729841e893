#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// Opens a folder or a web address in the system's programs. On Linux it runs
// xdg-open with the target as its own argument, never through a shell.
class ExternalOpener
{
public:
    using Launcher = std::function<bool (const juce::String& target)>;

    static bool open (const juce::String& target);

    // Replaces the launcher (tests record instead of starting programs);
    // an empty function restores the system's.
    static void setLauncherOverride (Launcher launcher);

    static bool launchWithSystem (const juce::String& target);
};

// The maker's web pages, in one place.
struct WebPages
{
    static constexpr const char* home = "https://example.com/qo-plugins/";
    static constexpr const char* manual = "https://example.com/qo-plugins/qo-vrel-free/manual/";
    static constexpr const char* contact = "https://example.com/qo-plugins/contact/";
};

// A hyperlink button whose click opens its address through ExternalOpener.
// The address comes with construction: JUCE's setURL assigns a URL, whose
// empty post data then goes through memcpy with null pointers.
class WebLinkButton : public juce::HyperlinkButton
{
public:
    explicit WebLinkButton (const char* address);
    void clicked() override;
};
