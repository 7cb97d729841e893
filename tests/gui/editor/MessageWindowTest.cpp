/*
 * Checks the editor's message window in three ways: the rectangles it computes for a given size,
 * how a mouse press closes it, and the pixels it draws. The layout cases build a window on its
 * own, while the other tests open an editor and let it create the window. Closing is deferred to
 * the message loop, so those tests have to run the loop before they look at the result.
 */
#include "editor/EditorTestSupport.h"
#include "support/GuiTestSupport.h"

struct MessageLayoutCase
{
    int width, height;
    bool second;
    juce::Rectangle<int> box, text, secondText;
    float factor;
};

class MessageWindowLayout : public ::testing::TestWithParam<MessageLayoutCase> {};

TEST_P (MessageWindowLayout, FramesTheTextInTheMiddle)
{
    const auto& c = GetParam();
    QoMessageWindow window ("first", c.second ? "second" : "", 0.21f, juce::Colour (0xff505050),
                            juce::Colour (0xffdddddd));
    window.setSize (c.width, c.height);
    EXPECT_EQ (window.box, c.box);
    EXPECT_EQ (window.textArea, c.text);
    EXPECT_EQ (window.secondTextArea, c.secondText);
    EXPECT_EQ (window.textHeightFactor, c.factor);
}

// At 1260 wide the text starts 22 pixels inside the box: 172 + 22 = 194, and 916 - 44 = 872 wide.
// A second line splits the 94 pixel height into two halves of 47, the lower one starting at 194 +
// 47 = 241, and replaces the given factor 0.21 with 0.33. Doubling the window size doubles every
// rectangle but leaves the factor alone.
INSTANTIATE_TEST_SUITE_P (
    Sizes, MessageWindowLayout,
    ::testing::Values (
        MessageLayoutCase { 1260, 492, false, { 172, 172, 916, 148 }, { 194, 194, 872, 94 }, {}, 0.21f },
        MessageLayoutCase { 1260, 492, true, { 172, 172, 916, 148 }, { 194, 194, 872, 47 }, { 194, 241, 872, 47 }, 0.33f },
        MessageLayoutCase { 2520, 984, true, { 344, 344, 1832, 296 }, { 388, 388, 1744, 94 }, { 388, 482, 1744, 94 }, 0.33f }));

using MessageWindow = EditorWindowFixture;

TEST_F (MessageWindow, AnyMouseButtonClosesIt)
{
    openEditor();
    for (auto mods : { juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::rightButtonModifier })
    {
        editor->showPresetFolderNotFound();
        auto* window = editor->messageWindow.get();
        ASSERT_NE (window, nullptr);
        const auto now = juce::Time::getCurrentTime();
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), { 5.0f, 5.0f },
                                  juce::ModifierKeys (mods), 1.0f, 0, 0, 0, 0, window, window, now, { 5.0f, 5.0f },
                                  now, 1, false);
        window->mouseDown (e);
        EXPECT_NE (editor->messageWindow, nullptr) << "closed from the message loop, not inside its handler";
        EXPECT_TRUE (runMessageLoopUntil ([&] { return editor->messageWindow == nullptr; }, 2000));
    }
}

TEST_F (MessageWindow, AClickOnAReplacedMessageClosesOnlyThatOne)
{
    openEditor();
    editor->showPresetFolderNotFound();
    auto* first = editor->messageWindow.get();
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), { 5.0f, 5.0f }, {}, 1.0f, 0, 0, 0, 0,
                              first, first, now, { 5.0f, 5.0f }, now, 1, false);
    // The press leaves a close request pending. The next call replaces the window before the loop
    // runs, so the late request must not take the new message with it.
    first->mouseDown (e);
    editor->showAboutText();
    settle (30);
    ASSERT_NE (editor->messageWindow, nullptr);
    EXPECT_TRUE (editor->messageWindow->text.contains ("VST is a trademark"));
}

TEST_F (MessageWindow, DrawsBothLinesInTheBoldMediumFace)
{
    openEditor();
    editor->showFolderPermissionDenied();
    const auto image = renderComponent (*editor);
    // Frame at the box edge, black inside and outside it.
    EXPECT_GT (image.getPixelAt (172, 250).getBrightness(), 0.2f);
    EXPECT_EQ (image.getPixelAt (100, 100), juce::Colour (0xff000000));
    bool firstLine = false, secondLine = false;
    // The span 194 to 1066 is the text width (194 + 872). Rows 218 and 265 run through the middle
    // of the two 47 pixel halves that start at 194 and 241.
    for (int x = 194; x < 1066; ++x)
    {
        firstLine = firstLine || image.getPixelAt (x, 218).getBrightness() > 0.5f;
        secondLine = secondLine || image.getPixelAt (x, 265).getBrightness() > 0.5f;
    }
    EXPECT_TRUE (firstLine);
    EXPECT_TRUE (secondLine);
}
