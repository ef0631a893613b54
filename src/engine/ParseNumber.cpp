#include "engine/ParseNumber.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// from_chars takes no '+': a '+' before a digit or a point is dropped (a '-' it reads itself).
std::string_view WithoutPlus(std::string_view text)
{
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    return text;
}

// The plain forms that saves and tables are mostly made of, read without the general
// parser: what it would give is sure. "-123": at most nine digits, exact in any int.
template <class Int>
bool PlainWhole(std::string_view text, Int& out)
{
    const bool negative = !text.empty() && text[0] == '-';
    const size_t first = negative ? 1 : 0;
    if (text.size() == first || text.size() - first > 9)
        return false;
    Int value = 0;
    for (size_t i = first; i < text.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned('0');
        if (digit > 9)
            return false;
        value = value * 10 + static_cast<Int>(digit);
    }
    out = negative ? -value : value;
    return true;
}

// "-12.375": digits before and after an optional point, fifteen at most. The digits are
// then exact in a double and so is the power of ten that scales them: one division gives
// the nearest double, and rounding that to a float gives the nearest float too (a double
// holds more than twice a float's digits and two more, so rounding twice never differs
// from rounding once).
template <class Float>
bool PlainDecimal(std::string_view text, Float& out)
{
    static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = !text.empty() && text[0] == '-';
    size_t i = negative ? 1 : 0;
    unsigned long long digits = 0;
    size_t count = 0;
    for (; i < text.size() && static_cast<unsigned char>(text[i] - '0') <= 9; ++i, ++count)
        digits = digits * 10 + static_cast<unsigned>(text[i] - '0');
    if (count == 0)
        return false;
    size_t decimals = 0;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && static_cast<unsigned char>(text[i] - '0') <= 9; ++i, ++decimals)
            digits = digits * 10 + static_cast<unsigned>(text[i] - '0');
        if (decimals == 0)
            return false;
    }
    if (i != text.size() || count + decimals > 15)
        return false;
    const double value = static_cast<double>(digits) / kTens[decimals];
    out = static_cast<Float>(negative ? -value : value);
    return true;
}

template <class Int>
bool ParseWholeInt(std::string_view text, Int& out)
{
    if (PlainWhole(text, out))
        return true;
    out = 0;
    text = WithoutPlus(Trimmed(text));
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    if (error == std::errc::result_out_of_range) {
        out = text.front() == '-' ? std::numeric_limits<Int>::min() : std::numeric_limits<Int>::max();
        return false;
    }
    if (error != std::errc() || stop != end) {
        out = 0;
        return false;
    }
    return true;
}

// What a number beyond the range of Float reads as, as the C library has it: infinite, or
// 0 for one below the smallest step.
template <class Float>
Float OutOfRange(std::string_view number)
{
    if (number.find("e-") != std::string_view::npos || number.find("E-") != std::string_view::npos)
        return 0;
    return number.front() == '-' ? -std::numeric_limits<Float>::infinity() : std::numeric_limits<Float>::infinity();
}

template <class Float>
bool ParseWholeFloat(std::string_view text, Float& out)
{
    if (PlainDecimal(text, out))
        return true;
    out = 0;
    text = WithoutPlus(Trimmed(text));
    const char* end = text.data() + text.size();
    Float value = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (stop != end || (error != std::errc() && error != std::errc::result_out_of_range))
        return false;
    if (error == std::errc::result_out_of_range) {
        out = OutOfRange<Float>(text);
        return false;
    }
    if (std::isnan(value))
        return false;
    if (std::isinf(value)) {
        out = value;
        return false;
    }
    out = value;
    return true;
}

std::string_view Leading(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return WithoutPlus(text);
}

} // namespace

bool ParseNumber(std::string_view text, int& out) { return ParseWholeInt(text, out); }

bool ParseNumber(std::string_view text, long long& out) { return ParseWholeInt(text, out); }

bool ParseNumber(std::string_view text, float& out) { return ParseWholeFloat(text, out); }

bool ParseNumber(std::string_view text, double& out) { return ParseWholeFloat(text, out); }

namespace {

template <class Int>
bool LeadingInteger(std::string_view text, Int& out)
{
    out = 0;
    text = Leading(text);
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    (void)stop;
    if (error == std::errc::result_out_of_range) {
        out = text.front() == '-' ? std::numeric_limits<Int>::min() : std::numeric_limits<Int>::max();
        return true;
    }
    if (error != std::errc()) {
        out = 0;
        return false;
    }
    return true;
}

} // namespace

bool LeadingInt(std::string_view text, int& out) { return LeadingInteger(text, out); }

bool LeadingInt(std::string_view text, long long& out) { return LeadingInteger(text, out); }

int LeadingInt(std::string_view text)
{
    int value = 0;
    LeadingInt(text, value);
    return value;
}

float LeadingFloat(std::string_view text)
{
    text = Leading(text);
    float value = 0.0f;
    const auto [stop, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error == std::errc::result_out_of_range)
        return OutOfRange<float>(std::string_view(text.data(), size_t(stop - text.data())));
    return error == std::errc() ? value : 0.0f;
}
