/*
 * Adds a MIDI learn menu and drag-and-drop copying to a snapshot button. A right press opens the
 * menu, and a held drag writes the source's position into component properties. The button it's
 * dropped on reads those properties, checks them and opens a confirmation box, and only the box's
 * callback reaches copySnapshot. gridFlag separates track snapshots from chainer snapshots
 * throughout: it limits which drops are accepted and picks the processor call that copies.
 */
#include "gui/grid/SnapButtonBase.h"
#include "gui/grid/GridIndex.h"
#include "gui/grid/HeldDragStart.h"
#include "gui/grid/QoVREL_GridMode_MainPanel.h"
#include "gui/editor/QovrelAudioProcessorEditor.h"
#include "gui/widgets/AssignedCcText.h"
#include "plugin/QovrelAudioProcessor.h"

const juce::String SnapButtonBase::dragDescription { "snapshot" };

SnapButtonBase::SnapButtonBase (int snapshotIndex) : index (snapshotIndex)
{
}

SnapButtonBase::~SnapButtonBase() = default;

QovrelAudioProcessorEditor* SnapButtonBase::findEditor() const
{
    return findParentComponentOfClass<QovrelAudioProcessorEditor>();
}

//==============================================================================
void SnapButtonBase::mouseDown (const juce::MouseEvent& e)
{
    // A right press is kept from TextButton, which would otherwise treat it as a click and select
    // the snapshot.
    if (! e.mods.isRightButtonDown())
    {
        juce::TextButton::mouseDown (e);
        return;
    }
    showLearnMenu();
    setState (juce::Button::buttonNormal);
}

void SnapButtonBase::mouseUp (const juce::MouseEvent& e)
{
    // Matches mouseDown: the base class never saw the press, so it mustn't get the release either.
    if (e.mods.isRightButtonDown())
    {
        setState (juce::Button::buttonNormal);
        return;
    }
    juce::TextButton::mouseUp (e);
}

void SnapButtonBase::showLearnMenu()
{
    auto* editor = findEditor();
    if (editor == nullptr)
        return;

    juce::PopupMenu menu;
    menu.setLookAndFeel (&popupLook.get());
    menu.addItem (1, "Midi Learn");
    menu.addItem (2, "Midi UnLearn");
    menu.addSeparator();
    // The last argument disables the item, which is there just to be read.
    menu.addItem (3, "Assigned CC: " + getAssignedCcText (editor->processorRef, parameterId), false);

    // Sizes follow the editor's width: at 1010 pixels the menu is at least 75 wide with items 26
    // high.
    const int width = editor->getWidth();
    auto options = juce::PopupMenu::Options()
                       .withMinimumWidth ((int) (0.075 * width))
                       .withStandardItemHeight ((int) (0.026 * width))
                       .withTargetComponent (this)
                       .withTargetScreenArea (getScreenBounds())
                       .withParentComponent (editor);

    // The menu answers later, when this button or the editor may be gone. The id is therefore
    // copied and the editor held by a pointer that turns null.
    const auto id = parameterId;
    juce::Component::SafePointer<QovrelAudioProcessorEditor> safeEditor (editor);
    menu.showMenuAsync (options, [safeEditor, id] (int result) {
        if (safeEditor == nullptr)
            return;
        if (result == 1)
            safeEditor->armMidiLearn (id);
        else if (result == 2)
            safeEditor->unlearnMidiCc (id);
    });
}

void SnapButtonBase::mouseDrag (const juce::MouseEvent& e)
{
    // Without a container the gesture counts as an ordinary drag and goes to the base class.
    auto* container = e.mods.isRightButtonDown() ? nullptr : HeldDragStart::containerIfHeld (*this, e, dragHoldMs);
    if (container == nullptr)
    {
        juce::TextButton::mouseDrag (e);
        return;
    }

    // The snapshot is stored counting from 1 and the track from 0, so button index 2 is written as
    // 3; itemDropped takes the 1 off again.
    getProperties().set ("snapindex", index + 1);
    getProperties().set ("trkindex", trackIndex);
    getProperties().set ("gridflag", gridFlag);
    HeldDragStart::start (*container, *this, dragDescription);
}

//==============================================================================
bool SnapButtonBase::isInterestedInDragSource (const SourceDetails& details)
{
    if (details.description.toString() != dragDescription || details.sourceComponent == nullptr)
        return false;
    // A source without the flag counts as a chainer snapshot, and the two kinds never mix.
    const bool sourceFlag = details.sourceComponent->getProperties().getWithDefault ("gridflag", false);
    return sourceFlag == gridFlag;
}

void SnapButtonBase::itemDragEnter (const SourceDetails& details)
{
    if (details.sourceComponent == nullptr)
        return;
    if ((int) details.sourceComponent->getProperties().getWithDefault ("snapindex", -1) > 0)
        setState (juce::Button::buttonOver);
}

