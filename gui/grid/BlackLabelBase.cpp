/*
 * Lets a grid block be copied by dragging its label onto another one. A held drag stores the
 * source indices as properties on the label and starts a drag with a fixed description; the label
 * it lands on reads them back, checks them and opens a call-out box with the question. Nothing is
 * copied until OK runs copyBlock, which goes through the editor's processor and then refreshes the
 * destination track's panel.
 */
#include "gui/grid/BlackLabelBase.h"
#include "gui/editor/QovrelAudioProcessorEditor.h"
#include "gui/grid/GridIndex.h"
#include "gui/grid/HeldDragStart.h"
#include "gui/grid/QoVREL_GridMode_MainPanel.h"
#include "plugin/QovrelAudioProcessor.h"

const juce::String BlackLabelBase::dragDescription { "blkcp" };

BlackLabelBase::BlackLabelBase() = default;

BlackLabelBase::~BlackLabelBase() = default;

void BlackLabelBase::mouseDrag (const juce::MouseEvent& e)
{
    auto* container = HeldDragStart::containerIfHeld (*this, e, dragHoldMs);
    if (container == nullptr)
        return;

    // The drop side learns the source from these two properties alone, so they are set before the
    // drag starts.
    getProperties().set ("blkindex", blockIndex);
    getProperties().set ("trkindex", trackIndex);
    HeldDragStart::start (*container, *this, dragDescription);
}

bool BlackLabelBase::isInterestedInDragSource (const SourceDetails& details)
{
    // The description is shared by all labels, so it also matches the dragged label itself;
    // itemDropped sorts that case out.
    return details.description.toString() == dragDescription;
}

void BlackLabelBase::itemDragExit (const SourceDetails&)
{
    repaint();
}

juce::String BlackLabelBase::confirmationText (int sourceTrack, int sourceBlock) const
{
    // Indices count from zero and are shown from one: track 1, block 0 dropped on track 0, block 2
    // asks about Block1 of Track2 and Block3 of Track1.
    return "Copy Block" + juce::String (sourceBlock + 1) + " of Track" + juce::String (sourceTrack + 1) + " to Block"
           + juce::String (blockIndex + 1) + " of Track" + juce::String (trackIndex + 1);
}

std::unique_ptr<BlackLabelBase::QoConfirmWndw> BlackLabelBase::makeConfirmWindow (int sourceTrack, int sourceBlock)
{
    const QoConfirmWndw::Colours colours { juce::Colour (0xff303030), juce::Colour (0xffdddddd),
                                           juce::Colour (0xff282828), juce::Colour (0xffdddddd),
                                           juce::Colour (0xffdddddd), juce::Colour (0xff303030) };
    // The window takes both tracks before both blocks, unlike this method's track and block pair.
    // All four are ints, so a swapped pair would still compile.
    return std::make_unique<QoConfirmWndw> (sourceTrack, trackIndex, sourceBlock, blockIndex, this,
                                            confirmationText (sourceTrack, sourceBlock), colours);
}

void BlackLabelBase::itemDropped (const SourceDetails& details)
{
    // The drag details hold the source weakly, so it can be gone by the time of the drop.
    if (details.sourceComponent == nullptr)
        return;
    const auto& props = details.sourceComponent->getProperties();
    // -1 stands for a source that carries no such property.
    const int b = props.getWithDefault ("blkindex", -1);
    const int t = props.getWithDefault ("trkindex", -1);
    // Only a block of a shown track, onto a block of a shown track.
    if (! GridIndex::isBlock (b) || ! GridIndex::isTrack (t) || ! GridIndex::isBlock (blockIndex)
        || ! GridIndex::isTrack (trackIndex))
        return;
    // A block dropped on its own label has nothing to copy.
    if (t == trackIndex && b == blockIndex)
        return;

    auto window = makeConfirmWindow (t, b);
    auto* editor = findParentComponentOfClass<QovrelAudioProcessorEditor>();
    if (editor == nullptr)
        return;

    const int width = editor->getWidth();
    // Both sides follow the editor's width: 1000 pixels give a window of 200 by 100.
    window->setSize ((int) (0.2 * width), (int) (0.1 * width));
    // The box is a child of the editor, so the area it points at must be in the editor's
    // coordinates.
    const auto area = editor->getLocalArea (this, getLocalBounds());
    // The box takes ownership of the window and this call returns at once; the answer comes later
    // through the window's action.
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (window), area, editor);
    box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff303030));
    box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xffdddddd));
}

void BlackLabelBase::copyBlock (int sourceTrack, int destinationTrack, int sourceBlock, int destinationBlock)
{
    // This method is public and also runs some time after the drop, so it looks up the editor and
    // checks the ranges itself.
    auto* editor = findParentComponentOfClass<QovrelAudioProcessorEditor>();
    if (editor == nullptr || ! GridIndex::isTrack (sourceTrack) || ! GridIndex::isTrack (destinationTrack)
        || ! GridIndex::isBlock (sourceBlock) || ! GridIndex::isBlock (destinationBlock))
        return;

    editor->processorRef.copyGridBlock (sourceTrack, destinationTrack, sourceBlock, destinationBlock);
    if (auto* page = findParentComponentOfClass<QoVREL_GridMode_MainPanel>())
        page->refreshTrackPanel (destinationTrack);
}

//==============================================================================
BlackLabelBase::QoConfirmWndw::QoConfirmWndw (int srcTrack, int dstTrack, int srcBlock, int dstBlock,
                                              BlackLabelBase* ownerLabel, const juce::String& question,
                                              const Colours& colours)
    : DropConfirmWindow (question, colours, 0.75f,
                         [owner = juce::Component::SafePointer<BlackLabelBase> (ownerLabel),
                          srcTrack, dstTrack, srcBlock, dstBlock] {
                             // The label can be deleted while the box is open; the SafePointer is
                             // then null and OK just closes the box.
                             if (owner != nullptr)
                                 owner->copyBlock (srcTrack, dstTrack, srcBlock, dstBlock);
                         })
{
}
