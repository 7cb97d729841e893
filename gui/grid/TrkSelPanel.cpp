#include "gui/grid/TrkSelPanel.h"
#include "gui/grid/QoVREL_GridMode_MainPanel.h"

TrkSelPanel::TrkSelPanel (int track) : trackIndex (track)
{
    const auto colour = (*palette)[ColourPalette::trackColourIndex (juce::jlimit (0, 7, track))];
    focusButton.setButtonText (juce::String (track + 1));
    focusButton.setLookAndFeel (&focusLook.get());
    focusButton.setTooltip ("Sets focus to this track");
    focusButton.getProperties().set ("fontsize", 0.88);
    focusButton.getProperties().set ("fontface", "Medium");
    focusButton.getProperties().set ("bgcolor", colour.toString());
    focusButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff202020));
    focusButton.setColour (juce::TextButton::buttonOnColourId, colour);
    focusButton.setColour (juce::TextButton::textColourOffId, colour);
    focusButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
    focusButton.onClick = [this] { focusClicked(); };
    addAndMakeVisible (focusButton);

    soloButton.setClickingTogglesState (true);
    soloButton.setTooltip ("Track solo button");
    soloButton.onClick = [this] { soloClicked(); };
    addAndMakeVisible (soloButton);
}

TrkSelPanel::~TrkSelPanel()
{
    soloAttachment.reset();
    focusButton.setLookAndFeel (nullptr);
}

void TrkSelPanel::attachToState (juce::AudioProcessorValueTreeState& valueTreeState, int track)
{
    trackIndex = track;
    soloAttachment.reset();
    soloAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        valueTreeState, "trk" + juce::String (track + 1) + "_solo", soloButton);
}

// Solo is exclusive among the shown tracks when set here.
void TrkSelPanel::soloClicked()
{
    if (! soloButton.getToggleState())
        return;
    if (auto* page = findParentComponentOfClass<QoVREL_GridMode_MainPanel>())
    {
        page->releaseOtherSolos (trackIndex);
        page->setFocusedTrack (trackIndex);
    }
}

// The focused track stays marked when its own focus button is clicked again.
void TrkSelPanel::focusClicked()
{
    if (auto* page = findParentComponentOfClass<QoVREL_GridMode_MainPanel>())
    {
        page->setFocusedTrack (trackIndex);
        focusButton.setToggleState (page->getFocusedTrack() == trackIndex, juce::dontSendNotification);
    }
}

void TrkSelPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[1]);
}

void TrkSelPanel::resized()
{
    auto area = getLocalBounds().reduced (1);
    soloButton.setBounds (area.removeFromBottom (area.getHeight() / 3));
    focusButton.setBounds (area);
}
