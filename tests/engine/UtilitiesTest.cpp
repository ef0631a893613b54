/*
 * Tests the engine's general helpers: thousands-separated numbers, money and percent formatting,
 * headings and distances, text trimming, case changes, dot-cropping and key = value splitting,
 * key-code to character mapping, mailto links, opening links through xdg-open, and file and
 * directory helpers. Most tests are tables of inputs and expected outputs. Buffer forms are
 * checked with guard bytes placed past the size they are given. ScopedEnv changes environment
 * variables for one test, FileUtilitiesTest works in the sandbox work directory, and the
 * fatal-error test runs in a child process under EXPECT_EXIT.
 */
#include "engine/Utilities.h"
#include "support/TestSupport.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

TEST(NumToDelimitedCharTest, Table)
{
    struct Case {
        long long number;
        const char* text;
    } cases[] = {
        {0, "0"}, {5, "5"}, {-5, "-5"}, {999, "999"}, {1000, "1,000"}, {-1000, "-1,000"},
        {1234567, "1,234,567"}, {-1234567, "-1,234,567"}, {100000, "100,000"},
        {INT_MAX, "2,147,483,647"}, {INT_MIN, "-2,147,483,648"},
        {LLONG_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        // Both forms must give the same text. LLONG_MIN is included because its magnitude does not
        // fit in a long long.
        EXPECT_EQ(NumToDelimitedChar(c.number), c.text);
        char buffer[32];
        EXPECT_STREQ(NumToDelimitedChar(c.number, buffer), c.text);
    }
}

// Every cash figure of every screen is written here: in sentences with "$" and its sign,
// cents only where the amount has them; in the read-out as whole dollars without either.
TEST(MoneyAndPercentTest, MoneyHasOneStyleForSentencesAndOneForTheReadOut)
{
    // Sentences round to cents and drop ".00", so 0.999f gives "$1" and 999.996f gives "$1,000".
    // The read-out cuts toward zero, so 7.5 gives "7" and -0.75 gives "-0". NaN and infinity give
    // 0, and 1e300 of either sign is held at 9,000,000,000,000,000.
    struct Case {
        double amount;
        const char* sentence;
        const char* readOut;
    } cases[] = {
        {0.0, "$0", "0"},
        {52.0, "$52", "52"},
        {108.0, "$108", "108"},
        {7.5, "$7.50", "7"},
        {0.25, "$0.25", "0"},
        {19.99f, "$19.99", "19"},
        {0.999f, "$1", "1"},
        {99.999, "$100", "100"},
        {999.996f, "$1,000", "1,000"},
        {1200.5f, "$1,200.50", "1,200"},
        {0.004, "$0", "0"},
        {-0.75, "-$0.75", "-0"},
        {-12.0, "-$12", "-12"},
        {-250.0, "-$250", "-250"},
        {-1234.4, "-$1,234.40", "-1,234"},
        {1000.0, "$1,000", "1,000"},
        {1234.56f, "$1,234.56", "1,234"},
        {1234567.8, "$1,234,567.80", "1,234,567"},
        {250000.0, "$250,000", "250,000"},
        {3.0e9, "$3,000,000,000", "3,000,000,000"},
        {std::nan(""), "$0", "0"},
        {HUGE_VAL, "$0", "0"},
        {1e300, "$9,000,000,000,000,000", "9,000,000,000,000,000"},
        {-1e300, "-$9,000,000,000,000,000", "-9,000,000,000,000,000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatMoney(c.amount), c.sentence) << c.amount;
        EXPECT_EQ(FormatMoneyReadOut(c.amount), c.readOut) << c.amount;
    }
}

TEST(MoneyAndPercentTest, PercentagesTruncateWithoutFloatArtefacts)
{
    // 0.29f is stored just below 0.29 yet gives 29, while 0.289 gives 28. The cut is toward zero,
    // so -0.005 gives 0.
    struct Case {
        double fraction;
        int percent;
    } cases[] = {
        {0.29f, 29}, {0.57f, 57}, {0.289, 28}, {0.999, 99}, {1.0f, 100}, {0.0, 0},
        {-0.29f, -29}, {-0.005, 0}, {std::nan(""), 0}, {0.7f, 70}, {0.1f * 3, 30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PercentOf(c.fraction), c.percent) << c.fraction;
    EXPECT_EQ(FormatPercent(0.29f), "29%");
}

TEST(MoneyAndPercentTest, RoundedPercentagesGoToTheNearestWhole)
{
    // 12.5 from 0.125f goes up to 13, and -0.456 mirrors 0.456. 1e12 gives 1,000,000,000, the
    // value results are held at.
    struct Case {
        double fraction;
        int percent;
    } cases[] = {
        {0.456, 46}, {0.454, 45}, {0.005, 1}, {0.0049, 0}, {-0.456, -46}, {-0.004, 0},
        {0.29f, 29}, {0.125f, 13}, {0.999, 100}, {std::nan(""), 0}, {1e12, 1000000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PercentOf(c.fraction, PercentRounding::Nearest), c.percent) << c.fraction;
}

TEST(NumToDelimitedCharTest, BufferFormCutsToSize)
{
    char buffer[8];
    std::memset(buffer, 'Z', sizeof buffer);
    // Size 6 holds five characters and the terminator, so "-1,234,567" is cut to "-1,23", and
    // buffer[6] shows that nothing past it was written.
    NumToDelimitedChar(-1234567, buffer, 6);
    EXPECT_STREQ(buffer, "-1,23");
    EXPECT_EQ(buffer[6], 'Z');
}

TEST(AngleToObjectTest, Headings)
{
    struct Case {
        double x, y;
        float heading;
    } cases[] = {
        {1, 0, 90.0f}, {0, 1, 180.00008f}, {-1, 0, 270.00015f}, {0, -1, 359.99994f}, {1, 1, 135.00003f},
    };
    // Headings are degrees measured from the -y direction: +x is 90, +y is 180, -x is 270 and -y
    // is just under 360, each with the small float error shown.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(AngleToObject(0, 0, c.x, c.y), c.heading) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(AngleToObject(10, 10, 11, 10), 90.0f); // only the direction counts
}

TEST(GeometryTest, DistanceAndAngle)
{
    EXPECT_FLOAT_EQ(GetDist(1, 1, 4, 5), 5.0f);
    EXPECT_DOUBLE_EQ(Angle(0, 0, 0, 2), std::atan2(2.0, 0.0));
}

TEST(TextTest, TrimEnd)
{
    // Only spaces, "\r" and "\n" are dropped from the end. A tab stays, and leading spaces are
    // kept.
    EXPECT_EQ(TrimEnd("word\r\n"), "word");
    EXPECT_EQ(TrimEnd("   "), "");
    EXPECT_EQ(TrimEnd(""), "");
    EXPECT_EQ(TrimEnd("tab\t"), "tab\t");
    EXPECT_EQ(TrimEnd(" lead \n \r"), " lead");
    std::string longText(3000, 'x');
    EXPECT_EQ(TrimEnd(longText + "  \n"), longText); // any length
}

TEST(TextTest, CaseAndDots)
{
    EXPECT_EQ(LowerCase("MiXeD"), "mixed");
    EXPECT_EQ(UpperCase(std::string(2000, 'a')), std::string(2000, 'A'));
    // AddDots keeps 4 characters and adds "...". The buffer form then cuts to size 6, leaving
    // "0123.".
    EXPECT_EQ(AddDots("0123456789", 4), "0123...");
    EXPECT_EQ(AddDots("0123", 4), "0123");
    char out[6];
    AddDots("0123456789", 4, out, sizeof out);
    EXPECT_STREQ(out, "0123.");
}

TEST(TextTest, SplitKeyValue)
{
    std::string key = "k", value = "v";
    // On a line without "=", both outputs keep their old values. Otherwise the split is at the
    // first "=", blanks and line ends are trimmed, and the char forms cut to size 3, which is two
    // characters.
    EXPECT_FALSE(SplitKeyValue("no equals", key, value));
    EXPECT_EQ(key, "k");
    EXPECT_EQ(value, "v");
    EXPECT_TRUE(SplitKeyValue("word =  second ", key, value));
    EXPECT_EQ(key, "word");
    EXPECT_EQ(value, "second");
    EXPECT_TRUE(SplitKeyValue("a=b=c\r\n", key, value));
    EXPECT_EQ(key, "a");
    EXPECT_EQ(value, "b=c");
    char k[3], v[3];
    EXPECT_TRUE(SplitKeyValue("long key = long value", k, sizeof k, v, sizeof v));
    EXPECT_STREQ(k, "lo");
    EXPECT_STREQ(v, "lo");
}

TEST(DikToCharTest, KeyCodes)
{
    EXPECT_EQ(DikToChar(0), 'a');
    EXPECT_EQ(DikToChar(17), 't');
    EXPECT_EQ(DikToChar(22), '6');
    EXPECT_EQ(DikToChar(23), '5');
    EXPECT_EQ(DikToChar(39), '\'');
    EXPECT_EQ(DikToChar(47), '.');
    EXPECT_EQ(DikToChar(49), ' ');
    // Codes outside the table, and codes without a character, give 0.
    for (int code : {-1, 10, 24, 30, 33, 36, 41, 42, 44, 48, 50, 51, 53, 255})
        EXPECT_EQ(DikToChar(code), 0) << code;
}

TEST(DikToCharTest, WholeTable)
{
    // Codes 0 to 49 in order; "_" marks a key without a character.
    const std::string expected = "asdfhgzxcv_bqweryt123465_97-80_ou_ip_lj'k__,_nm._ ";
    // Guards the loop below against indexing past the string.
    ASSERT_EQ(expected.size(), 50u);
    for (int code = 0; code < 50; ++code)
        EXPECT_EQ(DikToChar(code), expected[size_t(code)] == '_' ? 0 : expected[size_t(code)]) << code;
}

TEST(LinkTest, MailtoIsPercentEncoded)
{
    // Subject and body are percent-encoded: a space becomes %20, a newline %0A, "&" %26, "=" %3D,
    // "%" %25 and "?" %3F.
    EXPECT_EQ(BuildMailtoLink("bug report", "line 1\nA&B=50%?", "support@amplivance.invalid"),
              "mailto:support@amplivance.invalid?subject=bug%20report&body=line%201%0AA%26B%3D50%25%3F");
    std::string longBody(5000, 'x');
    // A 5000-character body is kept whole.
    EXPECT_EQ(BuildMailtoLink("s", longBody, "a@b").size(), std::string("mailto:a@b?subject=s&body=").size() + 5000);
}

// Sets an environment variable (null: removes it) and puts the old value back.
class ScopedEnv {
public:
    // had_ separates an unset variable from one set to "", so the destructor restores the exact
    // earlier state.
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        old_ = old ? old : "";
        Set(value);
    }
    ~ScopedEnv()
    {
        if (had_)
            setenv(name_.c_str(), old_.c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    void Set(const char* value)
    {
        if (value)
            setenv(name_.c_str(), value, 1);
        else
            unsetenv(name_.c_str());
    }

private:
    std::string name_, old_;
    bool had_ = false;
};

// Links open through the first xdg-open on the PATH - here a stand-in that writes down what
// it was given - and only when someone can see them.
TEST(LinkTest, LinksOpenThroughXdgOpenOnlyWithSomeoneToSeeThem)
{
    TempDir bin;
    const std::string opened = bin.Str() + "/opened.txt";
    // The script named xdg-open appends its first argument as one line to opened.txt. PATH holds
    // only its directory, DISPLAY is set and CI is removed, while AMP_NONINTERACTIVE makes the
    // first calls open nothing.
    bin.Write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened + "'\n");
    fs::permissions(bin.Path() / "xdg-open", fs::perms::owner_all);
    ScopedEnv path("PATH", bin.Str().c_str()), display("DISPLAY", ":99"), ci("CI", nullptr);
    ScopedEnv quiet("AMP_NONINTERACTIVE", "1");

    LaunchWebPage("https://amplivance.invalid/"); // returns at once, opens nothing
    LaunchEmail("s", "b", "a@b");

    // Clearing AMP_NONINTERACTIVE lets links open. "not a link" must still open nothing, so only
    // the mailto line is expected.
    quiet.Set(nullptr);
    LaunchWebPage("not a link");
    LaunchEmail("bug report", "line 1", "support@amplivance.invalid");
    const std::string expected = BuildMailtoLink("bug report", "line 1", "support@amplivance.invalid") + "\n";
    // The opener runs on its own, detached: wait for what it writes. An opener started by
    // the quiet calls before would have written its line first.
    const auto ceiling = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ReadWholeFile(opened).find(expected) == std::string::npos && std::chrono::steady_clock::now() < ceiling)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Exact equality shows that no earlier call wrote a line.
    EXPECT_EQ(ReadWholeFile(opened), expected);
}

class FileUtilitiesTest : public SandboxTest {};

TEST_F(FileUtilitiesTest, GetSafeFilename)
{
    EXPECT_EQ(GetSafeFilename("save", "xml"), "save.xml");
    work.Write("save.xml", "");
    work.Write("save(1).xml", "");
    // With save.xml and save(1).xml present, the first free numbered name is taken.
    EXPECT_EQ(GetSafeFilename("save", "xml"), "save(2).xml");
}

TEST_F(FileUtilitiesTest, EnsureDirectoryExistsIsExactAndCreatesOneLevel)
{
    std::string base = work.Str();
    EnsureDirectoryExists(base + "/Saves");
    EXPECT_TRUE(fs::is_directory(base + "/Saves"));
    // Names are used as given: a second call on an existing directory leaves it in place, a name
    // differing only in case is another directory, and a 200-character name is created whole.
    EnsureDirectoryExists(base + "/Saves"); // already there
    EnsureDirectoryExists(base + "/saves"); // another name
    EXPECT_TRUE(fs::is_directory(base + "/saves"));
    std::string longName(200, 'n');
    EnsureDirectoryExists(base + "/" + longName); // never cut
    EXPECT_TRUE(fs::is_directory(base + "/" + longName));
}

// The parent directory is missing, so creating the one level fails and the process exits with
// EXIT_FAILURE. SetReportSink(nullptr) runs inside the child process that EXPECT_EXIT checks.
TEST_F(FileUtilitiesTest, EnsureDirectoryExistsFailureIsFatal)
{
    // The logging sink writes the alert to standard error.
    EXPECT_EXIT((SetReportSink(nullptr), EnsureDirectoryExists(work.Str() + "/missing/child")), ::testing::ExitedWithCode(EXIT_FAILURE),
                "Fatal Error: Sorry, a fatal error occurred in the function 'EnsureDirectoryExists'.  Please "
                "report the problem to support@amplivance.invalid.  Thanks.");
}
