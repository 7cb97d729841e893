#pragma once

#include "gui/editor/QoMainMenuHandler.h"
#include "gui/editor/QoMessageWindow.h"
#include "gui/editor/QoVREL_MainPanel.h"
#include "gui/look/QoCLAF_Base.h"
#include "gui/widgets/QoEditorAnchor.h"
#include <juce_audio_processors/juce_audio_processors.h>

class QovrelAudioProcessor;
class VrelGridModeData;
class VrelGridModeChainerData;

// The plug-in's window: the main panel laid out at 1260 by 492 points and
// drawn through one scale transform, 0.4 to 8 times, at a fixed aspect ratio.
// Carries the menus, loads and saves preset archives, shows the message
// overlay and the questions, and receives the processor's commands.
class QovrelAudioProcessorEditor : public juce::AudioProcessorEditor,
                                   public QoMainMenuHandler,
                                   public juce::FileDragAndDropTarget,
                                   public juce::DragAndDropContainer,
                                   public juce::MultiTimer,
                                   public QoEditorAnchor
{
public:
    enum TimerId
    {
        reloadViewTimer = 0,
        refreshPanelsTimer = 3,
        makeResizableTimer = 4,
        forwardCommandTimer = 5
    };

    static constexpr int baseWidth = 1260;
    static constexpr int baseHeight = 492;
    static constexpr float minScale = 0.4f;
    static constexpr float maxScale = 8.0f;

    QovrelAudioProcessorEditor (QovrelAudioProcessor& processor, juce::ValueTree mainTree,
                                VrelGridModeData* gridModel, VrelGridModeChainerData* chainerModel);
    ~QovrelAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void handleCommandMessage (int commandId) override;
    void handleMenuCommand (int id) override;
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    void timerCallback (int timerId) override;

    // The mouse over any part of the window: the user may be about to edit.
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    // Presets.
    void savePreset (bool asNew);
    void savePresetToChosenFile (const juce::FileChooser& chooser);
    void savePresetToFile (const juce::File& chosen);
    // The Save As question's "Overwrite": the chosen existing file becomes the current preset and is written.
    void overwritePendingSavePath();
    bool loadPresetFile (const juce::File& file);
    bool loadPresetByMenuId (int id);
    void showPresetMenu (juce::Button& presetButton);
    void selectAdjacentPreset (bool next);

    // Message overlay and questions.
    void showPresetFolderNotFound();
    void showFolderPermissionDenied();
    void showAboutText();
    void showMessage (const juce::String& text, const juce::String& secondText, float textHeightFactor);
    void closeMessageWindow();
    void launchQuestion (std::unique_ptr<juce::Component> window, juce::Rectangle<int> pointAt,
                         juce::Colour background, juce::Colour outline);

    // MIDI learn for the widgets, on the processor.
    void armMidiLearn (const juce::String& parameterId) override;
    void unlearnMidiCc (const juce::String& parameterId) override;
    juce::Component& getAnchorComponent() override { return *this; }
    QovrelAudioProcessor& getAnchorProcessor() override { return processorRef; }

    // The host may resize the window unless it is FL Studio.
    static bool hostMayResize (juce::PluginHostType::HostType host);

    QovrelAudioProcessor& processorRef;
    juce::SharedResourcePointer<QoCLAF_Base> baseLook;
    QoVREL_MainPanel mainPanel;
    const float aspectRatio = (float) baseWidth / (float) baseHeight;
    juce::String pendingSavePath;
    int pendingCommand = 0;
    std::unique_ptr<QoMessageWindow> messageWindow;
    std::unique_ptr<juce::FileChooser> saveChooser;

protected:
    // The host as the framework identifies it; tests stand in for hosts it cannot see.
    virtual juce::PluginHostType::HostType currentHostType() const;
    // Whether presets may be written into a folder (the file system's answer).
    virtual bool folderIsWritable (const juce::File& folder) const;

private:
    void makeResizable();
    void initialiseAllParameters();
    void openPresetFolderInSystem();
    void zoomTo (int id);
    void askOverwriteChosenFile (const juce::File& existing, const juce::File& archive);
    void dismissPopups();
    juce::File presetFolder() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QovrelAudioProcessorEditor)
};
