#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

// Where the processor's command numbers go on the grid page: each number
// names one grid panel by component ID and the grid command it gets.
class EditorCommandRouter
{
public:
    enum GridCommand
    {
        randomiseCommand = 0,
        initialiseCommand = 1,
        reloadCommand = 2000
    };

    struct Route
    {
        juce::Component* target = nullptr;
        int gridCommand = -1;
    };

    // No target for numbers below 8, for tracks and chainers without a panel
    // and wherever a lookup finds nothing. `trackSelector` is the "trksel"
    // value, truncated and clamped to the three tracks.
    static Route routeFor (juce::Component& gridPage, int editorCommand, double trackSelector);

    // The grid sections of tracks 1..3, then the chainer units 1..3, that exist.
    static std::vector<juce::Component*> reloadTargets (juce::Component& gridPage);

    static juce::Component* findPath (juce::Component& root, std::initializer_list<juce::String> ids);
    static juce::Component* gridSection (juce::Component& gridPage, int track);
    static juce::Component* chainerUnit (juce::Component& gridPage, int chainer);
    static juce::Component* stepSliderPanel (juce::Component& gridPage, int track);
};
