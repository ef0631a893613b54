#include "savegame/SIM_SaveGame.h"

#include "engine/FileFailureText.h"
#include "engine/GAssert.h"
#include "port/AtomicFile.h"
#include "savegame/SaveFormat.h"
#include "sim/SIM_SIM.h"
#include "sim/SIM_Screens.h"

#include <filesystem>

using namespace SaveFormat;

SIM_SaveGame* SIM_GetSaveGame()
{
    static SIM_SaveGame* instance = new SIM_SaveGame;
    return instance;
}

void SIM_InstallAutosave()
{
    SIM_SIM::SetAutosaveWriter([] { SIM_GetSaveGame()->SaveGame("autosave"); });
}

bool SIM_SaveGame::SaveGame(const std::string& typedName)
{
    // "pregig " and "pregig" are one save to the player; a name of blanks is no name.
    const std::string name = TrimSaveName(typedName);
    const bool autosave = name == "autosave";
    failure = FileFailure();
    std::string why;
    if (!IsValidSaveName(name)) {
        why = "Not a valid save name";
    } else {
        const std::string text = Compose();
        if (!WriteFileAtomically(SaveWritePath(name), text, &failure)) {
            why = "Failed to open save game file (" + failure.detail + ")";
        } else {
            // The same save under its single-byte name of before is replaced by this one.
            if (const std::string old = OldSavePath(name); !old.empty())
                std::remove(old.c_str());
            return true;
        }
    }
    // Every failure is logged. The save menu says so itself when a named save fails; a
    // failed autosave is told once a sitting in the game, and play goes on.
    GWarning(((autosave ? "Autosave failed: " : "Save failed: ") + why).c_str(), __FILE__, __LINE__);
    // The write is atomic, so an autosave already on disk is untouched; say so only when
    // there is one.
    if (autosave) {
        std::error_code ignored;
        const bool earlier = std::filesystem::is_regular_file(SavePath(name), ignored);
        SIM_TellWriteFailure(autosaveFailureReported,
                             FileFailureMessage(earlier ? "AUTOSAVE_FAILED_TEXT" : "AUTOSAVE_FAILED_NONE_TEXT", failure));
    }
    return false;
}

std::string SIM_SaveGame::Compose()
{
    out.clear();
    out.reserve(256 * 1024);
    Open(Tag::Root);
    SaveHeader();
    SaveRiza();
    SaveDate();
    SaveAssets();
    SaveMusicians();
    SaveBand();
    SaveElements();
    SaveSongs();
    SaveAlbums();
    SaveGameMode();
    SaveRecordingStudio();
    SaveGigs();
    SaveOtherGigs();
    SavePractice();
    SaveRelationships();
    SaveEndorsements();
    SaveRehearsalData();
    SaveVenues();
    SaveBalance();
    SaveEvents();
    SaveFinances();
    SaveFame();
    SaveGlobals();
    SaveStatistics();
    SaveMisc();
    SaveOffers();
    Close(Tag::Root);
    std::string text;
    text.swap(out);
    return text;
}

void SIM_SaveGame::Open(const char* tag)
{
    out += '<';
    out += tag;
    out += ">\n";
}

void SIM_SaveGame::Close(const char* tag)
{
    out += "</";
    out += tag;
    out += ">\n";
}

void SIM_SaveGame::Value(const char* key, const std::string& value)
{
    out += '<';
    out += key;
    out += '>';
    out += Escape(value);
    out += "</";
    out += key;
    out += ">\n";
}

void SIM_SaveGame::Value(const char* key, int value)
{
    Value(key, FormatInt(value));
}

void SIM_SaveGame::Value(const char* key, float value)
{
    Value(key, FormatFloat(value));
}
