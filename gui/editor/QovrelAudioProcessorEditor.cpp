/*
 * Shows the main panel at a fixed logical size, scaled to the window, and links it with the
 * processor and the preset files. Menu ids, bar buttons, dropped files and processor commands
 * arrive here and are carried out at once or put on one-shot timers that timerCallback() serves.
 * Loading goes through loadPresetFile(), which checks a file before the processor is touched.
 * Saving either writes straight to the current preset or goes through a file dialog and, if a file
 * is in the way, a question whose answer comes back through overwritePendingSavePath().
 */
#include "gui/editor/QovrelAudioProcessorEditor.h"
#include "gui/editor/PresetArchive.h"
#include "gui/editor/QoOverWritePresetWndw.h"
#include "plugin/QovrelAudioProcessor.h"

namespace
{
    // Each delay is waited once, since timerCallback() stops the timer on its first tick. Starting
    // a timer that is already running begins its wait again.
    constexpr int commandForwardDelayMs = 30;
    constexpr int reloadViewDelayMs = 50;
    constexpr int refreshPanelsDelayMs = 60;
    constexpr int makeResizableDelayMs = 10;

    const juce::Colour messageBoxColour (0xff505050);
    const juce::Colour messageTextColour (0xffdddddd);

    juce::String aboutText()
    {
        return juce::String (QOVREL_PRODUCT_NAME) + " " + QOVREL_VERSION_STRING + " by QO-Plugins\n"
               " \n"
               "VST is a trademark of Steinberg Media Technologies GmbH\n"
               "Audio Units is a trademark of Apple Inc";
    }
}

QovrelAudioProcessorEditor::QovrelAudioProcessorEditor (QovrelAudioProcessor& processor, juce::ValueTree mainTree,
                                                        VrelGridModeData* gridModel,
                                                        VrelGridModeChainerData* chainerModel)
    : juce::AudioProcessorEditor (processor),
      processorRef (processor),
      mainPanel (processor.valueTreeState, processor.undoManager, mainTree, gridModel, chainerModel,
                 processor.presetNameValue)
{
    juce::LookAndFeel::setDefaultLookAndFeel (&baseLook.get());
    // Fonts resolved before this point would keep a system face.
    juce::Typeface::clearTypefaceCache();

    // These colours are set on the shared instance, so they apply to every open editor that uses
    // it.
    baseLook->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff2a3b44));
    baseLook->setColour (juce::PopupMenu::textColourId, juce::Colour (0xffcccccc));
    baseLook->setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xff202020));
    baseLook->setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xffb0c4cf));

    addAndMakeVisible (mainPanel);

    // A stored factor below 0.4, including zero, is raised to 0.4, which gives 504 by 196; a
    // factor of 1.5 gives 1890 by 738. setSize() then runs resized(), so mainPanel must already be
    // built and a child by this point.
    const float scale = juce::jmax (processor.windowScaleFactor, minScale);
    setSize ((int) ((float) baseWidth * scale), (int) ((float) baseHeight * scale));

    // Left to the message loop because makeResizable() calls the virtual currentHostType(), and an
    // override in a derived class is not reached while this constructor runs.
    startTimer (makeResizableTimer, makeResizableDelayMs);

    for (auto* button : { &mainPanel.menuBar.saveButton, &mainPanel.menuBar.saveAsButton })
        button->setEnabled (true);
    mainPanel.menuBar.saveButton.setButtonText ("Save");
    mainPanel.menuBar.saveAsButton.setButtonText ("Save As");

    // Every child's mouse events reach this window too.
    addMouseListener (this, true);
    processorRef.noteEditorActivity();
}

