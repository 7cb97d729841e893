#include "gui/grid/QoVREL_GridMode_MainPanel.h"

QoVREL_GridMode_MainPanel::QoVREL_GridMode_MainPanel (juce::AudioProcessorValueTreeState&, juce::UndoManager&,
                                                      juce::ValueTree, VrelGridModeData*,
                                                      VrelGridModeChainerData*)
{
    setComponentID ("gridmodemain");

    const auto addSlot = [this] (juce::Component& parent, const juce::String& id) -> juce::Component&
    {
        auto* slot = slots.add (new Slot (id));
        parent.addChildComponent (slot);
        return *slot;
    };

    for (int t = 1; t <= numTracks; ++t)
        addSlot (addSlot (*this, "gridtrk" + juce::String (t)), "gridsec" + juce::String (t));

    auto& upper = addSlot (*this, "gridupper");
    for (int t = 1; t <= numTracks; ++t)
        addSlot (upper, "gridssunit" + juce::String (t));

    auto& chainers = addSlot (upper, "chainermain");
    for (int n = 1; n <= numChainers; ++n)
        addSlot (chainers, "chainer" + juce::String (n));
}

QoVREL_GridMode_MainPanel::~QoVREL_GridMode_MainPanel()
{
    // Children before the slots that own them go.
    for (auto* slot : slots)
        slot->removeAllChildren();
    removeAllChildren();
}

void QoVREL_GridMode_MainPanel::showTrackWithChainer (int) {}
void QoVREL_GridMode_MainPanel::refreshAll() {}
void QoVREL_GridMode_MainPanel::reloadView() {}

void QoVREL_GridMode_MainPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[0]);
}
