/*
 * Hands a folder or web address to the system, or to a replacement launcher when one is set. Link
 * buttons go through the same open call, so an override catches their clicks too.
 */
#include "gui/editor/ExternalOpener.h"
#include <algorithm>
#include <memory>
#include <vector>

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
    // Kept until they end, so finished openers are reaped and leave no zombies.
    static std::vector<std::unique_ptr<juce::ChildProcess>> running;
    // Pruning happens only at the next launch, so an opener that has ended stays in the list until
    // then.
    running.erase (std::remove_if (running.begin(), running.end(),
                                   [] (const auto& p) { return ! p->isRunning(); }),
                   running.end());

    auto process = std::make_unique<juce::ChildProcess>();
    // Flags of 0 capture neither output stream, since nothing here reads them.
    if (! process->start (juce::StringArray { "xdg-open", target }, 0))
        return false;
    running.push_back (std::move (process));
    return true;
   #else
    if (juce::File::isAbsolutePath (target))
        return juce::File (target).startAsProcess();
    return juce::URL (target).launchInDefaultBrowser();
   #endif
}

WebLinkButton::WebLinkButton (const char* address)
    : juce::HyperlinkButton ({}, juce::URL (address))
{
}

// Replaces the base class's own launch, which would bypass the override. The false leaves GET
// parameters out of the address.
void WebLinkButton::clicked()
{
    ExternalOpener::open (getURL().toString (false));
}
