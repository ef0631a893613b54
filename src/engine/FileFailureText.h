#pragma once
// What the player is told of a file of theirs that could not be written or removed: the
// cause in the string table's words, naming the folder where that helps, with the one
// remedy that can work. Every screen that tells such a failure says it in these words.
#include "port/AtomicFile.h"

#include <string>

// The sentence of the failure's cause; empty when nothing failed.
std::string FileFailureText(const FileFailure& failure);

// The text of the string-table key `key` with its "<CAUSE>" replaced by the failure's
// cause (FileFailureText).
std::string FileFailureMessage(const char* key, const FileFailure& failure);
