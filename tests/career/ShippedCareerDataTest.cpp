// The shipped song element, rehearsal room and relax place tables read through their own
// readers, and the texts the songs, rehearsals and relax outings fetch.
#include "career/CareerFixture.h"

#include "career/SIM_RehearsalVenue.h"
#include "career/SIM_RelaxVenue.h"
#include "engine/CSpreadsheet.h"
#include "engine/GTranslation.h"
#include "engine/IniLoader.h"
#include "engine/Utilities.h"
#include "sim/SIM_Auditionee.h"

#include <algorithm>
#include <set>

namespace {
// The rows of a shipped table, each read by a fresh object of the table's class.
template <typename Row>
std::vector<std::unique_ptr<Row>> ReadShipped(const char* file)
{
    // Each row gets its own default-constructed object, so nothing one row's reader leaves behind
    // can reach the next. The objects are owned by the returned vector and freed with it.
    std::vector<std::unique_ptr<Row>> rows;
    CSpreadsheet sheet(file);
    // EXPECT is used rather than ASSERT because gtest's fatal assertions cannot be used in a
    // function that returns a value. An unread file is reported, and the loop still runs over
    // whatever rows the sheet holds.
    EXPECT_TRUE(sheet.WasRead()) << file;
    for (const std::string& row : sheet) {
        rows.push_back(std::make_unique<Row>());
        rows.back()->ReadRow(row);
    }
    return rows;
}

// Returns how many keys the named section of data/strings.ini holds. A fresh loader is used on
// each call.
int NumKeys(const std::string& section)
{
    IniLoader loader;
    loader.LoadSection(section, "data/strings.ini");
    return loader.GetNumKeys();
}

std::vector<std::string> Entries(const std::string& section)
{
    IniLoader loader;
    loader.LoadSection(section, "data/strings.ini");
    // The section's keys are taken to be the numbers 0 to count-1, read in that order. For a
    // section of three keys, the values of "0", "1" and "2" are returned.
    std::vector<std::string> out;
    for (int i = 0; i < loader.GetNumKeys(); ++i)
        out.push_back(loader.GetValue(std::to_string(i)));
    return out;
}

// Each modifier names one of the allowed targets, and its value is a real change.
void CheckModifiers(const std::string& row, const SIM_ModifierContainer& c, const std::set<std::string>& allowed)
{
    // A row with no modifiers fails here, so an empty modifier list cannot pass the loop below
    // with nothing checked.
    EXPECT_FALSE(c.GetModifiers().empty()) << row;
    for (const SIM_Modifier& m : c.GetModifiers()) {
        // count on a set gives 0 or 1, so a modifier aimed at any target outside the allowed set
        // fails with its name.
        EXPECT_TRUE(allowed.count(m.GetName())) << row << ": " << m.GetName();
        EXPECT_NE(m.GetValue(), 0.0f) << row << ": " << m.GetName();
    }
}
}

TEST_F(CareerTest, ShippedElementsAreNamedOnceAndCoverEveryNameTheGameUses)
{
    SIM_SongElement::Close();
    // The shipped file is read row by row into separate objects, not into the shared element list.
    auto rows = ReadShipped<SIM_SongElement>(SIM_SongElement::File);
    std::set<std::string> names;
    int available = 0;
    for (const auto& e : rows) {
        const std::string n = e->GetName();
        EXPECT_FALSE(n.empty());
        EXPECT_NE(UpperCase(n), "NULL") << "a saved game writes a missing element as null";
        // insert reports false in second when the name is already in the set, so each repeated
        // name is reported.
        EXPECT_TRUE(names.insert(n).second) << "twice: " << n;
        EXPECT_FALSE(e->GetGUIName().empty()) << n;
        EXPECT_GT(e->GetBaseQuality(), 0.0f) << n;
        EXPECT_LE(e->GetBaseQuality(), 1.0f) << n;
        // Counts the rows available from the first day, for the two bounds checked after the loop.
        available += e->IsAvailable() ? 1 : 0;
        // Every element can be described, and its texts fill a sentence without tokens.
        const auto texts = Entries("SONG_DESCRIPTION_" + UpperCase(n));
        // For an element named riff, the section read is SONG_DESCRIPTION_RIFF. Every entry must
        // be free of '<', so no token is left for the sentence to fill.
        EXPECT_FALSE(texts.empty()) << n;
        for (const std::string& t : texts)
            EXPECT_EQ(t.find('<'), std::string::npos) << n << ": " << t;
    }
    // Together with the next check, at least one element is available and at least one is locked.
    EXPECT_GT(available, 0) << "the jigsaw needs pieces from the first day";
    EXPECT_LT(available, static_cast<int>(rows.size())) << "some elements are there to be unlocked";

    // The type column holds exact words only.
    CSpreadsheet sheet(SIM_SongElement::File);
    for (const std::string& row : sheet) {
        CSV csv;
        csv.Initialise(row, ',');
        // Four cells are skipped, so the type is taken from the fifth cell of each shipped row.
        for (int i = 0; i < 4; ++i)
            csv.GetNextToken();
        const std::string type = csv.GetNextString();
        // Only these exact upper-case words pass. The element reader turns any other word,
        // lower-case ones included, into music without a report.
        EXPECT_TRUE(type == "MUSIC" || type == "LYRICS") << row;
    }

    // The pieces every new song starts with are known from the first day, or the shop,
    // the auditions and the song-writing page would call them new.
    for (const char* n : SIM_Song::DefaultElementNames()) {
        // find_if returns the first row with the default name. The ASSERT then stops the test at
        // the first default name the table lacks.
        const auto row = std::find_if(rows.begin(), rows.end(), [n](const auto& e) { return e->GetName() == n; });
        ASSERT_NE(row, rows.end()) << "default element " << n;
        EXPECT_TRUE((*row)->IsAvailableAtStart()) << "default element " << n;
    }
    // Open fills Available. Each candidate's element must be one of the names collected from the
    // table above.
    SIM_Auditionee::Open();
    for (const auto& candidate : SIM_Auditionee::Available)
        EXPECT_TRUE(names.count(candidate->GetSongElement())) << "auditionee brings " << candidate->GetSongElement();
}

