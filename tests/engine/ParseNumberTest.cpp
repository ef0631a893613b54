// The one number parser: whole texts for the user's files and saves, leading numbers for
// the data files that rely on them, and what each gives for a text that is no number.
#include "engine/ParseNumber.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <type_traits>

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

namespace {

// ParseNumber takes the text as a whole number of type T exactly when std::from_chars
// does, and then gives the very same bits.
template <typename T>
void ExpectReadAsTheGeneralParserDoes(const std::string& text)
{
    using Bits = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;
    const char* end = text.data() + text.size();
    T general {};
    const auto read = std::from_chars(text.data(), end, general);
    const bool accepted = read.ptr == end && read.ec == std::errc();
    T value = T(-1);
    ASSERT_EQ(ParseNumber(text, value), accepted);
    if (accepted) {
        ASSERT_EQ(std::bit_cast<Bits>(value), std::bit_cast<Bits>(general));
    }
}

} // namespace

// Plain decimals are most of what saves and tables hold, and are read by a shorter way
// than the general one: it must give the very same number, to the last bit, for every
// text, and leave every other form to the general way.
TEST(ParseNumberTest, PlainDecimalsReadToTheSameBitsAsTheGeneralParser)
{
    std::mt19937 random(56);
    std::vector<std::string> texts = {"0", "-0", "-0.0", "007", "0.1", "0.2", "0.3", "123456789", "-123456789",
                                      "1234567890", "999999999999999", "9999999999999999", "0.000000000000001",
                                      "5.", ".5", "-.5", "1.2.3", "1e5", "--1", "1-", "-", ".", "",
                                      "16777217", "16777216.5", "0.59536153", "119290.1", "33554431.0"};
    char buffer[64];
    for (int i = 0; i < 40000; ++i) {
        // Figures as the game writes them, at every precision, and raw digit runs.
        const float f = std::bit_cast<float>(static_cast<uint32_t>(random()));
        if (!std::isfinite(f))
            continue;
        const float small = static_cast<float>(random() % 2000000) / 1000.0f - 1000.0f;
        std::snprintf(buffer, sizeof buffer, "%.*g", 1 + i % 9, static_cast<double>(small));
        texts.push_back(buffer);
        std::snprintf(buffer, sizeof buffer, "%.*f", i % 9, static_cast<double>(small));
        texts.push_back(buffer);
        std::snprintf(buffer, sizeof buffer, "%.*g", 1 + i % 9, static_cast<double>(f));
        texts.push_back(buffer);
        std::string digits;
        for (int d = 0, n = 1 + static_cast<int>(random() % 18); d < n; ++d)
            digits += static_cast<char>('0' + random() % 10);
        digits.insert(random() % (digits.size() + 1), ".");
        texts.push_back(digits);
        texts.push_back("-" + digits);
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        ASSERT_NO_FATAL_FAILURE(ExpectReadAsTheGeneralParserDoes<float>(text));
        ASSERT_NO_FATAL_FAILURE(ExpectReadAsTheGeneralParserDoes<double>(text));
        ASSERT_NO_FATAL_FAILURE(ExpectReadAsTheGeneralParserDoes<int>(text));
    }
}
