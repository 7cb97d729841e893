/*
 * Checks how font names map to the embedded typefaces, and that each face is created once and then
 * shared. Faces are compared by pointer throughout, so a second copy of the same font would fail
 * even if it looked alike. The table lives as long as the process and its creation count carries
 * over from test to test, so no test may assume that it is the first to ask for a face. The last
 * test goes through juce::Font and juce::Label, the way widgets reach the table.
 */
#include "gui/look/QoCLAF_Base.h"
#include "gui/look/TypefaceTable.h"
#include "support/GuiTestSupport.h"
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace
{
using Getter = juce::Typeface::Ptr (*)();

struct SelectionCase
{
    const char* name;
    // Varied between rows to show that it has no influence: "Medium" with the bold flag must stay
    // Medium and not turn into Bold.
    int styleFlags;
    Getter expected;
};

void PrintTo (const SelectionCase& c, std::ostream* os) { *os << "\"" << c.name << "\" flags " << c.styleFlags; }

// Matching is exact, so a different case ("medium") or a leading blank (" Medium") falls back to
// Regular, as unknown names do. "Light" and "Black" have no face of their own and map to Regular
// and Bold.
const SelectionCase selectionCases[] = {
    { "Thin", juce::Font::plain, &TypefaceTable::getThinTypeface },
    { "Light", juce::Font::plain, &TypefaceTable::getRegularTypeface },
    { "Regular", juce::Font::italic, &TypefaceTable::getRegularTypeface },
    { "Medium", juce::Font::bold, &TypefaceTable::getMediumTypeface },
    { "SemiBold", juce::Font::bold, &TypefaceTable::getSemiBoldTypeface },
    { "Bold", juce::Font::plain, &TypefaceTable::getBoldTypeface },
    { "Black", juce::Font::underlined, &TypefaceTable::getBoldTypeface },
    { "Logo", juce::Font::plain, &TypefaceTable::getLogoTypeface },
    { "Numb", juce::Font::bold, &TypefaceTable::getNumbTypeface },
    { "medium", juce::Font::plain, &TypefaceTable::getRegularTypeface },
    { "BOLD", juce::Font::bold, &TypefaceTable::getRegularTypeface },
    { "Exo 2", juce::Font::plain, &TypefaceTable::getRegularTypeface },
    { "<Sans-Serif>", juce::Font::plain, &TypefaceTable::getRegularTypeface },
    { "", juce::Font::plain, &TypefaceTable::getRegularTypeface },
    { " Medium", juce::Font::plain, &TypefaceTable::getRegularTypeface },
};
} // namespace

class TypefaceSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P (TypefaceSelection, NameAloneChoosesTheFace)
{
    const auto& c = GetParam();
    juce::SharedResourcePointer<QoCLAF_Base> lookAndFeel;
    // Asks the look-and-feel directly, so neither the default look-and-feel nor JUCE's typeface
    // cache can affect the answer.
    const auto face = lookAndFeel->getTypefaceForFont (juce::Font (c.name, 13.0f, c.styleFlags));
    ASSERT_NE (face, nullptr);
    EXPECT_EQ (face.get(), c.expected().get()) << "name \"" << c.name << "\"";
}

INSTANTIATE_TEST_SUITE_P (Table, TypefaceSelection, ::testing::ValuesIn (selectionCases));

TEST (TypefaceTable, EachEntryIsItsEmbeddedFont)
{
    struct Entry { Getter getter; const char* family; const char* style; };
    // The family and style are read from the font data itself, so a getter wired to the wrong font
    // is caught even though it returns a valid face.
    const Entry entries[] = {
        { &TypefaceTable::getThinTypeface, "Exo 2", "Thin" },
        { &TypefaceTable::getRegularTypeface, "Exo 2", "Regular" },
        { &TypefaceTable::getMediumTypeface, "Exo 2", "Medium" },
        { &TypefaceTable::getSemiBoldTypeface, "Exo 2", "SemiBold" },
        { &TypefaceTable::getBoldTypeface, "Exo 2", "Bold" },
        { &TypefaceTable::getLogoTypeface, "Mogra", "Regular" },
        { &TypefaceTable::getNumbTypeface, "Chelsea Market", "Regular" },
    };

    // Raw pointers are enough because the table holds on to its faces. If a face were freed after
    // its turn, its address could be reused and the count could drop below seven.
    std::set<juce::Typeface*> distinct;
    for (const auto& e : entries)
    {
        const auto face = e.getter();
        ASSERT_NE (face, nullptr);
        EXPECT_EQ (face->getName(), juce::String (e.family));
        EXPECT_EQ (face->getStyle(), juce::String (e.style));
        distinct.insert (face.get());
    }
    EXPECT_EQ (distinct.size(), 7u);
}

TEST (TypefaceTable, AFaceIsParsedOnlyOnItsFirstRequest)
{
    const auto first = TypefaceTable::getLogoTypeface();
    // Taken as a snapshot, since earlier tests may have created other faces; only the change after
    // it matters.
    const auto createdAfterFirst = TypefaceTable::getNumberOfFacesCreated();
    const auto second = TypefaceTable::getLogoTypeface();

    EXPECT_EQ (first.get(), second.get());
    EXPECT_EQ (TypefaceTable::getNumberOfFacesCreated(), createdAfterFirst);
    // Seven getters, one face each, is the most there can ever be.
    EXPECT_LE (createdAfterFirst, 7);
}

TEST (TypefaceTable, ThreadsAskingAtOnceGetOneFace)
{
    // Each thread writes only its own slot and the slots are read after the joins, so the array
    // needs no lock.
    juce::Typeface* seen[4] = {};
    std::vector<std::thread> threads;
    for (auto& s : seen)
        threads.emplace_back ([&s] { s = TypefaceTable::getNumbTypeface().get(); });
    for (auto& t : threads)
        t.join();

    for (auto* s : seen)
        EXPECT_EQ (s, seen[0]);
}

TEST (TypefaceTable, CallersKeepTheirOwnReference)
{
    const auto face = TypefaceTable::getMediumTypeface();
    // The table's reference and ours, at least.
    EXPECT_GE (face->getReferenceCount(), 2);
}

TEST (TypefaceTable, FontsResolveToEmbeddedFacesUnderTheBaseLookAndFeel)
{
    ScopedBaseLookAndFeel base;

    // A font made without a name carries JUCE's sans-serif placeholder, which the default
    // look-and-feel must resolve to Regular; without the scope above it would become a system
    // font.
    EXPECT_EQ (juce::Font (12.0f).getTypefacePtr().get(), TypefaceTable::getRegularTypeface().get());
    EXPECT_EQ (juce::Font ("Medium", 12.0f, juce::Font::bold).getTypefacePtr().get(),
               TypefaceTable::getMediumTypeface().get());

    juce::Label label ("l", "text");
    EXPECT_EQ (label.getFont().getTypefacePtr().get(), TypefaceTable::getRegularTypeface().get());
}
