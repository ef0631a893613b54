/*
 * Checks how table files are loaded. CSpreadsheet keeps each line of a file that starts with '#',
 * whole and with its line end, and remembers that line's number. A missing file leaves an empty,
 * unread sheet. CSpreadsheet::Shared hands back one cached sheet per path and reads it again when
 * the file changes, when a copy appears in the working folder, when the Resources folder moves, or
 * while the file's time is too recent to trust. CSV then splits one such row into cells and
 * converts them, and a row past the buffer limit or read beyond its last cell stops the program.
 */
#include "engine/CSpreadsheet.h"
#include "port/Paths.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include <chrono>
#include <filesystem>
#include <functional>

class CSpreadsheetTest : public SandboxTest {};

TEST_F(CSpreadsheetTest, RowsAreTheLinesThatBeginWithHash)
{
    resources.Write("data/simulation/t.csv",
                    "Heading,Name,Value\n#,Alpha,100\n  #,indented,1\nnote # not a row\n\n#,\"Beta, the second\",2");
    // Backslashes in the path find the same file as slashes.
    auto sheet = CSpreadsheet::Create("data\\simulation\\t.csv");
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->WasRead());
    ASSERT_EQ(sheet->size(), 2u);
    EXPECT_EQ((*sheet)[0], "#,Alpha,100\n"); // whole, line end included
    // The last line has no line end, and none is added.
    EXPECT_EQ((*sheet)[1], "#,\"Beta, the second\",2");
    EXPECT_EQ(sheet->GetLineNumber(0), 2);
    EXPECT_EQ(sheet->GetLineNumber(1), 6);
}

TEST_F(CSpreadsheetTest, LongRowsAreReadWhole)
{
    std::string longCell(5000, 'x');
    resources.Write("data/long.csv", "#," + longCell + ",1\n#,short,2\n");
    CSpreadsheet sheet("data/long.csv");
    ASSERT_EQ(sheet.size(), 2u);
    // '#,' + 5000 characters + ',1' + the line end makes 5005 characters.
    EXPECT_EQ(sheet[0].size(), longCell.size() + 5);
}

TEST_F(CSpreadsheetTest, MissingFileGivesEmptySheetAndLogs)
{
    OpenSandboxDebugLog();
    auto sheet = CSpreadsheet::Create("data/nothing.csv");
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->empty());
    EXPECT_FALSE(sheet->WasRead());
    EXPECT_NE(SandboxDebugLog().find("Failed to find spreadsheet: data/nothing.csv, errno = 2"), std::string::npos);
    EXPECT_TRUE(CSpreadsheet::Create("x")->empty()); // too short to be a path
}

