/*
 * Ties open popup menus to the life of one watched component by listening for its deletion.
 */
#include "gui/widgets/MenuCloser.h"

MenuCloser::MenuCloser (juce::Component& c) : control (&c)
{
    control->addComponentListener (this);
}

MenuCloser::~MenuCloser()
{
    if (control != nullptr)
        control->removeComponentListener (this);
}

std::shared_ptr<MenuCloser> MenuCloser::watch (juce::Component& c)
{
    return std::make_shared<MenuCloser> (c);
}

void MenuCloser::componentBeingDeleted (juce::Component& c)
{
    c.removeComponentListener (this);
    // Cleared so that the destructor does not touch the deleted component.
    control = nullptr;
    juce::PopupMenu::dismissAllActiveMenus();
}
