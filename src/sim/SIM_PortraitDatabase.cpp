/*
 * Gathers portrait folder names from the shipped and mod portrait folders into an all list and a
 * free list per gender. Open reads the folders again only after Close or when their file stamps
 * changed; otherwise it just makes every portrait free again. HandOut draws from a free list and
 * falls back on the all list. MakeUsed withdraws a name from both free lists.
 */
#include "sim/SIM_PortraitDatabase.h"

#include "engine/GAssert.h"
#include "engine/GFileList.h"
#include "engine/GRandom.h"
#include "port/Paths.h"

#include <algorithm>

namespace {
// These are the suffixes of the four pictures each portrait folder holds; folder "abc" needs
// "abc/abc_happy.jpg" and the other three.
const char* const kMoods[] = {"_vsad.jpg", "_sad.jpg", "_neutral.jpg", "_happy.jpg"};

void RemoveAll(std::vector<std::string>& list, const std::string& name)
{
    list.erase(std::remove(list.begin(), list.end(), name), list.end());
}

bool Contains(const std::vector<std::string>& list, const std::string& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

// A portrait folder must hold the four mood pictures named after it, or the musician
// would be drawn without a face.
bool HasEveryMood(const std::string& folder, const std::string& name)
{
    for (const char* mood : kMoods)
        if (!GFile::FileExists(folder + "/" + name + "/" + name + mood)) {
            std::string text = "Portrait " + name + " lacks " + name + mood;
            GWarning(text.c_str(), __FILE__, __LINE__);
            return false;
        }
    return true;
}
}

SIM_PortraitDatabase* SIM_GetPortraits()
{
    static SIM_PortraitDatabase* instance = new SIM_PortraitDatabase;
    return instance;
}

std::array<std::string, 4> SIM_PortraitDatabase::Patterns()
{
    const std::string user = GetUserFolder();
    return {"data/bitmaps/male_portraits/*.*", "data/bitmaps/female_portraits/*.*", user + "/mods/portraits_m/*.*",
            user + "/mods/portraits_f/*.*"};
}

void SIM_PortraitDatabase::Open()
{
    const std::array<std::string, 4> patterns = Patterns();
    std::array<GFileStamp, 4> now;
    for (size_t i = 0; i < patterns.size(); ++i)
        now[i] = GFileStamp::OfSearch(patterns[i]);
    // When the folders are unchanged, the lists read last time are reused and only the free lists
    // are reset, so every face is free again.
    if (haveRead_ && now == read_) {
        freeMale_ = allMale_;
        freeFemale_ = allFemale_;
        return;
    }
    // Close also clears haveRead_, which is set again below only after all four folders have been
    // read.
    Close();
    // The order matters because a name already in either list is skipped. Shipped portraits
    // therefore win over a mod of the same name, and a name found in both shipped folders stays
    // male.
    AddFolder(patterns[0], allMale_, freeMale_);
    AddFolder(patterns[1], allFemale_, freeFemale_);
    AddFolder(patterns[2], allMale_, freeMale_);
    AddFolder(patterns[3], allFemale_, freeFemale_);
    read_ = now;
    haveRead_ = true;
}

void SIM_PortraitDatabase::Close()
{
    allMale_.clear();
    allFemale_.clear();
    freeMale_.clear();
    freeFemale_.clear();
    haveRead_ = false;
}

void SIM_PortraitDatabase::AddFolder(const std::string& pattern, std::vector<std::string>& all,
                                     std::vector<std::string>& free)
{
    GFileList folders;
    folders.AddDirectories(pattern);
    const std::string parent = pattern.substr(0, pattern.rfind('/'));
    for (auto it = folders.Begin(); it != folders.End(); ++it) {
        // Grey pictures are the faded versions of a portrait, never a face of their own.
        if (it->find("_grey") != std::string::npos)
            continue;
        // Pictures are found by file name in every bitmap folder, so a name that is
        // already a portrait (a mod repeating a shipped face) would show the first one.
        if (Contains(allMale_, *it) || Contains(allFemale_, *it) || !HasEveryMood(parent, *it))
            continue;
        all.push_back(*it);
        free.push_back(*it);
    }
}

std::string SIM_PortraitDatabase::HandOut(std::vector<std::string>& all, std::vector<std::string>& free)
{
    if (free.empty()) {
        GAssert(!all.empty(), __FILE__, __LINE__);
        // With no free portrait left a face may repeat: any name in the all list is chosen
        // uniformly.
        return all.empty() ? std::string() : all[GRandom::RandIndex(all.size())];
    }
    std::string name = free[GRandom::RandIndex(free.size())];
    // Every copy is removed, so the name cannot be drawn from the free list again.
    RemoveAll(free, name);
    return name;
}

std::string SIM_PortraitDatabase::GetMalePortrait()
{
    return HandOut(allMale_, freeMale_);
}

std::string SIM_PortraitDatabase::GetFemalePortrait()
{
    return HandOut(allFemale_, freeFemale_);
}

void SIM_PortraitDatabase::MakeUsed(const std::string& name)
{
    RemoveAll(freeMale_, name);
    RemoveAll(freeFemale_, name);
}
