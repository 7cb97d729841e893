/*
 * Gives each grid test its own processor and a temporary settings folder, and opens the editor
 * when a test asks for the page. Plain parameter values and track snapshot nodes are reached
 * through small helpers.
 */
#include "tests/gui/grid/GridPageFixture.h"
#include "tests/gui/support/GuiTestSupport.h"

void GridProcessorFixture::SetUp()
{
    previousSettingsFolder = PluginSettingState::getSettingsFolderOverride();
    sandbox = juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getChildFile ("qovrel-grid-settings-" + juce::Uuid().toString());
    sandbox.createDirectory();
    PluginSettingState::setSettingsFolderOverride (sandbox);
    processor = std::make_unique<QovrelAudioProcessor>();
}

void GridProcessorFixture::TearDown()
{
    // Released from the inside out: the page is a plain pointer into the editor, and the editor
    // was built on the processor's data. The settings folder is restored after the pumping, so
    // late messages still see the temporary one.
    page = nullptr;
    editor.reset();
    processor.reset();
    pumpMessages (5);
    PluginSettingState::setSettingsFolderOverride (previousSettingsFolder);
    sandbox.deleteRecursively();
}

float GridProcessorFixture::plain (const juce::String& id) const
{
    return processor->valueTreeState.getRawParameterValue (id)->load();
}

void GridProcessorFixture::setPlain (const juce::String& id, float value)
{
    auto* p = processor->valueTreeState.getParameter (id);
    // Takes the value in the parameter's own units, such as 8 for a size, and converts it to the 0
    // to 1 range that hosts use.
    p->setValueNotifyingHost (p->convertTo0to1 (value));
}

QoVREL_GridMode_MainPanel& GridProcessorFixture::buildPage (int width, int height)
{
    // An editor the processor made (its active editor) is kept, so the lights follow the engine.
    if (editor == nullptr)
        editor = std::make_unique<QovrelAudioProcessorEditor> (*processor, processor->mainTree, &processor->gridData,
                                                              &processor->chainerData);
    page = &editor->mainPanel.gridPage;
    page->setBounds (0, 0, width, height);
    return *page;
}

// Both indices count from zero: snapshotNode (0, 1) is tk1te / sp2te, directly below the main
// tree.
juce::ValueTree GridProcessorFixture::snapshotNode (int track, int snapshot) const
{
    return processor->mainTree.getChildWithName ("tk" + juce::String (track + 1) + "te")
        .getChildWithName ("sp" + juce::String (snapshot + 1) + "te");
}

ParameterChangeCounter::ParameterChangeCounter (juce::AudioProcessorParameter& p) : parameter (p)
{
    parameter.addListener (this);
}

ParameterChangeCounter::~ParameterChangeCounter()
{
    parameter.removeListener (this);
}
