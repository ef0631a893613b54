// The one number parser: whole texts for the user's files and saves, leading numbers for
// the data files that rely on them, and what each gives for a text that is no number.
#include "engine/ParseNumber.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
}

TEST(ParseNumberTest, WholeTextsAreNumbersOrTheCallerIsTold)
{
    struct Case {
        const char* text;
        bool isInt;
        int intValue;
        bool isFloat;
        float floatValue;
    };
    const Case cases[] = {
        {"42", true, 42, true, 42.0f},
        {" 42\r\n", true, 42, true, 42.0f},
        {"\t+7", true, 7, true, 7.0f},
        {"-7", true, -7, true, -7.0f},
        {"0.25", false, 0, true, 0.25f},
        {".5", false, 0, true, 0.5f},
        {"1e3", false, 0, true, 1000.0f},
        {"", false, 0, false, 0.0f},
        {"   ", false, 0, false, 0.0f},
        {"4x", false, 0, false, 0.0f},
        {"1.5abc", false, 0, false, 0.0f},
        {"1,5", false, 0, false, 0.0f},
        {"0x10", false, 0, false, 0.0f},
        {"+-3", false, 0, false, 0.0f},
        {"- 3", false, 0, false, 0.0f},
        {"loud", false, 0, false, 0.0f},
        {"nan", false, 0, false, 0.0f},
        // Beyond the type: told, with the value held at the nearest end.
        {"99999999999", false, INT_MAX, true, 99999999999.0f},
        {"-99999999999", false, INT_MIN, true, -99999999999.0f},
        {"inf", false, 0, false, kInf},
        {"-inf", false, 0, false, -kInf},
        {"1e50", false, 0, false, kInf},
        {"-1e50", false, 0, false, -kInf},
        {"1e-50", false, 0, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int i = -1;
        EXPECT_EQ(ParseNumber(c.text, i), c.isInt);
        EXPECT_EQ(i, c.intValue);
        float f = -1.0f;
        EXPECT_EQ(ParseNumber(c.text, f), c.isFloat);
        EXPECT_EQ(f, c.floatValue);
    }
    // Wider types hold what the narrower could not.
    double d = 0.0;
    EXPECT_TRUE(ParseNumber("1e50", d));
    EXPECT_EQ(d, 1e50);
    EXPECT_FALSE(ParseNumber("1e400", d));
    EXPECT_EQ(d, std::numeric_limits<double>::infinity());
    long long big = 0;
    EXPECT_TRUE(ParseNumber("99999999999", big));
    EXPECT_EQ(big, 99999999999LL);
    EXPECT_FALSE(ParseNumber("99999999999999999999", big));
    EXPECT_EQ(big, LLONG_MAX);
}

// As atoi and atof read: the number the text begins with, 0 when none, the rest ignored.
TEST(ParseNumberTest, LeadingNumbersReadAsTheDataFilesExpect)
{
    struct Case {
        const char* text;
        int intValue;
        float floatValue;
        bool found;
    };
    const Case cases[] = {
        {"12", 12, 12.0f, true},
        {"  -3x", -3, -3.0f, true},
        {"+4", 4, 4.0f, true},
        {"7.5 per day", 7, 7.5f, true},
        {"0.05", 0, 0.05f, true},
        {"", 0, 0.0f, false},
        {"abc", 0, 0.0f, false},
        {",5", 0, 0.0f, false},
        {"99999999999", INT_MAX, 99999999999.0f, true},
        {"1e50", 1, kInf, true},
        {"-1e50", -1, -kInf, true},
        {"1e-50", 1, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LeadingInt(c.text), c.intValue);
        EXPECT_EQ(LeadingFloat(c.text), c.floatValue);
        int found = -1;
        EXPECT_EQ(LeadingInt(c.text, found), c.found);
        EXPECT_EQ(found, c.intValue);
    }
}
