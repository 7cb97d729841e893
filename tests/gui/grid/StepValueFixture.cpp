/*
 * Builds the grid page for the step-value tests and moves values between rows, tree and test.
 */
#include "tests/gui/grid/StepValueFixture.h"
#include "tests/gui/support/GuiTestSupport.h"

void StepValueFixture::SetUp()
{
    GridProcessorFixture::SetUp();
    buildPage (1260, 492);
    pumpMessages (150);
}

double StepValueFixture::treeValue (int track, int snapshot, const juce::String& name) const
{
    // The default of -999 makes a missing property fail a comparison instead of passing as 0.
    return (double) snapshotNode (track, snapshot).getProperty (name, -999.0);
}

void StepValueFixture::setRowValues (Mslider& r, std::initializer_list<double> values)
{
    int k = 0;
    // Fills from the first bar; bars beyond the list keep their values.
    for (auto v : values)
        r.getBar (k++).setValue (v, juce::dontSendNotification);
}

std::vector<double> StepValueFixture::rowValues (Mslider& r) const
{
    std::vector<double> values;
    // Reads hidden bars too, whatever the block size.
    for (int k = 0; k < 8; ++k)
        values.push_back (r.getBar (k).getValue());
    return values;
}

juce::MouseEvent StepValueFixture::mouseAt (juce::Component& c, juce::Point<int> at, juce::ModifierKeys mods)
{
    const auto now = juce::Time::getCurrentTime();
    const auto p = at.toFloat();
    // Press position and time equal the event's own, so it reads as a single click without
    // dragging.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &c, &c, now, p, now, 1, false);
}
