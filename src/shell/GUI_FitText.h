#pragma once
// Texts fitted to the room a place gives them on one line, above all the names the player
// typed (player, band, song, album and save names): every screen that shows such a name
// goes through here, and every name field is held to the rooms of the places that show its
// name in full.
#include <string>
#include <vector>

// One line's room for a name: the system font it is drawn in, its size, the width given.
struct GUI_TextRoom {
    const char* font;
    int size;
    float width;
};

// The width of the text in the room's font.
float GUI_TextWidth(const std::string& text, const GUI_TextRoom& room);
// Whether the text fits the room as it is.
bool GUI_TextFits(const std::string& text, const GUI_TextRoom& room);
// The text when it fits the room, else cut short and ended with "..." so that it does.
std::string GUI_FitText(const std::string& text, const GUI_TextRoom& room);
std::string GUI_FitText(const std::string& text, const char* font, int size, float width);
// The text broken into lines no wider than the room, at blanks (a word wider than the room
// cut as GUI_BreakLongWords cuts it). Each line can then be drawn centred on its own.
std::vector<std::string> GUI_WrapLines(const std::string& text, const GUI_TextRoom& room);
// The text with a blank put inside each word wider than the room (a folder's path), so that
// wrapping at blanks cuts it into pieces that fit: after a '/' where one falls inside the
// room, else where the room ends. The blank ends its line, and shows as nothing there.
std::string GUI_BreakLongWords(const std::string& text, const GUI_TextRoom& room);
// The text when, wrapped at the room's width, it takes no more than that many lines; else
// cut short and ended with "..." so that it does.
std::string GUI_FitLines(const std::string& text, const GUI_TextRoom& room, int lines);

// The rooms of the places that show a typed name in full. Those places draw the name in
// exactly these rooms, and the name fields take no character that would not fit them all.
namespace GUI_NameRooms {
// The new-game screen's boxes for the player's and the band's names.
GUI_TextRoom NewGameBox();
// A member's panel in a publicity result, where the player's name stands among the others'.
GUI_TextRoom PublicityMember();
// The band's name as the title of its gig.
GUI_TextRoom GigTitle();
// The song-writing screen's line with the song's name, its label and quotes included.
GUI_TextRoom SongLine();
// The new-album screen's line with the album's name, label and quotes included; clear of
// the random-name button beside it.
GUI_TextRoom AlbumLine();
// The title of an album's details, clear of the close button.
GUI_TextRoom AlbumDetailsTitle();
// The save menu's line with the name the game is saved under.
GUI_TextRoom SaveNameLine();

bool PlayerNameFits(const std::string& name);
bool BandNameFits(const std::string& name);
} // namespace GUI_NameRooms
