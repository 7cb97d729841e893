#include "plugin/XmlTokenizer.h"
#include <juce_core/juce_core.h>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
    // The whitespace of JUCE's parser: space, tab, line feed, vertical tab, form feed, return.
    bool isSpace (char c) noexcept { return c == ' ' || (c >= 9 && c <= 13); }

    bool isNameChar (char c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || c == '_' || c == '-' || c == ':' || c == '.';
    }

    bool areEightAscii (const char* p) noexcept
    {
        std::uint64_t word;
        std::memcpy (&word, p, sizeof (word));
        return (word & 0x8080808080808080ull) == 0;
    }

    // A character written with more bytes than it needs: JUCE decodes it to
    // the character itself, so an overlong '<' would be markup to the parser
    // and text to this walk. No writer of ours makes one.
    bool hasOverlongSequence (const char* text, size_t length) noexcept
    {
        for (size_t i = 0; i < length; ++i)
        {
            // A state is nearly all ASCII: eight such bytes are passed at once.
            while (i + 8 <= length && areEightAscii (text + i))
                i += 8;
            if (i == length)
                break;

            const auto lead = (unsigned char) text[i];
            const auto next = i + 1 < length ? (unsigned char) text[i + 1] : 0u;
            if (lead == 0xc0 || lead == 0xc1 || (lead == 0xe0 && next < 0xa0) || (lead == 0xf0 && next < 0x90))
                return true;
        }
        return false;
    }

    bool isAllSpaces (std::string_view text) noexcept
    {
        for (const char c : text)
            if (! isSpace (c))
                return false;
        return true;
    }

    bool startsWith (const char* p, const char* end, std::string_view prefix) noexcept
    {
        return (size_t) (end - p) >= prefix.size() && std::memcmp (p, prefix.data(), prefix.size()) == 0;
    }

    const char* find (const char* p, const char* end, std::string_view what) noexcept
    {
        for (; (size_t) (end - p) >= what.size(); ++p)
        {
            p = static_cast<const char*> (std::memchr (p, what[0], (size_t) (end - p) - what.size() + 1));
            if (p == nullptr)
                return nullptr;
            if (std::memcmp (p, what.data(), what.size()) == 0)
                return p;
        }
        return nullptr;
    }

    // The end of a construct that JUCE's parser skips whole (a comment, CDATA,
    // a processing instruction), or null when it is not closed. As in that
    // parser, the closing mark is looked for after the opening one, so "<!-->"
    // and "<?>" do not close themselves.
    const char* pastClosing (const char* p, const char* end, std::string_view opening, std::string_view closing) noexcept
    {
        const auto* close = find (p + opening.size(), end, closing);
        return close == nullptr ? nullptr : close + closing.size();
    }

    class Walk
    {
    public:
        Walk (const char* text, const char* textEnd, const XmlLimits& l, XmlTokenSink& s)
            : p (text), end (textEnd), limits (l), sink (s)
        {
            open.reserve ((size_t) juce::jmax (0, limits.maxDepth));
        }

        bool run()
        {
            if (! skipProlog() || p == end || *p != '<')
                return false;

            // One step per tag or stretch of text; the open elements are the only state.
            do
            {
                if (! step())
                    return false;
            }
            while (! open.empty());

            return true;
        }

    private:
        bool skipProlog()
        {
            for (;;)
            {
                skipSpaces();
                if (startsWith (p, end, "<?"))
                {
                    if (! skipPast ("<?", "?>"))
                        return false;
                }
                else if (startsWith (p, end, "<!--"))
                {
                    if (! skipPast ("<!--", "-->"))
                        return false;
                }
                else if (startsWith (p, end, "<!"))
                {
                    return false;   // a document type declaration, with entities of its own
                }
                else
                {
                    return true;
                }
            }
        }

        bool step()
        {
            // A text that ends inside an open element is cut short.
            if (p == end)
                return false;
            if (*p != '<')
                return skipText();
            if (startsWith (p, end, "<!--"))
                return skipPast ("<!--", "-->");
            if (startsWith (p, end, "<?"))
            {
                instructionBeforeText = true;
                return skipPast ("<?", "?>");
            }

            instructionBeforeText = false;
            if (startsWith (p, end, "</"))
                return closeTag();
            if (startsWith (p, end, "<![CDATA["))
                return skipPast ("<![CDATA[", "]]>");
            if (startsWith (p, end, "<!"))
                return false;
            return startTag();
        }

        bool startTag()
        {
            ++p;
            const auto name = readName();
            if (name.empty())
                return false;

            const int depth = (int) open.size() + 1;
            if (depth > limits.maxDepth || ++elements > limits.maxElements)
                return false;

            if (! sink.openElement (name, depth))
                return false;

            for (;;)
            {
                skipSpaces();
                if (p == end)
                    return false;

                if (*p == '>')
                {
                    ++p;
                    open.push_back (name);
                    return true;
                }

                if (*p == '/')
                {
                    if (end - p < 2 || p[1] != '>')
                        return false;
                    p += 2;
                    return sink.closeElement (depth);
                }

                if (! attribute())
                    return false;
            }
        }

        bool attribute()
        {
            const auto name = readName();
            if (name.empty())
                return false;

            skipSpaces();
            if (p == end || *p != '=')
                return false;
            ++p;
            skipSpaces();
            if (p == end || (*p != '"' && *p != '\''))
                return false;

            const auto* close = static_cast<const char*> (std::memchr (p + 1, *p, (size_t) (end - p - 1)));
            if (close == nullptr)
                return false;

            const std::string_view value (p + 1, (size_t) (close - p - 1));
            p = close + 1;
            return sink.attribute (name, value);
        }

        bool closeTag()
        {
            p += 2;
            const auto name = readName();
            skipSpaces();
            if (p == end || *p != '>' || open.empty() || name != open.back())
                return false;
            ++p;

            const int depth = (int) open.size();
            open.pop_back();
            return sink.closeElement (depth);
        }

        bool skipText()
        {
            const auto* next = static_cast<const char*> (std::memchr (p, '<', (size_t) (end - p)));
            if (next == nullptr)
                return false;

            const std::string_view text (p, (size_t) (next - p));
            p = next;

            // JUCE's parser never returns from an element in which a processing
            // instruction is followed by text, with only spaces and comments
            // between: it skips them all to look for a tag, finds text, steps
            // back to read it as text, and stops at the instruction's '<' again.
            if (instructionBeforeText && ! isAllSpaces (text))
                return false;

            // JUCE's parser refuses a document whose text holds an entity it cannot read.
            juce::String ignored;
            return text.find ('&') == std::string_view::npos || XmlTokenizer::decode (text, ignored);
        }

        std::string_view readName()
        {
            const auto* start = p;
            while (p != end && isNameChar (*p))
                ++p;
            return { start, (size_t) (p - start) };
        }

        void skipSpaces()
        {
            while (p != end && isSpace (*p))
                ++p;
        }

        // p is at the opening mark.
        bool skipPast (std::string_view opening, std::string_view closing)
        {
            const auto* next = pastClosing (p, end, opening, closing);
            if (next == nullptr)
                return false;
            p = next;
            return true;
        }

        const char* p;
        const char* const end;
        const XmlLimits& limits;
        XmlTokenSink& sink;
        std::vector<std::string_view> open;
        bool instructionBeforeText = false;   // since the last instruction, only spaces and comments
        int elements = 0;
    };

    // The entity at the start of text (after its '&'), as JUCE's parser reads it;
    // false for anything it would not read as a character.
    bool readEntity (std::string_view& text, juce::juce_wchar& character)
    {
        const auto semicolon = text.find (';');
        if (semicolon == std::string_view::npos)
            return false;

        const auto name = text.substr (0, semicolon);
        text.remove_prefix (semicolon + 1);

        static constexpr std::pair<const char*, char> named[] = {
            { "amp", '&' }, { "quot", '"' }, { "apos", '\'' }, { "lt", '<' }, { "gt", '>' } };

        // JUCE's parser takes these names in any case.
        const auto sameIgnoringCase = [name] (std::string_view known)
        {
            if (name.size() != known.size())
                return false;
            for (size_t i = 0; i < known.size(); ++i)
                if (juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) name[i]) != (juce::juce_wchar) known[i])
                    return false;
            return true;
        };

        for (const auto& entry : named)
        {
            if (sameIgnoringCase (entry.first))
            {
                character = (juce::juce_wchar) entry.second;
                return true;
            }
        }

        if (name.size() < 2 || name[0] != '#')
            return false;

        const bool hex = name[1] == 'x' || name[1] == 'X';
        const auto digits = name.substr (hex ? 2 : 1);
        if (digits.empty() || digits.size() > (hex ? 8u : 12u))
            return false;

        juce::int64 code = 0;
        for (const char c : digits)
        {
            const int digit = hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) c)
                                  : (c >= '0' && c <= '9' ? c - '0' : -1);
            if (digit < 0)
                return false;
            code = code * (hex ? 16 : 10) + digit;
        }

        if (code <= 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;

        character = (juce::juce_wchar) code;
        return true;
    }
}

