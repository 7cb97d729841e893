#pragma once

#include "tools/wintesthost/CheckLog.h"
#include "tools/wintesthost/Listing.h"
#include "tools/wintesthost/StateXml.h"

#include <string>

// Checks the state saved after the played session against the default one
// (only the automated parameters changed, the session's steps kept) and
// adds it to the listing. Both formats run the same checks.
class PlayedStateCheck
{
public:
    static StateXml run (const std::string& defaultState, const std::string& playedState,
                         int automatedParameters, CheckLog& log, Listing& listing);
};
