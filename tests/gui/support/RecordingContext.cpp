/*
 * Stands in for a graphics renderer: it keeps a list of drawing operations and paints no pixels.
 * Transform, clip, fill, opacity and font live in one state that saveState and restoreState stack,
 * and each drawing call adds an operation with the colour and font of that moment. Positions are
 * stored after the transform, in the coordinates of the outermost context. The clip is tracked and
 * reported to callers but does not filter what is recorded.
 */
#include "support/RecordingContext.h"
#include <map>

RecordingContext::RecordingContext (juce::Rectangle<int> clip)
{
    state.clip = clip;
}

std::vector<RecordingContext::Op> RecordingContext::opsOfKind (Kind kind) const
{
    std::vector<Op> result;
    for (const auto& op : ops)
        if (op.kind == kind)
            result.push_back (op);
    return result;
}

// Turns glyph numbers back into text by trying each printable ASCII character in the operation's
// own font until one yields the same glyph. The first match wins, and a glyph with no match is
// left out without notice.
juce::String RecordingContext::drawnText() const
{
    juce::String text;
    for (const auto& op : ops)
    {
        if (op.kind != Kind::glyph)
            continue;

        auto face = op.font.getTypefacePtr();
        for (juce::juce_wchar c = 32; c < 127; ++c)
        {
            juce::Array<int> glyphs;
            juce::Array<float> offsets;
            face->getGlyphPositions (juce::String::charToString (c), glyphs, offsets);
            if (glyphs.size() == 1 && glyphs[0] == op.glyph)
            {
                text += juce::String::charToString (c);
                break;
            }
        }
    }
    return text;
}

void RecordingContext::setOrigin (juce::Point<int> origin)
{
    addTransform (juce::AffineTransform::translation ((float) origin.x, (float) origin.y));
}

void RecordingContext::addTransform (const juce::AffineTransform& t)
{
    // The new transform applies first and the existing one after it. After an origin of (10, 0),
    // scaling by 2 takes x = 1 to 2 and then to 12; the other order would give 22.
    state.transform = t.followedBy (state.transform);
}

bool RecordingContext::clipToRectangle (const juce::Rectangle<int>& r)
{
    // The clip is held in outer coordinates, can only shrink, and is rounded outwards to whole
    // pixels.
    state.clip = state.clip.getIntersection (r.toFloat().transformedBy (state.transform).getSmallestIntegerContainer());
    return ! state.clip.isEmpty();
}

bool RecordingContext::clipToRectangleList (const juce::RectangleList<int>& list)
{
    // Uses the box around the list, so gaps between its rectangles count as inside the clip.
    return clipToRectangle (list.getBounds());
}

void RecordingContext::clipToPath (const juce::Path& path, const juce::AffineTransform& t)
{
    // Reduced to the path's bounding box, which may be larger than the path.
    clipToRectangle (path.getBoundsTransformed (t).getSmallestIntegerContainer());
}

bool RecordingContext::clipRegionIntersects (const juce::Rectangle<int>& r)
{
    return state.clip.intersects (r.toFloat().transformedBy (state.transform).getSmallestIntegerContainer());
}

juce::Rectangle<int> RecordingContext::getClipBounds() const
{
    // Callers expect their own coordinates, so the transform is undone: with an origin of (10, 5),
    // a clip at (10, 5) is reported at (0, 0).
    return state.clip.toFloat().transformedBy (state.transform.inverted()).getSmallestIntegerContainer();
}

bool RecordingContext::isClipEmpty() const
{
    return state.clip.isEmpty();
}

void RecordingContext::saveState()
{
    saved.push_back (state);
}

void RecordingContext::restoreState()
{
    // A restore without a matching save leaves the state alone, since back() on an empty vector is
    // undefined.
    if (! saved.empty())
    {
        state = saved.back();
        saved.pop_back();
    }
}

void RecordingContext::setFill (const juce::FillType& fill)
{
    state.fill = fill;
}

void RecordingContext::setOpacity (float opacity)
{
    state.opacity = opacity;
}

juce::Colour RecordingContext::currentColour() const
{
    // Only the fill's colour member is read, so a gradient or image fill is not recorded as such.
    // Opacity scales the alpha: an opaque colour at 0.5 comes out about half transparent.
    return state.fill.colour.withMultipliedAlpha (state.opacity);
}

void RecordingContext::record (Kind kind, juce::Rectangle<float> bounds, juce::Path path)
{
    Op op;
    op.kind = kind;
    op.colour = currentColour();
    op.bounds = bounds;
    op.path = std::move (path);
    op.font = state.font;
    ops.push_back (std::move (op));
}

void RecordingContext::fillRect (const juce::Rectangle<int>& r, bool)
{
    // Forwards to the float version, so a rectangle is transformed and recorded in one place.
    fillRect (r.toFloat());
}

void RecordingContext::fillRect (const juce::Rectangle<float>& r)
{
    record (Kind::rect, r.transformedBy (state.transform));
}

void RecordingContext::fillRectList (const juce::RectangleList<float>& list)
{
    // Adds one operation per rectangle, which matters to tests that count or index operations.
    for (const auto& r : list)
        fillRect (r);
}

void RecordingContext::fillPath (const juce::Path& path, const juce::AffineTransform& t)
{
    juce::Path transformed (path);
    // Transforms a copy, so the stored path can be probed with contains() in the same coordinates
    // as its bounds.
    transformed.applyTransform (t.followedBy (state.transform));
    record (Kind::path, transformed.getBounds(), transformed);
}

void RecordingContext::drawImage (const juce::Image& image, const juce::AffineTransform& t)
{
    record (Kind::image, image.getBounds().toFloat().transformedBy (t.followedBy (state.transform)));
}

void RecordingContext::drawLine (const juce::Line<float>& line)
{
    const auto start = line.getStart().transformedBy (state.transform);
    const auto end = line.getEnd().transformedBy (state.transform);
    // Keeps only the box around the two ends; a horizontal line has zero height, and the direction
    // is lost.
    record (Kind::line, juce::Rectangle<float> (start, end));
}

void RecordingContext::setFont (const juce::Font& font)
{
    state.font = font;
}

const juce::Font& RecordingContext::getFont()
{
    return state.font;
}

void RecordingContext::drawGlyph (int glyphNumber, const juce::AffineTransform& t)
{
    // The glyph's own origin, (0, 0), is carried through both transforms. The bounds hold just
    // that point and have no size.
    const auto origin = juce::Point<float>().transformedBy (t.followedBy (state.transform));
    record (Kind::glyph, { origin.x, origin.y, 0.0f, 0.0f });
    // record() does not know glyph numbers, so the number is filled in on the operation it has
    // just added.
    ops.back().glyph = glyphNumber;
}
