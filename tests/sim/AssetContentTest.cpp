// The shipped asset catalogue, checked row by row as the game reads it, and against the
// rules other parts of the game rely on: the names they test, what the shop can sell and
// what can be sold back without leaving an effect behind.
#include "career/SIM_Asset.h"
#include "engine/CSpreadsheet.h"
#include "engine/IniLoader.h"
#include "sim/SimFixture.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

namespace {

// One catalogue row cut into its parts.
struct AssetRow {
    std::string at; // where it is, for messages
    std::vector<std::string> cells; // from the kind on, the marker dropped
    // Named cells copied out by Cut; they stay empty when the row has fewer than 16 cells.
    std::string kind, name, store, texture, sound, group, assignee;
    std::set<std::string> flags;
    std::vector<std::string> own, modifiers;
    bool ended = false;
    bool Has(const char* flag) const { return flags.count(flag) > 0; }
};

// How many kind-specific cells Cut takes from index 15 on; one more cell is then passed over
// before the modifiers start. For merchandise, cells 15 to 17 are its own, cell 18 is skipped and
// modifiers begin at 19. A kind not listed gets no own cells.
const std::map<std::string, size_t> kOwnCells = {
    {"instrument", 1}, {"stage_equipment", 2}, {"merchandise", 3}, {"video", 2}, {"recorded_music", 2}, {"general", 0},
};
const std::set<std::string> kStores = {"instruments", "lighting", "effects", "music", "merchandise", "staff", "general"};
const std::set<std::string> kFlags = {"DESIRABLE", "STEALABLE", "SELLABLE", "SERVICE", "REBUYABLE", "EMPLOYEE"};
const std::set<std::string> kAssignees = {"", "BAND", "KEYBOARD", "DRUMS", "BASS", "GUITAR", "SAXOPHONE", "VOCALS"};

// Splits a list cell with the game's own splitter, so flags, modifiers and track lists are cut the
// way the game cuts them.
std::vector<std::string> Pieces(const std::string& text)
{
    return SIM_Asset::SplitAtCommas(text);
}

class AssetContentTest : public SimTest {
protected:
    // Reads the same file the game reads and cuts every row, labelling each with its line in that
    // file so a failing row can be found.
    void SetUp() override
    {
        SimTest::SetUp();
        CSpreadsheet sheet(SIM_Asset::File);
        for (size_t r = 0; r < sheet.size(); ++r)
            rows.push_back(Cut(sheet[r], "row at line " + std::to_string(sheet.GetLineNumber(r))));
    }

    static AssetRow Cut(const std::string& text, const std::string& at)
    {
        AssetRow row;
        row.at = at;
        CSV csv;
        csv.Initialise(text, ',');
        // Drops the first cell, the row marker, so cells[0] is the kind.
        csv.GetNextToken();
        while (!csv.Finished())
            row.cells.push_back(csv.GetNextString());
        // A short row keeps only its raw cells and location; the 17-cell assertion in
        // EveryRowIsWellFormed reports it.
        if (row.cells.size() < 16)
            return row;
        row.kind = row.cells[0];
        row.name = row.cells[1];
        row.store = row.cells[3];
        row.texture = row.cells[5];
        row.sound = row.cells[6];
        row.group = row.cells[11];
        row.assignee = row.cells[12];
        for (const std::string& f : Pieces(row.cells[13]))
            row.flags.insert(f);
        const auto own = kOwnCells.find(row.kind);
        // For an instrument, own is 1: cells[15] is its own, cells[16] is passed over and
        // modifiers begin at cells[17]. The i < size bound stops a short row from being read past
        // its end.
        const size_t first = 15, spare = first + (own == kOwnCells.end() ? 0 : own->second);
        for (size_t i = first; i < spare && i < row.cells.size(); ++i)
            row.own.push_back(row.cells[i]);
        for (size_t i = spare + 1; i < row.cells.size(); ++i) {
            // rfind at position 0 is a starts-with test. Reading stops at the first cell beginning
            // with '#', and ended is set only when that cell is the last; a row without one leaves
            // ended false.
            if (row.cells[i].rfind('#', 0) == 0) {
                row.ended = i + 1 == row.cells.size();
                break;
            }
            row.modifiers.push_back(row.cells[i]);
        }
        return row;
    }
    const AssetRow* Find(const std::string& name) const
    {
        for (const AssetRow& r : rows)
            if (r.name == name)
                return &r;
        return nullptr;
    }
    static bool InBuiltData(const std::string& relative) { return std::filesystem::exists(GameDir() + "/" + relative); }
    // The catalogue may name a .dds file while the built data holds .png, so the first ".dds" is
    // swapped before comparing. The match is on file name alone, in any folder below data/bitmaps.
    static bool TextureBuilt(std::string name)
    {
        const size_t dds = name.find(".dds");
        if (dds != std::string::npos)
            name.replace(dds, 4, ".png");
        for (const auto& entry : std::filesystem::recursive_directory_iterator(GameDir() + "/data/bitmaps"))
            if (entry.path().filename() == name)
                return true;
        return false;
    }
    static int TextCount(const std::string& section)
    {
        IniLoader loader;
        loader.LoadSection(section, "data/strings.ini");
        return loader.GetNumKeys();
    }

