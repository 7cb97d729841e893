#include "editor/EditorTestSupport.h"
#include "support/GuiTestSupport.h"

// Renders the whole window for looking at by hand (/tmp/qovrel-renders) and
// checks that the scaled frame lands where the base layout puts it.
class EditorRender : public EditorWindowFixture, public ::testing::WithParamInterface<int> {};

TEST_P (EditorRender, DrawsTheFrameAtTheWindowScale)
{
    openEditor();
    const int scale = GetParam();
    editor->setSize (1260 * scale, 492 * scale);
    processor->setPresetName ("Bass 1");
    settle (20);

    const auto image = renderComponent (*editor);
    saveRender (image, "editor-scale" + juce::String (scale));
    ASSERT_EQ (image.getWidth(), 1260 * scale);

    // Separator lines of the top row at x = 69, 103 and 137 (base points), half a point wide.
    for (const int x : { 69, 103, 137 })
        EXPECT_GT (image.getPixelAt (x * scale, 17 * scale).getBrightness(), 0.05f) << x;
    EXPECT_EQ (image.getPixelAt (86 * scale, 1 * scale), juce::Colour (0xff000000));
    // Window background left of the switches and right of the menu bar.
    EXPECT_EQ (image.getPixelAt (30 * scale, 17 * scale), juce::Colour (0xff000000));
    EXPECT_EQ (image.getPixelAt (1000 * scale, 17 * scale), juce::Colour (0xff000000));
}

INSTANTIATE_TEST_SUITE_P (Scales, EditorRender, ::testing::Values (1, 2));

TEST_F (EditorWindowFixture, RendersTheOverlayAndTheQuestions)
{
    openEditor();
    editor->showFolderPermissionDenied();
    saveRender (renderComponent (*editor), "editor-message");
    editor->closeMessageWindow();

    // The Save question in its call-out box, pointing at the Save button.
    editor->mainPanel.menuBar.confirmOverwrite();
    auto boxes = openCallOutBoxes (*editor);
    ASSERT_EQ (boxes.size(), 1u);
    const auto image = renderComponent (*editor);
    saveRender (image, "editor-save-question");
    const auto saveArea = editor->getLocalArea (&editor->mainPanel.menuBar.saveButton,
                                                editor->mainPanel.menuBar.saveButton.getLocalBounds());
    EXPECT_GT (boxes[0]->getY(), saveArea.getY()) << "the box opens below the button";
    EXPECT_GT (boxes[0]->getBounds().getCentreX(), saveArea.getX());
    EXPECT_LT (boxes[0]->getBounds().getCentreX(), saveArea.getRight());
}
