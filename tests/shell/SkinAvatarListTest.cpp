// The skin and avatar lists read from the game's folders and the player's mods folder,
// the choice between skins and the fall-back for names a saved game keeps.
#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include "port/Paths.h"
#include "shell/GUI_Avatar.h"
#include "shell/GUI_Backdrop.h"
#include "shell/GUI_GameLink.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Names the player's avatar and the game's skin as a game would, installed for its lifetime.
class NamingLink : public GUI_GameLink {
public:
    // Installs itself as the game link while it lives and clears it on destruction; each test
    // declares it before the backdrop or avatar, so locals destroyed in reverse order drop the
    // link last.
    NamingLink() { GUI_SetGameLink(this); }
    ~NamingLink() override { GUI_SetGameLink(nullptr); }
    // Both return the field at the moment of each call, so a test changes a name between asks and
    // the next query sees it; an empty field stands for the game naming nothing.
    std::string PlayerAvatar() override { return avatar; }
    std::string SkinName() override { return skin; }
    std::string avatar;
    std::string skin;
};

class SkinAvatarListTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        OpenSandboxDebugLog();
    }
    // Game paths live in the sandbox's resources folder and mod paths in its config folder; the
    // avatar test expects game folders back as relative data/bitmaps paths and mod folders under
    // GetUserFolder().
    fs::path Game(const std::string& relative) const { return resources.Path() / "data/bitmaps" / relative; }
    fs::path Mods(const std::string& relative) const { return config.Path() / "zelvaamplivance/mods" / relative; }
    static void Folder(const fs::path& path) { fs::create_directories(path); }
    // Makes the parent folders, then an empty file; a failed fopen's ASSERT returns only from this
    // helper, not from the calling test.
    static void File(const fs::path& path)
    {
        fs::create_directories(path.parent_path());
        std::FILE* f = std::fopen(path.string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    // Game skins a and b, and in the mods folder c, a second b and a hidden folder; a
    // plain file among the skins is no skin.
    void ThreeSkins()
    {
        // Made as b before a, so the expected a, b, c order comes from sorting rather than
        // creation; the mods' b repeats a game skin and .cache is hidden, so neither adds an
        // entry.
        Folder(Game("skins/b"));
        Folder(Game("skins/a"));
        File(Game("skins/readme.txt"));
        Folder(Mods("skins/c"));
        Folder(Mods("skins/b"));
        Folder(Mods("skins/.cache"));
    }
};

} // namespace

TEST_F(SkinAvatarListTest, SkinsOfTheGameComeFirstThenTheModsOnceEach)
{
    ThreeSkins();
    GUI_Backdrop backdrop;
    EXPECT_EQ(backdrop.GetSkins(), (std::vector<std::string> {"a", "b", "c"}));
    EXPECT_EQ(backdrop.GetCurrentSkin(), "a");
    EXPECT_TRUE(backdrop.IsFirstSkin());
    EXPECT_EQ(backdrop.GetCurrentTexture(SKIN_BACKDROP), "skin_a_backdrop.bmp");
    // Neither the duplicate, the hidden folder nor the plain file raises an alert.
    EXPECT_TRUE(reports.alerts.empty());
}

TEST_F(SkinAvatarListTest, SteppingThroughSkinsStopsAtBothEnds)
{
    ThreeSkins();
    GUI_Backdrop backdrop;
    // At the first skin, stepping back holds at a.
    backdrop.PreviousSkin();
    EXPECT_EQ(backdrop.GetChosenSkin(), "a");
    backdrop.NextSkin();
    EXPECT_EQ(backdrop.GetChosenSkin(), "b");
    // While the game names no skin, the chooser's shows.
    EXPECT_EQ(backdrop.GetCurrentSkin(), "b");
    EXPECT_EQ(backdrop.GetCurrentTexture(SKIN_LCD), "skin_b_lcd.bmp");
    EXPECT_EQ(backdrop.GetCurrentTexture(SKIN_LCD_H), "skin_b_lcd_h.bmp");
    backdrop.NextSkin();
    EXPECT_TRUE(backdrop.IsLastSkin());
    // Past the last skin it holds at c, and the sprite's texture follows the chosen skin.
    backdrop.NextSkin();
    EXPECT_EQ(backdrop.GetChosenSkin(), "c");
    EXPECT_EQ(backdrop.GetSprite().GetTextureName(), "skin_c_backdrop.bmp");
}

TEST_F(SkinAvatarListTest, TheGamesSkinShowsAndLeavesTheChooserWhereItWas)
{
    ThreeSkins();
    NamingLink link;
    GUI_Backdrop backdrop;
    backdrop.NextSkin();
    // The game's name wins for display while the chooser stays on b.
    link.skin = "c";
    EXPECT_EQ(backdrop.GetCurrentSkin(), "c");
    EXPECT_EQ(backdrop.GetChosenSkin(), "b");

    // A skin the save names but this machine lacks: the first skin, told once.
    link.skin = "chrome";
    // chrome is asked for twice here, through the skin and through its texture, yet the log note
    // must appear only once.
    EXPECT_EQ(backdrop.GetCurrentSkin(), "a");
    EXPECT_EQ(backdrop.GetCurrentTexture(SKIN_BACKDROP), "skin_a_backdrop.bmp");
    EXPECT_EQ(backdrop.GetChosenSkin(), "b");
    const std::string log = SandboxDebugLog();
    const std::string note = "Skin not installed, using a: chrome";
    const size_t at = log.find(note);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(log.find(note, at + 1), std::string::npos);
    EXPECT_TRUE(reports.alerts.empty());
}

