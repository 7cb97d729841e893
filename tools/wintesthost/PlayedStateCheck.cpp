/*
 * Parses both states, counts the attributes in which the played one differs, and lists its root
 * tag, attribute order and XML. The parsed played state goes back to the caller for later
 * comparison; if it does not parse, nothing is listed.
 */
#include "tools/wintesthost/PlayedStateCheck.h"
#include "tools/wintesthost/SessionPattern.h"

StateXml PlayedStateCheck::run (const std::string& defaultState, const std::string& playedState,
                                int automatedParameters, CheckLog& log, Listing& listing)
{
    StateXml before, after;
    log.expect (before.parse (defaultState), "the default state holds XML");
    if (! log.expect (after.parse (playedState), "the played state holds XML"))
        return after;

    int changed = 0;
    // An attribute the default state lacks counts as changed, just like one with another value.
    for (const auto& [name, value] : after.attributes)
        if (before.attributes.count (name) == 0 || before.attributes.at (name) != value)
            ++changed;
    log.expectEqual (changed, automatedParameters, "state attributes changed by the automated parameters");

    // Switching the session's steps on again changes nothing when they are on.
    StateXml sessionAgain;
    // An unexpected layout makes applyTo() return an empty string, which does not parse, so it
    // fails this check too.
    log.expect (sessionAgain.parse (SessionPattern::applyTo (playedState)) && sessionAgain.text == after.text,
                "the played state keeps the session's steps");

    listing.add ("state-root " + after.rootTag);
    listing.add ("state-attributes " + after.attributeOrder);
    listing.addText ("xml ", after.text);
    return after;
}
