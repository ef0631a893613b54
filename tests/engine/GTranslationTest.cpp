/*
 * Tests the translation layer: lookup in the [strings] table and the hash table beneath it, token
 * replacement in strings and fixed buffers, choosing a section entry by a value or at random,
 * cached section loaders, and cropping. The GTranslationTest fixture writes its own strings.ini
 * into the sandbox, then closes GTranslation and reloads the table, so its tests see only that
 * file. Tests that check warnings open the sandbox debug log before making the call that writes to
 * it.
 */
#include "engine/GProfileStore.h"
#include "engine/GTranslation.h"
#include "engine/IniLoader.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>

class GTranslationTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        GetProfileStore()->Forget();
        // EMPTY holds a quoted empty value, ESCAPED an escaped "=", and OPEN a token without ">".
        // [empty] has no keys, and [five] and [ten] are the numbered sections that the value and
        // random lookups pick from.
        resources.Write("data/strings.ini",
                        "[strings]\n"
                        "HELLO = Hello <NAME>\n"
                        "TWO WORDS = joined key\n"
                        "hello = lower case\n"
                        "EMPTY = \"\"\n"
                        "ESCAPED = a\\=b\n"
                        "GREETING = <GREET>, <NAME>! <MISSING>end\n"
                        "OPEN = before <unclosed\n"
                        "9LIVES = digit first\n"
                        "[five]\n0 = zero\n1 = one\n2 = two\n3 = three\n4 = four\n"
                        "[empty]\n"
                        "[ten]\n0 = zero\n1 = one\n2 = two\n3 = three\n4 = four\n5 = five\n"
                        "6 = six\n7 = seven\n8 = eight\n9 = nine\n");
        // The table is read once a process; this sandbox's file replaces any read before.
        GTranslation::Close();
        // The table is loaded straight after Close, so every test's lookups see this file's
        // [strings] section.
        GTranslation::GetHashTable().LoadSection("strings", GTranslation::StringsFile);
    }
};

TEST_F(GTranslationTest, LookupRules)
{
    EXPECT_STREQ(GTranslation::GetString("HELLO"), "Hello <NAME>");
    EXPECT_STREQ(GTranslation::GetString("hello"), "lower case");      // case-sensitive
    EXPECT_STREQ(GTranslation::GetString("TWOWORDS"), "joined key");   // spaces leave keys
    EXPECT_STREQ(GTranslation::GetString("ESCAPED"), "a=b");
    // A missing key, and a key whose value is empty, both give back the key itself.
    EXPECT_STREQ(GTranslation::GetString("ABSENT_KEY"), "ABSENT_KEY");
    EXPECT_STREQ(GTranslation::GetString("EMPTY"), "EMPTY");
    EXPECT_STREQ(GTranslation::GetString(std::string("HELLO")), "Hello <NAME>");
}

TEST_F(GTranslationTest, KeysNotBeginningWithALetterAreLookedUpToo)
{
    EXPECT_STREQ(GTranslation::GetString("9LIVES"), "digit first");
    EXPECT_STREQ(GTranslation::GetString("_none"), "_none");
    EXPECT_STREQ(GTranslation::GetString(""), "");
}

TEST_F(GTranslationTest, MissingKeyTextOutlivesTheCallersKey)
{
    const char* shown;
    {
        std::string key = "TEMPORARY_KEY";
        // The key is destroyed before the result is read, so the returned text must not point into
        // the caller's string.
        shown = GTranslation::GetString(key);
    }
    EXPECT_STREQ(shown, "TEMPORARY_KEY");
}

TEST(GHashTableTest, FirstOfEqualKeysWinsAndBucketsFoldCase)
{
    // Unlike GetString, GetValue gives "" for an absent key. Lookups match case exactly, and a
    // repeated key keeps its first value yet still counts as an entry.
    GHashTable table;
    table.AddEntry("Key", "first");
    table.AddEntry("Key", "second");
    table.AddEntry("key", "lower");
    table.AddEntry("1st", "digit");
    EXPECT_STREQ(table.GetValue("Key"), "first");
    EXPECT_STREQ(table.GetValue("key"), "lower");
    EXPECT_STREQ(table.GetValue("1st"), "digit");
    EXPECT_STREQ(table.GetValue("KEY"), "");
    EXPECT_EQ(table.GetNumEntries(), 4u);
    table.Clear();
    EXPECT_STREQ(table.GetValue("Key"), "");
}

TEST(ReplaceTokenTest, FirstOccurrenceOnly)
{
    std::string text = "<NAME> and <NAME>";
    EXPECT_TRUE(GTranslation::ReplaceToken(text, "<NAME>", "Riza"));
    EXPECT_EQ(text, "Riza and <NAME>");
    EXPECT_TRUE(GTranslation::ReplaceToken(text, "<NAME>", "Dee"));
    EXPECT_EQ(text, "Riza and Dee");
    EXPECT_FALSE(GTranslation::ReplaceToken(text, "<NAME>", "x"));
    EXPECT_EQ(text, "Riza and Dee");
}

TEST(ReplaceTokenTest, NumbersGetThousandsSeparators)
{
    std::string text = "Cash: <AMOUNT>";
    GTranslation::ReplaceToken(text, "<AMOUNT>", -1234567);
    EXPECT_EQ(text, "Cash: -1,234,567");
}

