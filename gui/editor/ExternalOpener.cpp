#include "gui/editor/ExternalOpener.h"

namespace
{
    ExternalOpener::Launcher& launcherOverride()
    {
        static ExternalOpener::Launcher launcher;
        return launcher;
    }
}

void ExternalOpener::setLauncherOverride (Launcher launcher)
{
    launcherOverride() = std::move (launcher);
}

bool ExternalOpener::open (const juce::String& target)
{
    if (target.isEmpty())
        return false;
    if (auto& launcher = launcherOverride())
        return launcher (target);
    return launchWithSystem (target);
}

bool ExternalOpener::launchWithSystem (const juce::String& target)
{
   #if JUCE_LINUX || JUCE_BSD
    // The program is not waited for; it outlives the ChildProcess object.
    juce::ChildProcess process;
    return process.start (juce::StringArray { "xdg-open", target }, 0);
   #else
    if (juce::File::isAbsolutePath (target))
        return juce::File (target).startAsProcess();
    return juce::URL (target).launchInDefaultBrowser();
   #endif
}

void WebLinkButton::clicked()
{
    ExternalOpener::open (getURL().toString (false));
}
