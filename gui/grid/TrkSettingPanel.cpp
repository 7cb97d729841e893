/*
 * Lets the user edit a track's instrument name, output note and MIDI channel. Note and channel are
 * bound to parameters, whereas the name is the property "in" of the track's own node in the value
 * tree. setTrack has to run before attachToState, because the track index selects the parameter
 * ids and the node. The name travels between label and node through reloadInstrumentName and
 * storeInstrumentName, which do nothing while the node is missing, as it is until attachToState
 * supplies the tree.
 */
#include "gui/grid/TrkSettingPanel.h"

namespace
{
// Gives the colour as ARGB hex digits, so 0xff505050 becomes "ff505050"; the cast to int keeps the
// bit pattern.
juce::String hexColour (juce::Colour c)
{
    return juce::String::toHexString ((int) c.getARGB());
}
} // namespace

TrkSettingPanel::TrkSettingPanel() : channelBox (juce::String()), noteBox (juce::String())
{
    const auto outlineColour = (*palette)[11];
    addAndMakeVisible (noteShiftArrow);

    addAndMakeVisible (instrumentLabel);
    instrumentLabel.setLookAndFeel (&instLabelLook.get());
    instrumentLabel.setText ("", juce::dontSendNotification);
    instrumentLabel.setJustificationType (juce::Justification::centred);
    // A single click starts editing, and the last false keeps the typed text when the label loses
    // focus.
    instrumentLabel.setEditable (true, false, false);
    instrumentLabel.setColour (juce::Label::backgroundColourId, outlineColour.darker (0.05f));
    instrumentLabel.setColour (juce::Label::textColourId, juce::Colour (0xff757575));
    instrumentLabel.getProperties().set ("fontsize", 0.78);
    instrumentLabel.getProperties().set ("fontface", "Medium");
    instrumentLabel.getProperties().set ("bgcolor", hexColour (outlineColour));
    instrumentLabel.getProperties().set ("outlinecolor", hexColour (juce::Colour (0xff505050)));
    // Runs for the user's edits only: reloadInstrumentName sets the text without a notification,
    // so loading a name does not write it back.
    instrumentLabel.onTextChange = [this] { storeInstrumentName(); };

    const char* titles[] = { "Inst", "Note", "CH" };
    for (size_t i = 0; i < titleLabels.size(); ++i)
    {
        auto& label = titleLabels[i];
        addAndMakeVisible (label);
        label.setLookAndFeel (&labelLook.get());
        label.setText (titles[i], juce::dontSendNotification);
        label.setJustificationType (juce::Justification::centred);
        label.setEditable (false);
        label.setColour (juce::Label::backgroundColourId, outlineColour);
        label.setColour (juce::Label::textColourId, juce::Colour (0xff757575));
        label.getProperties().set ("fontsize", 0.79);
        label.getProperties().set ("fontface", "Medium");
        label.getProperties().set ("bgcolor", hexColour (outlineColour));
    }

    styleBox (noteBox);
    // The list is filled here because a combo box attachment needs all items in place before it is
    // made.
    setNoteNames (octaveOffsetFor (juce::PluginHostType().type));
    noteBox.setTooltip ("Selects the output midi note of this track");

    styleBox (channelBox);
    // Replaces the note tooltip that styleBox sets on both boxes.
    channelBox.setTooltip ("Selects the output midi channel of this track");
    // ComboBox reserves id 0 for "nothing selected", so ids start at 1 and here equal the channel
    // number.
    for (int ch = 1; ch <= 16; ++ch)
        channelBox.addItem (juce::String (ch), ch);
}

TrkSettingPanel::~TrkSettingPanel()
{
    // Releases the attachments, newest first, while the boxes they refer to still exist.
    while (! attachments.empty())
        attachments.pop_back();
    instrumentLabel.setLookAndFeel (nullptr);
    for (auto& label : titleLabels)
        label.setLookAndFeel (nullptr);
    noteBox.setLookAndFeel (nullptr);
    channelBox.setLookAndFeel (nullptr);
}