TEST(ReplaceTokenTest, BufferFormsNeverOverrun)
{
    char buffer[1024] = "Playing <VENUE> tonight";
    // The char forms return the buffer when a token was replaced, and nullptr when none is left.
    EXPECT_EQ(GTranslation::ReplaceToken(buffer, "<VENUE>", "the Basement"), buffer);
    EXPECT_STREQ(buffer, "Playing the Basement tonight");
    EXPECT_EQ(GTranslation::ReplaceToken(buffer, "<VENUE>", "x"), nullptr);

    char guarded[20];
    std::memcpy(guarded, "<N> fans", 9);
    std::memset(guarded + 9, 'G', sizeof guarded - 9);
    // Size 12 allows 11 characters and a terminator, so "1,000,000 fans" is cut to "1,000,000 f",
    // and guarded[12] shows that nothing past the size was written.
    EXPECT_NE(GTranslation::ReplaceToken(guarded, 12, "<N>", 1000000), nullptr);
    EXPECT_STREQ(guarded, "1,000,000 f"); // cut to 11 characters
    EXPECT_EQ(guarded[12], 'G');
}

TEST_F(GTranslationTest, GetValueNamePicks)
{
    struct Case {
        float value;
        const char* expected;
    } cases[] = {
        {0.0f, "zero"}, {0.2f, "one"}, {0.999f, "four"}, {1.0f, "four"}, {7.0f, "four"},
        {-0.5f, "zero"}, {std::numeric_limits<float>::quiet_NaN(), "zero"},
        {std::numeric_limits<float>::infinity(), "four"},
    };
    // With five entries, the index is the value times 5, cut to a whole number and held to 0 to 4.
    // 0.2f gives 1, "one"; 0.999f gives 4.995, so 4; 1.0f and infinity reach 5 or more and are
    // held at 4; negatives and NaN give 0.
    for (const Case& c : cases)
        EXPECT_EQ(GTranslation::GetValueName(c.value, "five"), c.expected) << c.value;
    EXPECT_EQ(GTranslation::GetValueName(0.5f, "empty"), "");
    // The product is a float product: 10 x 0.7f is 7, though 0.7f is just below 0.7.
    EXPECT_EQ(GTranslation::GetValueName(0.7f, "ten"), "seven");
    EXPECT_EQ(GTranslation::GetValueName(0.9f, "ten"), "nine");
}

TEST_F(GTranslationTest, RandomStringsComeFromTheSection)
{
    OpenSandboxDebugLog();
    // A fixed seed makes the 200 draws repeatable, and with that seed all five entries appear
    // among them.
    std::srand(5);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(GTranslation::GetRandomString("five"));
    EXPECT_EQ(seen, (std::set<std::string> {"zero", "one", "two", "three", "four"}));

    EXPECT_EQ(GTranslation::GetRandomString("empty", "data/strings.ini"), "");
    EXPECT_NE(SandboxDebugLog().find("WARNING - No random translation keys found"), std::string::npos);
}

TEST_F(GTranslationTest, LoadersAreReadOnceUntilClose)
{
    // Loaders are cached by section and exact file name, so the backslash form gets another
    // loader. A rewritten file is not read again until Close drops the cache.
    IniLoader* a = GTranslation::GetLoader("five", "data/strings.ini");
    EXPECT_EQ(GTranslation::GetLoader("five", "data/strings.ini"), a);
    EXPECT_NE(GTranslation::GetLoader("five", "data\\strings.ini"), a); // another file name
    resources.Write("data/strings.ini", "[five]\n0 = changed\n");
    EXPECT_EQ(GTranslation::GetValueName(0.0f, "five"), "zero");
    GTranslation::Close();
    EXPECT_EQ(GTranslation::GetValueName(0.0f, "five"), "changed");
}

TEST(CropTest, Lengths)
{
    EXPECT_EQ(GTranslation::Crop("Short", 10), "Short");
    EXPECT_EQ(GTranslation::Crop("Exactly10!", 10), "Exactly10!");
    // Limit 10 keeps 7 characters and adds "...", giving "A much " plus "...". Limit 3 leaves only
    // the dots, a limit below 3 cuts without dots, and a negative limit gives "".
    EXPECT_EQ(GTranslation::Crop("A much longer name", 10), "A much ...");
    EXPECT_EQ(GTranslation::Crop("abcdef", 3), "...");
    EXPECT_EQ(GTranslation::Crop("abcdef", 2), "ab"); // too short for dots
    EXPECT_EQ(GTranslation::Crop("abcdef", -1), "");
}

TEST_F(GTranslationTest, TokenisedStrings)
{
    OpenSandboxDebugLog();
    // Each pair is "TOKEN=text," and fills "<TOKEN>". A token without a pair is removed and
    // logged, so "<MISSING>end" becomes "end".
    EXPECT_EQ(GTranslation::GetTokenisedString("GREETING", "GREET=Hi there,NAME=Sam,"), "Hi there, Sam! end");
    EXPECT_NE(SandboxDebugLog().find("failed to find token:MISSING"), std::string::npos);
    // A last pair without its "," is not added.
    EXPECT_EQ(GTranslation::GetTokenisedString("HELLO", "NAME=Sam"), "Hello ");
    // An unclosed "<" drops the rest of the text.
    EXPECT_EQ(GTranslation::GetTokenisedString("OPEN", ""), "before ");
}
