#pragma once
// Reads a save file back into the simulation, and reads the short summary of a save that
// the load menu shows. A file is read whole, parsed and checked before anything of the
// game in progress is touched: a damaged file is refused with one report and changes
// nothing.
#include "savegame/SaveFormat.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class SIM_Album;
class SIM_Asset;
class SIM_Date;
class SIM_Attribute;
class SIM_Musician;
class SIM_Person;
class SIM_Song;

// The summary of one save for the load menu.
struct SIM_LoadConfig {
    // Why the save cannot be loaded; None for a readable save.
    SaveFormat::Refusal refusal = SaveFormat::Refusal::None;
    bool Refused() const { return refusal != SaveFormat::Refusal::None; }
    // A newer version of the game made the save, and loads it.
    bool Newer() const { return refusal == SaveFormat::Refusal::Newer; }
    // Why the save cannot be loaded, in the player's words; empty for a readable save.
    std::string Reason() const;
    std::string avatarTexture;
    std::string bandName;
    std::string date;
    float cash = 0.0f;
    float fame = 0.0f;
};

class SIM_LoadGame {
public:
    // Loads the save called `name` and resumes play. False when the file cannot be read
    // or is damaged: the reason is logged, GetFailure says it in the player's words, and
    // the game in progress is untouched. Records the game does not recognise are left
    // out, each logged, and the player is told once what was left out.
    bool LoadGame(const std::string& name);
    // The same from a save's text (`name` only names it in the log).
    bool LoadFromText(const std::string& text, const std::string& name = "(text)");
    // Why the last load was refused; None after a load that worked.
    SaveFormat::Refusal GetRefusal() const { return refusal; }
    // The same in the player's words; empty after a load that worked.
    std::string GetFailure() const;
    // Whether the last load was refused because a newer version of the game made the save.
    bool FailedAsNewer() const { return refusal == SaveFormat::Refusal::Newer; }
    // What the last load left out, as the player was told; empty when nothing was.
    const std::string& GetDroppedNotice() const { return droppedNotice; }
    // The summary of the save called `name`; a save that cannot be read (logged) gives
    // a summary that says why in `damaged`.
    std::unique_ptr<SIM_LoadConfig> GetLoadConfig(const std::string& name);
    // The version number read from the last save's header (kept, never compared).
    float GetVersion() const { return version; }

private:
    class Record;
    // The text read into the document, which keeps it; why it cannot be, with `why` set
    // for the log, when it is no save this game reads.
    static SaveFormat::Refusal ReadDocument(std::string text, SaveFormat::Document& doc, std::string& why);
    bool LoadText(std::string text, const std::string& name);
    bool Refuse(SaveFormat::Refusal kind, const std::string& why, const std::string& name);
    void TellDropped();
    void Restore(const SaveFormat::Document& doc);
    void ClearGame();
    void LoadHeader(const Record& r);
    void LoadRiza(const Record& r);
    void LoadAttribute(const Record& r);
    void LoadAttributeData(const Record& r, SIM_Attribute* attribute);
    // The dates, read with the day count `sim` holds (what a date out of the career's
    // years is rebuilt from).
    void LoadDate(const Record& r, const Record& sim);
    void LoadAssets(const Record& r);
    void LoadMusicians(const Record& r);
    void LoadBand(const Record& r);
    void LoadElements(const Record& r);
    void LoadSongs(const Record& r, bool retired);
    void LoadAlbums(const Record& r);
    void LoadGameMode(const Record& r);
    void LoadRecordingStudio(const Record& r);
    void LoadGigs(const Record& r);
    void LoadOtherGigs(const Record& r);
    void LoadPractice(const Record& r);
    void LoadPracticeMelody(int instrument, const Record& r);
    void LoadRelationships(const Record& r);
    void LoadEndorsements(const Record& r);
    void LoadRehearsalData(const Record& r);
    void LoadVenues(const Record& r);
    void LoadBalance(const Record& r);
    void LoadEvents(const Record& r);
    void LoadFinances(const Record& r, const Record& ledger);
    void LoadFame(const Record& r);
    void LoadGlobals(const Record& r);
    void LoadStatistics(const Record& r);
    void LoadMisc(const Record& r);
    void LoadSim(const Record& r);
    void PostDailyOptions(const Record& offers);
    // A date of the file held within the day counts [earliest, latest] as a whole: one log
    // line, naming `what`, when it had to be moved, to `fallback` when that lies within
    // them, else to the nearer end.
    SIM_Date DateIn(const Record& r, const char* day, const char* month, const char* year, long long earliest,
                    long long latest, const char* what, long long fallback = -1) const;
    void Finish(const Record& offers);
    // The figures the screens show, worked out from the restored state as the game works
    // them out, then set to what the file says they were where it says.
    void RestoreFigures();

    // Whether the id may be given to a restored object: in range and not yet taken. When
    // it may not, the object is left out (`leftOut`) or kept under another id.
    bool ClaimId(int id, const char* what, bool leftOut = true);
    SIM_Musician* FindMusician(int id) const;
    SIM_Song* FindSong(int id) const;

    float version = 0.0f;
    SaveFormat::Refusal refusal = SaveFormat::Refusal::None;
    std::string droppedNotice;
    int savedActs = 0;
    int savedMaxActs = 1;
    int savedTopSLID = 0;
    int savedRizaSLID = -1;
    // What a career can reach: the years (and days) from its first day to the last a
    // player may play on to; counters of days and dates are read within them.
    int careerYears = 1;
    int careerDays = 1;
    std::unordered_map<int, SIM_Musician*> musicians;
    std::unordered_map<int, SIM_Song*> songs;
    std::unordered_map<const SIM_Song*, int> songAlbumIds;
    std::unordered_map<int, bool> usedIds;
    std::unordered_map<const SIM_Musician*, float> resentments;
    // What the file says the figures were: attribute values (band figures among them),
    // each musician's motivation and expectation, and the asset he asked for.
    std::vector<std::pair<SIM_Attribute*, float>> savedValues;
    struct Derived {
        float motivation = 0.0f;
        float expectation = 0.0f;
    };
    std::unordered_map<SIM_Musician*, Derived> derived;
    std::unordered_map<SIM_Musician*, SIM_Asset*> desired;
};

SIM_LoadGame* SIM_GetLoadGame();
