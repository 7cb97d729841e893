/*
 * Builds XML texts from a few string helpers and lists them as named cases, one list for plug-in
 * state and one for settings files. Each case carries a function instead of a text, so a document
 * of many megabytes exists only once a caller asks for it. The flag beside it tells the caller
 * which outcome to expect from a reader. The helpers do no escaping, so whatever is passed in
 * lands in the document as it stands.
 */
#pragma once

#include <juce_core/juce_core.h>
#include <functional>
#include <vector>

// Texts of XML documents a hostile file or a careless host might hand a reader,
// each made by a small generator: shared by the reader tests, the benchmarks of
// the large cases and the fuzzer's seeds. `root` and `inner` open and close the
// document around the generated part ("<QOVRELFREE><maintree>" and so on).
namespace HostileXml
{
    inline juce::String repeated (const char* piece, int times)
    {
        // A stream keeps its write position, so millions of pieces are appended in linear time.
        // Zero or fewer times gives an empty string.
        juce::MemoryOutputStream out;
        for (int i = 0; i < times; ++i)
            out << piece;
        return out.toUTF8();
    }

    inline juce::String nested (const char* tag, int levels)
    {
        // Balanced by itself: "a" with 2 levels gives <a><a></a></a>. The temporary strings live
        // until the whole expression is done, so the raw pointers stay valid inside repeated.
        return repeated (juce::String ("<" + juce::String (tag) + ">").toRawUTF8(), levels)
             + repeated (juce::String ("</" + juce::String (tag) + ">").toRawUTF8(), levels);
    }

    // Wraps a middle part in opening tags and their closing tags.
    inline juce::String around (const juce::StringArray& tags, const juce::String& middle, const juce::String& rootAttributes = {})
    {
        juce::String text;
        // Attributes go into the first tag only and must bring their own leading space. Tags a and
        // b around x with k="1" give <a k="1"><b>x</b></a>.
        for (int i = 0; i < tags.size(); ++i)
            text << "<" << tags[i] << (i == 0 ? rootAttributes : juce::String()) << ">";
        text << middle;
        // Closes in reverse order, from the last tag to the first; with no tags only the middle
        // part remains.
        for (int i = tags.size(); --i >= 0;)
            text << "</" << tags[i] << ">";
        return text;
    }

    // The text in the framework's state container ("VC2!", length, text, 0).
    inline juce::MemoryBlock container (const juce::String& text)
    {
        juce::MemoryOutputStream out;
        out.write ("VC2!", 4);
        // The length counts the UTF-8 bytes without the final 0: for <a/> it is 4, and the
        // container is 4 + 4 + 4 + 1 = 13 bytes long.
        out.writeInt ((int) text.getNumBytesAsUTF8());
        out << text;
        out.writeByte (0);
        return out.getMemoryBlock();
    }

    struct Case
    {
        const char* name;
        // Builds the text anew on each call, so a caller that needs it twice should keep the
        // result.
        std::function<juce::String()> make;
        bool refused;   // a reader must change nothing; otherwise it applies the document
        bool large;     // measured in the benchmarks as well
    };