void QovrelAudioProcessorEditor::mouseEnter (const juce::MouseEvent&)  { processorRef.noteEditorActivity(); }
void QovrelAudioProcessorEditor::mouseMove (const juce::MouseEvent&)   { processorRef.noteEditorActivity(); }
void QovrelAudioProcessorEditor::mouseDown (const juce::MouseEvent&)   { processorRef.noteEditorActivity(); }
void QovrelAudioProcessorEditor::mouseDrag (const juce::MouseEvent&)   { processorRef.noteEditorActivity(); }

void QovrelAudioProcessorEditor::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&)
{
    processorRef.noteEditorActivity();
}

QovrelAudioProcessorEditor::~QovrelAudioProcessorEditor()
{
    // Stopped first, so no timer can call into an editor that is being taken apart.
    for (auto id : { reloadViewTimer, refreshPanelsTimer, makeResizableTimer, forwardCommandTimer })
        stopTimer (id);

    // The scale is already passed on by resized() while the window is open; the pixel size and the
    // saving of the settings are added here, and only when the processor's flag asks for it.
    if (processorRef.resizeRightCorner)
    {
        processorRef.setWindowSize (getWidth(), getHeight());
        processorRef.setWindowScaleFactor ((float) juce::jmax (getWidth(), 1) / (float) juce::jmax (baseWidth, 1));
        processorRef.saveSettings();
    }

    // Menus, questions and the file dialog may refer to this editor or its children, so they are
    // closed while all of those still exist.
    dismissPopups();
    saveChooser.reset();
    messageWindow.reset();

    // Another open editor keeps using the shared instance; the last one hands
    // the default back before the instance goes.
    if (baseLook.getReferenceCount() == 1)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

// The loop counts down because removing a child shifts the index of those after it. Menus are
// dismissed for the whole process, not just for this window.
void QovrelAudioProcessorEditor::dismissPopups()
{
    juce::PopupMenu::dismissAllActiveMenus();

    // Questions are launched on the editor and owned by the modal manager; once
    // out of the modal state they are deleted from the message loop, and what
    // they point at is held by safe pointers.
    for (int i = getNumChildComponents(); --i >= 0;)
        if (auto* box = dynamic_cast<juce::CallOutBox*> (getChildComponent (i)))
        {
            box->exitModalState (0);
            box->setVisible (false);
            removeChildComponent (box);
        }
}

juce::PluginHostType::HostType QovrelAudioProcessorEditor::currentHostType() const
{
    return juce::PluginHostType().type;
}

bool QovrelAudioProcessorEditor::folderIsWritable (const juce::File& folder) const
{
    return folder.hasWriteAccess();
}

bool QovrelAudioProcessorEditor::hostMayResize (juce::PluginHostType::HostType host)
{
    return host != juce::PluginHostType::FruityLoops;
}

void QovrelAudioProcessorEditor::makeResizable()
{
    // Creates the corner grip if there is none yet; passing isResizable() back in leaves the
    // host's permission as it was.
    if (resizableCorner == nullptr)
        setResizable (isResizable(), true);

    // The limits work out at 504 by 196 up to 10080 by 3936.
    setResizeLimits ((int) ((float) baseWidth * minScale), (int) ((float) baseHeight * minScale),
                     (int) ((float) baseWidth * maxScale), (int) ((float) baseHeight * maxScale));

    // The ratio is 1260 / 492, about 2.56. The constrainer treats zero as "no fixed ratio", so the
    // lower bound of 0 can only switch the rule off.
    if (auto* constrainer = getConstrainer())
        constrainer->setFixedAspectRatio (juce::jmax (0.0, (double) aspectRatio));

    // After the limits, which switch host resizing on.
    setResizable (hostMayResize (currentHostType()), true);
}

void QovrelAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void QovrelAudioProcessorEditor::resized()
{
    // Without a width there is no meaningful scale, and the one the processor holds must not be
    // replaced.
    if (getWidth() <= 0)
        return;

    // Only the width counts, as the fixed aspect ratio makes the height follow: 1890 / 1260 gives
    // 1.5. Widths under 50 are treated as 50, so the transform cannot shrink to nothing.
    const float scale = (float) juce::jmax (getWidth(), 50) / (float) baseWidth;
    processorRef.setWindowScaleFactor (scale);

    // The panel keeps its base size whatever the window does. Its children are laid out in these
    // units, and the transform alone makes them larger or smaller.
    mainPanel.setBounds (0, 0, baseWidth, baseHeight);
    mainPanel.setTransform (juce::AffineTransform::scale (scale, scale));

    // The overlay is a child of the editor, outside the panel's transform, so it needs the real
    // window size.
    if (messageWindow != nullptr)
        messageWindow->setBounds (getLocalBounds());
}

void QovrelAudioProcessorEditor::handleCommandMessage (int commandId)
{
    if (commandId == QovrelAudioProcessor::showSelectedTrackCommand)
    {
        // The processor's number is clamped to an existing track before it is used as an index.
        const int track = juce::jlimit (0, QoVREL_GridMode_MainPanel::numTracks - 1, processorRef.loadedTrackSelect);
        mainPanel.gridPage.showTrackWithChainer (track);
    }
    else if (commandId == QovrelAudioProcessor::refreshAllCommand)
    {
        mainPanel.refreshAllPanels();
    }
    else
    {
        // Other ids go on to the main panel after 30 ms. There is a single slot, so a command that
        // arrives within that time takes the place of the waiting one and restarts the wait.
        pendingCommand = commandId;
        startTimer (forwardCommandTimer, commandForwardDelayMs);
    }
}

void QovrelAudioProcessorEditor::timerCallback (int timerId)
{
    // Makes every timer one-shot. Stopping before the work also means that the work may start the
    // same timer again.
    stopTimer (timerId);

    switch (timerId)
    {
        case reloadViewTimer:       mainPanel.gridPage.reloadView(); break;
        case refreshPanelsTimer:    mainPanel.refreshAllPanels(); break;
        case makeResizableTimer:    makeResizable(); break;
        case forwardCommandTimer:   mainPanel.postCommandMessage (pendingCommand); break;
        default: break;
    }
}

bool QovrelAudioProcessorEditor::isInterestedInFileDrag (const juce::StringArray&)
{
    // Any drag is accepted; whether the file is a usable preset is decided after the drop, in
    // loadPresetFile().
    return true;
}

void QovrelAudioProcessorEditor::filesDropped (const juce::StringArray& files, int, int)
{
    if (files.isEmpty())
        return;

    // Only the first of several dropped files is loaded, and a file that is not a preset is
    // ignored without a message.
    loadPresetFile (juce::File (files[0]));
}

//==============================================================================
void QovrelAudioProcessorEditor::showMessage (const juce::String& text, const juce::String& secondText,
                                              float textHeightFactor)
{
    // One overlay at a time: the old one leaves its parent and is destroyed before the new one is
    // made.
    closeMessageWindow();
    messageWindow = std::make_unique<QoMessageWindow> (text, secondText, textHeightFactor, messageBoxColour,
                                                       messageTextColour);
    addAndMakeVisible (*messageWindow);
    messageWindow->setBounds (getLocalBounds());
}

void QovrelAudioProcessorEditor::showPresetFolderNotFound()
{
    showMessage ("Preset folder not found", {}, 0.21f);
}

void QovrelAudioProcessorEditor::showFolderPermissionDenied()
{
    showMessage ("Folder permission denied.", "Please check the folder permissions.", 0.21f);
}

void QovrelAudioProcessorEditor::showAboutText()
{
    showMessage (aboutText(), {}, 0.15f);
}

void QovrelAudioProcessorEditor::closeMessageWindow()
{
    if (messageWindow == nullptr)
        return;

    removeChildComponent (messageWindow.get());
    messageWindow->setVisible (false);
    messageWindow.reset();
}

void QovrelAudioProcessorEditor::launchQuestion (std::unique_ptr<juce::Component> window,
                                                 juce::Rectangle<int> pointAt, juce::Colour background,
                                                 juce::Colour outline)
{
    // The call-out box takes ownership of the window and becomes a child of this editor, which is
    // how dismissPopups() finds it. For that reason pointAt must be in editor coordinates.
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (window), pointAt, this);
    box.setColour (0x1000af0, background);
    box.setColour (0x1000af1, outline);
}

