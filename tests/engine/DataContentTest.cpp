// Checks every shipped INI and CSV file under data/ against what the engine's readers
// accept, so a data mistake fails here rather than in front of a player. New files and
// tables are picked up automatically; a table whose readers need more than two cells per
// row adds itself to kTableMinimumCells.
#include "engine/GProfileStore.h"
#include "engine/GTranslation.h"
#include "engine/IniLoader.h"
#include "iniparser/iniparser.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

// Cells every row of a table must have (the "#" marker cell included), as its loader
// reads them. Tables not listed need two.
const std::map<std::string, size_t> kTableMinimumCells = {
    // {"simulation/venues.csv", 12},
    {"simulation/personalities.csv", 4},
    {"simulation/song_elements.csv", 6},
    {"simulation/rehearsals.csv", 10},
    {"simulation/relax.csv", 7},
};

// Limits applied to lines as Lines() returns them, line end kept: a line of 2046 characters plus
// "\n" just fits kMaxIniLine, while the same line ending in "\r\n" does not. kMaxKey and kMaxValue
// apply to the key and value as iniparser returns them.
const size_t kMaxIniLine = 2047;   // a line, its line end included
const size_t kMaxKey = 255;
const size_t kMaxValue = 2046;
const size_t kMaxCsvLine = 2046;   // a row, its line end included

// Every test reads the data directory of the source tree; ShippedDataTest copies this same tree
// into its sandbox before reading it.
fs::path DataDir()
{
    return fs::path(SourceDir()) / "data";
}

// Forward-slashed path below data/, e.g. "simulation/relax.csv", used in every report, as the key
// looked up in kTableMinimumCells and when compared with "config.txt", so it must not depend on
// the platform's separator.
std::string Relative(const fs::path& p)
{
    return fs::relative(p, DataDir()).generic_string();
}

// Splits after each "\n" and keeps that line end, with any "\r" before it, so the length limits
// count it. "a\nb" gives "a\n" and "b", and an empty text gives no lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

