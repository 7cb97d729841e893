#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

// Closes the open popup menu when the control it was opened for is deleted,
// so a menu never outlives what it points at. Held by the menu's callback.
class MenuCloser : public juce::ComponentListener
{
public:
    explicit MenuCloser (juce::Component& control);
    ~MenuCloser() override;

    static std::shared_ptr<MenuCloser> watch (juce::Component& control);

    void componentBeingDeleted (juce::Component& c) override;

private:
    juce::Component* control;

    JUCE_DECLARE_NON_COPYABLE (MenuCloser)
};