TEST_F(CareerTest, ShippedRoomsAreFewUseOnlyTheirTwoModifiersAndCoverEveryExpectation)
{
    SIM_RehearsalVenue::Close();
    auto rows = ReadShipped<SIM_RehearsalVenue>(SIM_RehearsalVenue::File);
    ASSERT_FALSE(rows.empty());
    // The rows are checked in file order below, so the order of the file matters to the coverage
    // check.
    EXPECT_LE(rows.size(), 8u) << "the chooser shows at most eight rooms";
    // The highest maximum seen so far, starting at 0.
    float covered = 0.0f;
    for (const auto& room : rows) {
        const std::string& n = room->GetName();
        EXPECT_FALSE(room->GetGUIName().empty()) << n;
        EXPECT_FALSE(room->GetDescription().empty()) << n;
        EXPECT_FALSE(room->GetImage().empty()) << n;
        EXPECT_GE(room->GetCost(), 0.0f) << n;
        EXPECT_LE(room->GetMinimum(), room->GetMaximum()) << n;
        // A room's minimum may lie at most 1 above the coverage so far. With 0 covered, rooms
        // 0–100 then 101–300 pass, while 0–100 then 102–300 fail.
        EXPECT_LE(room->GetMinimum(), covered + 1.0f) << n << ": expectations between rooms are left uncovered";
        covered = std::max(covered, room->GetMaximum());
        CheckModifiers(n, *room, {"band_rehearsal", "band_stress"});
        // The rehearsal modifier must raise rehearsal. The stress modifier only needs to be
        // non-zero.
        EXPECT_GT(room->GetModifierValue("band_rehearsal"), 0.0f) << n;
    }
    EXPECT_GE(covered, 625.0f) << "the highest fame times the highest ego";
    // The first row is the free one.
    EXPECT_EQ(rows.front()->GetCost(), 0.0f) << "a band with no money can still rehearse";
    EXPECT_TRUE(screens.reports.empty());
}

TEST_F(CareerTest, ShippedRelaxPlacesIncludeStayingAtHomeAndShowEveryEffect)
{
    SIM_RelaxVenue::Close();
    auto rows = ReadShipped<SIM_RelaxVenue>(SIM_RelaxVenue::File);
    ASSERT_FALSE(rows.empty());
    EXPECT_LE(rows.size(), 3u) << "the chooser shows at most three places";
    bool home = false;
    for (const auto& place : rows) {
        const std::string& n = place->GetName();
        // Stays true once any row is named donothing.
        home = home || n == "donothing";
        EXPECT_FALSE(place->GetGUIName().empty()) << n;
        EXPECT_FALSE(place->GetDescription().empty()) << n;
        EXPECT_FALSE(place->GetTexture().empty()) << n;
        EXPECT_FALSE(place->GetIcon().empty()) << n;
        EXPECT_GE(place->GetCostPerMember(), 0.0f) << n;
        // The result screen labels only these two.
        CheckModifiers(n, *place, {"band_stress", "band_hype"});
    }
    EXPECT_TRUE(home);
    EXPECT_TRUE(screens.reports.empty());
}

