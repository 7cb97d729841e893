/*
 * Sets up a row of text buttons and turns each handled click into a call on the editor window that
 * encloses the row. The constructor styles the buttons through one helper and then installs the
 * handlers, which look the editor up at click time and do nothing while there is none. Layout has
 * two steps: rectangles are worked out from the current size, then handed out by index, so cell
 * order and indices must agree. Save first opens a question, whose answer returns through
 * performAction() as a menu command.
 */
#include "gui/editor/QoVREL_MenuPanel.h"
#include "gui/editor/QoOverWritePresetWndw.h"
#include "gui/editor/QovrelAudioProcessorEditor.h"
#include "plugin/QovrelAudioProcessor.h"

namespace
{
    constexpr int bothEdges = juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight;

    // Null until the panel sits somewhere inside an editor, so callers test the result before
    // using it.
    QovrelAudioProcessorEditor* findEditor (juce::Component& c)
    {
        return c.findParentComponentOfClass<QovrelAudioProcessorEditor>();
    }
}

QoVREL_MenuPanel::QoVREL_MenuPanel()
{
    addButton (versionLabel, "ver " + juce::String (QOVREL_VERSION_STRING), {}, {}, bothEdges, false);
    addButton (menuButton, "Menu", "menu", "Menu", bothEdges, true);
    addButton (presetButton, "Preset", "preset", "Preset", bothEdges, true);
    addButton (previousButton, "<", "preset_left", "Previous preset", bothEdges, true);
    addButton (nextButton, ">", "preset_right", "Next preset", bothEdges, true);
    addButton (saveButton, "Save", "save", "Overwrites the existing preset", bothEdges, true);
    addButton (saveAsButton, "Save as", "saveas", "Saves as a new preset", bothEdges, true);
    addButton (undoButton, "Undo", "undo", "Undo", bothEdges, true);
    addButton (redoButton, "Redo", "redo", "Redo", bothEdges, true);
    addButton (productLabel, "QO-VREL free", {}, {}, juce::Button::ConnectedOnRight, false);
    addButton (makerLabel, "QO-Plugins", {}, {}, juce::Button::ConnectedOnLeft, false);
    setClickHandlers();
}

QoVREL_MenuPanel::~QoVREL_MenuPanel()
{
    // Detaches the shared look while the buttons still exist, so none refers to it when buttonLook
    // gives up its reference, which may be the last one.
    for (auto* child : getChildren())
        child->setLookAndFeel (nullptr);
}

// Empty id or tooltip strings are skipped, which leaves the button without either, as for the
// version, product and maker texts.
void QoVREL_MenuPanel::addButton (juce::TextButton& button, const juce::String& text, const juce::String& id,
                                  const juce::String& tooltip, int connectedEdges, bool takesClicks)
{
    button.setButtonText (text);
    if (id.isNotEmpty())
        button.setComponentID (id);
    if (tooltip.isNotEmpty())
        button.setTooltip (tooltip);
    button.setConnectedEdges (connectedEdges);
    // These are buttons used as plain text: with clicks refused for the button and its children,
    // the mouse goes to whatever lies behind.
    if (! takesClicks)
        button.setInterceptsMouseClicks (false, false);

    button.setLookAndFeel (&buttonLook.get());
    button.getProperties().set ("outlinecolor", "ff333333");
    button.getProperties().set ("fontsize", 0.59);
    // Palette entry 0 also fills the bar in paint(), so a resting button blends into it. The "on"
    // state swaps the roles: light background, with entry 0 as text colour.
    button.setColour (juce::TextButton::buttonColourId, (*palette)[0]);
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffcccccc));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff808080));
    button.setColour (juce::TextButton::textColourOnId, (*palette)[0]);
    addAndMakeVisible (button);
}

void QoVREL_MenuPanel::setClickHandlers()
{
    menuButton.onClick = [this]
    {
        if (auto* editor = findEditor (*this))
            editor->showMainMenuAsync (editor->getLocalBounds(), &menuButton, editor);
        // Reset by hand, since an open menu can take the mouse events that would otherwise return
        // the button to normal.
        menuButton.setState (juce::Button::buttonNormal);
    };
    presetButton.onClick = [this]
    {
        if (auto* editor = findEditor (*this))
            editor->showPresetMenu (presetButton);
        presetButton.setState (juce::Button::buttonNormal);
    };
    previousButton.onClick = [this]
    {
        if (auto* editor = findEditor (*this))
            editor->selectAdjacentPreset (false);
    };
    nextButton.onClick = [this]
    {
        if (auto* editor = findEditor (*this))
            editor->selectAdjacentPreset (true);
    };
    saveButton.onClick = [this]
    {
        // Nothing is written here; the save happens only if the question's answer reaches
        // performAction().
        confirmOverwrite();
        saveButton.setState (juce::Button::buttonNormal);
    };
    saveAsButton.onClick = [this]
    {
        if (auto* editor = findEditor (*this))
            editor->handleMenuCommand (QoMainMenuHandler::saveAs);
        saveAsButton.setState (juce::Button::buttonNormal);
    };
    undoButton.onClick = [this]
    {
        // The undo manager belongs to the processor and is the one the main panel is built with,
        // so this button steps through the same history.
        if (auto* editor = findEditor (*this))
            if (editor->processorRef.undoManager.canUndo())
                editor->processorRef.undoManager.undo();
    };
    redoButton.onClick = [this]
    {
        if (auto* editor = findEditor (*this))
            if (editor->processorRef.undoManager.canRedo())
                editor->processorRef.undoManager.redo();
    };
}

