/*
 * Return the folders the build passes in as AMP_GAME_DIR and AMP_SOURCE_DIR.
 */
#include "TestSupport.h"

std::string GameDir() { return AMP_GAME_DIR; }
std::string SourceDir() { return AMP_SOURCE_DIR; }