// Gives the octave number of MIDI note 0 for the host, so that note names match the host's own
// numbering. Note 60 is five octaves up: it reads C5 with offset 0, C4 with -1 and C3 with the
// default -2.
int TrkSettingPanel::octaveOffsetFor (juce::PluginHostType::HostType host)
{
    using H = juce::PluginHostType;
    switch (host)
    {
        case H::AvidProTools:
        case H::CakewalkSonar8:
        case H::CakewalkSonarGeneric:
        case H::CakewalkByBandlab:
        case H::Reaper:
            return -1;
        case H::FruityLoops:
            return 0;
        default:
            return -2;
    }
}

// Expects a note of 0 or more, since note % 12 indexes the name table. Note 61 with offset -2 is
// octave 5 - 2 and gives "C#3"; a negative octave puts its sign in front of the name, so note 0
// gives "-C2".
juce::String TrkSettingPanel::noteName (int note, int octaveOffset)
{
    static const char* names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    const int octave = note / 12 + octaveOffset;
    return juce::String (octave < 0 ? "-" : "") + names[note % 12] + juce::String (std::abs (octave));
}

void TrkSettingPanel::setNoteNames (int octaveOffset)
{
    // Clearing the box drops the selection, so it is remembered by id. The id is the note plus 1
    // whatever the offset, so the same note is selected again under its new name, and without
    // notifications the bound parameter is left alone.
    const int selected = noteBox.getSelectedId();
    noteBox.clear (juce::dontSendNotification);
    for (int n = 0; n < 128; ++n)
        noteBox.addItem (noteName (n, octaveOffset), n + 1);
    if (selected > 0)
        noteBox.setSelectedId (selected, juce::dontSendNotification);
}

void TrkSettingPanel::styleBox (juce::ComboBox& box)
{
    const auto outlineColour = (*palette)[11];
    addAndMakeVisible (box);
    box.setLookAndFeel (&menuLook.get());
    box.setScrollWheelEnabled (true);
    box.getProperties().set ("bgcolor", hexColour (outlineColour));
    box.getProperties().set ("fontsize", 0.53);
    box.getProperties().set ("fontface", "Regular");
    box.getProperties().set ("arrowsize", 0.2);
    box.getProperties().set ("corner", 2.0);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff202020));
    // These two colours hold until setTrack replaces them with those of the real track.
    box.setColour (juce::ComboBox::textColourId, (*palette)[3 + trackIndex]);
    box.setColour (juce::ComboBox::arrowColourId, (*palette)[3 + trackIndex]);
    box.setColour (juce::ComboBox::outlineColourId, juce::Colour (0x00000000));
    box.setTooltip ("Selects the output midi note of this track");
}

void TrkSettingPanel::setTrack (int track)
{
    trackIndex = track;
    // The track is not clamped here, so 3 + track must be a valid palette index.
    const auto colour = (*palette)[3 + track];
    for (juce::ComboBox* box : { static_cast<juce::ComboBox*> (&channelBox), &noteBox })
    {
        box->setColour (juce::ComboBox::textColourId, colour);
        box->setColour (juce::ComboBox::arrowColourId, colour.withAlpha ((juce::uint8) 0x80));
    }
    instrumentLabel.setColour (juce::Label::textColourId, colour);
    instrumentLabel.setColour (juce::Label::textWhenEditingColourId, juce::Colour (0xffeeeeee));
    instrumentLabel.setColour (juce::Label::backgroundWhenEditingColourId, juce::Colour (0xff000000));
    // Has no effect before attachToState; after it, this shows the name stored for the newly set
    // track.
    reloadInstrumentName();
    noteShiftArrow.trackIndex = track;
    for (int i = 0; i < 2; ++i)
    {
        noteShiftArrow.getArrow (i).setColour (juce::TextButton::buttonOnColourId, colour);
        noteShiftArrow.getArrow (i).setColour (juce::TextButton::textColourOffId, colour);
    }
}