bool XmlTokenizer::read (const char* text, size_t numBytes, const XmlLimits& limits, XmlTokenSink& sink)
{
    if (text == nullptr || numBytes > limits.maxBytes)
        return false;

    // JUCE's strings end at the first zero byte; so does the document.
    const auto* zero = static_cast<const char*> (std::memchr (text, 0, numBytes));
    const auto length = zero != nullptr ? (size_t) (zero - text) : numBytes;

    if (! juce::CharPointer_UTF8::isValidString (text, (int) length) || hasOverlongSequence (text, length))
        return false;

    return Walk (text, text + length, limits, sink).run();
}

bool XmlTokenizer::decode (std::string_view raw, juce::String& result)
{
    auto ampersand = raw.find ('&');
    if (ampersand == std::string_view::npos)
    {
        result = juce::String::fromUTF8 (raw.data(), (int) raw.size());
        return true;
    }

    juce::MemoryOutputStream out (raw.size());
    while (ampersand != std::string_view::npos)
    {
        out.write (raw.data(), ampersand);
        raw.remove_prefix (ampersand + 1);

        juce::juce_wchar character = 0;
        if (! readEntity (raw, character))
            return false;

        out.appendUTF8Char (character);
        ampersand = raw.find ('&');
    }

    out.write (raw.data(), raw.size());
    result = out.toUTF8();
    return true;
}
