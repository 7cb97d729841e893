/*
 * Scans the bytes of a saved state for the XML text and reads the first element's tag and
 * attributes. It is a small scanner, not a full XML parser: child elements are not examined, and
 * attribute values stay as written, with entities left undecoded.
 */
#include "tools/wintesthost/StateXml.h"

#include <cctype>

namespace
{
    size_t skipSpace (const std::string& s, size_t pos)
    {
        while (pos < s.size() && std::isspace ((unsigned char) s[pos]))
            ++pos;
        return pos;
    }

    // Returns pos itself when no name character stands there, which parse() takes as malformed
    // input.
    size_t nameEnd (const std::string& s, size_t pos)
    {
        while (pos < s.size() && (std::isalnum ((unsigned char) s[pos]) || s[pos] == '_' || s[pos] == '-' || s[pos] == ':'))
            ++pos;
        return pos;
    }
}

bool StateXml::parse (const std::string& bytes)
{
    // Clearing first lets one object be parsed into again without mixing two documents.
    rootTag.clear();
    attributes.clear();
    attributeOrder.clear();
    text.clear();

    const auto documentStart = bytes.find ('<');
    if (documentStart == std::string::npos)
        return false;
    const auto documentEnd = bytes.find ('\0', documentStart);
    // The text is stored before the element is scanned, so it can be filled even when parse()
    // returns false.
    text = bytes.substr (documentStart, documentEnd == std::string::npos ? std::string::npos : documentEnd - documentStart);

    // Skip the declaration and find the first element.
    size_t pos = 0;
    for (;;)
    {
        pos = bytes.find ('<', pos);
        if (pos == std::string::npos || pos + 1 >= bytes.size())
            return false;
        if (bytes[pos + 1] != '?' && bytes[pos + 1] != '!')
            break;
        // Stepping past this '<' makes the next search find a later one; otherwise the loop would
        // stay on the same "<?" or "<!".
        ++pos;
    }

    const auto tagStart = pos + 1;
    const auto tagEnd = nameEnd (bytes, tagStart);
    if (tagEnd == tagStart)
        return false;
    rootTag = bytes.substr (tagStart, tagEnd - tagStart);

    pos = tagEnd;
    for (;;)
    {
        pos = skipSpace (bytes, pos);
        if (pos >= bytes.size())
            return false;
        // Either character ends the start tag, so both <a x="1"> and <a x="1"/> succeed with one
        // attribute.
        if (bytes[pos] == '>' || bytes[pos] == '/')
            return true;

        const auto end = nameEnd (bytes, pos);
        if (end == pos)
            return false;
        const auto name = bytes.substr (pos, end - pos);
        pos = skipSpace (bytes, end);
        if (pos >= bytes.size() || bytes[pos] != '=')
            return false;
        pos = skipSpace (bytes, pos + 1);
        if (pos >= bytes.size() || (bytes[pos] != '"' && bytes[pos] != '\''))
            return false;
        // The value runs to the same kind of quote that opened it, so the other kind may occur
        // inside.
        const auto quote = bytes[pos];
        const auto close = bytes.find (quote, pos + 1);
        if (close == std::string::npos)
            return false;

        // A repeated name would overwrite the earlier value here, yet appear twice in
        // attributeOrder.
        attributes[name] = bytes.substr (pos + 1, close - pos - 1);
        attributeOrder += (attributeOrder.empty() ? "" : " ") + name;
        pos = close + 1;
    }
}