void TrkSettingPanel::attachToState (juce::AudioProcessorValueTreeState& valueTreeState, juce::ValueTree mainTree)
{
    // A ValueTree is a handle to shared data, so names stored through this copy reach the caller's
    // tree.
    tree = mainTree;
    const auto number = juce::String (trackIndex + 1);
    // A missing parameter leaves its box unbound. The attachment maps the normalised value onto
    // the item positions, so 1.0 selects the last item, and changing the number of items would
    // shift which note a value stands for.
    if (valueTreeState.getParameter ("trk" + number + "_note") != nullptr)
        attachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
            valueTreeState, "trk" + number + "_note", noteBox));
    if (valueTreeState.getParameter ("trk" + number + "_ch") != nullptr)
        attachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
            valueTreeState, "trk" + number + "_ch", channelBox));
    reloadInstrumentName();
}

juce::ValueTree TrkSettingPanel::trackNode() const
{
    // Track index 0 looks for "tk1te". The lookup creates nothing and returns an invalid tree when
    // there is no such child.
    return tree.getChildWithName ("tk" + juce::String (trackIndex + 1) + "te");
}

void TrkSettingPanel::reloadInstrumentName()
{
    const auto node = trackNode();
    // A node without the property shows an empty name, while a missing node leaves the label as it
    // was.
    if (node.isValid())
        instrumentLabel.setText (node.getProperty ("in", "").toString(), juce::dontSendNotification);
}

void TrkSettingPanel::storeInstrumentName()
{
    auto node = trackNode();
    // The null undo manager keeps name edits out of the undo history.
    if (node.isValid())
        node.setProperty ("in", instrumentLabel.getText(), nullptr);
}

void TrkSettingPanel::paint (juce::Graphics& g)
{
    frame.paint (g, *palette);
}

void TrkSettingPanel::resized()
{
    const int w = juce::jmax (0, getWidth() - 2), hh = juce::jmax (0, getHeight() - 2);
    frame.setSize (getWidth(), getHeight());
    const int m = (int) ((float) w * 0.02f);
    const int iw = juce::jmax (0, w - 2 * m);
    const int hi = juce::jmax (0, hh - 4);
    // For a height of 62, hi is 56; 8 % of it, rounded down to 4, stays free, and the other 52
    // split into 23 for the titles and 29 for the controls.
    const int rh = hi - juce::jmin (hi, (int) ((float) hi * 0.08f));
    const int u = juce::jmin (rh, (int) ((float) rh * 0.45f));
    const int l = rh - u;
    // For a width of 212, iw is 202 and the columns become 64, 89 and 49 wide, starting at x 5, 69
    // and 158. The last column takes the remainder, so rounding leaves no gap at the right.
    const int c1 = juce::jmin (iw, (int) ((float) iw * 0.32f));
    const int x0 = 1 + m;
    const int c2 = juce::jmin (iw - c1, (int) ((float) c1 * 1.4f));
    const int x1 = x0 + c1;
    const int c3 = iw - c1 - c2;
    const int x2 = x1 + c2;
    // Small panels make some of these differences negative; the helper turns such sizes into 0.
    auto place = [] (juce::Component& c, int x, int y, int width, int height) {
        c.setBounds (x, y, juce::jmax (0, width), juce::jmax (0, height));
    };
    place (titleLabels[0], x0 + 1, 5, c1 - 2, u - 4);
    place (instrumentLabel, x0 + 2, u + 5, c1 - 4, l - 4);
    // The font height follows the lower row, so it has to be set again on each resize: an l of 29
    // gives 17.4.
    instrumentLabel.setFont (juce::Font ("Medium", "Bold", 0.6f * (float) l));
    place (titleLabels[1], x1 + 1, 5, c2 - 2, u - 4);
    const int cw = juce::jmax (0, c2 - 4);
    // The arrows take a quarter of the note column: a cw of 85 gives them 21 at x 135, and the
    // note box gets 63 from x 71, ending one pixel before them.
    const int aw = juce::jmin (cw, (int) ((float) cw * 0.25f));
    place (noteShiftArrow, x1 + 2 + cw - aw, u + 5, aw, l - 4);
    const int gap = juce::jmin (1, cw - aw);
    place (noteBox, x1 + 2, u + 5, cw - aw - gap, l - 4);
    place (titleLabels[2], x2 + 2, 5, c3 - 4, u - 4);
    place (channelBox, x2 + 2, u + 5, c3 - 4, l - 4);
}
