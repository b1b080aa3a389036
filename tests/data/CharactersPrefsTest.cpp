// The characters record read from a stored text whose painting is damaged in one part: the
// damage stays with that part and every other painting loads.
#include <gtest/gtest.h>

#include <cmath>

#include "DataTestSupport.h"
#include "data/PrefsData.h"

using namespace Project::Core;
using DataTest::Launch;
using DataTest::TempFolder;
using Engine::LogLevel;

namespace {

// "A" has two parts, the second stored with `secondPart`; "B" follows and is whole.
std::string Text(const std::string& secondPart) {
    // `secondPart` is spliced in as raw JSON, not quoted, so "7" or "null" becomes the list
    // element itself. It must be well-formed on its own, or the damage would spill past the part.
    return R"({"ByName":{"A":{"ObjectsColors":[{"ByProperty":{"_Color":[1.0,0.0,0.0,1.0]}},)" +
           secondPart +
           R"(],"IsPaintingParts":[true,true]},)"
           R"("B":{"ObjectsColors":[{"ByProperty":{"_Color1":[0.0,0.5,0.0,1.0]}}],)"
           R"("IsPaintingParts":[false]}}})";
}

// A part without colours counts as finite, as the loop finds nothing to refuse. A false result
// therefore needs at least one stored colour with a NaN or infinite component.
bool Finite(const CharacterColorsPrefsData& part) {
    for (const auto& [name, c] : part.ByProperty)
        if (!std::isfinite(c.r) || !std::isfinite(c.g) || !std::isfinite(c.b) ||
            !std::isfinite(c.a))
            return false;
    return true;
}

TEST(CharactersPrefs, ADamagedPartStaysWithThatPart) {
    struct Case {
        const char* name;
        std::string secondPart;
        // What `Finite` must return for the second part once the record is loaded.
        bool secondReadable;
    };
    const Case cases[] = {
        {"whole", R"({"ByProperty":{"_Color":[0.0,0.0,1.0,1.0],"_Color2":[1,1,1,1]}})", true},
        {"no colours", R"({"ByProperty":{}})", true},
        {"a colour of two numbers", R"({"ByProperty":{"_Color":[0.0,0.0]}})", false},
        {"a colour of five numbers", R"({"ByProperty":{"_Color":[0,0,0,0,0]}})", false},
        {"a colour that is a word", R"({"ByProperty":{"_Color":"blue"}})", false},
        {"a colour of words", R"({"ByProperty":{"_Color":["a","b","c","d"]}})", false},
        {"a colour that is an object", R"({"ByProperty":{"_Color":{"r":1}}})", false},
        {"colours that are no object", R"({"ByProperty":[1,2]})", false},
        {"a part that is a number", "7", false},
        {"a part that is null", "null", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // Stored before the launch, so the runtime opens a folder that already holds the record.
        DataTest::Store(folder.path(), "Characters", Text(c.secondPart));
        Launch app(folder.path());
        CharactersPrefs& characters = PrefsData::Instance()->Characters();
        characters.Load();

        // Damage inside one part does not fail the record, so nothing is logged as an error.
        EXPECT_EQ(app.log.Count(LogLevel::Error), 0);
        ASSERT_EQ(characters.ByName.count("A"), 1u);
        ASSERT_EQ(characters.ByName.count("B"), 1u);
        const CharacterPrefsData& a = characters.ByName.at("A");
        // The damaged part keeps its place in the list, so the indexes still match those of
        // `IsPaintingParts`.
        ASSERT_EQ(a.ObjectsColors.size(), 2u);
        EXPECT_EQ(a.IsPaintingParts, (std::vector<bool>{true, true}));
        EXPECT_TRUE(Finite(a.ObjectsColors[0]));
        EXPECT_EQ(a.ObjectsColors[0].ByProperty.at("_Color"), Engine::Color(1, 0, 0, 1));
        EXPECT_EQ(Finite(a.ObjectsColors[1]), c.secondReadable);
        // "B" comes after the damage in the text, so finding its colour shows that reading went on
        // past it.
        const CharacterPrefsData& b = characters.ByName.at("B");
        ASSERT_EQ(b.ObjectsColors.size(), 1u);
        EXPECT_EQ(b.ObjectsColors[0].ByProperty.at("_Color1"), Engine::Color(0, 0.5f, 0, 1));
    }
}

TEST(CharactersPrefs, DamageOutsideThePartsStillFailsTheRecord) {
    // In turn: flags that are a word, a parts list that is an object, a character that is a
    // number, and a text cut off inside the list.
    const char* const texts[] = {
        R"({"ByName":{"A":{"ObjectsColors":[],"IsPaintingParts":"yes"}}})",
        R"({"ByName":{"A":{"ObjectsColors":{},"IsPaintingParts":[]}}})",
        R"({"ByName":{"A":7}})",
        R"({"ByName":{"A":{"ObjectsColors":[)",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        TempFolder folder;
        DataTest::Store(folder.path(), "Characters", text);
        Launch app(folder.path());
        // The failure must not escape as an exception; it shows only in the log.
        PrefsData::Instance()->Characters().Load();
        const auto errors = app.log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        // `rfind` from position 0 can match only at the start, so this is a prefix check.
        EXPECT_EQ(errors[0].rfind("Characters Load(): ", 0), 0u) << errors[0];
    }
}

}  // namespace
