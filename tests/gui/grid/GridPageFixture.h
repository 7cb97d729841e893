#pragma once

#include "gui/editor/QovrelAudioProcessorEditor.h"
#include "gui/grid/QoVREL_GridMode_MainPanel.h"
#include "plugin/QovrelAudioProcessor.h"
#include <gtest/gtest.h>
#include <memory>

// A processor in a settings sandbox; the editor opened on demand holds the
// grid page, so its panels find the editor among their parents as in the plug-in.
class GridProcessorFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    float plain (const juce::String& id) const;
    void setPlain (const juce::String& id, float value);

    // Opens the editor, which builds the grid page, and gives the page the given size.
    QoVREL_GridMode_MainPanel& buildPage (int width = 1260, int height = 400);

    juce::ValueTree snapshotNode (int track, int snapshot) const;

    juce::File sandbox, previousSettingsFolder;
    std::unique_ptr<QovrelAudioProcessor> processor;
    std::unique_ptr<QovrelAudioProcessorEditor> editor;
    QoVREL_GridMode_MainPanel* page = nullptr;
};

// Counts the changes of one host parameter.
class ParameterChangeCounter : public juce::AudioProcessorParameter::Listener
{
public:
    explicit ParameterChangeCounter (juce::AudioProcessorParameter& p);
    ~ParameterChangeCounter() override;

    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool) override {}

    int changes = 0;

private:
    juce::AudioProcessorParameter& parameter;
};
