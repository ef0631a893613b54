/*
 * Converts between cp1252 and Unicode: single bytes go through the 32-entry table for 0x80..0x9F,
 * and whole strings go to and from UTF-8 on top of those two mappings; a separate check tests
 * UTF-8 for well-formedness.
 */
#include "port/Cp1252.h"

namespace {
// 0x80..0x9F differ from Latin-1; the rest of the upper half is Latin-1 as it stands.
constexpr uint16_t kHighControls[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};
} // namespace

uint32_t Cp1252ToUnicode(unsigned char c)
{
    if (c >= 0x80 && c <= 0x9F)
        return kHighControls[c - 0x80];
    return c;
}

unsigned char UnicodeToCp1252(uint32_t cp)
{
    // 0 means no such character, so a NUL code point reads as one; U+FFFD is refused here, since
    // the search below would otherwise match an undefined slot.
    if (cp == 0 || cp == 0xFFFD)
        return 0;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<unsigned char>(cp);
    for (unsigned i = 0; i < 32; ++i)
        if (kHighControls[i] == cp)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

std::string Utf8ToCp1252(const std::string& utf8, char unknown)
{
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead's high bits give the count of continuation bytes: 0xxxxxxx none, 110xxxxx one,
        // 1110xxxx two, 11110xxx three; anything else gives 4 and is dropped.
        size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 4;
        if (extra == 4) { // a stray continuation byte or an invalid lead
            ++i;
            continue;
        }
        // 0x3F >> extra keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
        // continuations.
        uint32_t cp = extra == 0 ? lead : lead & (0x3Fu >> extra);
        size_t n = 1;
        for (; n <= extra && i + n < utf8.size(); ++n) {
            const unsigned char next = static_cast<unsigned char>(utf8[i + n]);
            if ((next & 0xC0) != 0x80)
                break;
            cp = (cp << 6) | (next & 0x3Fu);
        }
        // n counts the bytes read, lead included; the byte that broke the sequence is read next as
        // a lead of its own.
        if (n != extra + 1) { // cut short: skip what was read
            i += n;
            continue;
        }
        i += n;
        // For example, C3 A9 decodes to (0x03 << 6) | 0x29 = 0xE9, which is kept as byte 0xE9; a
        // code point with no byte gives `unknown` or nothing.
        if (unsigned char c = UnicodeToCp1252(cp))
            out += char(c);
        else if (unknown != 0)
            out += unknown;
    }
    return out;
}

std::string Cp1252ToUtf8(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const uint32_t cp = Cp1252ToUnicode(static_cast<unsigned char>(c));
        // The table holds 16-bit values, so no code point here needs four bytes; 0xE9, for one,
        // gives C3 A9.
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

bool IsValidUtf8(const std::string& text)
{
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        uint32_t cp = lead, least = 0;
        if (lead < 0x80) {
            extra = 0;
        } else if ((lead >> 5) == 0x6) {
            extra = 1, cp = lead & 0x1F, least = 0x80;
        } else if ((lead >> 4) == 0xE) {
            extra = 2, cp = lead & 0x0F, least = 0x800;
        } else if ((lead >> 3) == 0x1E) {
            extra = 3, cp = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (i + extra >= text.size())
            return false; // cut short
        for (size_t n = 1; n <= extra; ++n) {
            const unsigned char next = static_cast<unsigned char>(text[i + n]);
            if ((next & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (next & 0x3Fu);
        }
        // least rejects overlong forms: C0 80 decodes to 0, which is below 0x80.
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}
