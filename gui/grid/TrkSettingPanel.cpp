#include "gui/grid/TrkSettingPanel.h"

TrkSettingPanel::TrkSettingPanel()
{
    addAndMakeVisible (instrumentLabel);
}

TrkSettingPanel::~TrkSettingPanel() = default;

void TrkSettingPanel::setTrack (int track)
{
    trackIndex = track;
}

void TrkSettingPanel::attachToState (juce::AudioProcessorValueTreeState&, juce::ValueTree mainTree)
{
    tree = mainTree;
    reloadInstrumentName();
}

void TrkSettingPanel::reloadInstrumentName()
{
    const auto node = tree.getChildWithName ("tk" + juce::String (trackIndex + 1) + "te");
    if (node.isValid())
        instrumentLabel.setText (node.getProperty ("in", "").toString(), juce::dontSendNotification);
}

void TrkSettingPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[1]);
}

void TrkSettingPanel::resized()
{
    instrumentLabel.setBounds (getLocalBounds().removeFromTop (getHeight() / 3));
}
