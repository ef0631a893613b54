// Saving a career and loading it back: the second save equals the first, the loaded game
// is the saved one, and damaged files never harm the game in progress.
#include "savegame/SaveGameFixture.h"
#include "savegame/SaveProbe.h"
#include "career/SIM_Publicity.h"
#include "sim/SIM_NamedValue.h"
#include "sim/SIM_Date.h"
#include "career/SIM_EndorsementManager.h"
#include "career/SIM_SongElement.h"
#include "sim/SIM_GameConfig.h"
#include "sim/SIM_Riza.h"
#include "port/AtomicFile.h"
#include "port/Version.h"
#include "sim/SIM_PlayerOptions.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <memory>

namespace fs = std::filesystem;

TEST_F(SaveGameTest, ASecondSaveOfALoadedCareerEqualsTheFirst)
{
    for (unsigned seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        NewGame(2);
        BuildCareer(seed);
        const std::string digest = Digest();
        const auto sums = Sums();
        const std::string w1 = Compose();
        ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("career"));
        EXPECT_EQ(Masked(ReadWholeFile(SaveFormat::SavePath("career"))), Masked(w1));

        // A fresh game, with other ids and another band, is replaced by the save.
        NewGame(3);
        Hire(INSTRUMENT_DRUMS);
        ASSERT_TRUE(SIM_GetLoadGame()->LoadGame("career"));
        EXPECT_EQ(Digest(), digest);
        ExpectSums(sums);
        const std::string w2 = Compose();
        EXPECT_EQ(Masked(w2), Masked(w1));
        EXPECT_TRUE(screens.Alerts().empty()) << screens.Alerts().front();
        // The number of the version text ("Amplivance 0.1").
        EXPECT_FLOAT_EQ(SIM_GetLoadGame()->GetVersion(), std::stof(std::strchr(AmpVersionString(), ' ') + 1));
    }
}

TEST_F(SaveGameTest, TheFileHoldsTheDescribedLayout)
{
    BuildCareer(3);
    const std::string w1 = Compose();
    // Sections in order, each opened and closed on its own line.
    const std::string lined = "\n" + w1;
    size_t at = 0;
    for (const char* tag : {"<xml>", "<header>", "<load_data>", "<riza>", "<date>", "<assets>", "<musicians>",
                            "<band>", "<song_elements>", "<songs>", "<retired_songs>", "<albums>", "<gamemode>",
                            "<recordingstudio>", "<gigs>", "<other_gigs>", "<practice>", "<relationships>",
                            "<endorsements>", "<rehearsal_data>", "<venues>", "<balance>", "<events>",
                            "<finances>", "<fame>", "<globals>", "<statistics>", "<SIM_SIM>", "<misc>", "</xml>"}) {
        const size_t found = lined.find(std::string("\n") + tag + "\n", at);
        ASSERT_NE(found, std::string::npos) << tag;
        at = found + 1;
    }
    EXPECT_EQ(w1.rfind("<xml>\n", 0), 0u);
    EXPECT_EQ(w1.substr(w1.size() - 7), "</xml>\n");
    // Escaped texts, the statistics' two decimals, "none" spellings and a value never
    // holding '<'.
    EXPECT_NE(w1.find("<name>Song &amp; &lt;0&gt;</name>"), std::string::npos);
    EXPECT_NE(w1.find("<floats>123.45,"), std::string::npos);
    EXPECT_NE(w1.find("<songelement>NULL</songelement>"), std::string::npos);
    EXPECT_NE(w1.find("<charity>null</charity>"), std::string::npos);
    EXPECT_NE(w1.find("<version>" + std::string(AmpVersionString()) + "</version>"), std::string::npos);
    EXPECT_TRUE(std::regex_search(w1, std::regex("<date>\\d+/\\d+/\\d+ \\(DD-MM-YYYY\\) - \\d+:\\d+</date>")));
    std::istringstream lines(w1);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(std::regex_match(line, std::regex("</?[^<>]+>|<([^<>/]+)>[^<]*</\\1>"))) << line;
    // Only the player character's attributes: saving and loading never grows the file.
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(w1));
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(Compose()));
    EXPECT_EQ(Compose().size(), w1.size());
}

TEST_F(SaveGameTest, AnEmptyGameWritesEmptyListsAndReadsThemBack)
{
    SIM_Song::Open();
    const std::string w1 = Compose();
    for (const char* list : {"musicians", "songs", "retired_songs", "albums", "other_gigs", "relationships", "fame"})
        EXPECT_NE(w1.find(std::string("<") + list + ">\n</" + list + ">\n"), std::string::npos) << list;
    EXPECT_NE(w1.find("<booked>\n</booked>"), std::string::npos);
    Hire(INSTRUMENT_BASS);
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(w1));
    EXPECT_TRUE(SIM_Musician::All.empty());
    EXPECT_TRUE(SIM_Song::All.empty());
    EXPECT_EQ(Masked(Compose()), Masked(w1));
}

TEST_F(SaveGameTest, LoadingRestoresWhatTheFileDoesNotSpellOut)
{
    BuildCareer(5);
    SIM_Musician* dreamer = nullptr;
    for (SIM_Musician* m : SIM_GetBand()->GetMembers())
        if (m->HasPersonality("imaginitive"))
            dreamer = m;
    ASSERT_NE(dreamer, nullptr);
    const int nextId = SIM_SLIDBase::GetTopSLID();
    const std::string w1 = Compose();
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(w1));

    // The imaginative member owns his inspiration again: leaving takes it away.
    SIM_Musician* restored = nullptr;
    for (SIM_Musician* m : SIM_GetBand()->GetMembers())
        if (m->HasPersonality("imaginitive"))
            restored = m;
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetPermanentEffects().size(), 1u);
    EXPECT_TRUE(SIM_GetRecordCompany()->IsSigned());
    // New objects draw ids from the saved counter on.
    auto* song = new SIM_Song;
    EXPECT_GE(song->GetSLID(), nextId);
    delete song;
    // Tonight's gig reminder and the day's activity count come back.
    EXPECT_EQ(SIM_GetSim()->GetActivities(), 0);
}

