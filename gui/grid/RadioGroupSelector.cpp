/*
 * Keeps a radio group, a hidden slider and a parameter in step. A click records the new index and
 * then moves the slider, whose attachment passes the value on. A change from outside arrives at
 * the slider first and reaches the buttons when the follow timer fires. Since selectedIndex is
 * already up to date after a click, the timer then finds nothing to change, which stops the two
 * directions from feeding each other. Subclasses add their buttons first, then call
 * finishConstruction, and attach to a parameter later.
 */
#include "gui/grid/RadioGroupSelector.h"
#include "gui/grid/GridIndex.h"

RadioGroupSelector::RadioGroupSelector (int debounceMilliseconds, int paletteFillIndex)
    : debounceMs (debounceMilliseconds), fillIndex (paletteFillIndex)
{
}

RadioGroupSelector::~RadioGroupSelector()
{
    stopTimer (followTimer);
    hiddenSlider.removeListener (this);
    // The attachment goes before the slider and the buttons.
    attachment.reset();
}

void RadioGroupSelector::addButton (std::unique_ptr<juce::TextButton> button, const juce::String& text,
                                    juce::LookAndFeel& look, const ButtonColours& colours, double fontSize)
{
    auto* b = buttons.add (std::move (button));
    // The position in the array is also the parameter value the button stands for, so the order of
    // the addButton calls matters.
    const int index = buttons.size() - 1;

    addAndMakeVisible (b);
    b->setRadioGroupId (radioGroupId);
    b->setLookAndFeel (&look);
    b->setClickingTogglesState (true);
    if (fontSize > 0.0)
        b->getProperties().set ("fontsize", fontSize);
    b->getProperties().set ("bgcolor", colours.background.toString());
    b->setColour (juce::TextButton::buttonColourId, colours.button);
    b->setColour (juce::TextButton::buttonOnColourId, colours.buttonOn);
    b->setColour (juce::TextButton::textColourOffId, colours.textOff);
    b->setColour (juce::TextButton::textColourOnId, colours.textOn);
    b->setButtonText (text);
    buttonTexts.add (text);
    b->getProperties().set ("index", index);
    b->onClick = [this, b] { buttonClicked (b); };
}

void RadioGroupSelector::setButtonEdges (int index, int connectedEdgeFlags)
{
    if (auto* b = buttons[index])
        b->setConnectedEdges (connectedEdgeFlags);
}

void RadioGroupSelector::setAllTooltips (const juce::String& tooltip)
{
    for (auto* b : buttons)
        b->setTooltip (tooltip);
}

void RadioGroupSelector::finishConstruction (const juce::String& hiddenSliderName)
{
    hiddenSlider.setName (hiddenSliderName);
    hiddenSlider.addListener (this);
}

void RadioGroupSelector::attachToState (juce::AudioProcessorValueTreeState& valueTreeState,
                                        const juce::String& parameterId)
{
    // Assigning alone would build the new attachment while the old one was still connected to the
    // same slider.
    attachment.reset();
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (valueTreeState, parameterId,
                                                                                        hiddenSlider);
    const int v = GridIndex::truncateAndClamp (hiddenSlider.getValue(), 0, buttons.size() - 1);
    // Setting the index and toggling silently shows the parameter's value without sending it back
    // as a click.
    selectedIndex = v;
    if (auto* b = buttons[v])
        b->setToggleState (true, juce::dontSendNotification);

    afterAttach (parameterId);
}

void RadioGroupSelector::selectValueWithin (float value, int highestIndex)
{
    const int v = GridIndex::truncateAndClamp (value, 0, juce::jmin (highestIndex, buttons.size() - 1));
    // The notification runs the button's onClick and so buttonClicked; a button that is already on
    // sends nothing.
    if (auto* b = buttons[v])
        b->setToggleState (true, juce::sendNotification);
}

void RadioGroupSelector::buttonClicked (juce::Button* button)
{
    // When one radio button goes on, the one going off can report a click too, and that must not
    // select anything.
    if (button == nullptr || ! button->getToggleState())
        return;

    const int index = (int) button->getProperties().getWithDefault ("index", 0);
    if (index == selectedIndex || index < 0)
        return;

    // Must come before the slider moves, so the follow timer sees an index that already matches.
    selectedIndex = index;
    hiddenSlider.setValue (index, juce::sendNotification);
    clickExtras();
}

void RadioGroupSelector::sliderValueChanged (juce::Slider* slider)
{
    if (slider != &hiddenSlider)
        return;
    // Each change restarts the countdown, so a burst of automation updates the buttons once, after
    // it settles. The hook below isn't delayed.
    startTimer (followTimer, debounceMs);
    hiddenSliderMoved();
}

void RadioGroupSelector::timerCallback (int timerId)
{
    if (timerId != followTimer)
        return;
    // Stopping here makes the repeating JUCE timer fire once per burst.
    stopTimer (followTimer);

    const int v = (int) hiddenSlider.getValue();
    // A value without a button leaves the selection alone, yet afterFollow still runs and is told
    // false.
    const bool changed = v != selectedIndex && v >= 0 && v < buttons.size();
    if (changed)
    {
        selectedIndex = v;
        buttons.getUnchecked (v)->setToggleState (true, juce::dontSendNotification);
    }
    afterFollow (changed);
}

void RadioGroupSelector::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[fillIndex]);
}

void RadioGroupSelector::resized()
{
    layoutButtons (juce::jmax (0, getWidth() - 2), juce::jmax (0, getHeight() - 2));
}

juce::Colour RadioGroupSelector::paletteDarker (const ColourPalette& p, int entry, float amount)
{
    return p[entry].darker (amount);
}

void RadioGroupSelector::layoutRow (int count, int innerWidth, int y, int height)
{
    // With innerWidth 100 and 8 slots, w is 12 and x0 is 3, so the 4 spare pixels are shared by
    // the two sides and the last button starts at 87.
    const int w = (int) ((float) innerWidth / (float) count);
    const int x0 = 1 + (innerWidth - count * w) / 2;
    for (int i = 0; i < count && i < buttons.size(); ++i)
        buttons.getUnchecked (i)->setBounds (x0 + i * w, y, w, juce::jmax (0, height));
}