//==============================================================================
void QovrelAudioProcessorEditor::armMidiLearn (const juce::String& parameterId)
{
    processorRef.armMidiLearn (parameterId);
}

void QovrelAudioProcessorEditor::unlearnMidiCc (const juce::String& parameterId)
{
    processorRef.unlearnMidiCc (parameterId);
}

//==============================================================================
void QovrelAudioProcessorEditor::handleMenuCommand (int id)
{
    // A popup menu reports 0 when it is dismissed without a choice.
    if (id <= 0)
        return;

    // Ids are sorted in order: the zoom range, then the single commands, then any other command
    // id, and what remains is taken as an entry of the preset menu.
    if (id >= firstZoom && id <= lastZoom)
    {
        zoomTo (id);
        return;
    }

    switch (id)
    {
        case save:                savePreset (false); return;
        case saveAs:              savePreset (true); return;
        case initialiseAll:       initialiseAllParameters(); return;
        case setPresetFolder:     processorRef.choosePresetFolder(); return;
        case openPresetFolder:    openPresetFolderInSystem(); return;
        case visitHomePage:       webLinks[0].triggerClick(); return;
        case openManualPage:      webLinks[1].triggerClick(); return;
        case openBugReportPage:   webLinks[2].triggerClick(); return;
        case about:               showAboutText(); return;
        case resetWindowSize:     setSize (baseWidth, baseHeight); return;
        default: break;
    }

    // Stops a command id that has no case above from being looked up as a preset.
    if (isMenuCommand (id))
        return;

    // The panels are refreshed only after a successful load; a failed one has left the processor's
    // state alone.
    if (loadPresetByMenuId (id))
        startTimer (refreshPanelsTimer, refreshPanelsDelayMs);
}

