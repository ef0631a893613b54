#pragma once
// The names of the player's files on disk (saves are named by the player) are UTF-8, as
// every other program reads them; the game's own text stays single-byte (cp1252). Files
// named before in the single-byte set are still found by their names.
#include <string>

// The name on disk of a file the game names so.
std::string DiskFileName(const std::string& gameName);

// The game's name of a name found on disk: UTF-8 converted, a single-byte name from before
// (not valid UTF-8) as it stands. False when the name holds a character the game's text
// cannot: the game could not find the file again by its name.
bool GameFileName(const std::string& diskName, std::string& gameName);

// The name on disk, in the folder, of the file the game names so: the UTF-8 name, or the
// single-byte one where only that exists.
std::string ExistingDiskFileName(const std::string& folder, const std::string& gameName);

// The single-byte name a file of this game name was written under before, or empty when
// that is the UTF-8 name itself (a name of plain ASCII).
std::string OldDiskFileName(const std::string& gameName);
