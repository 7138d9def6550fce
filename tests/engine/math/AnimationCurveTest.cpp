// Curves: Hermite segments with tangents scaled by the segment length, clamping outside the
// keys, stepped tangents, and reading both JSON forms with clear errors.
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

namespace {

const float Inf = std::numeric_limits<float>::infinity();

}  // namespace

// Keys are written as time, value, in tangent, out tangent. A segment uses the out tangent of its
// left key and the in tangent of its right key, here 2 and -1; the outer two play no part.
TEST(AnimationCurve, HermiteSegmentScalesTangentsByItsLength) {
    // dt = 2, s = 0.25: h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875;
    // m0 = 2 * 2, m1 = -1 * 2: 0.84375 + 0.5625 + 0.46875 + 0.09375.
    const AnimationCurve curve({{0, 1, 0, 2}, {2, 3, -1, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.96875f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 3);

    // Slope tangents reproduce the straight line exactly, whatever the segment length.
    const AnimationCurve line = AnimationCurve::Linear(1, 0, 5, 10);
    // The slope is 10 / 4 = 2.5 per unit of time, so t = 2.5 gives 1.5 * 2.5 = 3.75.
    for (float t : {1.0f, 2.0f, 2.5f, 4.9f}) EXPECT_NEAR(line.Evaluate(t), (t - 1) * 2.5f, 1e-5f) << t;

    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // Flat tangents at both ends leave 3s² - 2s³, and s = 0.25 gives 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 7).Evaluate(0.3f), 7);
}

TEST(AnimationCurve, ClampsOutsideItsKeysAndPicksTheRightSegment) {
    const AnimationCurve curve({{2, 0}, {1, 10}, {0, 4}});  // out of order on purpose
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve.Keys()[0].time, 0);
    EXPECT_EQ(curve.Keys()[2].time, 2);

    struct Case { float t, value; };
    // Tangents left out count as zero, so the middle of a segment is the mean of its two values: 7
    // between 4 and 10, 5 between 10 and 0. Times outside the keys take the nearest end value.
    const Case cases[] = {{-5, 4}, {0, 4}, {0.5f, 7}, {1, 10}, {1.5f, 5}, {2, 0}, {100, 0}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.value) << c.t;
    // NaN fails every ordered comparison, so it needs a defined outcome: the value of the first
    // key.
    EXPECT_FLOAT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 4);

    // A curve without keys yields 0, and a single key holds its value for all times.
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
    EXPECT_EQ(AnimationCurve({{1, 6}}).Evaluate(-3), 6);
    EXPECT_EQ(AnimationCurve({{1, 6}}).Evaluate(30), 6);
}

TEST(AnimationCurve, InfiniteTangentsHoldTheSegment) {
    const AnimationCurve outStep({{0, 1, 0, Inf}, {1, 5}, {2, 9}});
    // The left value is held right up to the next key, which then applies at its exact time: 1 at
    // 0.99, 5 at 1.
    EXPECT_EQ(outStep.Evaluate(0.99f), 1);
    EXPECT_EQ(outStep.Evaluate(1), 5);
    EXPECT_GT(outStep.Evaluate(1.5f), 5);  // the next segment is smooth again

    // An infinite tangent on either side is enough. Here it belongs to the right key, and the
    // value held is still that of the left one.
    const AnimationCurve inStep({{0, 1}, {1, 5, -Inf, 0}});
    EXPECT_EQ(inStep.Evaluate(0.5f), 1);
}

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndRefusesRepeats) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1, 10), 0);
    // The result is the index the key ended up at. Time 0 goes in front of time 1 and takes index
    // 0, which moves the earlier key to index 1.
    EXPECT_EQ(curve.AddKey(0, 5), 0);
    EXPECT_EQ(curve.AddKey(3, 2), 2);
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 1), -1);
    ASSERT_EQ(curve.Length(), 3);
    // The refused key with value 99 must not have overwritten the value already stored for that
    // time.
    EXPECT_EQ(curve.Keys()[1].value, 10);
}

TEST(AnimationCurve, ReadsBothJsonForms) {
    std::string error;
    const auto full = AnimationCurve::FromJson(nlohmann::json::parse(R"({"keys": [
        {"time": 0, "value": 1, "out": 2}, {"time": 2, "value": 3, "in": -1}]})"),
                                               &error);
    ASSERT_TRUE(full) << error;
    // The tangents missing from the text are zero, so this is the curve of the Hermite test and
    // must give the same value.
    EXPECT_FLOAT_EQ(full->Evaluate(0.5f), 1.96875f);

    const auto brief = AnimationCurve::FromJson(nlohmann::json::parse("[[0, 1, 0, 2], [2, 3, -1]]"), &error);
    ASSERT_TRUE(brief) << error;
    EXPECT_FLOAT_EQ(brief->Evaluate(0.5f), 1.96875f);

    // JSON has no literal for infinity, so a stepped tangent is written as text.
    const auto stepped = AnimationCurve::FromJson(nlohmann::json::parse(R"([[0, 1, 0, "inf"], [1, 5]])"), &error);
    ASSERT_TRUE(stepped) << error;
    EXPECT_EQ(stepped->Evaluate(0.5f), 1);
}

TEST(AnimationCurve, JsonErrorsNameTheKeyAndField) {
    // The error text is only a part to be found in the message, so a row may give just its
    // beginning. The key index and the field name are what matters to whoever has to correct the
    // data.
    struct Case { const char* json; const char* error; };
    const Case cases[] = {
        {"42", "expected an array of keys or an object with a 'keys' array"},
        {"{}", "keys: is missing"},
        {R"({"keys": {}})", "expected an array of keys"},
        {"[]", "the curve has no keys"},
        {R"({"keys": [{"value": 1}]})", "keys[0].time: is missing"},
        {R"({"keys": [{"time": 0, "value": 0}, {"time": 1, "value": "x"}]})", "keys[1].value: is not a number"},
        {R"({"keys": [{"time": 0, "value": 1, "tangent": 0}]})", "keys[0].tangent: is not a known field"},
        {"[[0]]", "keys[0]: expected [time, value] or [time, value, in, out], got 1 numbers"},
        {"[[0, 1, 2, 3, 4]]", "keys[0]: expected [time, value]"},
        {"[[0, 1], [0, 2]]", "keys[1]: time 0 is used by an earlier key"},
        {R"([[0, 1, "up"]])", R"(keys[0].in: must be a number, "inf" or "-inf", not "up")"},
        {R"([[0, "inf"]])", "keys[0].value: is not a number"},
        {"[[0, 1e300]]", "keys[0].value: 1e+300 is outside -1000000 to 1000000"},
        {"[true]", "keys[0]: is not an object"},
    };
    for (const Case& c : cases) {
        // A fresh string per case, so that text from the previous row cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(c.json), &error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " gave: " << error;
    }
    // The error pointer is optional: with null the bad input is still refused, just without a
    // message.
    EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse("[[0]]"), nullptr));
}