void QovrelAudioProcessorEditor::initialiseAllParameters()
{
    processorRef.resetToDefaults();
    processorRef.resetPresetInfo();
    processorRef.setPresetName ("init*");
    // With no current file, the next Save opens the file dialog instead of writing over the preset
    // that was loaded before.
    processorRef.setCurrentPresetFile ({});
    startTimer (reloadViewTimer, reloadViewDelayMs);
}

void QovrelAudioProcessorEditor::zoomTo (int id)
{
    const float factor = zoomFactor (id);
    setSize ((int) ((float) baseWidth * factor), (int) ((float) baseHeight * factor));
    // Must follow setSize(), whose resized() stores a scale taken from the truncated width. With a
    // factor of 0.67 the width is 844 and that scale is 0.6698; this line puts the exact 0.67
    // back.
    processorRef.setWindowScaleFactor (factor);
}

juce::File QovrelAudioProcessorEditor::presetFolder() const
{
    const auto text = processorRef.presetLocationValue.toString();
    // juce::File expects an absolute path, so anything else becomes an empty File, which callers
    // treat as "no folder".
    if (text.isEmpty() || ! juce::File::isAbsolutePath (text))
        return {};
    return juce::File (text);
}

void QovrelAudioProcessorEditor::openPresetFolderInSystem()
{
    const auto folder = presetFolder();
    if (folder == juce::File() || ! folder.isDirectory())
    {
        showPresetFolderNotFound();
        return;
    }
    ExternalOpener::open (folder.getFullPathName());
}