    // State documents (root "QOVRELFREE").
    inline std::vector<Case> stateCases()
    {
        // The level count includes the root: "one level too deep" opens six tags and puts <x/> on
        // the seventh. The three million empty elements come to 12 MB of text at a depth of only
        // three.
        return {
            { "fooled guard: closing marks in an attribute, real nesting below", []
              {
                  // Decoded, the attribute holds "/>" 300000 times, as many as there are levels
                  // below. A guard that balances marks without regard to quotes would see no
                  // depth.
                  return around ({ "QOVRELFREE", "maintree" }, nested ("a", 300000),
                                 " presetName=\"" + repeated ("/&gt;", 300000) + "\"");
              }, true, true },
            { "deep nesting under the root", [] { return around ({ "QOVRELFREE" }, nested ("a", 50000)); }, true, true },
            { "deep nesting in the pattern tree", [] { return around ({ "QOVRELFREE", "maintree" }, nested ("tk1te", 30000)); }, true, true },
            { "deep nesting in a snapshot node", [] { return around ({ "QOVRELFREE", "maintree", "tk1te", "sp1te" }, nested ("sp1te", 20000)); }, true, true },
            { "deep nesting in the scale tree", [] { return around ({ "QOVRELFREE", "scale" }, nested ("scale", 20000)); }, true, true },
            { "one level too deep", [] { return around ({ "QOVRELFREE", "maintree", "smt", "tk1st", "pcte", "tk1_scn1" }, "<x/>"); }, true, false },
            { "millions of empty elements", [] { return around ({ "QOVRELFREE", "maintree" }, repeated ("<x/>", 3000000)); }, true, true },
            { "deep tree in comments, CDATA and attribute values", []
              {
                  // None of the three copies creates an element, so the real depth is three and
                  // the document must be accepted.
                  const auto deep = nested ("a", 20000);
                  return around ({ "QOVRELFREE", "maintree" }, "<!--" + deep + "--><![CDATA[" + deep + "]]><tk1te in=\"" + deep + "\"/>");
              }, false, true },
            { "unknown children everywhere", []
              {
                  // Also puts a familiar name below an unknown parent and repeats tk1te, so
                  // neither may make the reader refuse the document.
                  return around ({ "QOVRELFREE", "maintree" },
                                 "<extra><tk1te/></extra><tk1te><sp9te/><sp1te tk1_bk1_sz=\"6\"><more/></sp1te></tk1te><tk1te/>");
              }, false, false },
            { "a closing tag before any element", [] { return "</maintree>" + around ({ "QOVRELFREE", "maintree" }, {}); }, true, false },
            { "an empty pattern tree", [] { return juce::String ("<QOVRELFREE><maintree/></QOVRELFREE>"); }, false, false },
            { "deep nesting behind a comment that seems to close itself", []
              {
                  // A reader that takes <!--> for a whole comment sees the root close right after
                  // it and stops. One that looks for a separate --> goes on into 50000 levels.
                  return "<QOVRELFREE><!--></QOVRELFREE>-->" + nested ("a", 50000) + "</QOVRELFREE>";
              }, true, false },
            { "deep nesting behind an instruction that seems to close itself", []
              {
                  // The same trap with <?>: the first closing tag lies inside the instruction, and
                  // the nesting follows after it.
                  return "<QOVRELFREE><?></QOVRELFREE>?>" + nested ("a", 50000) + "</QOVRELFREE>";
              }, true, false },
            { "text after an instruction, which the framework's parser never leaves", []
              {
                  return around ({ "QOVRELFREE", "maintree" }, "<?p?> x");
              }, true, false },
            { "a million instructions in a row", [] { return around ({ "QOVRELFREE", "maintree" }, repeated ("<?a?>", 1000000)); }, false, true },
            { "step values of plus and minus 1e308", []
              {
                  // Finite as a double, whose limit is about 1.8e308, but doubling it overflows
                  // and a float ends near 3.4e38. The document is still to be applied.
                  return around ({ "QOVRELFREE", "maintree", "tk1te" },
                                 "<sp1te tk1_bk1_v1=\"1e308\" tk1_bk1_pc1=\"-1e308\" tk1_bk1_st1=\"1e308\" tk1_bk1_g1=\"-1e308\"/>");
              }, false, false },
        };
    }

    // Settings files (root "PROPERTIES").
    inline std::vector<Case> settingsCases()
    {
        return {
            { "deep nesting", [] { return around ({ "PROPERTIES" }, nested ("VALUE", 50000)); }, true, true },
            { "fooled guard in a value", []
              {
                  // The value comes first and holds as many closing marks as there are levels
                  // after it.
                  return around ({ "PROPERTIES" }, "<VALUE name=\"keymaplocation\" val=\"" + repeated ("/&gt;", 100000) + "\"/>"
                                                   + nested ("VALUE", 100000));
              }, true, true },
            { "deep nesting inside a value", [] { return around ({ "PROPERTIES", "VALUE" }, nested ("x", 20000)); }, true, true },
            { "millions of empty elements", [] { return around ({ "PROPERTIES" }, repeated ("<VALUE/>", 1000000)); }, true, true },
            { "deep nesting behind a comment that seems to close itself", []
              {
                  return "<PROPERTIES><!--></PROPERTIES>-->" + nested ("VALUE", 50000) + "</PROPERTIES>";
              }, true, false },
            { "text after an instruction, which the framework's parser never leaves", []
              {
                  // The scale factor in front is well formed, yet refusal means that it must not
                  // be applied either.
                  return around ({ "PROPERTIES" }, "<VALUE name=\"window_scalefactor\" val=\"2.0\"/><?p?>x");
              }, true, false },
            { "entity definitions", [] { return juce::String ("<!DOCTYPE p [<!ENTITY a \"&a;&a;\">]><PROPERTIES/>"); }, true, false },
        };
    }
}
