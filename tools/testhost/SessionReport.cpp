/*
 * Turns a plug-in's identity and its parameter list into lines of text. The functions keep no
 * state and ask the plug-in nothing: they print the values already gathered in the structs they
 * are given. The identity lines come in a fixed order, with factory details or a reason for their
 * absence in the middle. The parameter list starts with a count and folds neighbouring hidden
 * parameters into one line.
 */
#include "testhost/SessionReport.h"

namespace
{
juce::String yesNo (bool b) { return b ? "yes" : "no"; }

// Gives, for example, "Main" 2 ch, "Aux" 1 ch (disabled), or the word none for an empty list.
juce::String describeBuses (const std::vector<HostedBus>& buses)
{
    if (buses.empty())
        return "none";
    juce::StringArray parts;
    for (const auto& bus : buses)
        parts.add ("\"" + bus.name + "\" " + juce::String (bus.numChannels) + " ch" + (bus.enabled ? "" : " (disabled)"));
    return parts.joinIntoString (", ");
}
}

juce::StringArray SessionReport::describeIdentity (const PluginIdentity& id)
{
    juce::StringArray lines;
    lines.add ("name: " + id.name);
    lines.add ("vendor: " + id.vendor);
    lines.add ("version: " + id.version);
    lines.add ("format: " + id.format);
    lines.add ("category: " + id.category);
    lines.add ("instrument: " + yesNo (id.isInstrument));
    // A negative id prints as its unsigned 32-bit pattern, so -1 becomes 0xffffffff. The digits
    // are not padded.
    lines.add ("unique id: 0x" + juce::String::toHexString (id.uniqueId) + " (deprecated 0x" + juce::String::toHexString (id.deprecatedUid) + ")");

    if (id.factoryRead)
    {
        lines.add ("factory vendor: " + id.factory.vendor);
        lines.add ("factory url: " + id.factory.url);
        lines.add ("factory email: " + id.factory.email);
        lines.add ("factory flags: " + juce::String (id.factory.flags));
        for (const auto& c : id.factory.classes)
            lines.add ("class: \"" + c.category + "\" " + Vst3FactoryReader::formatClassId (c.classId)
                       + " name \"" + c.name + "\" sub-categories \"" + c.subCategories
                       + "\" vendor \"" + c.vendor + "\" version \"" + c.version
                       + "\" sdk \"" + c.sdkVersion + "\" cardinality " + juce::String (c.cardinality));
    }
    else
    {
        // The reason is added only when there is one, so the line doesn't end in a bare colon.
        lines.add ("factory: not readable" + (id.factoryError.isEmpty() ? juce::String() : ": " + id.factoryError));
    }

    lines.add ("inputs: " + juce::String (id.numInputChannels) + " ch, buses: " + describeBuses (id.inputBuses));
    lines.add ("outputs: " + juce::String (id.numOutputChannels) + " ch, buses: " + describeBuses (id.outputBuses));
    lines.add ("midi in: " + yesNo (id.acceptsMidi) + ", midi out: " + yesNo (id.producesMidi) + ", midi effect: " + yesNo (id.isMidiEffect));
    lines.add ("editor: " + yesNo (id.hasEditor));
    lines.add ("tail: " + juce::String (id.tailSeconds) + " s");

    juce::StringArray quoted;
    for (const auto& p : id.programNames)
        quoted.add ("\"" + p + "\"");
    lines.add ("programs: " + juce::String (id.numPrograms) + (quoted.isEmpty() ? juce::String() : " " + quoted.joinIntoString (", "))
               + ", current " + juce::String (id.currentProgram));
    // These lists are printed apart from the host's program names above, so the two views can be
    // compared. A list without names still gets its line.
    for (const auto& list : id.vst3ProgramLists)
    {
        juce::StringArray names;
        for (const auto& p : list.programNames)
            names.add ("\"" + p + "\"");
        lines.add ("program list \"" + list.name + "\": " + names.joinIntoString (", "));
    }
    return lines;
}

juce::String SessionReport::describeParameter (const HostedParameter& p)
{
    return "param " + juce::String (p.index) + " " + p.id + " \"" + p.name + "\" "
           + juce::String (p.defaultValue, 6) + " " + (p.discrete ? "discrete" : "continuous")
           + " steps=" + juce::String (p.numSteps) + (p.automatable ? "" : " not-automatable");
}

juce::StringArray SessionReport::describeParameters (const std::vector<HostedParameter>& parameters)
{
    juce::StringArray lines;
    lines.add ("parameters: " + juce::String ((int) parameters.size()));

    // The loop header has no increment because each branch moves i itself. With parameters 2 to 5
    // hidden, i = 2 gives end = 6 and the line starts "params 2..5: 4 not-automatable". These
    // numbers are positions in the vector, not the index field.
    for (size_t i = 0; i < parameters.size();)
    {
        size_t end = i;
        while (end < parameters.size() && ! parameters[end].automatable)
            ++end;

        // An automatable parameter leaves end equal to i, and a lone hidden one gives a run of 1.
        // Both take the other branch and get a full line.
        if (end - i >= 2)
        {
            lines.add ("params " + juce::String ((int) i) + ".." + juce::String ((int) end - 1) + ": "
                       + juce::String ((int) (end - i)) + " not-automatable parameters \""
                       + parameters[i].name + "\" .. \"" + parameters[end - 1].name + "\"");
            i = end;
        }
        else
        {
            lines.add (describeParameter (parameters[i]));
            ++i;
        }
    }
    return lines;
}
