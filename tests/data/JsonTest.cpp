/*
 * Checks the exact text written for floats, vectors, colours and reflected structs, and how such
 * text is read back or filled into an object that already holds values. The two local structs list
 * their members through `Reflect`, which serves writing and filling alike. Each populate case
 * starts from a fresh `Sample`, so its defaults show which members were left alone. Malformed
 * input is expected to surface as `JsonError`, with the members read before the fault already
 * filled.
 */
#include "data/JSON.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Project::Core;
using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

namespace {

struct Part {
    int count = 0;
    Color tint;
    template <class V>
    void Reflect(V& v) {
        v.Field("count", count);
        v.Field("tint", tint);
    }
};

// Every kind of member, in an order that is not alphabetical.
struct Sample {
    // The populate tests tell an untouched member by its default, so a changed default here must
    // be changed in their expectations too.
    int zeta = 7;
    float alpha = 0.5f;
    bool flag = true;
    std::string text = "hi";
    Vector3 position{0.2f, 2, -3};
    std::vector<bool> flags;
    std::vector<Part> parts;
    std::map<std::string, Part> byName;
    template <class V>
    void Reflect(V& v) {
        // The order of these calls is the order of the written members, and the strings are the
        // names matched when filling.
        v.Field("zeta", zeta);
        v.Field("alpha", alpha);
        v.Field("flag", flag);
        v.Field("text", text);
        v.Field("position", position);
        v.Field("flags", flags);
        v.Field("parts", parts);
        v.Field("byName", byName);
    }
};

}  // namespace

TEST(JsonTokens, VectorsAndColoursAreShortFloatArrays) {
    EXPECT_EQ(JSON::Write(Color(1, 0.5f, 0, 1)), "[1.0,0.5,0.0,1.0]");
    EXPECT_EQ(JSON::Write(Vector3(0.2f, 2, -3)), "[0.2,2.0,-3.0]");
    EXPECT_EQ(JSON::Write(Vector2(-0.25f, 100)), "[-0.25,100.0]");
    EXPECT_EQ(JSON::Write(Vector4(1, 2, 3, 4)), "[1.0,2.0,3.0,4.0]");
}

TEST(JsonTokens, FloatsFollowTheInvariantTextRules) {
    // Seven significant digits are used if they read back to the same float, nine otherwise. The
    // exponent form depends on that choice: 1e7 fits seven digits and becomes "1E+07", while
    // 16777216 needs more than seven and stays plain. 16777217 has no float of its own and rounds
    // to 16777216 before any text is made.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1, "1.0"},
        {0.5f, "0.5"},
        {0, "0.0"},
        {-3, "-3.0"},
        {0.2f, "0.2"},
        {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},
        {1234567, "1234567.0"},
        {1e7f, "1E+07"},
        {3.4028235e38f, "3.40282347E+38"},
        {0.1f + 0.2f, "0.3"},
        {1.0f / 3.0f, "0.333333343"},  // 7 digits do not read back: 9
        {16777217.0f, "16777216.0"},
        {2.5e-7f, "2.5E-07"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JSON::FloatText(c.value), c.text) << c.text;
        // Exact equality is meant: the text must give back the very same float.
        EXPECT_EQ(std::strtof(JSON::FloatText(c.value).c_str(), nullptr), c.value) << c.text;
    }
    // Not numbers in JSON: written as text, read back.
    EXPECT_EQ(JSON::Write(std::vector<float>{NAN, INFINITY}), R"(["NaN","Infinity"])");
    std::vector<float> back = JSON::Read<std::vector<float>>(R"(["NaN","-Infinity"])");
    // NaN is unequal even to itself, so it cannot be compared with `EXPECT_EQ`.
    EXPECT_TRUE(std::isnan(back[0]));
    EXPECT_EQ(back[1], -INFINITY);
}

TEST(JsonTokens, ArraysAcceptIntegerTokensAndRejectMalformedOnes) {
    EXPECT_EQ(JSON::Read<Color>("[1,0,0,1]"), Color(1, 0, 0, 1));
    EXPECT_EQ(JSON::Read<Vector3>("[0.2, 2, -3]"), Vector3(0.2f, 2, -3));
    // A colour takes exactly four numbers: too few, too many, an object, a word among them and
    // null are all refused.
    for (const char* bad : {"[1,0,0]", "[1,0,0,1,5]", "{\"r\":1}", "[1,\"a\",0,1]", "null"})
        EXPECT_THROW(JSON::Read<Color>(bad), JsonError) << bad;
}

TEST(JsonWrite, MembersInDeclaredOrderCompactAndIndentedAgree) {
    Sample sample;
    sample.flags = {true, false};
    // Inserted B first, yet written A first, because `std::map` keeps its keys sorted.
    sample.byName["B"] = Part{2, Color(0, 0, 1, 1)};
    sample.byName["A"] = Part{1, Color(1, 0, 0, 1)};
    const std::string compact = JSON::Write(sample);
    EXPECT_EQ(compact,
              R"({"zeta":7,"alpha":0.5,"flag":true,"text":"hi","position":[0.2,2.0,-3.0],)"
              R"("flags":[true,false],"parts":[],"byName":{"A":{"count":1,"tint":[1.0,0.0,0.0,)"
              R"(1.0]},"B":{"count":2,"tint":[0.0,0.0,1.0,1.0]}}})");
    const std::string indented = JSON::WriteIndented(sample);
    // The first 26 characters end just before alpha's value, enough to show the two-space indent
    // and the declared order.
    EXPECT_EQ(indented.substr(0, 26), "{\n  \"zeta\": 7,\n  \"alpha\": ");
    EXPECT_NE(indented.find("  \"parts\": [],\n"), std::string::npos) << indented;
    // Parsed objects compare without regard to member order, so this checks content only; the text
    // comparisons above check order.
    EXPECT_EQ(nlohmann::json::parse(compact), nlohmann::json::parse(indented));
}