TEST_F(SaveGameTest, ASaveMadeWithTheDayUsedUpEndsTheDayWhenLoaded)
{
    BuildCareer(2);
    std::string w1 = Compose();
    const int day = SIM_Date::PPresentDay->DayCount();
    w1 = std::regex_replace(w1, std::regex("<acts>0</acts>"), "<acts>1</acts>");
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(w1));
    EXPECT_EQ(SIM_Date::PPresentDay->DayCount(), day + 1);
}

TEST_F(SaveGameTest, TheLoadMenuSummaryIsReadOrSaysWhyNot)
{
    BuildCareer(4);
    ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("summary"));
    auto config = SIM_GetLoadGame()->GetLoadConfig("summary");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->bandName, "The Amber Teal");
    EXPECT_NEAR(config->cash, SIM_GetFinances()->GetCash(), 0.01f);
    EXPECT_NEAR(config->fame, SIM_GetFame()->GetFame(), 0.01f);
    EXPECT_EQ(config->avatarTexture, SIM_GetRiza()->GetPortraitTexture());
    EXPECT_NE(config->date.find("(DD-MM-YYYY)"), std::string::npos);
    EXPECT_FALSE(config->Refused());
    EXPECT_EQ(config->Reason(), "");

    // A summary that cannot be read says why in the player's words; the log has the
    // reader's reason.
    using SaveFormat::Refusal;
    struct Case {
        std::string text;
        Refusal refusal;
        const char* plain;
        const char* logged;
    };
    const std::string good = Compose();
    for (const Case& c : std::vector<Case> {
             {"", Refusal::Empty, "The file is empty.", "empty file"},
             {"<xml>\n<load_data>\n", Refusal::CutShort, "The file is cut short: its end is missing.",
              "the file ends inside <load_data>"},
             {"<html>\n</html>\n", Refusal::NotASave, "The file is not a saved game of Amplivance.",
              "does not begin with <xml>"},
             {"\x01\x02<<>>", Refusal::Damaged, "The file has been damaged or changed and cannot be read.",
              "broken tag"},
             {good.substr(0, good.find("<riza>")) + "</xml>\n", Refusal::PartMissing,
              "Part of the game is missing from the file.", "missing tag: riza"},
             {good.substr(0, good.find("<load_data>")) + good.substr(good.find("<riza>")), Refusal::PartMissing,
              "Part of the game is missing from the file.", "missing tag: load_data"},
         }) {
        SCOPED_TRACE(c.logged);
        config.reset();
        screens.Clear();
        fs::create_directories(SaveFormat::SaveGamesDir());
        std::ofstream(SaveFormat::SavePath("broken")) << c.text;
        config = SIM_GetLoadGame()->GetLoadConfig("broken");
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->refusal, c.refusal);
        EXPECT_EQ(config->Reason(), c.plain);
        EXPECT_FALSE(config->Newer());
        ASSERT_EQ(screens.reports.size(), 1u);
        EXPECT_NE(screens.reports[0].find(c.logged), std::string::npos) << screens.reports[0];
    }
    config = SIM_GetLoadGame()->GetLoadConfig("missing");
    EXPECT_EQ(config->refusal, Refusal::CannotOpen);
    EXPECT_EQ(config->Reason(), "The file cannot be opened.");
    EXPECT_TRUE(screens.Alerts().empty());
}

// Each reason a save is refused for is told in words of its own from the strings file,
// never the key of a missing text.
TEST_F(SaveGameTest, EveryRefusalIsToldInWordsOfItsOwn)
{
    using SaveFormat::Refusal;
    std::set<std::string> told;
    for (const Refusal refusal : {Refusal::CannotOpen, Refusal::CannotRead, Refusal::Empty, Refusal::TooLarge,
                                  Refusal::CutShort, Refusal::NotASave, Refusal::PartMissing, Refusal::Damaged,
                                  Refusal::Newer}) {
        SIM_LoadConfig summary;
        summary.refusal = refusal;
        const std::string words = summary.Reason();
        SCOPED_TRACE(words);
        EXPECT_TRUE(summary.Refused());
        EXPECT_EQ(summary.Newer(), refusal == Refusal::Newer);
        EXPECT_FALSE(words.empty());
        EXPECT_EQ(words.find('_'), std::string::npos) << "the key of a missing text";
        EXPECT_TRUE(told.insert(words).second) << "told as another";
    }
    EXPECT_EQ(SIM_LoadConfig().Reason(), "");
}