TEST_F(CareerTest, ShippedTextsForSongsRehearsalsAndRelaxing)
{
    const auto bases = Entries("SONG_DESCRIPTION_KEY");
    ASSERT_FALSE(bases.empty());
    for (const std::string& t : bases) {
        // Each base sentence must hold both the <A> and the <B> token.
        EXPECT_NE(t.find("<A>"), std::string::npos) << t;
        EXPECT_NE(t.find("<B>"), std::string::npos) << t;
    }
    for (const char* section : {"CLASSIC_DESCRIPTIONS", "REHEARSAL_COMMENT_CANCELLED"})
        EXPECT_GT(NumKeys(section), 0) << section;
    for (const char* key : {"RELAX_OPTION_TITLE", "RELAX_OPTION_TEXT", "SOCIALISE_OPTION_TITLE", "SOCIALISE_OPTION_TEXT"})
        EXPECT_STRNE(GTranslation::GetString(key), key) << key;
}

TEST_F(CareerTest, ShippedChancesAndLimitsForSongsAndRehearsals)
{
    struct Range {
        const char* key;
        float low, high;
    };
    const Range ranges[] = {
        {"RS_LAZY_REHEARSAL_CHANCE", 0.01f, 0.99f},
        {"RS_CLASSIC_SONG_CHANCE", 0.01f, 0.99f},
        {"RS_MIN_QUALITY_CLASSIC_SONG", 0.01f, 1.0f},
        {"RS_MAX_CLASSIC_SONGS", 1.0f, 20.0f},
        {"RS_INITIAL_SONGS", 1.0f, 10.0f},
        {"RS_SONGS_REQ_FOR_GIG", 1.0f, 20.0f},
    };
    // Both bounds are inclusive. For example, RS_MAX_CLASSIC_SONGS passes at exactly 1 and at
    // exactly 20.
    for (const Range& r : ranges) {
        const float v = SIM_GetGlobalVariables()->Get(r.key);
        EXPECT_GE(v, r.low) << r.key;
        EXPECT_LE(v, r.high) << r.key;
    }
}

// Readers take their cells one after another and stop the program on a row that ends
// early; every shipped row holds at least the cells its reader takes.
TEST_F(CareerTest, EveryShippedRowHoldsTheCellsItsReaderTakes)
{
    const struct {
        const char* file;
        // The number of cells the reader takes from a row.
        size_t cells; // the marker included
    } tables[] = {
        {"data/simulation/venues.csv", 17},       {"data/simulation/charities.csv", 5},
        {"data/simulation/record_studios.csv", 7}, {"data/simulation/rehearsals.csv", 10},
        {"data/simulation/relax.csv", 7},         {"data/simulation/song_elements.csv", 6},
        {"data/simulation/auditionees.csv", 6},    {"data/simulation/personalities.csv", 4},
        {"data/simulation/quotes.csv", 4},         {"data/simulation/surnames.csv", 2},
        {"data/simulation/maleforenames.csv", 2},  {"data/simulation/femaleforenames.csv", 2},
        {"data/simulation/hints.csv", 10},         {"data/simulation/attributes.csv", 10},
        {"data/simulation/band.csv", 10},          {"data/simulation/assets.csv", 17},
    };
    for (const auto& t : tables) {
        CSpreadsheet sheet(t.file);
        ASSERT_TRUE(sheet.WasRead()) << t.file;
        EXPECT_FALSE(sheet.empty()) << t.file;
        for (size_t r = 0; r < sheet.size(); ++r) {
            CSV csv;
            csv.Initialise(sheet[r], ',');
            std::vector<std::string> cells;
            // Every cell up to the end of the row is collected, empty ones included, so the count
            // is the row's true width.
            while (!csv.Finished())
                cells.push_back(csv.GetNextString());
            // Only the attribute and band tables hold rows that may name a parent.
            const bool hasParent = std::string(t.file).find("attributes") != std::string::npos ||
                                   std::string(t.file).find("band.csv") != std::string::npos;
            // An attribute with a parent reads the parent's weight as well.
            const size_t wanted = hasParent && cells.size() > 9 && !cells[9].empty() ? t.cells + 1 : t.cells;
            // The sheet's own line number is reported, so a failure points at the line in the
            // file.
            EXPECT_GE(cells.size(), wanted) << t.file << " line " << sheet.GetLineNumber(r);
        }
    }
}
