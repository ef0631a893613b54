// The ids a save ties its records together with: a file whose ids are no ids, lie outside
// the id space or name two objects is refused in the player's words and changes nothing;
// after any load every id names one object and every reference the object meant.
#include "savegame/SaveGameFixture.h"
#include "savegame/SaveProbe.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

// Every file of the save folder with its contents.
std::map<std::string, std::string> SaveFolder()
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(SaveFormat::SaveGamesDir()))
        files[entry.path().filename().string()] = ReadWholeFile(entry.path().string());
    return files;
}

std::string FirstMatch(const std::string& text, const char* pattern)
{
    std::smatch m;
    EXPECT_TRUE(std::regex_search(text, m, std::regex(pattern))) << pattern;
    return m.size() > 1 ? m[1].str() : "";
}

// Each album's title with its tracks' names, and each song with its album's title: what
// the references between them mean.
std::string AlbumsAndTracks()
{
    std::string out;
    for (const SIM_Album* a : SIM_Album::All) {
        out += a->GetTitle() + ":";
        for (const SIM_Song* s : a->GetTracks())
            out += " " + s->GetName();
        out += "\n";
    }
    for (const SIM_Song* s : SIM_Song::All)
        out += s->GetName() + " on " + (s->GetAlbum() ? s->GetAlbum()->GetTitle() : "-") + "\n";
    return out;
}

} // namespace

TEST_F(SaveGameTest, DamagedIdsAreRefusedInPlainWordsOrRenumberedWithEveryReferenceKept)
{
    BuildCareer(7);
    const std::string good = Compose();
    const std::string musician = FirstMatch(good, "<musician>\n<slid>(\\d+)");
    const std::string song = FirstMatch(good, "<songs>\n<song>\n<slid>(\\d+)");
    const std::string album = FirstMatch(good, "<album>\n<slid>(\\d+)");
    const auto edit = [&good](const std::string& pattern, const std::string& with) {
        const std::string text =
            std::regex_replace(good, std::regex(pattern), with, std::regex_constants::format_first_only);
        EXPECT_NE(text, good) << pattern;
        return text;
    };
    const char* musicianId = "(<musician>\n<slid>)\\d+";
    const char* songId = "(<songs>\n<song>\n<slid>)\\d+";
    const char* albumId = "(<album>\n<slid>)\\d+";
    const char* rizaId = "(<riza>\n<SLID>)\\d+";
    const char* secondMusicianId = "(<musician>\n<slid>\\d+</slid>\n(?:.*\n)*?<musician>\n<slid>)\\d+";

    struct Case {
        const char* name;
        std::string text;
        bool loads; // renumbered where that is safe, else refused
    };
    const std::vector<Case> cases = {
        // An object's own id that is no id.
        {"musician id with decimals", edit(musicianId, "$0113000000.000"), false},
        {"song id a word", edit(songId, "$01twelve"), false},
        {"album id empty", edit(albumId, "$01"), false},
        {"player character id missing", edit("(<riza>\n)<SLID>\\d+</SLID>\n", "$01"), false},
        {"musician id negative", edit(musicianId, "$01-4"), false},
        {"song id at the end of the id space", edit(songId, "$0199000"), false},
        {"album id beyond any whole number", edit(albumId, "$0199999999999999999999"), false},
        // One id for two objects, of two kinds or of one.
        {"song with a musician's id", edit(songId, "$01" + musician), false},
        {"album with a song's id", edit(albumId, "$01" + song), false},
        {"player character with a musician's id", edit(rizaId, "$01" + musician), false},
        {"retired song with a live song's id", edit("(<retired_songs>\n<song>\n<slid>)\\d+", "$01" + song), false},
        {"two musicians with one id", edit(secondMusicianId, "$01" + musician), false},
        {"two albums with one id", edit("(<album>\n<slid>\\d+</slid>\n(?:.*\n)*?<album>\n<slid>)\\d+", "$01" + album),
         false},
        // References that are no ids.
        {"band member named by a fraction", edit("(<member>\n<slid>)\\d+", "$011.5"), false},
        {"relationship naming below none", edit("(<P1_SLID>)[^<]*", "$01-2"), false},
        {"album track past the id space", edit("(<track>\n<slid>)\\d+", "$0199000"), false},
        {"rehearsal record without its owner", edit("<owner_slid>[^<]*</owner_slid>\n", ""), false},
        // A song naming its album by another object's id: the album's id is the loader's
        // to give, so it takes a free one and keeps its tracks.
        {"song's album named by a musician's id", edit("(<albumslid>)\\d+", "$01" + musician), true},
    };

    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(good));
    const std::string before = Masked(Compose());
    const std::string digest = Digest();
    const std::string albums = AlbumsAndTracks();
    fs::create_directories(SaveFormat::SaveGamesDir());
    ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("bystander"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(good));
        std::ofstream(SaveFormat::SavePath("damaged ids"), std::ios::binary) << c.text;
        const auto folder = SaveFolder();
        screens.Clear();
        const bool loaded = SIM_GetLoadGame()->LoadGame("damaged ids");
        EXPECT_EQ(loaded, c.loads);
        EXPECT_EQ(SaveFolder(), folder) << "a load writes nothing";
        EXPECT_TRUE(screens.Alerts().empty());
        EXPECT_EQ(IdClashes(), std::vector<std::string>());
        if (loaded) {
            EXPECT_EQ(Digest(), digest);
            EXPECT_EQ(AlbumsAndTracks(), albums);
            continue;
        }
        EXPECT_EQ(SIM_GetLoadGame()->GetFailure(), "The file has been damaged or changed and cannot be read.");
        ASSERT_EQ(screens.reports.size(), 1u);
        EXPECT_NE(screens.reports[0].find("bad id"), std::string::npos) << screens.reports[0];
        EXPECT_EQ(Masked(Compose()), before) << "the game in progress is untouched";
        EXPECT_EQ(SIM_GetLoadGame()->GetLoadConfig("damaged ids")->Reason(), SIM_GetLoadGame()->GetFailure());
    }
}

// Saves of this game and of earlier ones: once loaded, and as the career goes on, every
// id names one object, and saved again they read back to the same game.
TEST_F(SaveGameTest, AfterALoadEveryIdNamesOneObject)
{
    BuildCareer(8);
    std::vector<std::pair<std::string, std::string>> saves = {{"this game's", Compose()}};
    for (const char* fixture : {"saved_before_offers.xml", "signed_band_day190.xml", "saved_before_format_number.xml"})
        saves.emplace_back(fixture, ReadWholeFile(SourceDir() + "/tests/savegame/fixtures/" + fixture));
    for (const auto& [name, text] : saves) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(text));
        EXPECT_EQ(IdClashes(), std::vector<std::string>());
        const std::string written = Compose();
        ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(written));
        EXPECT_EQ(Masked(Compose()), Masked(written));
        EndDays(5);
        EXPECT_EQ(IdClashes(), std::vector<std::string>());
    }
}
