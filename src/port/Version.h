#pragma once
// The version the game was built as ("Amplivance 0.1"), from the build's project version:
// the one source of the version text that menus, saves and reports show.
const char* AmpVersionString();
