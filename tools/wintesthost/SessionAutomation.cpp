/*
 * Picks the session's parameter changes from the names and defaults read from a plug-in.
 */
#include "tools/wintesthost/SessionAutomation.h"

std::vector<SessionAutomation::Change> SessionAutomation::choose (const std::vector<std::string>& names,
                                                                  const std::vector<double>& defaults)
{
    std::vector<Change> changes;
    // With no parameters, size() - 1 below would wrap around to a huge index.
    if (defaults.empty() || names.size() != defaults.size())
        return changes;

    // A default of 0.3 goes to 1.0 and one of 0.5 to 0.0.
    const auto flip = [&defaults] (size_t index) { return defaults[index] < 0.5 ? 1.0 : 0.0; };
    const auto last = defaults.size() - 1;
    changes.push_back ({ 0, flip (0) });
    changes.push_back ({ (int) last, flip (last) });

    for (size_t i = 1; i < last; ++i)
        if (names[i] == midiThruName)
            changes.push_back ({ (int) i, 1.0 });

    return changes;
}
