/*
 * Builds the MIDI-learn menu, opens it inside the editor and carries out the choice. show() finds
 * the editor through QoEditorAnchor and returns at once; the choice arrives later in
 * onMidiLearnMenuResult(). In between, control and editor are held by safe pointers, so either may
 * be deleted while the menu is open.
 */
#include "gui/widgets/MidiLearnPopup.h"
#include "gui/look/QoCLAF_MidiLearnPopMenu.h"
#include "gui/widgets/AssignedCcText.h"
#include "gui/widgets/MenuCloser.h"
#include "gui/widgets/MidiLearnable.h"
#include "gui/widgets/QoEditorAnchor.h"

juce::PopupMenu MidiLearnPopup::buildMenu (const juce::String& assignedCcText, bool offerInitialize)
{
    juce::PopupMenu menu;
    menu.addItem (learnItem, "Midi Learn");
    menu.addItem (unlearnItem, "Midi UnLearn");
    menu.addSeparator();
    // Disabled, so it only displays the assignment and cannot be chosen.
    menu.addItem (assignedItem, "Assigned CC: " + assignedCcText, false);

    if (offerInitialize)
    {
        menu.addSeparator();
        menu.addItem (initializeItem, "Initialize");
    }

    return menu;
}

juce::PopupMenu::Options MidiLearnPopup::makeOptions (juce::Component& control, juce::Component& editor)
{
    // Both sizes scale with the editor: at a width of 1000 the menu is at least 75 wide and its
    // items are 26 high.
    const float w = (float) editor.getWidth();
    return juce::PopupMenu::Options()
        .withMinimumWidth ((int) (w * 0.075f))
        .withStandardItemHeight ((int) (w * 0.026f))
        .withTargetComponent (&control)
        .withParentComponent (&editor);
}

bool MidiLearnPopup::show (juce::Component& control, juce::LookAndFeel& menuLook, bool offerInitialize)
{
    auto* anchor = QoEditorAnchor::find (control);
    auto* learnable = dynamic_cast<MidiLearnable*> (&control);
    if (anchor == nullptr || learnable == nullptr)
        return false;

    auto& editor = anchor->getAnchorComponent();
    // The assignment text is read once, as the menu opens.
    auto menu = buildMenu (getAssignedCcText (anchor->getAnchorProcessor(), learnable->getMidiLearnId()),
                           offerInitialize);
    menu.setLookAndFeel (&menuLook);

    // The callback owns the closer, which therefore keeps watching the control for as long as the
    // menu can still report a result.
    menu.showMenuAsync (makeOptions (control, editor),
                        [safeControl = juce::Component::SafePointer<juce::Component> (&control),
                         safeEditor = juce::Component::SafePointer<juce::Component> (&editor),
                         offerInitialize,
                         closer = MenuCloser::watch (control),
                         // The open menu draws with it even if its control goes first.
                         keepLookAlive = juce::SharedResourcePointer<QoCLAF_MidiLearnPopMenu>()] (int result)
                        {
                            onMidiLearnMenuResult (result, safeControl.getComponent(), safeEditor.getComponent(),
                                                   offerInitialize);
                        });
    return true;
}

void MidiLearnPopup::onMidiLearnMenuResult (int result, juce::Component* control, juce::Component* editor,
                                            bool offerInitialize)
{
    // A null pointer casts to null, so a deleted control or editor ends here. The editor component
    // must itself implement QoEditorAnchor, or the choice is dropped.
    auto* anchor = dynamic_cast<QoEditorAnchor*> (editor);
    auto* learnable = dynamic_cast<MidiLearnable*> (control);
    if (anchor == nullptr || learnable == nullptr)
        return;

    switch (result)
    {
        case learnItem:
            anchor->armMidiLearn (learnable->getMidiLearnId());
            break;
        case unlearnItem:
            anchor->unlearnMidiCc (learnable->getMidiLearnId());
            break;
        case initializeItem:
            // Initialize goes to the control's parent as command 1, and only if the menu offered
            // it.
            if (auto* parent = control->getParentComponent(); parent != nullptr && offerInitialize)
                parent->postCommandMessage (1);
            break;
        // Dismissing the menu without a choice gives 0, which changes nothing.
        default:
            break;
    }
}