void SnapButtonBase::itemDragExit (const SourceDetails&)
{
    setState (juce::Button::buttonNormal);
}

juce::String SnapButtonBase::confirmationText (int sourceSnapshot) const
{
    // Both indices go straight into the letters, so they have to be valid before this is called;
    // itemDropped checks them first.
    return "Copy Snapshot from " + letters[(size_t) sourceSnapshot] + " into " + letters[(size_t) index] + " ?";
}

std::unique_ptr<SnapButtonBase::QoConfirmWndw> SnapButtonBase::makeConfirmWindow (int sourceUnit, int sourceSnapshot)
{
    const auto& p = *palette;
    const QoConfirmWndw::Colours colours { p[12], juce::Colour (0xffdddddd), p[12],
                                           juce::Colour (0xffdddddd), juce::Colour (0xffdddddd), p[12] };
    return std::make_unique<QoConfirmWndw> (sourceUnit, trackIndex, sourceSnapshot, index, this,
                                            confirmationText (sourceSnapshot), colours);
}

void SnapButtonBase::itemDropped (const SourceDetails& details)
{
    setState (juce::Button::buttonNormal);
    if (details.sourceComponent == nullptr)
        return;

    const auto& props = details.sourceComponent->getProperties();
    // A missing property gives -1 and so ends up as -2 here, which is no snapshot index.
    const int s = (int) props.getWithDefault ("snapindex", -1) - 1;
    const int u = (int) props.getWithDefault ("trkindex", -1);
    // Only a snapshot of a shown track or chainer can be copied.
    if (! GridIndex::isSnapshot (s) || ! GridIndex::isTrack (u) || ! GridIndex::isSnapshot (index))
        return;
    // A button accepts its own drag, so a drop onto itself has to be turned away here.
    if (u == trackIndex && s == index)
        return;

    auto window = makeConfirmWindow (u, s);
    auto* editor = findEditor();
    if (editor == nullptr)
        return;

    const int width = editor->getWidth();
    window->setSize ((int) (0.17 * width), (int) (0.08 * width));
    // The box is a child of the editor, so the area it points at must be in the editor's
    // coordinates.
    const auto area = editor->getLocalArea (this, getLocalBounds());
    // The call-out takes over the window and deletes itself when dismissed, so nothing here keeps
    // either of them.
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (window), area, editor);
    box.setColour (juce::BubbleComponent::backgroundColourId, (*palette)[12]);
    box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xff707070));
    box.setAlwaysOnTop (true);
}

// Runs once the question has been confirmed, so the editor is looked up and the indices are
// checked anew. The destination unit is this button's own trackIndex.
void SnapButtonBase::copySnapshot (int sourceUnit, int sourceSnapshot, int destinationSnapshot)
{
    auto* editor = findEditor();
    if (editor == nullptr || ! GridIndex::isTrack (sourceUnit) || ! GridIndex::isTrack (trackIndex)
        || ! GridIndex::isSnapshot (sourceSnapshot) || ! GridIndex::isSnapshot (destinationSnapshot))
        return;

    auto* page = findParentComponentOfClass<QoVREL_GridMode_MainPanel>();
    if (gridFlag)
    {
        editor->processorRef.copyTrackSnapshot (sourceUnit, trackIndex, sourceSnapshot, destinationSnapshot);
        // The copy is done whether or not a page is found; the page is needed only to redraw the
        // result.
        if (page != nullptr)
            page->refreshTrackPanel (trackIndex);
    }
    else
    {
        editor->processorRef.copyChainerSnapshot (sourceUnit, trackIndex, sourceSnapshot, destinationSnapshot);
        if (page != nullptr)
            page->reloadChainerUnit (trackIndex);
    }
}

//==============================================================================
SnapButtonBase::QoConfirmWndw::QoConfirmWndw (int srcUnit, int dstUnit, int srcSnapshot, int dstSnapshot,
                                              SnapButtonBase* ownerButton, const juce::String& question,
                                              const Colours& colours)
    : DropConfirmWindow (question, colours, 0.91f,
                         [owner = juce::Component::SafePointer<SnapButtonBase> (ownerButton),
                          srcUnit, dstUnit, srcSnapshot, dstSnapshot] {
                             // The same letter on another unit is a real copy: unit 0, snapshot 2
                             // to unit 1, snapshot 2 goes ahead. The owner pointer turns null if
                             // the button is deleted while the box is open, and then nothing is
                             // copied.
                             const bool differs = srcUnit != dstUnit || srcSnapshot != dstSnapshot;
                             if (differs && owner != nullptr)
                                 owner->copySnapshot (srcUnit, srcSnapshot, dstSnapshot);
                         })
{
}
