/*
 * Checks how a curve is evaluated from its keys and how it is read from and written to JSON.
 * Evaluation runs one parameterised test over a table of samples, while the codec tests go through
 * ReadCurve, which gathers errors in a load context. A key is given as time, value, in-tangent and
 * out-tangent, and keys are kept in time order however they arrive.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationCurveCodec.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Reflection.h"

using namespace Engine;

namespace {

struct Sample {
    // Printed when a sample fails, to tell the rows apart.
    const char* what;
    AnimationCurve curve;
    float t;
    float expected;
};

class CurveEvaluation : public ::testing::TestWithParam<Sample> {};

// Hermite values worked by hand: v = h00 v0 + h10 dt m0 + h01 v1 + h11 dt m1.
const AnimationCurve kSloped({{0, 0, 0, 2}, {1, 1, 0, 0}, {3, 0, -3, 0}});

// At 0.5 the first segment of kSloped gives 0.125 * 1 * 2 + 0.5 * 1 = 0.75. The wide segment has
// dt = 2, so at its middle 0.5 * 2 + 0.125 * 2 * 1 + 0.125 * 2 * 3 = 2. An infinite tangent cannot
// go through the formula, so the left value is held up to the next key.
INSTANTIATE_TEST_SUITE_P(
    Curves, CurveEvaluation,
    ::testing::Values(Sample{"at the first key", kSloped, 0, 0},
                      Sample{"at a middle key", kSloped, 1, 1},
                      Sample{"at the last key", kSloped, 3, 0},
                      Sample{"out-tangent shapes the segment", kSloped, 0.5f, 0.75f},
                      Sample{"in-tangent and a wide segment",
                             AnimationCurve({{1, 2, 0, 1}, {3, 0, -3, 0}}), 2, 2},
                      Sample{"before the range holds the start", kSloped, -5, 0},
                      Sample{"after the range holds the end", kSloped, 10, 0},
                      Sample{"flat tangents ease", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f,
                             0.15625f},
                      Sample{"linear is straight", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1},
                      Sample{"constant", AnimationCurve::Constant(0, 1, 7), 0.3f, 7},
                      Sample{"infinite tangent steps",
                             AnimationCurve({{0, 1, 0, INFINITY}, {1, 0, 0, 0}}), 0.9f, 1},
                      Sample{"no keys", AnimationCurve(), 1, 0}));

TEST_P(CurveEvaluation, Evaluate) {
    EXPECT_NEAR(GetParam().curve.Evaluate(GetParam().t), GetParam().expected, 1e-5f)
        << GetParam().what;
}

TEST(AnimationCurve, KeysAreKeptInTimeOrder) {
    AnimationCurve c;
    c.AddKey(2, 20);
    c.AddKey(0, 0);
    // Returns the index where the key landed: time 1 goes between 0 and 2.
    EXPECT_EQ(c.AddKey(1, 10), 1);
    EXPECT_FLOAT_EQ(c.keys()[2].time, 2);
    EXPECT_FLOAT_EQ(c.endTime(), 2);
    // The constructor sorts as well, so the value held before the range is 5, from the key at time
    // 0.
    EXPECT_FLOAT_EQ(AnimationCurve({{1, 1}, {0, 5}}).Evaluate(-1), 5);
}

bool ReadCurve(const char* text, AnimationCurve& curve, std::string* error = nullptr) {
    LoadContext context("clip.json");
    const bool ok =
        FieldCodec<AnimationCurve>::Read(Json::parse(text), curve, ReadState{context, "curve"});
    if (error) *error = context.FirstError();
    // Success needs both a true result and a context without errors.
    return ok && context.ok();
}

TEST(AnimationCurveCodec, ReadsBothFormsAndRoundTrips) {
    AnimationCurve full, pairs;
    ASSERT_TRUE(ReadCurve(R"({"keys": [[0, 0, 0, 2], [1, 1, 0, 0]]})", full));
    EXPECT_EQ(full, AnimationCurve({{0, 0, 0, 2}, {1, 1, 0, 0}}));
    // The pairs are out of order and have no tangents; they come back sorted, with tangents of 0.
    ASSERT_TRUE(ReadCurve("[[1, 3], [0, 2]]", pairs));
    EXPECT_EQ(pairs, AnimationCurve({{0, 2, 0, 0}, {1, 3, 0, 0}}));
    AnimationCurve back;
    ASSERT_TRUE(ReadCurve(FieldCodec<AnimationCurve>::Write(full).dump().c_str(), back));
    EXPECT_EQ(back, full);
}

TEST(AnimationCurveCodec, BadCurvesNameWhereTheyAre) {
    // A key takes two or four numbers, so one and three are both refused, as are a misspelt field
    // and values of the wrong type.
    const char* bad[] = {R"({"kees": []})", R"({"keys": 3})", "[[0]]",
                         "[[0, 1, 2]]",     R"([[0, "a"]])",  "7"};
    for (const char* text : bad) {
        AnimationCurve c;
        std::string error;
        EXPECT_FALSE(ReadCurve(text, c, &error)) << text;
        // The message has to give the file and the field, not just the fault.
        EXPECT_NE(error.find("clip.json: curve"), std::string::npos) << error;
    }
}

}  // namespace
