/*
 * Checks how StringValue parses numbers from the start of a text, how it splits text on a single
 * separator character, and that it formats numbers with six decimals.
 */
#include "platform/StringValue.h"

#include <gtest/gtest.h>

#include <climits>

TEST(StringValue, NumbersAtTheStartOfTheText)
{
    struct Case
    {
        const char *text;
        int intValue;
        float floatValue;
    };
    // intValue stops at the first character that is not part of an integer, so "-2.5" gives -2 and
    // "1e39" gives 1. floatValue gives 0 for "inf", "nan" and the out-of-range "1e39". Integers
    // beyond int range clamp to INT_MAX or INT_MIN.
    const Case cases[] = {
        {"10", 10, 10.0f},
        {"  14", 14, 14.0f},
        {"+3", 3, 3.0f},
        {"-2.5", -2, -2.5f},
        {"1.000000", 1, 1.0f},
        {"0.2", 0, 0.2f},
        {".5", 0, 0.5f},
        {"14abc", 14, 14.0f},
        {"abc", 0, 0.0f},
        {"", 0, 0.0f},
        {"inf", 0, 0.0f},
        {"nan", 0, 0.0f},
        {"1e39", 1, 0.0f},
        {"99999999999", INT_MAX, 99999999999.0f},
        {"-99999999999", INT_MIN, -99999999999.0f},
    };
    for (const Case &c : cases) {
        // Names the text being parsed in any failure report.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringValue::intValue(c.text), c.intValue);
        EXPECT_FLOAT_EQ(StringValue::floatValue(c.text), c.floatValue);
    }
    EXPECT_DOUBLE_EQ(StringValue::doubleValue("0.9"), 0.9);
}

TEST(StringValue, ComponentsBetweenSingleSeparators)
{
    using Items = std::vector<std::string>;
    EXPECT_EQ(StringValue::components("0.2 0.3 0.4 1.0", ' '), (Items{"0.2", "0.3", "0.4", "1.0"}));
    // Each separator ends an item, so two separators in a row leave an empty item between them. A
    // trailing separator leaves an empty last item, and an empty text gives one empty item.
    EXPECT_EQ(StringValue::components("a  b", ' '), (Items{"a", "", "b"}));
    EXPECT_EQ(StringValue::components("", ' '), (Items{""}));
    EXPECT_EQ(StringValue::components("1 ", ' '), (Items{"1", ""}));
}

TEST(StringValue, FixedHasSixDecimalsInTheCLocale)
{
    EXPECT_EQ(StringValue::fixed(0.2f), "0.200000");
    EXPECT_EQ(StringValue::fixed(1), "1.000000");
    EXPECT_EQ(StringValue::fixed(0), "0.000000");
    EXPECT_EQ(StringValue::fixed(-0.5), "-0.500000");
}