    std::vector<AssetRow> rows;
};

} // namespace

TEST_F(AssetContentTest, EveryRowIsWellFormed)
{
    ASSERT_GE(rows.size(), 40u);
    IniLoader strings;
    strings.LoadSection("strings", "data/strings.ini");
    std::set<std::string> names;
    for (const AssetRow& r : rows) {
        SCOPED_TRACE(r.at + " (" + r.name + ")");
        // 17 is the shortest complete row: a general asset with no own cells and no modifiers has
        // its skipped cell at 15 and its '#' at 16. ASSERT leaves the whole test, so later rows go
        // unchecked.
        ASSERT_GE(r.cells.size(), 17u);
        EXPECT_TRUE(kOwnCells.count(r.kind)) << r.kind;
        EXPECT_TRUE(names.insert(r.name).second) << "named twice";
        EXPECT_TRUE(kStores.count(r.store)) << r.store;
        EXPECT_TRUE(kAssignees.count(r.assignee)) << r.assignee;
        for (const std::string& f : r.flags)
            EXPECT_TRUE(kFlags.count(f)) << "flag word '" << f << "'";
        EXPECT_FALSE(r.cells[2].empty()) << "no display name";
        EXPECT_FALSE(r.cells[4].empty()) << "no description";
        EXPECT_FALSE(r.group.empty()) << "no group";
        // Cells 7 to 10 must parse in full as non-negative numbers, with *end at the terminator
        // ruling out trailing text. The message adds 2 to the index, one for the dropped marker
        // and one for counting from 1, so index 7 shows as cell 9.
        for (size_t i = 7; i <= 10; ++i) {
            char* end = nullptr;
            const double v = std::strtod(r.cells[i].c_str(), &end);
            EXPECT_TRUE(!r.cells[i].empty() && *end == '\0' && v >= 0.0) << "cell " << i + 2 << ": " << r.cells[i];
        }
        EXPECT_TRUE(r.ended) << "the row must end with its \"#\" cell";
        for (const std::string& m : r.modifiers) {
            // Each modifier is three comma parts whose first names an attribute; that attribute
            // needs an nv_ entry in the strings section.
            const auto parts = Pieces(m);
            EXPECT_EQ(parts.size(), 3u) << m;
            EXPECT_FALSE(std::string(strings.GetValue("nv_" + parts[0])).empty()) << "no nv_ name for " << parts[0];
        }
        EXPECT_TRUE(TextureBuilt(r.texture)) << r.texture;
        EXPECT_TRUE(r.sound.empty() || InBuiltData(r.sound)) << r.sound;
        if (r.kind == "recorded_music") {
            // For recorded music kOwnCells gives two own cells: own[0] names the song element it
            // unlocks and own[1] lists its tracks, at least three.
            EXPECT_FALSE(r.own[0].empty()) << "unlocks nothing";
            EXPECT_GE(Pieces(r.own[1]).size(), 3u) << "too few tracks";
        }
    }
    EXPECT_FALSE(std::string(strings.GetValue("ASSET_INSUFFICIENTUPKEEP_TITLE")).empty());
    EXPECT_NE(std::string(strings.GetValue("ASSET_INSUFFICIENTUPKEEP_TEXT")).find("<ASSETNAME>"), std::string::npos);
}

TEST_F(AssetContentTest, TheNamesOtherRulesTestAreThereAsTheRightKind)
{
    // An empty kind accepts any kind. Each name must exist and be REBUYABLE, since only those rows
    // reach the shop.
    const std::map<std::string, std::string> wanted = {
        {"roadie", ""}, {"manager", ""}, {"publicist", ""}, {"cheap van", ""}, {"tour bus", ""}, {"masseuse", ""},
        {"sound engineer", ""}, {"lighting engineer", ""},
        {"tshirts(20)", "merchandise"}, {"sweatshirts(20)", "merchandise"}, {"posters(100)", "merchandise"},
        {"smokemachine", "stage_equipment"}, {"laser", "stage_equipment"}, {"videoscreen", "stage_equipment"},
        {"stonehenge", "stage_equipment"}, {"skull", "stage_equipment"}, {"small pyro", "stage_equipment"},
        {"large pyro", "stage_equipment"}, {"computerised lighting", "stage_equipment"},
        {"2spotlightrig", "stage_equipment"}, {"4spotlightrig", "stage_equipment"}, {"8spotlightrig", "stage_equipment"},
    };
    for (const auto& [name, kind] : wanted) {
        const AssetRow* r = Find(name);
        ASSERT_NE(r, nullptr) << name;
        EXPECT_TRUE(kind.empty() || r->kind == kind) << name << " is " << r->kind;
        EXPECT_TRUE(r->Has("REBUYABLE")) << name << " would never be in the shop";
    }

    // A desirable instrument for every instrument auditions offer, cheap enough to give.
    std::set<std::string> desirable;
    // Gathers the assignee of every desirable instrument whose cells[7] value is below 99999; each
    // audition instrument must then appear.
    for (const AssetRow& r : rows)
        if (r.kind == "instrument" && r.Has("DESIRABLE") && std::atof(r.cells[7].c_str()) < 99999.0)
            desirable.insert(r.assignee);
    for (const char* instrument : {"KEYBOARD", "DRUMS", "BASS", "GUITAR", "SAXOPHONE"})
        EXPECT_TRUE(desirable.count(instrument)) << instrument;
}

