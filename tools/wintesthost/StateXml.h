#pragma once

#include <map>
#include <string>

// The XML document inside a saved plug-in state (the framework wraps it in a
// small binary header): its root tag and the root element's attributes.
struct StateXml
{
    std::string rootTag;
    std::map<std::string, std::string> attributes;
    std::string attributeOrder; // attribute names joined by spaces, in document order
    std::string text;           // the whole document

    // Finds the first XML element in the bytes; false when there is none.
    bool parse (const std::string& bytes);
};