//==============================================================================
void QovrelAudioProcessorEditor::showPresetMenu (juce::Button& presetButton)
{
    const auto folder = processorRef.presetLocationValue.toString();
    const auto current = processorRef.currentPresetFile;

    // Without a preset folder no menu opens, but the button is still reset below.
    if (folder.isNotEmpty())
        showPresetMenuAsync (getLocalBounds(), &presetButton, folder, current, this);

    juce::Component::unfocusAllComponents();
    presetButton.setState (juce::Button::buttonNormal);
    repaint();
}

bool QovrelAudioProcessorEditor::loadPresetByMenuId (int id)
{
    const auto path = getPresetPathForMenuId (id, {}, processorRef.presetLocationValue.toString());
    // The file may have been moved or deleted since the menu was built, so it is checked again
    // before loading.
    if (path.isEmpty() || ! juce::File (path).existsAsFile())
        return false;
    return loadPresetFile (juce::File (path));
}

void QovrelAudioProcessorEditor::selectAdjacentPreset (bool next)
{
    int id = getAdjacentPresetMenuId (next, processorRef.currentPresetFile,
                                      processorRef.presetLocationValue.toString());
    const int count = (int) presetPaths.size();

    // A preset that fails to load is stepped over, each at most once.
    for (int tried = 0; tried < count && id >= 1 && id <= count; ++tried)
    {
        if (loadPresetByMenuId (id))
        {
            startTimer (refreshPanelsTimer, refreshPanelsDelayMs);
            return;
        }
        // Ids run from 1 to count and wrap at both ends. With five presets, next from 5 gives 5 %
        // 5 + 1 = 1, and previous from 1 gives 5.
        id = next ? (id % count) + 1 : (id == 1 ? count : id - 1);
    }
}

//==============================================================================
bool QovrelAudioProcessorEditor::loadPresetFile (const juce::File& file)
{
    // Every check comes before the first call on the processor, so a false result means that the
    // current sound and preset name are unchanged.
    if (! isPresetArchive (file))
        return false;

    auto state = PresetArchive::readState (file);
    if (state == nullptr || state->getTagName() != processorRef.stateRootTag)
        return false;

    // The file name wins over the stored name, so a preset renamed on disk shows its new name. A
    // state without the attribute is not given one.
    if (state->hasAttribute ("presetName"))
        state->setAttribute ("presetName", file.getFileNameWithoutExtension());

    processorRef.readStateXml (*state);
    processorRef.setCurrentPresetFile (file.getFullPathName());
    processorRef.setLastPresetFolder (file.getParentDirectory().getFullPathName());
    return true;
}

void QovrelAudioProcessorEditor::savePreset (bool asNew)
{
    // Save acts as Save As while there is no current preset file.
    if (asNew || processorRef.currentPresetFile.isEmpty())
    {
        // The dialog starts in the last used folder; if that is empty or not absolute, it falls
        // back to the preset folder.
        auto start = juce::File::isAbsolutePath (processorRef.lastPresetFolder)
                         ? juce::File (processorRef.lastPresetFolder)
                         : presetFolder();

        // Kept in a member because launchAsync() returns at once and the chooser has to live until
        // the user answers.
        saveChooser = std::make_unique<juce::FileChooser> ("Save preset as...", start, "*", false, false, this);
        const int flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                          | juce::FileBrowserComponent::warnAboutOverwriting;
        // The answer may arrive after the window has closed; the safe pointer is null by then and
        // the callback does nothing.
        juce::Component::SafePointer<QovrelAudioProcessorEditor> self (this);
        saveChooser->launchAsync (flags, [self] (const juce::FileChooser& chooser)
        {
            if (self != nullptr)
                self->savePresetToChosenFile (chooser);
        });
        return;
    }

    // Swapping the extension makes sure that the archive is what gets written, even if the current
    // path carries another one.
    const juce::File archive = juce::File (processorRef.currentPresetFile).withFileExtension (archiveExtension);
    if (! folderIsWritable (archive.getParentDirectory()))
    {
        showFolderPermissionDenied();
        return;
    }

    const auto entry = archive.withFileExtension (presetFileExtension);
    // Set before createStateXml(), so that the state is taken with the new name already in place.
    processorRef.setPresetName (entry.getFileNameWithoutExtension());
    if (auto state = processorRef.createStateXml())
        PresetArchive::write (*state, entry.getFileName(), archive);
}

