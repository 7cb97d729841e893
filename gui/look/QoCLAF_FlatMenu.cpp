/*
 * Draws a flat combo box and places its text, with sizes and some colours adjustable per box
 * through StyleProperties. The arrow's share of the width is read in one place, for both the
 * painting and the text layout. The drop-down menu itself is not styled here: its background,
 * items and section headers are handed to the default look-and-feel, or to the base class when
 * this object is the default.
 */
#include "gui/look/QoCLAF_FlatMenu.h"
#include "gui/look/StyleProperties.h"

namespace
{
// The result is a share of the box's width, not a size in pixels. Drawing and text layout both use
// it, so changing the property moves the arrow and resizes the label together.
double arrowSizeOf (const juce::ComboBox& box)
{
    return StyleProperties::getReal (box, "arrowsize", QoCLAF_FlatMenu::defaultArrowSize);
}
} // namespace

void QoCLAF_FlatMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                    juce::ComboBox& box)
{
    g.fillAll (StyleProperties::getColour (box, "bgcolor", juce::Colours::black.toString()));

    // One pixel is left free on each side, so the outline is not clipped; tiny boxes end at 0
    // instead of a negative size.
    const int w = juce::jmax (width - 2, 0);
    const int h = juce::jmax (height - 2, 0);

    juce::Path body;
    body.addRoundedRectangle (1.0f, 1.0f, (float) w, (float) h, (float) StyleProperties::getReal (box, "corner", 0.0));
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillPath (body);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.strokePath (body, juce::PathStrokeType (1.0f));

    // The limit stops a share above 1 from pushing the arrow out on the left. For a box 102 wide
    // and a share of 0.2, w is 100 and the arrow area 20, so the triangle runs from x = 82 to 100
    // with its point at 91.
    const int arrowArea = juce::jmin (w, (int) (arrowSizeOf (box) * w));
    const float x0 = (float) (w - arrowArea + 2);
    const float t = (float) juce::jmax (arrowArea - 2, 0);

    juce::Path arrow;
    // The flat edge lies at 39 % of the inner height and the point at 61 %, which centres the
    // arrow vertically.
    arrow.addTriangle (x0, 1.0f + 0.39f * (float) h, x0 + t, 1.0f + 0.39f * (float) h, x0 + t * 0.5f,
                       1.0f + 0.61f * (float) h);

    auto arrowColour = box.findColour (juce::ComboBox::arrowColourId);
    // Disabling scales the colour's own alpha, so 255 becomes 102 and an already faint arrow gets
    // fainter still.
    if (! box.isEnabled())
        arrowColour = arrowColour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (arrowColour.getAlpha() * 0.4)));

    g.setColour (arrowColour);
    g.fillPath (arrow);
}

juce::Font QoCLAF_FlatMenu::getComboBoxFont (juce::ComboBox& box)
{
    // The height is a share of the box's height, rounded to whole units and then applied as a
    // point height, which overrides the one given to the constructor.
    const auto h = (float) juce::roundToInt (box.getHeight() * StyleProperties::getReal (box, "fontsize", defaultFontSize));
    const juce::Font font (StyleProperties::getText (box, "fontface", "SemiBold"), h, juce::Font::bold);
    return font.withPointHeight (h);
}

void QoCLAF_FlatMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label gives up the arrow's share of the width, so long text is squeezed instead of
    // running across the whole box.
    label.setBounds (2, 0, box.getWidth() - juce::roundToInt (box.getWidth() * arrowSizeOf (box)), box.getHeight());

    const auto font = getComboBoxFont (box);
    // Each setter is called only when its value differs, so laying out an unchanged box again
    // leaves the label's text settings alone.
    if (label.getFont() != font)
        label.setFont (font);
    if (label.getJustificationType() != juce::Justification::centred)
        label.setJustificationType (juce::Justification::centred);
    if (label.getMinimumHorizontalScale() != 0.1f)
        label.setMinimumHorizontalScale (0.1f);
}

juce::LookAndFeel* QoCLAF_FlatMenu::menuLookAndFeel()
{
    // Null means that this object is itself the default. Forwarding to it would then call the same
    // method again without end, so callers must test for null and use the base class.
    auto& fallback = juce::LookAndFeel::getDefaultLookAndFeel();
    return &fallback == this ? nullptr : &fallback;
}

void QoCLAF_FlatMenu::drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width, int height,
                                                          const juce::PopupMenu::Options& options)
{
    if (auto* lf = menuLookAndFeel())
        lf->drawPopupMenuBackgroundWithOptions (g, width, height, options);
    else
        QoCLAF_Base::drawPopupMenuBackgroundWithOptions (g, width, height, options);
}

void QoCLAF_FlatMenu::drawPopupMenuItemWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                    bool isHighlighted, const juce::PopupMenu::Item& item,
                                                    const juce::PopupMenu::Options& options)
{
    // The default is looked up for each item drawn, so a change of default look-and-feel takes
    // effect at the next paint.
    if (auto* lf = menuLookAndFeel())
        lf->drawPopupMenuItemWithOptions (g, area, isHighlighted, item, options);
    else
        QoCLAF_Base::drawPopupMenuItemWithOptions (g, area, isHighlighted, item, options);
}

void QoCLAF_FlatMenu::drawPopupMenuSectionHeaderWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                             const juce::String& sectionName,
                                                             const juce::PopupMenu::Options& options)
{
    // Headers make the same choice as the items and the background, which keeps the whole menu in
    // one style.
    if (auto* lf = menuLookAndFeel())
        lf->drawPopupMenuSectionHeaderWithOptions (g, area, sectionName, options);
    else
        QoCLAF_Base::drawPopupMenuSectionHeaderWithOptions (g, area, sectionName, options);
}
