/*
 * Loads surnames and male and female forenames from spreadsheet files and draws from them at
 * random; a forename draw can redraw to avoid the player character's forename. Band, album and
 * song names are separate pools read from ini sections. A pool opens itself on its first draw and
 * is read again once it is empty.
 */
#include "sim/SIM_Names.h"

#include "engine/CSpreadsheet.h"
#include "engine/GAssert.h"
#include "engine/GDebugEngine.h"
#include "engine/GRandom.h"
#include "engine/IniLoader.h"
#include "sim/SIM_Riza.h"

#include <algorithm>
#include <iterator>

namespace {
// Draws before a forename equal to the one to avoid is given up on.
constexpr int kForenameRetries = 64;

// The player character's forename, which no one else in the band should share.
std::string PlayerForename()
{
    // This dereferences the player character, so it must exist whenever a draw is asked to avoid
    // the player's forename.
    return SIM_GetRiza()->GetForeName();
}
}

std::list<std::unique_ptr<SIM_Name>> SIM_Names::Lists[SIM_Names::NUM_LISTS];

void SIM_Names::Open()
{
    // Closing first makes a second Open replace the lists rather than append to them.
    Close();
    LoadNames(SurnamesFile, SURNAMES);
    LoadNames(MaleForenamesFile, MALE_FORENAMES);
    LoadNames(FemaleForenamesFile, FEMALE_FORENAMES);
}

void SIM_Names::Close()
{
    for (auto& list : Lists)
        list.clear();
}

void SIM_Names::LoadNames(const char* file, LIST list)
{
    CSpreadsheet sheet(file);
    if (!sheet.WasRead())
        GError("No names found", __FILE__, __LINE__);
    for (const std::string& row : sheet) {
        CSV csv;
        csv.Initialise(row, ',');
        // The first column is skipped, and the name comes from the second.
        csv.GetNextToken();
        Lists[list].push_back(std::make_unique<SIM_Name>(SIM_Name {csv.GetNextString()}));
    }
    if (Lists[list].empty())
        GError("No names found", __FILE__, __LINE__);
}

std::string SIM_Names::Draw(LIST list)
{
    const auto& names = Lists[list];
    if (names.empty())
        return {};
    // std::list has no random access, so the drawn index is reached by stepping from the front.
    return std::next(names.begin(), long(GRandom::RandIndex(names.size())))->get()->name;
}

std::string SIM_Names::GetSurname()
{
    return Draw(SURNAMES);
}

std::string SIM_Names::GetForename(int gender, bool notPlayers)
{
    // Gender 1 picks female forenames; any other value picks male ones.
    if (!notPlayers)
        return Draw(gender == 1 ? FEMALE_FORENAMES : MALE_FORENAMES);
    return GetForename(gender, PlayerForename());
}

std::string SIM_Names::GetForename(int gender, const std::string& avoid)
{
    const LIST list = gender == 1 ? FEMALE_FORENAMES : MALE_FORENAMES;
    std::string name = Draw(list);
    // An empty draw means an empty list and stops the loop. With {A, B}, avoiding A, 65 draws of A
    // in a row is very unlikely, and even then the scan below returns B.
    for (int i = 0; i < kForenameRetries && !name.empty() && name == avoid; ++i)
        name = Draw(list);
    if (name.empty() || name != avoid)
        return name;
    // Unlucky draws or a list of that one name: take the first other name, if any.
    for (const auto& n : Lists[list])
        if (n->name != avoid)
            return n->name;
    // When every entry is the avoided name, that name is returned after the debug message.
    DebugOutF("Every forename in the list is %s", avoid.c_str());
    return name;
}

SIM_NamesList SIM_NamesList::BandNames;
SIM_NamesList SIM_NamesList::AlbumNames;
SIM_NamesList SIM_NamesList::SongNames;
bool SIM_NamesList::BOpened = false;

void SIM_NamesList::Open()
{
    BandNames.Initialise("band names", "data/simulation/band_names.txt");
    AlbumNames.Initialise("album names", "data/simulation/album_names.txt");
    SongNames.Initialise("song names", "data/simulation/song_names.txt");
    BOpened = true;
}

void SIM_NamesList::Close()
{
    for (SIM_NamesList* list : {&BandNames, &AlbumNames, &SongNames})
        list->names_.clear();
    BOpened = false;
}

void SIM_NamesList::Initialise(const char* section, const char* file)
{
    section_ = section ? section : "";
    file_ = file ? file : "";
    IniLoader loader;
    loader.LoadSection(section_, file_);
    for (const auto& entry : loader.GetEntries())
        names_.push_back(entry.key);
    GAssert(!names_.empty(), __FILE__, __LINE__);
}

std::string SIM_NamesList::GetRandom()
{
    if (!BOpened)
        Open();
    // A pool emptied by Remove is read again from its section and file.
    if (names_.empty())
        Initialise(section_.c_str(), file_.c_str());
    if (names_.empty())
        return {};
    return names_[GRandom::RandIndex(names_.size())];
}

void SIM_NamesList::Remove(const std::string& name)
{
    // Every copy of the name is removed, so it is not drawn again until the pool is read again.
    names_.erase(std::remove(names_.begin(), names_.end(), name), names_.end());
}
