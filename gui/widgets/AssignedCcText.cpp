#include "gui/widgets/AssignedCcText.h"
#include "plugin/QovrelAudioProcessor.h"

juce::String getAssignedCcText (const QovrelAudioProcessor& processor, const juce::String& id)
{
    // Unassigned entries hold "", so an empty id would match them.
    if (id.isEmpty())
        return "--";

    const int cc = processor.gridCcMap.findFirst (id);
    return cc < 0 ? juce::String ("--") : juce::String (cc);
}