TEST(JsonPopulate, FillsInPlaceByTheFillRules) {
    // `setup` may be null, which leaves the target at its defaults. Names match by exact case, so
    // "Zeta" counts as unknown and `zeta` stays 7.
    const struct {
        const char* what;
        void (*setup)(Sample&);
        const char* text;
        void (*check)(const Sample&);
    } cases[] = {
        {"empty object", nullptr, "{}",
         [](const Sample& s) { EXPECT_EQ(JSON::Write(s), JSON::Write(Sample{})); }},
        {"unknown members only", nullptr, R"({"old":1,"Zeta":3})",
         [](const Sample& s) { EXPECT_EQ(JSON::Write(s), JSON::Write(Sample{})); }},
        {"present members overwrite, absent ones stay", nullptr, R"({"alpha":2,"text":"yo"})",
         [](const Sample& s) {
             EXPECT_EQ(s.alpha, 2.0f);
             EXPECT_EQ(s.text, "yo");
             EXPECT_EQ(s.zeta, 7);
             EXPECT_TRUE(s.flag);
         }},
        {"dictionaries keep existing keys",
         [](Sample& s) {
             // White differs from the default colour, so the check can tell an entry replaced by a
             // new one from an entry merged with the old.
             s.byName["A"] = Part{1, Color(1, 1, 1, 1)};
             s.byName["Kept"] = Part{9, {}};
         },
         R"({"byName":{"A":{"count":5},"B":{"tint":[0,1,0,1]}}})",
         [](const Sample& s) {
             ASSERT_EQ(s.byName.size(), 3u);
             EXPECT_EQ(s.byName.at("A").count, 5);
             EXPECT_EQ(s.byName.at("A").tint, Color());  // made new, then filled
             EXPECT_EQ(s.byName.at("B").tint, Color(0, 1, 0, 1));
             EXPECT_EQ(s.byName.at("Kept").count, 9);
         }},
        {"lists append",
         [](Sample& s) {
             s.flags = {true};
             s.parts = {Part{}};
         },
         R"({"flags":[false],"parts":[{"count":3}]})",
         [](const Sample& s) {
             EXPECT_EQ(s.flags, (std::vector<bool>{true, false}));
             // Index 0 is the part from `setup`; the one read from the text lands behind it.
             ASSERT_EQ(s.parts.size(), 2u);
             EXPECT_EQ(s.parts[1].count, 3);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sample target;
        if (c.setup) c.setup(target);
        JSON::PopulateObject(c.text, target);
        c.check(target);
    }
}

TEST(JsonPopulate, ErrorsReachTheCallerAfterTheMembersBeforeThemAreFilled) {
    // Each text sets `zeta`, then breaks. The message must name the place, down to the list index
    // as in "parts[0].count". The last text is cut off inside a member name, and `zeta` must be
    // filled even so.
    const struct {
        const char* text;
        const char* mentions;
    } cases[] = {
        {R"({"zeta":1,"alpha":"fast","text":"no"})", "alpha"},
        {R"({"zeta":1,"position":[1,2],"text":"no"})", "position"},
        {R"({"zeta":1,"flag":1,"text":"no"})", "flag"},
        {R"({"zeta":1,"parts":[{"count":1.5}],"text":"no"})", "parts[0].count"},
        {R"({"zeta":1,"te)", "parse error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Sample target;
        try {
            JSON::PopulateObject(c.text, target);
            ADD_FAILURE() << "no error";
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
        // 1 instead of the default 7 shows the fill had begun; "hi" instead of "no" shows it
        // stopped at the error.
        EXPECT_EQ(target.zeta, 1);
        EXPECT_EQ(target.text, "hi");
    }
    // Only an object can be filled from, so even valid JSON such as "5" or "null" throws.
    for (const char* notAnObject : {"", "[1]", "5", "null", "not json"}) {
        Sample target;
        EXPECT_THROW(JSON::PopulateObject(notAnObject, target), JsonError) << notAnObject;
    }
}

TEST(JsonConverters, BoolReadsTrueOnlyForTheText1) {
    // The number 1 and the string "1" both have the text 1; a JSON `true` does not and reads as
    // false. Filling a bool member differs: there the number 1 is an error.
    EXPECT_TRUE(JSON::BoolConverter::ReadJson(OrderedJson(1)));
    EXPECT_TRUE(JSON::BoolConverter::ReadJson(OrderedJson("1")));
    EXPECT_FALSE(JSON::BoolConverter::ReadJson(OrderedJson(true)));
    EXPECT_FALSE(JSON::BoolConverter::ReadJson(OrderedJson(0)));
    EXPECT_FALSE(JSON::BoolConverter::ReadJson(OrderedJson("true")));
    // Handling is by type identity.
    EXPECT_TRUE(JSON::Vector3Converter::CanConvert(typeid(Vector3)));
    EXPECT_FALSE(JSON::Vector3Converter::CanConvert(typeid(Vector4)));
    EXPECT_TRUE(JSON::ColorConverter::CanConvert(typeid(Color)));
    // A `Vector4` is also written as four numbers, but the likeness does not count.
    EXPECT_FALSE(JSON::ColorConverter::CanConvert(typeid(Vector4)));
}
