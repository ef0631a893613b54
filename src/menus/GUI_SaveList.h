#pragma once
// What the load and save menus share: the one listing of the saves folder and the safe
// removal of a save file.
#include "port/AtomicFile.h"

#include <string>
#include <vector>

// The saves the game can load, by the game's single-byte names of their files, with ".xml"
// (a UTF-8 name on disk converted, a single-byte one of before as it stands, a save under
// both once): regular "*.xml" files of the saves folder whose names the game accepts (no
// hidden or temporary files), sorted without regard to case. Empty when the folder is
// missing.
std::vector<std::string> GUI_ListSaveGames();

// Removes the save file `fileName` (with ".xml"): only a regular file directly inside the
// saves folder. True when it is gone; otherwise `failure` (when given) says why.
bool GUI_RemoveSaveGame(const std::string& fileName, FileFailure* failure = nullptr);

// The save name a listed file stands for: its name less the ".xml".
std::string GUI_SaveNameOf(const std::string& fileName);

// A save's wall-clock date as the load list shows it: "9/12/2026 (DD-MM-YYYY) - 5:8"
// becomes "09/12/2026 - 05:08". A text of another shape is shown as it is, less any
// format label.
std::string GUI_SaveDateText(const std::string& saved);