// Every damaged file either loads or is refused with one report and the game untouched.
TEST_F(SaveGameTest, DamagedFilesLoadOrAreRefusedWithoutHarm)
{
    BuildCareer(9);
    const std::string good = Compose();
    const auto replace = [&good](const std::string& pattern, const std::string& with) {
        return std::regex_replace(good, std::regex(pattern), with, std::regex_constants::format_first_only);
    };
    struct Case {
        std::string name;
        std::string text;
        bool loads;
    };
    std::vector<Case> cases = {
        {"empty", "", false},
        {"garbage", std::string("\0\xff<\x01>", 5), false},
        {"no root", good.substr(6), false},
        {"no end", good.substr(0, good.size() - 7), false},
        {"text after the end", good + "<xml>\n", false},
        {"missing key", replace("<cash>[^<]*</cash>\n</finances>", "</finances>"), true},
        {"member id out of range", replace("<member>\n<slid>\\d+</slid>", "<member>\n<slid>99999</slid>"), false},
        {"member id of a song", replace("<member>\n<slid>\\d+</slid>", "<member>\n<slid>" +
                                        std::to_string(SIM_Song::All.front()->GetSLID()) + "</slid>"), true},
        {"negative id", replace("<musician>\n<slid>\\d+</slid>", "<musician>\n<slid>-4</slid>"), false},
        {"repeated musician", replace("(<musicians>\n)(<musician>\n(?:.*\n)*?</musician>\n)", "$1$2$2"), false},
        {"repeated member", replace("(<members>\n)(<member>\n.*\n</member>\n)", "$1$2$2"), true},
        {"unknown venue", replace("<venue>[^<]*</venue>", "<venue>Nowhere Hall</venue>"), true},
        {"unknown asset", replace("<asset>\n<name>[^<]*</name>", "<asset>\n<name>golden kazoo</name>"), true},
        {"unknown element", replace("<0>[^<]*</0>", "<0>nonsense</0>"), true},
        {"raw < in a value", replace("<Name>[^<]*</Name>", "<Name>Ro<ck</Name>"), false},
        {"short comma list", replace("<bpm>[^<]*</bpm>", "<bpm>120,</bpm>"), true},
        {"empty comma list", replace("<ints>[^<]*</ints>", "<ints>,,,</ints>"), true},
        {"huge int", replace("<turncount>\\d+</turncount>", "<turncount>99999999999999999999</turncount>"), true},
        {"huge float", replace("<cash>[^<]*</cash>", "<cash>1e999</cash>"), true},
        {"nan", replace("<effect>[^<]*</effect>", "<effect>nan</effect>"), true},
        {"bad enumeration", replace("<instrument>\\d+</instrument>", "<instrument>77</instrument>"), true},
        {"bad date", replace("<day>\\d+</day>", "<day>-9</day>"), true},
        {"bad counter", replace("<TopSLID>\\d+</TopSLID>", "<TopSLID>0</TopSLID>"), true},
        {"hostile avatar", replace("(<riza>(?:.*\n)*?)<avatar_texture>[^<]*", "$1<avatar_texture>../../x.png"), true},
        {"hostile skin", replace("<skin>[^<]*</skin>", "<skin>..\\\\..\\\\evil</skin>"), true},
        {"hostile portrait", replace("<portrait_sad>[^<]*</portrait_sad>", "<portrait_sad>/etc/passwd</portrait_sad>"), true},
        {"too deep", replace("<header>\n", "<header>\n<a>\n<b>\n<c>\n<d>\n<e>\n<f>\n<g>\n</g>\n</f>\n</e>\n</d>\n</c>\n</b>\n</a>\n"), false},
        {"long tag", replace("<header>\n", "<header>\n<" + std::string(200, 'a') + "></" + std::string(200, 'a') + ">\n"), false},
        {"unclosed section", replace("</band>\n", ""), false},
        {"extra section and lines", replace("<header>\n", "<header>\n<novel>1</novel>\n<extra>\n</extra>\n"), true},
    };
    // Cut after every section.
    std::istringstream lines(good);
    size_t offset = 0;
    int depth = 0;
    for (std::string line; std::getline(lines, line); offset += line.size() + 1) {
        if (line.rfind("</", 0) == 0)
            --depth;
        else if (line.find("</") == std::string::npos)
            ++depth;
        if (depth == 1 && line.rfind("</", 0) == 0)
            cases.push_back({"cut after " + line, good.substr(0, offset + line.size() + 1), false});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(good));
        const std::string before = Masked(Compose());
        screens.Clear();
        const bool loaded = SIM_GetLoadGame()->LoadFromText(c.text);
        EXPECT_EQ(loaded, c.loads);
        EXPECT_LE(screens.Alerts().size(), loaded ? 0u : 1u);
        if (!loaded) {
            EXPECT_EQ(Masked(Compose()), before) << "the game in progress is untouched";
        }
        // Whatever was loaded saves again as a file that loads.
        const std::string again = Compose();
        EXPECT_FALSE(std::regex_search(again, std::regex(">-?(nan|inf)", std::regex::icase)));
        EXPECT_EQ(again.find("../"), std::string::npos);
        EXPECT_TRUE(SIM_GetLoadGame()->LoadFromText(again));
    }
}

TEST_F(SaveGameTest, NamesTheGameCannotUseAreRefused)
{
    struct Case {
        std::string name;
        bool saves;
    };
    for (const Case& c : std::vector<Case> {{"", false}, {"   ", false}, {".hidden", false}, {"a/b", false},
                                            {"a\\b", false}, {"tab\tname", false}, {"line\nname", false},
                                            {std::string(32, 'x'), false}, {std::string(31, 'x'), true},
                                            {"My Band 2", true}}) {
        screens.Clear();
        EXPECT_EQ(SIM_GetSaveGame()->SaveGame(c.name), c.saves) << c.name;
        // The save menu tells the player; the reason is for the log.
        EXPECT_TRUE(screens.Alerts().empty()) << c.name;
        EXPECT_EQ(screens.reports.size(), c.saves ? 0u : 1u) << c.name;
    }
    // Blanks around a name are not part of it.
    ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("  pregig "));
    EXPECT_TRUE(fs::exists(SaveFormat::SavePath("pregig")));
    EXPECT_FALSE(fs::exists(SaveFormat::SavePath("  pregig ")));
    // Saving twice under one name replaces the file.
    ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("twice"));
    SIM_GetBand()->SetName("Renamed");
    ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("twice"));
    EXPECT_NE(ReadWholeFile(SaveFormat::SavePath("twice")).find("<Name>Renamed</Name>"), std::string::npos);
}

TEST_F(SaveGameTest, NamesBeyondAsciiAreUtf8OnDiskAndSingleByteSavesOfBeforeStillLoad)
{
    const fs::path dir = SaveFormat::SaveGamesDir();
    // "Zoë" in the game's text is "Zoë" on disk, as any other program shows it.
    SIM_GetBand()->SetName("Zo\xEB's band");
    ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("Zo\xEB"));
    EXPECT_TRUE(fs::exists(dir / "Zo\xC3\xAB.xml"));
    EXPECT_FALSE(fs::exists(dir / "Zo\xEB.xml"));
    ASSERT_TRUE(SIM_GetLoadGame()->LoadGame("Zo\xEB"));
    EXPECT_EQ(SIM_GetBand()->GetName(), "Zo\xEB's band");

    // A save written before under its single-byte name loads, its summary reads, and its
    // next save moves it to its UTF-8 name.
    const std::string renee = "Ren\xE9" "e";
    fs::copy_file(dir / "Zo\xC3\xAB.xml", dir / (renee + ".xml"));
    ASSERT_TRUE(SIM_GetLoadGame()->LoadGame(renee));
    EXPECT_NE(SIM_GetLoadGame()->GetLoadConfig(renee), nullptr);
    ASSERT_TRUE(SIM_GetSaveGame()->SaveGame(renee));
    EXPECT_TRUE(fs::exists(dir / "Ren\xC3\xA9" "e.xml"));
    EXPECT_FALSE(fs::exists(dir / (renee + ".xml")));
}