// Drops every trailing "\r" and "\n", so messages show the line as written and a section name that
// ran to the line end can be told from a closed one.
std::string WithoutLineEnd(std::string line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

// A .txt file is an INI file when its first meaningful line is a section line.
bool LooksLikeIni(const fs::path& p)
{
    // .ini and .muf count as INI without being read, and any extension other than .txt never does.
    std::string ext = p.extension().string();
    if (ext == ".ini" || ext == ".muf")
        return true;
    if (ext != ".txt")
        return false;
    // Comment lines are passed over and the first line of any other kind decides, so a .txt that
    // is empty or holds only comments is not treated as INI.
    for (const std::string& raw : Lines(ReadWholeFile(p.string()))) {
        IniLine line = iniparser_parse_line(raw);
        if (line.kind == INI_LINE_COMMENT)
            continue;
        return line.kind == INI_LINE_SECTION;
    }
    return false;
}

std::vector<fs::path> DataFiles(bool (*accept)(const fs::path&))
{
    std::vector<fs::path> files;
    // Every subdirectory is walked, and the sort fixes the report order, which directory iteration
    // does not guarantee.
    for (const auto& entry : fs::recursive_directory_iterator(DataDir()))
        if (entry.is_regular_file() && accept(entry.path()))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

bool IsCsv(const fs::path& p)
{
    return p.extension() == ".csv";
}

bool IsText(const fs::path& p)
{
    std::string ext = p.extension().string();
    return ext == ".ini" || ext == ".muf" || ext == ".txt" || ext == ".csv";
}

bool IsNumber(const std::string& s)
{
    // Accepts only ASCII digits, with no sign or point, and never an empty string: "12" passes,
    // "-1" and "" do not. The unsigned char cast keeps isdigit defined for bytes above 0x7F.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// "3" or "3-1" (an entry of a variation).
bool IsNumberedKey(const std::string& key)
{
    // Splits at the first "-": "3-1" passes, while "3-", "-1" and "3-1-2" fail because one side is
    // empty or holds another "-".
    size_t dash = key.find('-');
    if (dash == std::string::npos)
        return IsNumber(key);
    return IsNumber(key.substr(0, dash)) && IsNumber(key.substr(dash + 1));
}

struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys; // in file order
};

// Parses a file line by line, reporting every line the parser would skip or truncate.
std::vector<Section> ReadIni(const fs::path& path, std::vector<std::string>& problems)
{
    // Each section line appends a Section, so a key always joins sections.back(), the section of
    // the nearest section line above it.
    std::vector<Section> sections(1); // keys before the first section
    std::string where = Relative(path);
    std::vector<std::string> lines = Lines(ReadWholeFile(path.string()));
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string at = where + ":" + std::to_string(i + 1) + ": ";
        if (lines[i].size() > kMaxIniLine)
            problems.push_back(at + "line longer than " + std::to_string(kMaxIniLine) + " characters");
        IniLine line = iniparser_parse_line(lines[i]);
        if (line.kind == INI_LINE_IGNORED)
            problems.push_back(at + "line is neither comment, section nor key = value: " + WithoutLineEnd(lines[i]));
        if (line.kind == INI_LINE_SECTION) {
            // A name that still ends in a line end, or a line with no "]" at all, shows that the
            // parser read the name to the end of the line.
            if (line.name != WithoutLineEnd(line.name) || lines[i].find(']') == std::string::npos)
                problems.push_back(at + "section line without \"]\"");
            // The check runs before the new section is added, so only earlier sections are
            // compared. A repeat is still appended, and its keys are then checked apart from the
            // first one's.
            for (const Section& s : sections)
                if (s.name == line.name)
                    problems.push_back(at + "section [" + line.name + "] appears twice");
            sections.push_back(Section {line.name, {}});
        }
        if (line.kind != INI_LINE_VALUE)
            continue;
        if (line.name.size() > kMaxKey)
            problems.push_back(at + "key longer than " + std::to_string(kMaxKey) + " characters");
        if (line.value.size() > kMaxValue)
            problems.push_back(at + "value longer than " + std::to_string(kMaxValue) + " characters");
        // Only keys earlier in the same section are compared, because this key is added after the
        // checks; the same key in two sections is allowed.
        for (const auto& kv : sections.back().keys)
            if (kv.first == line.name)
                problems.push_back(at + "key " + line.name + " appears twice in its section");
        // A bare value ends at ";" or "#": a text would lose its end without a word.
        const std::string raw = WithoutLineEnd(lines[i]);
        // Finds the first non-blank character after "=". A value opening with a double or single
        // quote is passed, so k = "a;b" is accepted while k = 5 ; max is reported.
        const size_t text = raw.find_first_not_of(" \t", raw.find('=') + 1);
        if (text != std::string::npos && raw[text] != '"' && raw[text] != '\'' &&
            raw.find_first_of(";#", text) != std::string::npos)
            problems.push_back(at + "value cut at an inline \";\" or \"#\": " + raw);
        // The section readers drop "=" and double quotes that no "\" keeps.
        if (line.value.find('\\') == std::string::npos && line.value.find_first_of("=\"") != std::string::npos)
            problems.push_back(at + "value holds \"=\" or a double quote without \"\\\": " + line.value);
        sections.back().keys.emplace_back(line.name, line.value);
    }
    return sections;
}

void CheckSectionNames(const std::string& where, const std::vector<Section>& sections, std::vector<std::string>& problems)
{
    for (const Section& a : sections)
        for (const Section& b : sections) {
            // Each ordered pair is seen, so the shorter non-empty name is always tested against
            // the end of the longer. For [days] against [weekdays], compare(3, 4, "days") is 0, so
            // it is reported. Names of equal length are skipped; repeats were already reported by
            // ReadIni.
            if (a.name.empty() || &a == &b || a.name.size() >= b.name.size())
                continue;
            if (b.name.compare(b.name.size() - a.name.size(), a.name.size(), a.name) == 0)
                problems.push_back(where + ": section [" + a.name + "] is a suffix of [" + b.name + "]");
        }
}

void CheckKeys(const std::string& where, const Section& section, std::vector<std::string>& problems)
{
    // A section counts as numbered only when it has keys and each key is "N" or "N-M". An empty
    // section, or one mixing named and numbered keys, gets the first-character check instead.
    bool numbered = !section.keys.empty() &&
                    std::all_of(section.keys.begin(), section.keys.end(),
                                [](const auto& kv) { return IsNumberedKey(kv.first); });
    std::string in = where + " [" + section.name + "]: ";
    if (!numbered) {
        // Balance keys named from data rows begin with '_' ("_REHEARSAL_DEGRADE").
        const bool underscoreAllowed = where == "config.txt";
        // The first character must be a letter or "/", or "_" where allowed: "Volume" and "/x"
        // pass, "2nd" is reported.
        for (const auto& [key, value] : section.keys)
            if (key[0] != '/' && !std::isalpha(static_cast<unsigned char>(key[0])) &&
                !(underscoreAllowed && key[0] == '_'))
                problems.push_back(in + "key " + key + " does not begin with a letter");
        return;
    }
    std::set<std::string> keys;
    for (const auto& kv : section.keys)
        keys.insert(kv.first);
    // Counts the plain "N" keys; keys "0" to entries-1 must then all exist. Keys 0, 1 and 3 give
    // entries 3, so "2" is found missing, and only that first gap is reported.
    size_t entries = 0;
    for (const auto& kv : section.keys)
        entries += IsNumber(kv.first) ? 1 : 0;
    for (size_t i = 0; i < entries; ++i) {
        std::string key = std::to_string(i);
        auto it = std::find_if(section.keys.begin(), section.keys.end(), [&](const auto& kv) { return kv.first == key; });
        if (it == section.keys.end()) {
            problems.push_back(in + "numbered keys have a gap at " + key);
            break;
        }
        // A value of "-" followed by more marks entry N as a variation. atoi reads the count after
        // the dash, so "-3" requires "N-0", "N-1" and "N-2"; a dash followed by no digits reads as
        // 0 and requires nothing.
        if (it->second.size() >= 2 && it->second[0] == '-') {
            int count = std::atoi(it->second.c_str() + 1);
            for (int j = 0; j < count; ++j)
                if (!keys.count(key + "-" + std::to_string(j)))
                    problems.push_back(in + "variation " + key + " lacks key " + key + "-" + std::to_string(j));
        }
    }
}

bool IsUtf8Sequence(const std::string& text, size_t i)
{
    unsigned char c = static_cast<unsigned char>(text[i]);
    // Gives the number of continuation bytes a lead byte announces: 110xxxxx gives 1, 1110xxxx
    // gives 2, 11110xxx gives 3. ASCII, continuation bytes and other leads give 0 and are not
    // treated as UTF-8.
    int follow = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
    // The last continuation byte, at i + follow, must lie inside the text, and each one must match
    // 10xxxxxx. A byte 0xE9 followed by "t" (01110100) fails, so single-byte text passes.
    if (follow == 0 || i + size_t(follow) >= text.size())
        return false;
    for (int k = 1; k <= follow; ++k)
        if ((static_cast<unsigned char>(text[i + size_t(k)]) & 0xC0) != 0x80)
            return false;
    return true;
}

std::string Report(const std::vector<std::string>& problems)
{
    std::string out;
    for (const std::string& p : problems)
        out += "  " + p + "\n";
    return out;
}

} // namespace

