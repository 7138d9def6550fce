// One rule for every record: ranges, list sizes, entries of lists and the one-line message.
#include "engine/platform/FieldReader.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One read against one small document. The lambda states the rule to apply, and the reader writes
// its message into the caller's string, which stays empty when the field is accepted.
struct Case {
    const char* json;
    std::function<void(FieldReader&)> read;
    const char* error;  // empty: no fault
};

TEST(FieldReader, NumbersKeepToTheirRangeAndListsToTheirSize) {
    // Shared by the rows as places to read into; the table compares messages and never these
    // values.
    int whole = 7;
    float real = 0;
    uint64_t seed = 0;
    Vector3 v;
    const Case cases[] = {
        {R"({"n": 6})", [&](FieldReader& f) { f.Int("n", whole, Required.In(0, 60)); }, ""},
        // The value that wrapped to INT_MIN and sent the camera outside its buffer.
        {R"({"n": 2147483648})", [&](FieldReader& f) { f.Int("n", whole, Required.In(0, 60)); },
         "file.json: n: 2147483648 is outside 0 to 60"},
        {R"({"n": 18446744073709551615})", [&](FieldReader& f) { f.Int("n", whole, Required.In(0, 60)); },
         "file.json: n: 18446744073709551615 is outside 0 to 60"},
        {R"({"n": -100})", [&](FieldReader& f) { f.Int("n", whole, Required.In(0, 60)); },
         "file.json: n: -100 is outside 0 to 60"},
        {R"({"n": 1.5})", [&](FieldReader& f) { f.Int("n", whole, Required.In(0, 60)); }, "file.json: n: is not a whole number"},
        {R"({"x": 1e300})", [&](FieldReader& f) { f.Float("x", real, Required.In(0, 1)); },
         "file.json: x: 1e+300 is outside 0 to 1"},
        {R"({"x": 0.25})", [&](FieldReader& f) { f.Float("x", real, Required.In(0, 1)); }, ""},
        {R"({})", [&](FieldReader& f) { f.Float("x", real, Optional.In(0, 1)); }, ""},
        {R"({})", [&](FieldReader& f) { f.Float("x", real, Required.In(0, 1)); }, "file.json: x: is missing"},
        {R"({"s": 5})", [&](FieldReader& f) { f.UInt64("s", seed, Required.In(0, 4)); }, "file.json: s: 5 is outside 0 to 4"},
        {R"({"v": [0, 200, 0]})", [&](FieldReader& f) { f.Vec3("v", v, Required.In(-100, 100)); },
         "file.json: v[1]: 200 is outside -100 to 100"},
        {R"({"l": [1, 2, 3]})", [&](FieldReader& f) { f.Array("l", Required.AtMost(2)); },
         "file.json: l: has 3 entries; at most 2"},
        {R"({"m": {"a": 1, "b": 2}})", [&](FieldReader& f) { f.Entries("m", Required.AtMost(1)); },
         "file.json: m: has 2 entries; at most 1"},
        {R"({"l": [1, 99]})",
         [&](FieldReader& f) {
             // The list is checked as a whole first, for presence and size, and then entry by
             // entry through the overload that takes an index. Entry 0 holds 1 and passes; entry 1
             // holds 99, above 10, so the message names l[1].
             f.Array("l", Required.AtMost(4));
             for (size_t i = 0; i < 2; ++i) f.Int("l", i, whole, Required.In(0, 10));
         },
         "file.json: l[1]: 99 is outside 0 to 10"},
        {R"({"l": [[1, 2], [3]]})",
         [&](FieldReader& f) {
             // A nested list must have exactly the length asked for. [1, 2] fills the pair, while
             // [3] has one number and is reported by its place in the outer list.
             float pair[2];
             for (size_t i = 0; i < 2; ++i) f.Floats("l", i, pair, 2, Required.In(0, 10));
         },
         "file.json: l[1]: is not a list of 2 numbers"},
    };
    for (const Case& c : cases) {
        // A string and a reader of its own for each row keep one row's fault out of the next.
        std::string error;
        const nlohmann::json json = nlohmann::json::parse(c.json);
        FieldReader f(json, "file.json:", error);
        c.read(f);
        EXPECT_EQ(error, c.error) << c.json;
    }
}

// A refused field leaves its target untouched, so a default set beforehand survives bad input.
TEST(FieldReader, AFieldOutsideItsRangeKeepsTheValueItHad) {
    std::string error;
    const nlohmann::json json = {{"n", -1}, {"v", {1, 2, 300}}};
    FieldReader f(json, "", error);
    int n = 4;
    f.Int("n", n, Required.In(0, 9));
    EXPECT_EQ(n, 4);
    std::string second;
    // A second reader with its own string keeps the fault already found in n apart from the check
    // on v.
    FieldReader g(json, "", second);
    Vector3 v{7, 7, 7};
    g.Vec3("v", v, Required.In(0, 10));
    // 1 and 2 are within 0 to 10 and only 300 is not, yet none of the three is stored: a vector is
    // taken whole or not at all.
    EXPECT_EQ(v, Vector3(7, 7, 7));
}

}  // namespace
