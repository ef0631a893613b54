#pragma once
// The game's one number parser, on std::from_chars, for data, options and saves.
//
// ParseNumber is strict: the whole text must be one decimal number, and the caller is told
// (false) of anything else, to report or to fall back as it sees fit. The user's own files
// (saves, options, hints already seen, icon positions) are read with it.
//
// LeadingInt and LeadingFloat read as the C library's atoi and atof do: the number the text
// begins with, 0 when it begins with none. The shipped data's readers keep them, because
// the data files rely on it: empty cells of the simulation's tables read 0 (CSV numbers),
// missing or empty keys of INI files read 0 (profile calls, INI sections, balance values,
// particle configurations, practice melodies), and modifier and condition texts carry
// their number before further text.
#include <string_view>

// The whole text as a decimal number; blanks (space, tab, CR, LF) may stand around it and
// a '+' or '-' before it, nothing else. False for an empty text, any other character or a
// float that is no number (NaN), with `out` 0; false too for a number beyond its type,
// with `out` held at the nearest end (an integer's bound, a float's infinity, or 0 for a
// float below its smallest step), for a caller that brings such numbers into its range.
bool ParseNumber(std::string_view text, int& out);
bool ParseNumber(std::string_view text, long long& out);
bool ParseNumber(std::string_view text, float& out);
bool ParseNumber(std::string_view text, double& out);

// The number at the start of the text after any blanks, the rest ignored; 0 when there is
// none. An integer beyond the int range is held at its bound; a float beyond the float
// range reads as infinite, as atof's does.
int LeadingInt(std::string_view text);
float LeadingFloat(std::string_view text);
// The same, telling whether a number was there at all (sscanf's count of one); the wider
// form for a caller that keeps the low bits of any number written.
bool LeadingInt(std::string_view text, int& out);
bool LeadingInt(std::string_view text, long long& out);
