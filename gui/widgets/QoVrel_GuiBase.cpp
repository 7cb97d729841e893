/*
 * Default panel hooks: refresh() forwards to redraw(), and the others do nothing.
 */
#include "gui/widgets/QoVrel_GuiBase.h"

void QoVrel_GuiBase::refresh()
{
    redraw();
}

void QoVrel_GuiBase::performAction (int) {}

void QoVrel_GuiBase::redraw() {}

void QoVrel_GuiBase::layoutChildren() {}
