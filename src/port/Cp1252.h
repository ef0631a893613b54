#pragma once
// The game's text is single-byte Windows-1252; fonts and the system want Unicode. The
// conversion happens only at those calls.
#include <cstdint>
#include <string>

// The Unicode code point of one cp1252 byte; the five undefined bytes give U+FFFD.
uint32_t Cp1252ToUnicode(unsigned char c);

// The cp1252 byte of a Unicode code point, 0 when cp1252 has no such character.
unsigned char UnicodeToCp1252(uint32_t codePoint);

// UTF-8 text as cp1252: each character cp1252 has becomes its byte, any other character
// becomes `unknown` (left out when 0), and a malformed sequence is left out.
std::string Utf8ToCp1252(const std::string& utf8, char unknown = 0);

// cp1252 text as UTF-8; an undefined byte becomes U+FFFD.
std::string Cp1252ToUtf8(const std::string& text);

// Whether the bytes are well-formed UTF-8 (shortest forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(const std::string& text);

// A byte cp1252 leaves undefined: what typing gives for a character the game's text
// cannot hold, so that a name field refuses it where the player sees it.
constexpr char kCp1252Undefined = '\x81';