namespace {
size_t writeBudget = 0;
ssize_t DiskFillsUp(int fd, const void* data, size_t size)
{
    if (writeBudget == 0) {
        errno = ENOSPC;
        return -1;
    }
    const size_t n = std::min(size, writeBudget);
    writeBudget -= n;
    return ::write(fd, data, n);
}
}

TEST_F(SaveGameTest, AFailedWriteLeavesTheOldSaveIntact)
{
    BuildCareer(6);
    ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("keep"));
    const std::string path = SaveFormat::SavePath("keep");
    const std::string old = ReadWholeFile(path);
    SIM_GetBand()->SetName("Changed Since");
    const auto onlyTheSave = [] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(SaveFormat::SaveGamesDir()))
            names.push_back(e.path().filename().string());
        return names;
    };

    // A full disk, at the first byte and half-way.
    for (size_t budget : {size_t {0}, size_t {5000}}) {
        writeBudget = budget;
        SetAtomicWriteCall(DiskFillsUp);
        screens.Clear();
        EXPECT_FALSE(SIM_GetSaveGame()->SaveGame("keep"));
        SetAtomicWriteCall(nullptr);
        EXPECT_TRUE(screens.Alerts().empty());
        ASSERT_EQ(screens.reports.size(), 1u);
        EXPECT_NE(screens.reports[0].find("No space left"), std::string::npos) << screens.reports[0];
        EXPECT_EQ(ReadWholeFile(path), old);
        EXPECT_EQ(onlyTheSave(), std::vector<std::string> {"keep.xml"}) << "no temporary file is left";
    }

    // A link planted where the save goes is replaced, never written through.
    const std::string victim = (work.Path() / "victim.txt").string();
    std::ofstream(victim) << "precious";
    fs::create_symlink(victim, SaveFormat::SavePath("linked"));
    EXPECT_TRUE(SIM_GetSaveGame()->SaveGame("linked"));
    EXPECT_EQ(ReadWholeFile(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(SaveFormat::SavePath("linked")));

    // A folder that cannot be made: the saves folder's place is taken by a file. Every
    // failure is logged; a failing autosave is told in the game once a sitting, never by
    // an alert, and play goes on.
    fs::remove_all(SaveFormat::SaveGamesDir());
    std::ofstream(SaveFormat::SaveGamesDir()) << "not a folder";
    SIM_GetSaveGame()->StartNewSitting();
    screens.Clear();
    EXPECT_FALSE(SIM_GetSaveGame()->SaveGame("keep"));
    EXPECT_FALSE(SIM_GetSaveGame()->SaveGame("autosave"));
    EXPECT_FALSE(SIM_GetSaveGame()->SaveGame("autosave"));
    EXPECT_TRUE(screens.Alerts().empty());
    EXPECT_EQ(screens.reports.size(), 3u);
    EXPECT_EQ(std::count(screens.calls.begin(), screens.calls.end(), "ShowTextureMessage notset.dds"), 1);
}

TEST_F(SaveGameTest, TheDayPassAutosavesOnlyWithTheToggleOn)
{
    BuildCareer(8);
    SIM_InstallAutosave(); // as the game does at start-up
    const std::string path = SaveFormat::SavePath("autosave");
    SIM_GetPlayerOptions()->SetToggle(SIM_PlayerOptions::TOGGLE_AUTOSAVE, false);
    EndDays(1);
    EXPECT_FALSE(fs::exists(path));
    SIM_GetPlayerOptions()->SetToggle(SIM_PlayerOptions::TOGGLE_AUTOSAVE, true);
    EndDays(1);
    SIM_GetPlayerOptions()->SetToggle(SIM_PlayerOptions::TOGGLE_AUTOSAVE, false);
    ASSERT_TRUE(fs::exists(path));
    // The autosave holds the new day with its activities not yet begun.
    const int day = SIM_Date::PPresentDay->DayCount();
    const std::string digest = Digest();
    ASSERT_TRUE(SIM_GetLoadGame()->LoadGame("autosave"));
    EXPECT_EQ(SIM_Date::PPresentDay->DayCount(), day);
    EXPECT_EQ(SIM_GetSim()->GetActivities(), 0);
    EXPECT_TRUE(screens.Alerts().empty());
}