void QovrelAudioProcessorEditor::savePresetToChosenFile (const juce::FileChooser& chooser)
{
    const auto chosen = chooser.getResult();
    // An empty result means that the dialog was cancelled.
    if (chosen == juce::File())
        return;
    savePresetToFile (chosen);
}

void QovrelAudioProcessorEditor::savePresetToFile (const juce::File& chosen)
{
    // Checked before the overwrite question, so the user is not asked about a file that cannot be
    // written anyway.
    if (! folderIsWritable (chosen.getParentDirectory()))
    {
        showFolderPermissionDenied();
        return;
    }

    auto entryPath = chosen.getFullPathName();
    // The archive extension is removed, then the preset extension is added unless it is already
    // there in any letter case. Other endings count as part of the name: "Lead.v2" keeps its ".v2"
    // and gets the preset extension after it.
    if (chosen.getFileExtension() == archiveExtension)
        entryPath = chosen.withFileExtension ({}).getFullPathName();
    if (! juce::File (entryPath).getFileExtension().equalsIgnoreCase (presetFileExtension))
        entryPath += presetFileExtension;

    const juce::File entry (entryPath);
    const auto archive = entry.withFileExtension (archiveExtension);

    // The archive that would be written, not only the typed name, may be the user's file.
    if (chosen.existsAsFile() || archive.exists())
    {
        // The question names the file the user picked if it exists, otherwise the archive. Nothing
        // is written and the processor is not changed until the answer comes.
        askOverwriteChosenFile (chosen.existsAsFile() ? chosen : archive, archive);
        return;
    }

    // Succeeds at once if the folder is already there.
    if (! archive.getParentDirectory().createDirectory())
        return;

    processorRef.setLastPresetFolder (entry.getParentDirectory().getFullPathName());
    processorRef.setPresetName (entry.getFileNameWithoutExtension());

    auto state = processorRef.createStateXml();
    // The archive becomes the current preset only once it has been written, so after a failure
    // Save still refers to the previous file.
    if (state != nullptr && PresetArchive::write (*state, entry.getFileName(), archive))
        processorRef.setCurrentPresetFile (archive.getFullPathName());
}

void QovrelAudioProcessorEditor::askOverwriteChosenFile (const juce::File& existing, const juce::File& archive)
{
    // Only the archive is ever written; a chosen file of another name stays as it is.
    pendingSavePath = archive.getFullPathName();

    // The path is stored in a member first, because the question is answered later, when the
    // arguments of this call are gone.
    auto window = std::make_unique<QoOverWritePresetWndw2> (this, existing.getFileName(), juce::Colour (0xff303030),
                                                            juce::Colour (0xffdddddd), juce::Colour (0xff303030),
                                                            juce::Colour (0xffdddddd), juce::Colour (0xffdddddd),
                                                            juce::Colour (0xff303030));
    const auto editorWidth = (float) getWidth();
    window->setSize ((int) (editorWidth * 0.25f), (int) (editorWidth * 0.09f));

    auto& saveAsButton = mainPanel.menuBar.saveAsButton;
    const auto area = getLocalArea (&saveAsButton, saveAsButton.getLocalBounds());
    launchQuestion (std::move (window), area, juce::Colour (0xff303030), juce::Colour (0xffaaaaaa));
}

void QovrelAudioProcessorEditor::overwritePendingSavePath()
{
    if (pendingSavePath.isEmpty())
        return;

    // Making the path current sends savePreset(false) down its direct branch, which checks the
    // folder again and writes without opening a dialog or another question.
    processorRef.setCurrentPresetFile (pendingSavePath);
    savePreset (false);
}
