/*
 * Tests the decimater's command-line options. CmdOption keeps being switched on apart from holding
 * a value. DecOptions starts with every option off. Tables of inputs and expected results check
 * parse_argument and strip.
 */
#include "Decimater/DecOptions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

TEST(CmdOption, ValueGivenAndEnabledAreApart)
{
    // A default option is off, holds no value and reads as 0.
    CmdOption<float> none;
    EXPECT_FALSE(none.is_enabled());
    EXPECT_FALSE(none.has_value());
    EXPECT_EQ(static_cast<float>(none), 0.0f);

    // Given a value when made, the option is valid but still off. Only assignment, below, also
    // switches it on.
    CmdOption<float> constructed(2.5f);
    EXPECT_FALSE(constructed.is_enabled());
    EXPECT_TRUE(constructed.is_valid());
    EXPECT_EQ(static_cast<float>(constructed), 2.5f);

    // Enabling gives no value, so has_value stays false.
    none.enable();
    EXPECT_TRUE(none.is_enabled());
    EXPECT_FALSE(none.has_value());

    CmdOption<std::string> assigned;
    assigned = std::string("record.pm");
    EXPECT_TRUE(assigned.is_enabled());
    EXPECT_TRUE(assigned.has_value());
    EXPECT_EQ(static_cast<std::string>(assigned), "record.pm");

    std::ostringstream text;
    // Streaming writes the held value: 2.5 appears as "2.5".
    text << constructed;
    EXPECT_EQ(text.str(), "2.5");
}

TEST(DecOptions, StartsWithEverythingOffAndACollapseLimitOfZero)
{
    DecOptions options;
    EXPECT_TRUE(options.collapse_limit.has_value());
    EXPECT_FALSE(options.collapse_limit.is_enabled());
    EXPECT_EQ(static_cast<float>(options.collapse_limit), 0.0f);
    for (bool on : {options.vertex_count_suffix.is_enabled(), options.AR.is_enabled(), options.EL.is_enabled(),
                    options.HD.is_enabled(), options.IS.is_enabled(), options.ND.is_enabled(), options.NF.is_enabled(),
                    options.PM.is_enabled(), options.Q.is_enabled(), options.R.is_enabled()})
        EXPECT_FALSE(on);
}

TEST(DecOptions, ParseArgument)
{
    // None is 0, so slot 0 of the tables below is filler and each other code indexes its own
    // option.
    enum Option { None, AR, EL, HD, IS, ND, NF, PM, Q, R };
    struct Case
    {
        const char *argument;
        bool accepted;
        Option option;    // the option switched on (None: nothing changes)
        bool valueGiven;
        double value;     // float options
        std::string text; // the string option
    };
    // A number is read from the start of the value, so "NF:30deg" gives 30 and "Q:0.5:1" gives
    // 0.5. An empty value, as in "AR:", switches the option on without a value. A value that is
    // not a number rejects the whole argument. Codes are case-sensitive, so "q" and "QQ" are
    // rejected.
    const std::vector<Case> cases = {
        {"Q:0.5", true, Q, true, 0.5, ""},
        {"Q", true, Q, false, 0, ""},
        {"q", false, None, false, 0, ""},
        {"X", false, None, false, 0, ""},
        {"AR:abc", false, None, false, 0, ""},
        {"AR:", true, AR, false, 0, ""},
        {" R : 40.0 ", true, R, true, 40.0, ""},
        {"R:\t40", true, R, true, 40.0, ""},
        {"R\t:40", false, None, false, 0, ""},
        {"EL:1,5", true, EL, true, 1.0, ""},      // the C locale: the comma ends the number
        {"HD:2.5e-3", true, HD, true, 2.5e-3, ""},
        {"ND:-1", true, ND, true, -1.0, ""},
        {"NF:30deg", true, NF, true, 30.0, ""},
        {"IS", true, IS, false, 0, ""},
        {"IS:1", true, IS, true, 1, ""},
        {"IS:2", false, None, false, 0, ""},
        {"PM:record.pm more", true, PM, true, 0, "record.pm"},
        {"PM", true, PM, false, 0, ""},
        {"Q:0.5:1", true, Q, true, 0.5, ""},
        {":0.5", false, None, false, 0, ""},
        {"", false, None, false, 0, ""},
        {"Q :1", false, None, false, 0, ""}, // a blank after a one-letter code stays
        {"QQ", false, None, false, 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("argument \"") + c.argument + "\"");
        // Each case gets a fresh DecOptions, so the effect of one argument cannot carry into the
        // next.
        DecOptions options;
        EXPECT_EQ(options.parse_argument(c.argument), c.accepted);
        // Slot 0 is always false. A case whose option is None therefore expects every option to
        // stay off.
        const bool enabled[] = {false,
                                options.AR.is_enabled(),
                                options.EL.is_enabled(),
                                options.HD.is_enabled(),
                                options.IS.is_enabled(),
                                options.ND.is_enabled(),
                                options.NF.is_enabled(),
                                options.PM.is_enabled(),
                                options.Q.is_enabled(),
                                options.R.is_enabled()};
        const bool given[] = {false,
                              options.AR.has_value(),
                              options.EL.has_value(),
                              options.HD.has_value(),
                              options.IS.has_value(),
                              options.ND.has_value(),
                              options.NF.has_value(),
                              options.PM.has_value(),
                              options.Q.has_value(),
                              options.R.has_value()};
        // Only the expected option may be on, and it holds a value only when the case says so. A
        // rejected argument expects all off.
        for (int o = AR; o <= R; ++o) {
            SCOPED_TRACE(o);
            EXPECT_EQ(enabled[o], o == c.option);
            EXPECT_EQ(given[o], o == c.option && c.valueGiven);
        }
        // Without a stored value there is nothing more to compare.
        if (!c.valueGiven)
            continue;
        // The float options convert to float directly. IS is read as a bool and mapped to 1 or 0
        // to compare like them. PM's slot is filler because its string is checked apart.
        const float values[] = {0,
                                options.AR,
                                options.EL,
                                options.HD,
                                static_cast<bool>(options.IS) ? 1.0f : 0.0f,
                                options.ND,
                                options.NF,
                                0,
                                options.Q,
                                options.R};
        // PM keeps text rather than a number: "record.pm more" stores only "record.pm".
        if (c.option == PM)
            EXPECT_EQ(static_cast<std::string>(options.PM), c.text);
        else
            EXPECT_FLOAT_EQ(values[c.option], static_cast<float>(c.value));
    }
}

TEST(DecOptions, StripTrimsBlanksAndTabs)
{
    // Each pair is the text before strip and the text expected after it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"  a b\t", "a b"}, {"\tQ", "Q"}, {" Q ", "Q"}, {"AR  ", "AR"},
        {"Q ", "Q "},     // the last text character is the first: the blank stays
        {"   ", "   "},   // blanks only: unchanged
        {"", ""},         {"x", "x"},
    };
    DecOptions options;
    for (const auto &c : cases) {
        std::string text = c.first;
        // strip changes its argument in place and returns that same string; the address check
        // below proves no copy is returned.
        std::string &same = options.strip(text);
        EXPECT_EQ(&same, &text);
        EXPECT_EQ(text, c.second) << "from \"" << c.first << "\"";
    }
}
