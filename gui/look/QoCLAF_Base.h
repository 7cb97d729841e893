#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The plug-in's own look-and-feel and the base of every other one: embedded
// typefaces for all fonts, and its own corner resizer, scrollbars, popup-menu
// background, call-out boxes and slider value bubbles. Used only as shared
// instances (juce::SharedResourcePointer).
class QoCLAF_Base : public juce::LookAndFeel_V4
{
public:
    QoCLAF_Base();
    ~QoCLAF_Base() override = default;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    void drawCornerResizer (juce::Graphics& g, int w, int h, bool isMouseOver, bool isMouseDragging) override;

    void drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                        bool isMouseDown) override;

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;

    void drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                   juce::Image& cachedImage) override;

    int getSliderPopupPlacement (juce::Slider& slider) override;
    juce::Font getSliderPopupFont (juce::Slider& slider) override;

    void drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>& tip,
                     const juce::Rectangle<float>& body) override;

private:
    juce::Path cornerResizerIcon;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoCLAF_Base)
};