// The day pass writes the autosave once, after every other step of the day: whatever kind
// of day it was, the file is the game as the pass left it (the stage reached, the break
// and its gift, the sponsors' day, the year's turn and the day counted), byte for byte a
// save of the running game made then; the game loaded from it saves the same again and
// tells none of the day's stories a second time.
TEST_F(SaveGameTest, TheAutosaveIsTheGameAsTheWholeDayPassLeftIt)
{
    struct StuckBalance : SIM_EventsBalance {
        int GetStatus() override { return StatusStuck; }
        float GetNetWorth() override { return 460.0f; }
    } stuck;
    struct Restore {
        ~Restore() { SIM_Events::SetBalance(nullptr); }
    } restore;
    int writes = 0;
    SIM_SIM::SetAutosaveWriter([&writes] {
        ++writes;
        SIM_GetSaveGame()->SaveGame("autosave");
    });
    struct Resetting {
        ~Resetting() { SIM_SIM::SetAutosaveWriter(nullptr); }
    } resetting;

    // What a day of each kind tells the player; an ordinary day tells none of it.
    const char* const stories[] = {"ShowCareerStage", "OpenEndorsement", "ShowCaption", "ActivateYearlyReview"};
    struct Case {
        const char* day;
        const char* told; // the story the day tells; null: none
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"an ordinary day", nullptr, [] {}},
        {"the band's new stage", "ShowCareerStage", [] { SIM_GetGameMode()->SetCurrentMode(SIM_GameMode::DREAMER); }},
        {"a sponsor's offer", "OpenEndorsement",
         [] {
             SIM_NamedValueList::ForceGlobal("manager", 1.0f);
             SetFame(500.0f); // an offer is then certain once ten days have passed
             SIM_GetEndorsements()->SetDays(10);
         }},
        {"a lucky break", "ShowCaption",
         [&stuck] {
             SIM_Events::SetBalance(&stuck);
             SIM_GetEvents()->SetDaysSinceLastEvent(20);
             SIM_GetEvents()->SetFired(SIM_Events::WEALTHY_RELATIVE, false); // the great-aunt's cheque
         }},
        {"the year's end", "ActivateYearlyReview", [this] { EndDays(SIM_Date::DaysPerYear - 1); }},
    };
    const std::string path = SaveFormat::SavePath("autosave");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        NewGame(2);
        SIM_Events::SetBalance(nullptr);
        HireFullBand();
        // A band with too few songs to gig stays an amateur: no stage to tell of unless the
        // day is made for it.
        SIM_GetGameMode()->SetCurrentMode(SIM_GameMode::AMATEUR);
        ASSERT_FALSE(SIM_Song::EnoughSongsToGig());
        // Every lucky break had already, unless the day is made for one.
        for (int id = 0; id < SIM_Events::NumEvents; ++id)
            SIM_GetEvents()->SetFired(id, true);
        c.arrange();
        std::filesystem::remove(path);
        SIM_GetPlayerOptions()->SetToggle(SIM_PlayerOptions::TOGGLE_AUTOSAVE, true);
        screens.Clear();
        writes = 0;
        SIM_GetSim()->EndDay();
        SIM_GetPlayerOptions()->SetToggle(SIM_PlayerOptions::TOGGLE_AUTOSAVE, false);
        const auto said = [this](const char* story) {
            return std::any_of(screens.calls.begin(), screens.calls.end(),
                               [story](const std::string& call) { return call.rfind(story, 0) == 0; });
        };
        for (const char* story : stories)
            EXPECT_EQ(said(story), c.told && std::string(c.told) == story) << story;
        EXPECT_EQ(writes, 1);
        ASSERT_TRUE(fs::exists(path));
        const std::string now = Masked(Compose());
        const std::string file = Masked(ReadWholeFile(path));
        EXPECT_EQ(file, now);

        ASSERT_TRUE(SIM_GetLoadGame()->LoadGame("autosave"));
        EXPECT_EQ(Masked(Compose()), file);
        EXPECT_TRUE(screens.Alerts().empty()) << screens.Alerts().front();
        // The game loaded has the day's story behind it: the days after tell none of it again.
        screens.Clear();
        EndDays(3);
        for (const char* story : stories)
            EXPECT_FALSE(said(story)) << story;
        EXPECT_TRUE(screens.Alerts().empty()) << screens.Alerts().front();
    }
}

// What the file used to drop, or the load used to set up wrong: the covers, the day's
// publicity and charity offers beside the rest of the page, the studio's "enough songs",
// the musician who unlocked an element a record also unlocks, and the faces in use.
TEST_F(SaveGameTest, ALoadGivesBackWhatTheDayAndTheBandHad)
{
    BuildCareer(4);
    SIM_Song::All[1]->SetCover(true);
    SIM_Song::Retired.front()->SetCover(true);
    // An element a member brought, then a record that unlocks it too.
    SIM_AssetMusic* record = nullptr;
    for (SIM_AssetMusic* m : SIM_AssetMusic::All)
        if (!m->IsOwned() && m->GetUnlock() && !m->GetUnlock()->IsAvailable())
            record = m;
    ASSERT_NE(record, nullptr);
    SIM_Musician* bringer = SIM_GetBand()->GetMembers().front();
    record->GetUnlock()->UnlockElement(bringer);
    record->Purchase(true);
    record->SetTracksListenedTo(100);
    ASSERT_EQ(record->GetUnlock()->GetUnlocker(), bringer);
    const std::string element = record->GetUnlock()->GetName(), bringerName = bringer->GetFullName();
    // A day that offers publicity and a charity gig.
    Set("RS_CHARITY_GIG_CHANCE", 1.0f);
    for (SIM_PublicityEventType* type : SIM_PublicityEventType::All)
        if (type->GetClass() == SIM_PublicityEventType::ORDINARY) {
            type->SetMinimumFame(0.0f);
            type->SetChances(1.0f, 1.0f);
        }
    EndDays(1);
    const std::string page = DaysPage();
    for (const char* kind : {"2 ", "3 ", "4 "})
        ASSERT_NE(("\n" + page).find(std::string("\n") + kind), std::string::npos) << page;
    SIM_Song::UpdateSongsForStudio(); // as the album window does once it has made an album
    const bool songsForStudio = SIM_Song::BSongsForStudio;
    std::vector<bool> covers;
    for (const auto* list : {&SIM_Song::All, &SIM_Song::Retired})
        for (const SIM_Song* s : *list)
            covers.push_back(s->IsCover());
    const std::string w1 = Compose();

    // A fresh process has no faces to hand out before the load.
    SIM_GetPortraits()->Close();
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(w1));
    EXPECT_EQ(DaysPage(), page);
    EXPECT_EQ(SIM_Song::BSongsForStudio, songsForStudio);
    std::vector<bool> loadedCovers;
    for (const auto* list : {&SIM_Song::All, &SIM_Song::Retired})
        for (const SIM_Song* s : *list)
            loadedCovers.push_back(s->IsCover());
    EXPECT_EQ(loadedCovers, covers);
    const SIM_Person* unlocker = SIM_SongElement::GetByName(element)->GetUnlocker();
    ASSERT_NE(unlocker, nullptr);
    EXPECT_EQ(unlocker->GetFullName(), bringerName);
    EXPECT_FALSE(FaceIsFree(SIM_GetRiza()->GetPortraitTexture()));
    EXPECT_FALSE(SIM_GetPortraits()->GetFreeMale().empty());
    for (const SIM_Musician* m : SIM_Musician::All)
        EXPECT_FALSE(FaceIsFree(FaceOf(m->GetMoodPortrait(3)))) << m->GetFullName();
    EXPECT_EQ(Masked(Compose()), Masked(w1));

    // A face the game cannot use is replaced in every mood by one of the database's.
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(std::regex_replace(
        w1, std::regex("<portrait_sad>[^<]*</portrait_sad>"), "<portrait_sad>/etc/passwd</portrait_sad>",
        std::regex_constants::format_first_only)));
    ASSERT_FALSE(SIM_Musician::All.empty());
    const SIM_Musician* renewed = SIM_Musician::All.front(); // the file's first musician
    const std::string face = FaceOf(renewed->GetMoodPortrait(3));
    const auto& faces = renewed->GetGender() == SIM_GENDER_FEMALE ? SIM_GetPortraits()->GetAllFemale()
                                                                  : SIM_GetPortraits()->GetAllMale();
    EXPECT_NE(std::find(faces.begin(), faces.end(), face), faces.end()) << face;
    EXPECT_EQ(renewed->GetMoodPortrait(0), face + "_vsad.jpg");
    EXPECT_EQ(renewed->GetMoodPortrait(1), face + "_sad.jpg");
    EXPECT_EQ(renewed->GetMoodPortrait(2), face + "_neutral.jpg");
    EXPECT_FALSE(FaceIsFree(face));

    // A new game chooses its own studio.
    ASSERT_NE(SIM_RecordingStudio::GetCurrentStudio(), nullptr);
    NewGame(1);
    EXPECT_EQ(SIM_RecordingStudio::GetCurrentStudio(), nullptr);
    EXPECT_TRUE(screens.Alerts().empty()) << screens.Alerts().front();
}