TEST(DataContentTest, IniFilesParseWithinTheEnginesLimits)
{
    std::vector<std::string> problems;
    std::vector<fs::path> files = DataFiles(LooksLikeIni);
    // An empty list would pass every check, so this fails when data/ is not found or holds no INI
    // files.
    ASSERT_FALSE(files.empty());
    for (const fs::path& path : files) {
        std::vector<Section> sections = ReadIni(path, problems);
        // Relative(path) is passed so that CheckKeys can recognise config.txt by its relative
        // name.
        CheckSectionNames(Relative(path), sections, problems);
        for (const Section& s : sections)
            CheckKeys(Relative(path), s, problems);
    }
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

TEST(DataContentTest, TableRowsHaveTheCellsTheirReadersRead)
{
    std::vector<std::string> problems;
    for (const fs::path& path : DataFiles(IsCsv)) {
        std::string where = Relative(path);
        auto listed = kTableMinimumCells.find(where);
        // Tables missing from kTableMinimumCells need two cells: the "#" marker and one more.
        size_t minimum = listed == kTableMinimumCells.end() ? 2 : listed->second;
        std::vector<std::string> lines = Lines(ReadWholeFile(path.string()));
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& row = lines[i];
            // Only lines beginning with the "#" marker cell are rows; every other line, blank ones
            // included, is skipped unchecked.
            if (row.empty() || row[0] != '#')
                continue;
            std::string at = where + ":" + std::to_string(i + 1) + ": ";
            if (row.size() > kMaxCsvLine)
                problems.push_back(at + "row longer than " + std::to_string(kMaxCsvLine) + " characters");
            // Commas outside double quotes separate cells, and each quote toggles, so a doubled
            // quote inside a quoted cell leaves it quoted. #,a,"b,c",d counts 4 cells, and the
            // kept line end adds none.
            size_t cells = 1;
            bool inQuotes = false;
            for (char c : row) {
                if (c == '"')
                    inQuotes = !inQuotes;
                else if (c == ',' && !inQuotes)
                    ++cells;
            }
            if (inQuotes)
                problems.push_back(at + "quote left open");
            if (cells < minimum)
                problems.push_back(at + std::to_string(cells) + " cells, its reader reads " + std::to_string(minimum));
        }
    }
    // Each listed table must exist, so an entry for a renamed or removed file is reported rather
    // than left unused.
    for (const auto& [file, cells] : kTableMinimumCells)
        if (!fs::exists(DataDir() / file))
            problems.push_back(file + ": listed table is not shipped");
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

TEST(DataContentTest, TextIsSingleByte)
{
    std::vector<std::string> problems;
    for (const fs::path& path : DataFiles(IsText)) {
        std::string text = ReadWholeFile(path.string());
        for (size_t i = 0; i < text.size(); ++i) {
            // Bytes above 0x7F are allowed unless they form a UTF-8 sequence. The first sequence
            // found ends the scan of that file, so each file is reported once.
            if (static_cast<unsigned char>(text[i]) >= 0x80 && IsUtf8Sequence(text, i)) {
                problems.push_back(Relative(path) + ": UTF-8 text at byte " + std::to_string(i) +
                                   " (write single-byte text)");
                break;
            }
        }
    }
    // strings.ini is held to a stricter rule: any byte above 0x7F fails, UTF-8 or not, and only
    // the first one is reported.
    std::string strings = ReadWholeFile((DataDir() / "strings.ini").string());
    for (size_t i = 0; i < strings.size(); ++i)
        if (static_cast<unsigned char>(strings[i]) >= 0x80) {
            problems.push_back("strings.ini: byte " + std::to_string(i) + " is not ASCII");
            break;
        }
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

// The shipped files as the game reads them, through the real readers.
class ShippedDataTest : public SandboxTest {
protected:
    void SetUp() override
    {
        // After the base SetUp and Forget(), the whole data tree is copied into the sandbox
        // resources, which is where the relative "data/..." and "data\..." names used by the tests
        // below point.
        SandboxTest::SetUp();
        GetProfileStore()->Forget();
        fs::copy(DataDir(), resources.Path() / "data", fs::copy_options::recursive);
    }
};

TEST_F(ShippedDataTest, DisplayAndBuildSettings)
{
    IniLoader pref;
    // Each IniLoader reads one section, so "pref" and "config" of the same file are loaded by
    // separate loaders.
    pref.LoadSection("pref", "data\\config.muf");
    EXPECT_EQ(pref.GetValueI("SCREEN_WIDTH"), 1024);
    EXPECT_EQ(pref.GetValueI("SCREEN_HEIGHT"), 768);
    EXPECT_EQ(pref.GetValueI("ColorDepth"), 32);
    IniLoader config;
    config.LoadSection("config", "data\\config.muf");
    EXPECT_TRUE(config.HasValue("IsWindowed"));
    EXPECT_TRUE(config.HasValue("SafeMode"));
    // The version is the build's alone: the shipped file names no second one.
    EXPECT_FALSE(config.HasValue("build"));
}

TEST_F(ShippedDataTest, StringTableAndNumberedSections)
{
    // A first lookup makes GTranslation read its table, so GetHashTable() is inspected after the
    // load.
    GTranslation::GetString("OK");
    const GHashTable& table = GTranslation::GetHashTable();
    EXPECT_GT(table.GetNumEntries(), 0u);
    IniLoader strings;
    strings.LoadSection("strings", "data/strings.ini");
    // Each entry read directly from strings.ini must come back unchanged through GetString, so the
    // table and the plain section reader agree on every key.
    for (const auto& kv : strings.GetEntries())
        EXPECT_STREQ(GTranslation::GetString(kv.key), kv.value.c_str()) << kv.key;

    // GetLoader reads a whole section; the month and day sections must hold exactly 12 and 7 keys.
    EXPECT_EQ(GTranslation::GetLoader("MonthNames", "data/strings.ini")->GetNumKeys(), 12);
    EXPECT_EQ(GTranslation::GetLoader("days", "data/strings.ini")->GetNumKeys(), 7);
}
