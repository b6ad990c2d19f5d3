/*
 * Pins down how a Value converts, compares and copies. Scalars answer every scalar getter by
 * conversion, while a container asked for as another kind answers empty instead of failing.
 * Container tests build nested maps and lists and read them back through a copy.
 */
#include <gtest/gtest.h>

#include "engine/files/Value.h"

using engine::Value;

TEST(Value, ScalarsReadAsEveryScalarKind) {
    struct Case {
        Value value;
        std::string text;
        int integer;
        double real;
        bool flag;
    };
    // Reals are cut towards zero, so -0.75 reads as 0, yet it is true because the flag looks at
    // the real itself. Text yields its leading number: "17 apples" gives 17.
    const Case cases[] = {
        {Value(), "", 0, 0.0, false},
        {Value(true), "true", 1, 1.0, true},
        {Value(false), "false", 0, 0.0, false},
        {Value(42), "42", 42, 42.0, true},
        {Value(-7), "-7", -7, -7.0, true},
        {Value(2.5), "2.5", 2, 2.5, true},
        {Value(-0.75), "-0.75", 0, -0.75, true},
        {Value(0.1), "0.1", 0, 0.1, true},
        {Value("17 apples"), "17 apples", 17, 17.0, true},
        {Value("YES"), "YES", 0, 0.0, true},
        {Value("false"), "false", 0, 0.0, false},
        {Value("0"), "0", 0, 0.0, false},
        {Value(""), "", 0, 0.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.asString(), c.text);
        EXPECT_EQ(c.value.asInt(), c.integer);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.real);
        EXPECT_EQ(c.value.asBool(), c.flag);
    }
}

TEST(Value, LargeIntegersAndRealsClampToTheIntRange) {
    EXPECT_EQ(Value(std::int64_t{5000000000}).asInt(), 2147483647);
    // The lowest int is written as a subtraction because 2147483648 alone does not fit an int.
    EXPECT_EQ(Value(-1e300).asInt(), -2147483647 - 1);
    EXPECT_EQ(Value(std::int64_t{5000000000}).asString(), "5000000000");
}

TEST(Value, ContainersKeepTheirItemsAndCopyDeeply) {
    engine::ValueMap inner{{"b", Value(2)}};
    engine::ValueMap map{{"a", Value(1)}, {"inner", Value(inner)}, {"list", Value(engine::ValueVector{Value("x")})}};
    Value original(map);
    Value copy = original;
    EXPECT_EQ(copy, original);
    EXPECT_EQ(copy.asValueMap().at("inner").asValueMap().at("b").asInt(), 2);
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().at(0).asString(), "x");

    // Turns the copy into an integer; the original must still hold its three entries.
    copy = Value(3);
    EXPECT_NE(copy, original);
    EXPECT_EQ(original.asValueMap().size(), 3u);
}

TEST(Value, AContainerAskedForAsAnotherKindIsEmpty) {
    Value list(engine::ValueVector{Value(1)});
    EXPECT_TRUE(list.asValueMap().empty());
    EXPECT_EQ(list.asString(), "");
    EXPECT_TRUE(Value(5).asValueVector().empty());
}