// Tables read at every new game and load are kept while their file stays as it was: the
// same sheet comes back until the file (or the place the game finds it) changes.
TEST_F(CSpreadsheetTest, ASharedSheetIsReadAgainOnlyWhenItsFileChanged)
{
    namespace fs = std::filesystem;
    const std::string table = "data/simulation/shared.csv";
    // The file as changed `hoursAgo` hours ago, long settled.
    const auto settle = [](const std::string& path, int hoursAgo) {
        // Dating the file hours back makes it count as settled, so only a later change makes the
        // sheet be read again.
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
    };
    TempDir elsewhere;
    const struct {
        const char* change;
        std::function<void()> make;
        const char* firstRow;
        bool sameSheet;
    } cases[] = {
        {"nothing", [] {}, "#,shipped\n", true},
        {"the file written again", [&] { settle(resources.Write(table, "#,edited\n"), 1); }, "#,edited\n", false},
        {"the same length written again", [&] { settle(resources.Write(table, "#,shopped\n"), 1); }, "#,shopped\n", false},
        {"one in the working folder", [&] { settle(work.Write(table, "#,local\n"), 1); }, "#,local\n", false},
        {"the Resources folder moved",
         [&] {
             settle(elsewhere.Write(table, "#,elsewhere\n"), 2);
             SetResourcesFolder(elsewhere.Str());
         },
         "#,elsewhere\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Each case starts from the shipped file two hours old and no working-folder copy, and the
        // first Shared call caches that sheet.
        SetResourcesFolder(resources.Str());
        fs::remove_all(work.Path() / "data");
        settle(resources.Write(table, "#,shipped\n"), 2);
        const auto before = CSpreadsheet::Shared(table);
        ASSERT_EQ(before->size(), 1u);
        c.make();
        const auto after = CSpreadsheet::Shared(table);
        ASSERT_EQ(after->size(), 1u);
        EXPECT_EQ((*after)[0], c.firstRow);
        // The same pointer means the cached sheet was handed back without being read again.
        EXPECT_EQ(after == before, c.sameSheet);
    }
    SetResourcesFolder(resources.Str());
    fs::remove_all(work.Path() / "data");
    // A file changed moments ago may change again within the same tick of the file system's
    // clock, which would keep its time and size: it is read every time until it has settled.
    const std::string path = resources.Str() + "/" + table;
    // Both writes get the same time and the same length, so only the recency of that time can make
    // the second one be read.
    const auto tick = fs::file_time_type::clock::now();
    resources.Write(table, "#,shipped\n");
    fs::last_write_time(path, tick);
    EXPECT_EQ((*CSpreadsheet::Shared(table))[0], "#,shipped\n");
    resources.Write(table, "#,shopped\n");
    fs::last_write_time(path, tick);
    EXPECT_EQ((*CSpreadsheet::Shared(table))[0], "#,shopped\n");

    // A file that cannot be read is reported every time, and read once it is there.
    OpenSandboxDebugLog();
    EXPECT_FALSE(CSpreadsheet::Shared("data/late.csv")->WasRead());
    EXPECT_FALSE(CSpreadsheet::Shared("data/late.csv")->WasRead());
    const std::string log = SandboxDebugLog();
    // First and last matches at different places show that the failure was logged on each call.
    EXPECT_NE(log.find("Failed to find spreadsheet: data/late.csv"), log.rfind("Failed to find spreadsheet: data/late.csv"));
    settle(resources.Write("data/late.csv", "#,late\n"), 1);
    EXPECT_EQ(CSpreadsheet::Shared("data/late.csv")->size(), 1u);
}

TEST(CSVTest, HeadingRowAndTypedGetters)
{
    CSV csv;
    csv.Initialise("#,word,100\n", ',');
    EXPECT_STREQ(csv.GetNextToken(), "#");
    EXPECT_STREQ(csv.GetNextToken(), "word");
    EXPECT_FALSE(csv.Finished());
    // The last cell keeps the row's line end, and Finished turns true only once that cell has been
    // read.
    EXPECT_STREQ(csv.GetNextToken(), "100\n");
    EXPECT_TRUE(csv.Finished());

    csv.Initialise("#,word,100\n", ',');
    csv.GetNextToken();
    // After the leading '#', the typed getters convert each cell in turn.
    EXPECT_EQ(csv.GetNextString(), "word");
    EXPECT_EQ(csv.GetNextInt(), 100);
}

struct TokenCase {
    const char* row;
    std::vector<std::string> tokens;
};

// Names each parameter by its row in the test output.
void PrintTo(const TokenCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(std::string(c.row));
}


class CSVTokenTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(CSVTokenTest, Tokens)
{
    CSV csv;
    csv.Initialise(GetParam().row, ',');
    std::vector<std::string> got;
    do
        got.push_back(csv.GetNextToken());
    while (!csv.Finished());
    EXPECT_EQ(got, GetParam().tokens) << GetParam().row;
}

// Quotes open and close a quoted part and are dropped, so a separator inside one is kept and a
// doubled quote adds no character. Blanks and a trailing \r\n stay in their cell. An empty last
// cell is not reached by this loop.
INSTANTIATE_TEST_SUITE_P(Rows, CSVTokenTest, ::testing::Values(
    TokenCase {"#,a,b", {"#", "a", "b"}},
    TokenCase {"#,\"a, b\",c", {"#", "a, b", "c"}},
    TokenCase {"#,,c", {"#", "", "c"}},
    TokenCase {"#,  lead,trail  ", {"#", "  lead", "trail  "}},
    TokenCase {"#,x\"y\"z,w", {"#", "xyz", "w"}},
    TokenCase {"#,a,", {"#", "a"}},     // Finished before the empty last cell
    TokenCase {"#,a,\r\n", {"#", "a", "\r\n"}},
    TokenCase {"#,\"\",x", {"#", "", "x"}},
    TokenCase {"#,\"a,\"\"b\",c", {"#", "a,b", "c"}},
    TokenCase {"#,\"x,y\"z,w", {"#", "x,yz", "w"}},
    TokenCase {",", {""}},
    TokenCase {"", {""}}
));

TEST(CSVTest, EmptyCellsConvertToZeroAndTrailingCellCanStillBeRead)
{
    CSV csv;
    csv.Initialise("#,,2.5,", ',');
    csv.GetNextToken();
    // An empty cell reads as 0.
    EXPECT_FLOAT_EQ(csv.GetNextFloat(), 0.0f);
    EXPECT_FLOAT_EQ(csv.GetNextFloat(), 2.5f);
    // Finished is already true while the empty last cell is still unread.
    EXPECT_TRUE(csv.Finished());
    EXPECT_STREQ(csv.GetNextToken(), ""); // the empty last cell
}

TEST(CSVTest, OtherSeparator)
{
    CSV csv;
    csv.Initialise("a;b,c", ';');
    EXPECT_STREQ(csv.GetNextToken(), "a");
    // Only the given separator splits cells; the comma stays in the cell.
    EXPECT_STREQ(csv.GetNextToken(), "b,c");
}

class CSVDeathTest : public SandboxTest {};

TEST_F(CSVDeathTest, ShortRowNamesFileAndLineBeforeStopping)
{
    OpenSandboxDebugLog();
    resources.Write("data/short.csv", "heading\n#,one\n");
    EXPECT_DEATH(
        {
            CSpreadsheet sheet("data/short.csv");
            CSV csv;
            csv.Initialise(sheet[0], ',');
            csv.GetNextToken();
            csv.GetNextString();
            csv.GetNextInt();
        },
        "Readpos <= BufferLen");
    // Before stopping, the log names the file, the line number and the row's text.
    EXPECT_NE(SandboxDebugLog().find("data/short.csv line 2: #,one"), std::string::npos);
}

TEST(CSVStopTest, OpenQuoteAndOverlongRowsStop)
{
    CSV csv;
    EXPECT_DEATH(
        {
            csv.Initialise("#,\"open", ',');
            csv.GetNextToken();
            csv.GetNextToken();
        },
        "Readpos <= BufferLen");
    // The row buffer takes at most 16383 characters, and one more stops the program.
    EXPECT_DEATH(csv.Initialise(std::string(16384, 'x'), ','), "BufferLen < 16384");
    csv.Initialise(std::string(16383, 'x'), ',');
    EXPECT_EQ(std::string(csv.GetNextToken()).size(), 16383u);
}