// What booking took for the room comes back with the booking, whatever the band's discount
// and the room's rental are by the time the save is loaded; a booking saved before that was
// kept, or whose figure is no number, is taken to have cost what the band would be charged
// for it now. A charity gig took nothing either way.
TEST_F(SaveGameTest, ABookingKeepsWhatItsRoomHireTook)
{
    BuildCareer(5);
    Hire(INSTRUMENT_VOCALS, 0.5f, {"businessman"});
    const auto booked = [](SIM_Gig::GIGTYPE type) {
        for (SIM_Gig* g : SIM_Gig::BookedGigs)
            if (g->GetType() == type)
                return g;
        return static_cast<SIM_Gig*>(nullptr);
    };
    ASSERT_NE(booked(SIM_Gig::NORMAL), nullptr);
    ASSERT_NE(booked(SIM_Gig::CHARITY), nullptr);
    const float paid = booked(SIM_Gig::NORMAL)->GetHireCharged();
    const float rental = booked(SIM_Gig::NORMAL)->GetVenue()->GetRental();
    const std::string kept = Compose();
    // The hire line of the booking of the type.
    const auto hireOf = [&kept](SIM_Gig::GIGTYPE type, const std::string& with) {
        const std::string text = std::regex_replace(
            kept, std::regex("(<booking>\n<type>" + std::to_string(type) + "</type>\n(?:.*\n)*?)<hire>[^<]*</hire>\n"),
            "$1" + with, std::regex_constants::format_first_only);
        EXPECT_NE(text, kept);
        return text;
    };
    // The band haggles harder by the time the save is loaded.
    Set("RS_BUSINESS_DISCOUNT", 20.0f);
    const float now = SIM_Finances::DiscountedPrice(rental);
    ASSERT_NE(now, paid);
    const std::string corrected = "1 value was outside the game's limits and set within them. Everything else was loaded.";
    struct Case {
        const char* what;
        std::string text;
        float hire;         // the normal gig's
        std::string notice; // the player's, on loading
    };
    const Case cases[] = {
        {"kept", kept, paid, ""},
        // As a booking made before its room's rental came down reads.
        {"above its room's rental now", hireOf(SIM_Gig::NORMAL, "<hire>" + SaveFormat::FormatFloat(3 * rental) + "</hire>\n"),
         3 * rental, ""},
        {"saved before it was kept", std::regex_replace(kept, std::regex("<hire>[^<]*</hire>\n"), ""), now, ""},
        {"no number", hireOf(SIM_Gig::NORMAL, "<hire>lots</hire>\n"), now, corrected},
        {"a charity gig said to have paid", hireOf(SIM_Gig::CHARITY, "<hire>120</hire>\n"), paid, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(c.text));
        EXPECT_EQ(SIM_GetLoadGame()->GetDroppedNotice(), c.notice);
        ASSERT_NE(booked(SIM_Gig::NORMAL), nullptr);
        EXPECT_FLOAT_EQ(booked(SIM_Gig::NORMAL)->GetHireCharged(), c.hire);
        ASSERT_NE(booked(SIM_Gig::CHARITY), nullptr);
        EXPECT_EQ(booked(SIM_Gig::CHARITY)->GetHireCharged(), 0.0f);
    }
}