void QoVREL_MenuPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[0]);
}

void QoVREL_MenuPanel::layoutChildren()
{
    // Cells are appended below, so without this a second layout would leave the old rectangles at
    // the indices that resized() reads.
    cellBounds.clear();

    const int w = getWidth();
    const int h = getHeight();
    // A bar of 1260 by 42 gives px = 22 (22.68 cut) and py = 8 (8.4 cut), hence an area of 1216 by
    // 26. The end labels then take 119 and 124, leaving 973 for the cells.
    const int px = juce::jmax (2, (int) ((float) w * 0.018f));
    const int py = -(int) ((float) h * -0.2f);

    juce::Rectangle<int> area (px, py, juce::jmax (0, w - 2 * px), juce::jmax (0, h - 2 * py));
    productLabelBounds = area.removeFromLeft ((int) ((float) w * 0.095f));
    makerLabelBounds = area.removeFromRight ((int) ((float) w * 0.099f));

    const int w0 = (int) (0.12f * (float) area.getWidth());
    const int previousWidth = (int) ((float) w0 * 0.38f);
    // With 973 left, w0 is 116 and the widths are 116, 133, 92, 359, 44, 44 and 81. Cell 1, the
    // 133, is given to no button in resized() and stays as a gap before Menu.
    for (const int width : { w0,
                             (int) ((float) w0 * 1.15f),
                             (int) ((float) w0 * 0.8f),
                             (int) ((float) w0 * 3.1f),
                             previousWidth,
                             previousWidth,
                             (int) ((float) w0 * 0.7f) })
        cellBounds.push_back (area.removeFromLeft (width));
    // The last cell takes the remainder, 104 in the example, so rounding losses end up here and
    // the row still meets the maker label.
    cellBounds.push_back (area);
}

void QoVREL_MenuPanel::resized()
{
    layoutChildren();

    productLabel.setBounds (productLabelBounds);
    makerLabel.setBounds (makerLabelBounds);

    // Eight cells exist, 0 to 7; a higher index yields an empty rectangle instead of reading past
    // the vector.
    const auto cell = [this] (size_t i) { return i < cellBounds.size() ? cellBounds[i] : juce::Rectangle<int>(); };
    versionLabel.setBounds (cell (0));
    menuButton.setBounds (cell (2));
    presetButton.setBounds (cell (3));
    previousButton.setBounds (cell (4));
    nextButton.setBounds (cell (5));
    saveButton.setBounds (cell (6));
    saveAsButton.setBounds (cell (7));
    // No cells of their own: the undo history is reached only through the host and shortcuts.
    undoButton.setBounds (cell (8));
    redoButton.setBounds (cell (9));
}

void QoVREL_MenuPanel::valueChanged (juce::Value& value)
{
    // An empty name is ignored, so the button keeps its last text rather than going blank.
    const auto name = value.toString();
    if (name.isNotEmpty())
        presetButton.setButtonText (name);
}

void QoVREL_MenuPanel::redraw()
{
    repaint();
}

void QoVREL_MenuPanel::performAction (int index)
{
    if (index != saveAction && index != saveAsAction)
        return;

    // The save command writes without asking again, because it does not pass through
    // confirmOverwrite().
    if (auto* editor = findEditor (*this))
        editor->handleMenuCommand (index == saveAction ? QoMainMenuHandler::save : QoMainMenuHandler::saveAs);
}

void QoVREL_MenuPanel::confirmOverwrite()
{
    auto window = std::make_unique<QoOverWritePresetWndw> (this, "Overwrite existing file?", (*palette)[12],
                                                            juce::Colour (0xffdddddd), (*palette)[12],
                                                            juce::Colour (0xffdddddd), juce::Colour (0xffdddddd),
                                                            (*palette)[12]);
    auto* editor = findEditor (*this);
    // Leaving here destroys the window just built, as the unique_ptr still owns it.
    if (editor == nullptr)
        return;

    const auto editorWidth = (float) editor->getWidth();
    window->setSize ((int) (editorWidth * 0.19f), (int) (editorWidth * 0.085f));
    // The button's bounds are converted to editor coordinates, because the main panel is drawn
    // through a scale transform and its own coordinates differ from the window's.
    const auto area = editor->getLocalArea (&saveButton, saveButton.getLocalBounds());
    editor->launchQuestion (std::move (window), area, (*palette)[12], juce::Colour (0xff808080));
}
