/*
 * Turns a command number into a grid panel and the command for it. routeFor picks the number's
 * range, and the panel lookups build component IDs from a 1-based index and walk them down from
 * the grid page. Nothing is cached, so each call sees the components as they are then.
 */
#include "gui/editor/EditorCommandRouter.h"

namespace
{
    constexpr int firstTrackCommand = 8;
    constexpr int firstChainerCommand = 16;
    constexpr int stepSliderCommand = 24;
    constexpr int numPanels = 3;   // tracks and chainers that have panels

    juce::String numbered (const char* prefix, int n)
    {
        return prefix + juce::String (n);
    }
}

// Each ID is looked up among the direct children of the component found before it, so the list
// must name every level in order. An empty list gives the root itself.
juce::Component* EditorCommandRouter::findPath (juce::Component& root, std::initializer_list<juce::String> ids)
{
    auto* current = &root;
    for (auto& id : ids)
    {
        current = current->findChildWithID (id);
        if (current == nullptr)
            return nullptr;
    }
    return current;
}

juce::Component* EditorCommandRouter::gridSection (juce::Component& gridPage, int track)
{
    if (track < 1 || track > numPanels)
        return nullptr;
    return findPath (gridPage, { numbered ("gridtrk", track), numbered ("gridsec", track) });
}

juce::Component* EditorCommandRouter::chainerUnit (juce::Component& gridPage, int chainer)
{
    if (chainer < 1 || chainer > numPanels)
        return nullptr;
    return findPath (gridPage, { "gridupper", "chainermain", numbered ("chainer", chainer) });
}

juce::Component* EditorCommandRouter::stepSliderPanel (juce::Component& gridPage, int track)
{
    if (track < 1 || track > numPanels)
        return nullptr;
    return findPath (gridPage, { "gridupper", numbered ("gridssunit", track) });
}

EditorCommandRouter::Route EditorCommandRouter::routeFor (juce::Component& gridPage, int editorCommand,
                                                          double trackSelector)
{
    if (editorCommand < firstTrackCommand)
        return {};

    // Commands 8..15 stand for tracks 1..8, so 9 gives track 2. From 11 on gridSection returns
    // null, and the route then has no target but still carries reloadCommand.
    if (editorCommand < firstChainerCommand)
        return { gridSection (gridPage, editorCommand - firstTrackCommand + 1), reloadCommand };

    if (editorCommand < stepSliderCommand)
        return { chainerUnit (gridPage, editorCommand - firstChainerCommand + 1), reloadCommand };

    // Converting NaN or an infinity to int is undefined, so those select the first track instead.
    const double limited = std::isfinite (trackSelector) ? juce::jlimit (-1.0, 3.0, trackSelector) : 0.0;
    // The upper limit of 3.0 still truncates to 3, one past the last index, hence the second
    // clamp: 1.7 gives panel 2 and 3.0 gives panel 3.
    const int track = juce::jlimit (0, numPanels - 1, (int) limited);
    return { stepSliderPanel (gridPage, track + 1), randomiseCommand };
}

std::vector<juce::Component*> EditorCommandRouter::reloadTargets (juce::Component& gridPage)
{
    std::vector<juce::Component*> targets;
    for (int t = 1; t <= numPanels; ++t)
        if (auto* c = gridSection (gridPage, t))
            targets.push_back (c);
    for (int n = 1; n <= numPanels; ++n)
        if (auto* c = chainerUnit (gridPage, n))
            targets.push_back (c);
    return targets;
}