TEST_F(AssetContentTest, WhatCanBeSoldBackLeavesNothingBehindAndMerchandiseIsNeverSold)
{
    for (const AssetRow& r : rows) {
        SCOPED_TRACE(r.at + " (" + r.name + ")");
        // An asset leaves the player's hands when it is sellable, a service or an employee;
        // merchandise and videos must be none of these.
        const bool letGo = r.Has("SELLABLE") || r.Has("SERVICE") || r.Has("EMPLOYEE");
        if (r.kind == "merchandise") {
            EXPECT_FALSE(letGo) << "a batch of stock cannot be sold back";
        }
        if (r.kind == "video") {
            EXPECT_FALSE(letGo) << "the hype of a video cannot be taken back";
        }
        if (!letGo)
            continue;
        for (const std::string& m : r.modifiers) {
            const auto parts = Pieces(m);
            ASSERT_EQ(parts.size(), 3u);
            // An asset that can be let go may not touch any attribute containing "glob_". A band_
            // attribute may have any third part; any other needs one below 1, as 1 or more counts
            // as permanent.
            EXPECT_EQ(parts[0].find("glob_"), std::string::npos) << m;
            const bool band = parts[0].find("band_") != std::string::npos;
            EXPECT_TRUE(band || std::atof(parts[2].c_str()) < 1.0) << "a permanent effect on the player: " << m;
        }
    }
}

TEST_F(AssetContentTest, EveryAssetAMusicianReceivesOrWantsHasWords)
{
    for (const AssetRow& r : rows) {
        SCOPED_TRACE(r.name);
        // A musician is the assignee when it names an instrument other than vocals. Such rebuyable
        // assets need three to six thank-you lines in the section named after the asset plus
        // "_THANKS".
        const bool toAMusician = r.assignee != "" && r.assignee != "BAND" && r.assignee != "VOCALS";
        if (toAMusician && r.Has("REBUYABLE")) {
            const int n = TextCount(r.name + "_THANKS");
            EXPECT_TRUE(n >= 3 && n <= 6) << n << " thanks";
        }
        if (r.Has("DESIRABLE")) {
            std::string upper = r.name;
            // The cast through unsigned char keeps toupper defined for bytes above 127. Spaces
            // stay, so "red guitar" is looked up as COMMENT_POSSESION_DEMAND_RED GUITAR.
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            const int n = TextCount("COMMENT_POSSESION_DEMAND_" + upper);
            EXPECT_TRUE(n >= 3 && n <= 6) << n << " demands";
        }
    }
}

TEST_F(AssetContentTest, RecordsUnlockElementsTheGameKnows)
{
    // Until the element table ships, the elements the audition candidates bring stand
    // for the ones the game knows.
    const std::string table = std::filesystem::exists(GameDir() + "/data/simulation/song_elements.csv")
        ? "data/simulation/song_elements.csv"
        : "data/simulation/auditionees.csv";
    // Skipping column tokens and then reading one string picks the element. An auditionee row such
    // as #,GUITAR,MALE,uptempo,... skips #, GUITAR and MALE and yields uptempo.
    const int column = table.find("song_elements") != std::string::npos ? 1 : 3;
    std::set<std::string> elements;
    CSpreadsheet sheet(table);
    for (const std::string& text : sheet) {
        CSV csv;
        csv.Initialise(text, ',');
        for (int i = 0; i < column; ++i)
            csv.GetNextToken();
        elements.insert(csv.GetNextString());
    }
    int records = 0;
    for (const AssetRow& r : rows)
        if (r.kind == "recorded_music") {
            ++records;
            EXPECT_TRUE(elements.count(r.own[0])) << r.name << " unlocks " << r.own[0];
        }
    EXPECT_GE(records, 3);
}

TEST_F(AssetContentTest, TheGameReadsTheWholeCatalogue)
{
    // A one-member new game, then the game's own loader. Its row count and each asset's modifier
    // count must match the test's cutting, with no alert raised.
    NewGame(1);
    SIM_Asset::Open();
    EXPECT_EQ(SIM_Asset::All.size(), rows.size());
    EXPECT_TRUE(screens.Alerts().empty()) << screens.Alerts().front();
    for (const AssetRow& r : rows) {
        const SIM_Asset* a = SIM_Asset::GetByName(r.name);
        ASSERT_NE(a, nullptr) << r.name;
        EXPECT_EQ(a->GetModifiers().size(), r.modifiers.size()) << r.name;
    }
    SIM_GetSim()->Close();
}