TEST_F(SkinAvatarListTest, NoSkinAtAllIsReportedAndDrawsNothing)
{
    // An existing but empty skins folder gives one alert; stepping then changes nothing, the
    // chosen skin stays empty and the sprite has no texture.
    Folder(Game("skins"));
    NamingLink link;
    GUI_Backdrop backdrop;
    ASSERT_EQ(reports.alerts.size(), 1u);
    EXPECT_TRUE(backdrop.GetSkins().empty());
    EXPECT_TRUE(backdrop.IsFirstSkin());
    EXPECT_TRUE(backdrop.IsLastSkin());
    backdrop.NextSkin();
    backdrop.PreviousSkin();
    EXPECT_EQ(backdrop.GetChosenSkin(), "");
    EXPECT_TRUE(backdrop.GetSprite().GetTextureName().empty());
    // With nothing installed, a skin the game names comes back as named, with no fall-back.
    link.skin = "a";
    EXPECT_EQ(backdrop.GetCurrentSkin(), "a");
}

TEST_F(SkinAvatarListTest, AvatarFoldersAndTheirPictures)
{
    // notset.png is a file at the avatars root, not a folder, so it is not listed; the .png, the
    // hidden .jpg and the mods' second m_one leave the folder list at three, game folders first
    // and sorted.
    File(Game("avatars/notset.png"));
    File(Game("avatars/m_one/m_one_b.jpg"));
    File(Game("avatars/m_one/m_one_a.jpg"));
    File(Game("avatars/m_one/m_one_a.png"));
    File(Game("avatars/m_one/.m_one_c.jpg"));
    Folder(Game("avatars/f_empty"));
    File(Mods("avatars/f_mine/f_mine.jpg"));
    File(Mods("avatars/m_one/m_one_other.jpg"));
    Folder(Mods("avatars/.hidden"));

    const std::vector<std::string> folders = GUI_AvatarFolders();
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[0], "data/bitmaps/avatars/f_empty");
    EXPECT_EQ(folders[1], "data/bitmaps/avatars/m_one");
    EXPECT_EQ(folders[2], GetUserFolder() + "/mods/avatars/f_mine");
    EXPECT_EQ(GUI_AvatarVariants(folders[1]), (std::vector<std::string> {"m_one_a.jpg", "m_one_b.jpg"}));
    EXPECT_TRUE(GUI_AvatarVariants(folders[0]).empty());
    EXPECT_EQ(GUI_AvatarVariants(folders[2]), (std::vector<std::string> {"f_mine.jpg"}));
    // A folder that does not exist gives an empty list rather than an alert.
    EXPECT_TRUE(GUI_AvatarVariants("data/bitmaps/avatars/gone").empty());
}

TEST_F(SkinAvatarListTest, AvatarFromASaveFallsBackToTheFirstInstalledPicture)
{
    File(Game("avatars/f_two/f_two_a.jpg"));
    File(Game("avatars/m_one/m_one_a.jpg"));
    NamingLink link;
    GUI_Avatar avatar;
    // With no name given the avatar shows notset.dds.
    EXPECT_EQ(avatar.GetTexture(), "notset.dds");

    link.avatar = "m_one_a.jpg";
    EXPECT_EQ(avatar.GetTexture(), "m_one_a.jpg");
    EXPECT_EQ(avatar.GetPicture().GetTextureName(), "m_one_a.jpg");

    // Told once, however often the picture is asked for or drawn.
    link.avatar = "m_gone_a.jpg";
    // The fall-back is the first picture of the first sorted folder, f_two before m_one, and two
    // asks still log one note.
    EXPECT_EQ(avatar.GetTexture(), "f_two_a.jpg");
    EXPECT_EQ(avatar.GetTexture(), "f_two_a.jpg");
    const std::string log = SandboxDebugLog();
    const std::string note = "Avatar not installed, using f_two_a.jpg: m_gone_a.jpg";
    const size_t at = log.find(note);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(log.find(note, at + 1), std::string::npos);

    // No look chosen shows the "not set" picture.
    link.avatar = "";
    EXPECT_EQ(avatar.GetTexture(), "notset.dds");
    EXPECT_TRUE(reports.alerts.empty());
}

TEST_F(SkinAvatarListTest, AvatarWithNothingInstalledKeepsTheSavedName)
{
    NamingLink link;
    link.avatar = "m_gone_a.jpg";
    GUI_Avatar avatar;
    // With no picture installed to fall back on, the saved name itself is returned, and no alert
    // is raised.
    EXPECT_EQ(avatar.GetTexture(), "m_gone_a.jpg");
    EXPECT_TRUE(reports.alerts.empty());
}