// A save of the format written before the covers and the day's offers were kept (the
// release's own) loads whole, as it did.
// The morning's page comes back whole: the gig missed last night, the band's words, the
// offers, in their order; a notice or a line of a musician the file does not hold is left
// out with the one notice.
TEST_F(SaveGameTest, TheMorningsPageComesBackWithTheMissedGigAndTheBandsWords)
{
    BuildCareer(5);
    SIM_Gig* gig = SIM_Gig::BookedGigs.front();
    while (!SIM_Date::IsToday(&gig->GetDate()))
        EndDays(1);
    EndDays(1); // the gig went by unplayed
    const std::vector<SIM_Musician*>& members = SIM_GetBand()->GetMembers();
    SIM_Message::AddMessage("If one more thing goes wrong this week I'm going to lose it", members[0]);
    SIM_Message::AddMessage("I need to get some proper sleep", members[1]);
    const std::string page = DaysPage();
    ASSERT_NE(page.find("5 Missed gig at"), std::string::npos) << page;

    const std::string text = Compose();
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(text));
    EXPECT_EQ(DaysPage(), page);
    EXPECT_EQ(SIM_GetLoadGame()->GetDroppedNotice(), "");

    const std::string lost = std::regex_replace(text, std::regex("<venue>[^<]*</venue>\n<type>0</type>\n</missed_gig>"),
                                                "<venue>nowhere</venue>\n<type>0</type>\n</missed_gig>");
    ASSERT_NE(lost, text);
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(lost));
    EXPECT_EQ(DaysPage().find("Missed gig"), std::string::npos);
    EXPECT_NE(SIM_GetLoadGame()->GetDroppedNotice().find("1 missed gig"), std::string::npos)
        << SIM_GetLoadGame()->GetDroppedNotice();
    EXPECT_TRUE(screens.Alerts().empty()) << screens.Alerts().front();
}

TEST_F(SaveGameTest, ASaveOfTheEarlierFormatStillLoads)
{
    const std::string earlier = ReadWholeFile(SourceDir() + "/tests/savegame/fixtures/saved_before_offers.xml");
    ASSERT_FALSE(earlier.empty());
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(earlier));
    EXPECT_FLOAT_EQ(SIM_GetLoadGame()->GetVersion(), 1.13f);
    EXPECT_EQ(SIM_GetBand()->GetName(), "The Amber Teal");
    EXPECT_FALSE(SIM_GetBand()->GetMembers().empty());
    // Written again, it differs only by what the file keeps now: the layout number, the
    // cover flags, the day's offers and words, the order the assets came in, the figures
    // as they stood (attribute values, the band's stress, each musician's motivation,
    // expectation and wish), what each booking's room hire took, the newer pieces, and
    // numbers written with the digits that give them back exactly.
    std::string again = Masked(Compose());
    for (const char* added : {"<format>1</format>\n", "<cover>[01]</cover>\n", "<offers>\n(?:.*\n)*?</offers>\n",
                              "<hire>[^<]*</hire>\n",
                              "<acquired>\n(?:.*\n)*?</acquired>\n", "<value>[^<]*</value>\n(?=</attribute>)",
                              "<attribute>\n</attribute>\n(?=<communal assets>)",
                              "<motivation>.*\n<expectation>.*\n<desired>.*\n"})
        again = std::regex_replace(again, std::regex(added), "");
    // The version is this build's.
    again = std::regex_replace(again, std::regex("<version>[^<]*</version>"), "<version>Final 1.13</version>");
    const auto threePlaces = [](const std::string& text) {
        static const std::regex number(">(-?[0-9]+(?:\\.[0-9]+)?(?:e[-+][0-9]+)?)<");
        std::string out;
        std::string::const_iterator from = text.begin();
        for (std::sregex_iterator it(text.begin(), text.end(), number), end; it != end; ++it) {
            out.append(from, text.begin() + it->position(1));
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%.3f", std::strtod(it->str(1).c_str(), nullptr));
            out += buffer;
            from = text.begin() + it->position(1) + it->length(1);
        }
        out.append(from, text.end());
        return out;
    };
    EXPECT_EQ(threePlaces(WithoutNewerPieces(again)), threePlaces(Masked(WithoutNewerPieces(earlier))));
    EXPECT_TRUE(screens.Alerts().empty()) << screens.Alerts().front();
}

// A signed band's save written before the rules moved into the simulation and the venues,
// studios and balance values were retuned loads whole, saves and loads again unchanged,
// and plays on.
TEST_F(SaveGameTest, ASaveFromBeforeTheRetuningStillLoadsAndPlaysOn)
{
    const std::string earlier = ReadWholeFile(SourceDir() + "/tests/savegame/fixtures/signed_band_day190.xml");
    ASSERT_FALSE(earlier.empty());
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(earlier));
    EXPECT_TRUE(screens.Alerts().empty()) << screens.Alerts().front();
    EXPECT_EQ(SIM_GetBand()->GetMembers().size(), 4u);
    EXPECT_TRUE(SIM_GetRecordCompany()->IsSigned());
    EXPECT_FALSE(SIM_Gig::BookedGigs.empty());
    EXPECT_NE(SIM_RecordingStudio::GetCurrentStudio(), nullptr);
    // Written again in today's format (which keeps more than it did), it reads back to
    // the same save.
    const std::string written = Compose();
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(written));
    EXPECT_EQ(Masked(Compose()), Masked(written));
    for (int day = 0; day < 30; ++day)
        SIM_GetSim()->EndDay();
    EXPECT_TRUE(screens.Alerts().empty()) << screens.Alerts().front();
}

// A game saved when the table was smaller and three of a new song's pieces were still to
// be unlocked: every song gets a fit with the newer pieces, so an old song can take one;
// the starting pieces stay known, also when the member the file names as their unlocker
// leaves.
TEST_F(SaveGameTest, AnOlderSavesSongsTakeTheNewerPiecesAndKeepTheStartingOnes)
{
    const std::string earlier = ReadWholeFile(SourceDir() + "/tests/savegame/fixtures/signed_band_day190.xml");
    ASSERT_FALSE(earlier.empty());
    ASSERT_EQ(earlier.find("<name>doubletime</name>"), std::string::npos) << "the fixture predates the newer pieces";
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(earlier));
    for (const auto* songs : {&SIM_Song::All, &SIM_Song::Retired})
        for (SIM_Song* song : *songs)
            for (const SIM_SongElement* e : SIM_SongElement::All) {
                const SIM_Song::ElementSuitability* fit = song->GetElementSuitability(e);
                ASSERT_NE(fit, nullptr) << song->GetName() << " / " << e->GetName();
                EXPECT_GE(fit->suitability, 0.0f);
                EXPECT_LE(fit->suitability, e->GetBaseQuality()) << e->GetName();
            }
    SIM_Song* old = SIM_Song::All.front();
    old->AddElement(Element("doubletime"), SONG_SECTION_OUTTRO);
    old->CalculateQuality();
    EXPECT_GT(old->GetSuitability(Element("doubletime")), 0.0f);

    SIM_SongElement* uptempo = Element("uptempo");
    SIM_Musician* bringer = nullptr;
    for (SIM_Musician* m : SIM_GetBand()->GetMembers())
        if (m->GetSongElement() == uptempo)
            bringer = m;
    ASSERT_NE(bringer, nullptr);
    ASSERT_EQ(uptempo->GetUnlocker(), bringer) << "the file names him";
    SIM_GetBand()->RemoveMusician(bringer);
    for (const char* n : SIM_Song::DefaultElementNames())
        EXPECT_TRUE(Element(n)->IsAvailable()) << n;
    EXPECT_TRUE(screens.Alerts().empty()) << screens.Alerts().front();
}

