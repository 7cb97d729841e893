#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

// A graphics context that draws nothing and logs what it is asked to draw,
// in device coordinates, so tests can check geometry, colours and fonts.
// Strokes arrive as filled outlines (Graphics::strokePath fills the stroke).
class RecordingContext : public juce::LowLevelGraphicsContext
{
public:
    enum class Kind { rect, path, image, line, glyph };

    struct Op
    {
        Kind kind;
        juce::Colour colour;           // the solid fill colour at the time, with opacity applied
        juce::Rectangle<float> bounds; // rectangle, or bounds of the path, image, line or glyph origin
        juce::Path path;               // the filled path, transformed (paths only)
        juce::Font font;               // glyphs only
        int glyph = -1;
    };

    explicit RecordingContext (juce::Rectangle<int> clip);

    std::vector<Op> ops;

    std::vector<Op> opsOfKind (Kind kind) const;
    // The characters drawn, read back from the glyph numbers of each glyph's font.
    juce::String drawnText() const;

    bool isVectorDevice() const override { return false; }
    void setOrigin (juce::Point<int> origin) override;
    void addTransform (const juce::AffineTransform& t) override;
    float getPhysicalPixelScaleFactor() override { return 1.0f; }
    bool clipToRectangle (const juce::Rectangle<int>& r) override;
    bool clipToRectangleList (const juce::RectangleList<int>& list) override;
    void excludeClipRectangle (const juce::Rectangle<int>&) override {}
    void clipToPath (const juce::Path& path, const juce::AffineTransform& t) override;
    void clipToImageAlpha (const juce::Image&, const juce::AffineTransform&) override {}
    bool clipRegionIntersects (const juce::Rectangle<int>& r) override;
    juce::Rectangle<int> getClipBounds() const override;
    bool isClipEmpty() const override;
    void saveState() override;
    void restoreState() override;
    void beginTransparencyLayer (float) override { saveState(); }
    void endTransparencyLayer() override { restoreState(); }
    void setFill (const juce::FillType& fill) override;
    void setOpacity (float opacity) override;
    void setInterpolationQuality (juce::Graphics::ResamplingQuality) override {}
    void fillRect (const juce::Rectangle<int>& r, bool replaceExistingContents) override;
    void fillRect (const juce::Rectangle<float>& r) override;
    void fillRectList (const juce::RectangleList<float>& list) override;
    void fillPath (const juce::Path& path, const juce::AffineTransform& t) override;
    void drawImage (const juce::Image& image, const juce::AffineTransform& t) override;
    void drawLine (const juce::Line<float>& line) override;
    void setFont (const juce::Font& font) override;
    const juce::Font& getFont() override;
    void drawGlyph (int glyphNumber, const juce::AffineTransform& t) override;

private:
    struct State
    {
        juce::AffineTransform transform;
        juce::Rectangle<int> clip; // device coordinates
        juce::FillType fill;
        float opacity = 1.0f;
        juce::Font font;
    };

    State state;
    std::vector<State> saved;

    juce::Colour currentColour() const;
    void record (Kind kind, juce::Rectangle<float> bounds, juce::Path path = {});
};
