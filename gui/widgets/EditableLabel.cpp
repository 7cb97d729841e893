/*
 * Starts the label with an empty name and empty text.
 */
#include "gui/widgets/EditableLabel.h"

EditableLabel::EditableLabel() : juce::Label (juce::String(), juce::String()) {}

EditableLabel::~EditableLabel() = default;