// The player character keeps the avatar's name: a file holds it twice (the load menu's
// summary and the player's own section), a load takes it back and a save writes the same
// name in both places, whether or not the picture is installed where the game runs.
TEST_F(SaveGameTest, TheAvatarLoadsIntoThePlayerAndIsWrittenBackInBothPlaces)
{
    const auto avatars = [](const std::string& text) {
        static const std::regex line("<avatar_texture>([^<]*)</avatar_texture>");
        std::vector<std::string> found;
        for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it)
            found.push_back(it->str(1));
        return found;
    };
    SIM_GameConfig* config = SIM_GetGameConfig();
    const std::shared_ptr<void> restore(nullptr, [config, chosen = config->GetAvatarTexture()](void*) {
        config->SetAvatarTexture(chosen);
    });

    const std::string earlier = ReadWholeFile(SourceDir() + "/tests/savegame/fixtures/signed_band_day190.xml");
    ASSERT_EQ(avatars(earlier), std::vector<std::string>(2, ""));
    for (const std::string avatar : {"", "f_not_installed_here.jpg"}) {
        SCOPED_TRACE(avatar);
        const std::string text = std::regex_replace(earlier, std::regex("<avatar_texture>[^<]*<"),
                                                    "<avatar_texture>" + avatar + "<");
        ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(text));
        EXPECT_EQ(SIM_GetRiza()->GetPortraitTexture(), avatar);
        EXPECT_EQ(avatars(Compose()), std::vector<std::string>(2, avatar));
    }

    // Today's save of a game started with one face, loaded over a game with another.
    config->SetAvatarTexture("f_today_03.jpg");
    NewGame(2);
    const std::string today = Compose();
    EXPECT_EQ(avatars(today), std::vector<std::string>(2, "f_today_03.jpg"));
    config->SetAvatarTexture("m_other_01.jpg");
    NewGame(2);
    ASSERT_EQ(SIM_GetRiza()->GetGender(), SIM_GENDER_MALE);
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(today));
    EXPECT_EQ(SIM_GetRiza()->GetPortraitTexture(), "f_today_03.jpg");
    EXPECT_EQ(SIM_GetRiza()->GetGender(), SIM_GENDER_FEMALE);
    EXPECT_EQ(Masked(Compose()), Masked(today));
    EXPECT_TRUE(screens.Alerts().empty()) << screens.Alerts().front();
}

// The skin is the game's own: a load takes the saved one, installed or not, and a save
// writes it back.
TEST_F(SaveGameTest, TheSkinLoadsIntoTheGameAndIsWrittenBack)
{
    const std::string written = Compose();
    ASSERT_NE(written.find("<skin>skin_night</skin>"), std::string::npos);
    SIM_GetGameConfig()->SetSkin("neon");
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(written));
    EXPECT_EQ(SIM_GetGameConfig()->GetSkin(), "skin_night");
    EXPECT_EQ(Masked(Compose()), Masked(written));
}

// A save carries the version text the game named at start-up (its config's build).
TEST_F(SaveGameTest, TheSaveCarriesTheVersionTheGameNamed)
{
    SIM_SIM* sim = SIM_GetSim();
    const std::shared_ptr<void> restore(nullptr, [sim, before = sim->GetVersionString()](void*) {
        sim->SetVersionString(before);
    });
    sim->SetVersionString("Amplivance 7.25");
    const std::string written = Compose();
    EXPECT_NE(written.find("<version>Amplivance 7.25</version>"), std::string::npos);
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(written));
    EXPECT_FLOAT_EQ(SIM_GetLoadGame()->GetVersion(), 7.25f);
}

// A save from other data books a charity gig for a charity this game does not know: the
// gig could never be played, so the load drops it and tells the player once.
TEST_F(SaveGameTest, ACharityGigForAnUnknownCharityIsDroppedWithOneNotice)
{
    BuildCareer(4);
    const std::string known = SIM_GetCharityGigManager()->GetCharities().front()->name;
    const std::string good = Compose();
    const std::string other =
        std::regex_replace(good, std::regex("<charity>" + known + "</charity>"), "<charity>lost cause</charity>");
    ASSERT_NE(other, good);
    const auto charityGigs = [] {
        return std::count_if(SIM_Gig::BookedGigs.begin(), SIM_Gig::BookedGigs.end(),
                             [](const SIM_Gig* g) { return g->GetType() == SIM_Gig::CHARITY; });
    };
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(good));
    const size_t booked = SIM_Gig::BookedGigs.size();
    ASSERT_EQ(charityGigs(), 1);
    screens.Clear();
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(other));
    EXPECT_EQ(SIM_Gig::BookedGigs.size(), booked - 1);
    EXPECT_EQ(charityGigs(), 0);
    EXPECT_EQ(screens.Count("ShowTextureMessage option_yourgig_cancelled.jpg"), 1);
    EXPECT_TRUE(screens.Alerts().empty());
    // Saved again, the dropped gig stays gone.
    EXPECT_EQ(Compose().find("lost cause"), std::string::npos);
}
