// The game's single-byte text against UTF-8: the conversions both ways, and the names of
// the player's files on disk, UTF-8 now and single-byte before.
#include "port/Cp1252.h"
#include "port/FileNames.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <fstream>

namespace {

TEST(Cp1252Test, TextGoesToUtf8AndBack)
{
    struct Case {
        std::string cp1252, utf8;
    };
    for (const Case& c : std::vector<Case> {
             {"plain", "plain"},
             {"Zo\xEB", "Zo\xC3\xAB"},                 // e diaeresis, Latin-1's own
             {"\x80 5", "\xE2\x82\xAC 5"},             // the euro sign of the high controls
             {"\x8A\x9F", "\xC5\xA0\xC5\xB8"},         // S caron, Y diaeresis
             {"\xFF", "\xC3\xBF"},
             {"", ""}}) {
        SCOPED_TRACE(c.cp1252);
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
        EXPECT_TRUE(IsValidUtf8(c.utf8));
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
    }
    // The undefined bytes have no character of their own.
    EXPECT_EQ(Cp1252ToUtf8(std::string(1, kCp1252Undefined)), "\xEF\xBF\xBD");
}

TEST(Cp1252Test, MalformedUtf8IsToldApart)
{
    for (const char* bad : {"Zo\xEB",              // a single-byte name
                            "\xC3",                // cut short
                            "\xC0\xAF",            // an overlong slash
                            "\xED\xA0\x80",        // a surrogate
                            "\xF4\x90\x80\x80",    // beyond U+10FFFF
                            "\x80 stray"})
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
    EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x8E\xB8")); // a guitar, four bytes
}

TEST(FileNamesTest, DiskNamesAreUtf8AndNamesFoundOnDiskComeBackAsTheGamesNames)
{
    EXPECT_EQ(DiskFileName("Zo\xEB.xml"), "Zo\xC3\xAB.xml");
    struct Case {
        std::string disk;
        bool usable;
        std::string game;
    };
    for (const Case& c : std::vector<Case> {
             {"Zo\xC3\xAB.xml", true, "Zo\xEB.xml"},   // written now
             {"Zo\xEB.xml", true, "Zo\xEB.xml"},       // written before, single-byte
             {"plain.xml", true, "plain.xml"},
             {"\xF0\x9F\x8E\xB8.xml", false, ""}}) {    // nothing the game's text holds
        SCOPED_TRACE(c.disk);
        std::string game;
        EXPECT_EQ(GameFileName(c.disk, game), c.usable);
        if (c.usable) {
            EXPECT_EQ(game, c.game);
        }
    }
    EXPECT_EQ(OldDiskFileName("plain.xml"), "");
    EXPECT_EQ(OldDiskFileName("Zo\xEB.xml"), "Zo\xEB.xml");
}

TEST(FileNamesTest, AnExistingFileIsFoundUnderEitherName)
{
    TempDir dir;
    const std::string folder = dir.Str();
    // Nothing there yet: the UTF-8 name, where it would be written.
    EXPECT_EQ(ExistingDiskFileName(folder, "Zo\xEB.xml"), "Zo\xC3\xAB.xml");
    std::ofstream(folder + "/Zo\xEB.xml") << "before";
    EXPECT_EQ(ExistingDiskFileName(folder, "Zo\xEB.xml"), "Zo\xEB.xml");
    // Both: the UTF-8 one is the file.
    std::ofstream(folder + "/Zo\xC3\xAB.xml") << "now";
    EXPECT_EQ(ExistingDiskFileName(folder, "Zo\xEB.xml"), "Zo\xC3\xAB.xml");
    EXPECT_EQ(ExistingDiskFileName(folder, "plain.xml"), "plain.xml");
}

} // namespace
