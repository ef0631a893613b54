// The player's options file: the first run, the round trip, values out of range, and
// files the game cannot read whole.
#include "sim/SimFixture.h"
#include "sim/SIM_PlayerOptions.h"
#include "port/AtomicFile.h"
#include "support/TestSupport.h"

#include <cerrno>
#include <filesystem>
#include <string>

namespace {

using O = SIM_PlayerOptions;

class PlayerOptionsTest : public SandboxTest {
protected:
    // The options file lives under the config folder, never under the resources folder.
    std::string FilePath() const { return config.Str() + "/zelvaamplivance/player_options.txt"; }
    void WriteOptions(const std::string& text) const { config.Write("zelvaamplivance/player_options.txt", text); }
    std::string FileText() const { return ReadWholeFile(FilePath()); }
    // A report counts as a warning when it begins with "GWarning"; rfind with a start position of
    // 0 tests only the prefix.
    int Warnings() const
    {
        int n = 0;
        for (const auto& r : screens.reports)
            n += r.rfind("GWarning", 0) == 0;
        return n;
    }
    // These are the first-run settings: both volumes 1, difficulty and mouse speed 0.5, and both
    // toggles on.
    void ExpectFirstRunSettings(const O& o) const
    {
        EXPECT_FLOAT_EQ(o.Get(O::OPTION_MASTERVOLUME), 1.0f);
        EXPECT_FLOAT_EQ(o.Get(O::OPTION_MUSICVOLUME), 1.0f);
        EXPECT_FLOAT_EQ(o.Get(O::OPTION_DIFFICULTY), 0.5f);
        EXPECT_FLOAT_EQ(o.Get(O::OPTION_MOUSESPEED), 0.5f);
        EXPECT_TRUE(o.GetToggle(O::TOGGLE_MUSIC));
        EXPECT_TRUE(o.GetToggle(O::TOGGLE_AUTOSAVE));
    }

    RecordingScreens screens;
    RecordingScreens::Scope scope {screens};
};

// A complete, readable file whose four values and music toggle all differ from the first-run
// settings, so any key that fell back to its default shows in the checks; its id has nine digits.
const std::string kGoodFile = "[config]\nMASTERVOLUME = 0.80\nMUSICVOLUME = 0.30\nDIFFICULTY = 0.10\n"
                              "MOUSESPEED = 0.90\n\n[toggles]\nENABLEMUSIC = 0\nENABLEAUTOSAVE = 1\n\n"
                              "[ID]\nid = 123456789\n";

} // namespace

TEST_F(PlayerOptionsTest, TheFirstRunWritesTheDefaultsWithAnEmptyIdAndTheSecondMakesTheId)
{
    O options;
    // Before Load, every value reads 0 and every toggle reads false.
    EXPECT_FLOAT_EQ(options.Get(O::OPTION_MASTERVOLUME), 0.0f); // nothing until loaded
    EXPECT_FALSE(options.GetToggle(O::TOGGLE_MUSIC));

    // With no file present, Load writes the defaults with an empty id and does not set the mouse
    // speed.
    options.Load();
    ExpectFirstRunSettings(options);
    EXPECT_EQ(options.GetUniqueID(), "");
    EXPECT_EQ(FileText(), "[config]\nMASTERVOLUME = 1.00\nMUSICVOLUME = 1.00\nDIFFICULTY = 0.50\n"
                          "MOUSESPEED = 0.50\n\n[toggles]\nENABLEMUSIC = 1\nENABLEAUTOSAVE = 1\n\n"
                          "[ID]\nid = \n");
    EXPECT_FALSE(screens.Has("SetMouseSpeed 0.5")); // the first run leaves the mouse alone
    EXPECT_TRUE(screens.reports.empty());

    O second;
    // This Load reads the file written above, finds the empty id and makes a new one, and this
    // time it does apply the mouse speed.
    second.Load();
    ExpectFirstRunSettings(second);
    const std::string id = second.GetUniqueID();
    ASSERT_EQ(id.size(), 9u);
    // The generated id has nine characters, each one of the digits 0 to 8.
    EXPECT_EQ(id.find_first_not_of("012345678"), std::string::npos) << id;
    EXPECT_TRUE(screens.Has("SetMouseSpeed 0.5"));
    // The id made during Load lives only in memory until Save writes it; the third object reads it
    // back from the file.
    second.Save();

    O third;
    third.Load();
    EXPECT_EQ(third.GetUniqueID(), id);
    EXPECT_TRUE(screens.reports.empty());
}

TEST_F(PlayerOptionsTest, SavedOptionsComeBackWithTwoDecimals)
{
    O options;
    options.Set(O::OPTION_MASTERVOLUME, 0.333f);
    options.Set(O::OPTION_MUSICVOLUME, 0.0f);
    options.Set(O::OPTION_DIFFICULTY, 1.0f);
    options.Set(O::OPTION_MOUSESPEED, 0.756f);
    options.SetToggle(O::TOGGLE_MUSIC, false);
    options.SetToggle(O::TOGGLE_AUTOSAVE, true);
    options.SetUniqueID("abcdefg");
    options.Save();
    // Values are written with two decimals: 0.333 becomes 0.33 and 0.756 becomes 0.76, so they are
    // rounded, not cut.
    EXPECT_NE(FileText().find("MASTERVOLUME = 0.33\n"), std::string::npos);
    // The file is written through a ".tmp" file that must be gone once the save finishes.
    EXPECT_FALSE(std::filesystem::exists(FilePath() + ".tmp"));

    O loaded;
    loaded.Load();
    EXPECT_FLOAT_EQ(loaded.Get(O::OPTION_MASTERVOLUME), 0.33f);
    EXPECT_FLOAT_EQ(loaded.Get(O::OPTION_MUSICVOLUME), 0.0f);
    EXPECT_FLOAT_EQ(loaded.Get(O::OPTION_DIFFICULTY), 1.0f);
    EXPECT_FLOAT_EQ(loaded.Get(O::OPTION_MOUSESPEED), 0.76f);
    EXPECT_FALSE(loaded.GetToggle(O::TOGGLE_MUSIC));
    EXPECT_TRUE(loaded.GetToggle(O::TOGGLE_AUTOSAVE));
    EXPECT_EQ(loaded.GetUniqueID(), "abcdefg"); // 7 characters are kept
    EXPECT_TRUE(screens.Has("SetMouseSpeed 0.76"));
    EXPECT_TRUE(screens.reports.empty());
}

TEST_F(PlayerOptionsTest, IndexesOutsideTheListsReadNothingAndChangeNothing)
{
    O options;
    // Indexes 4, -1 and toggle 2 lie outside the lists: Set and SetToggle ignore them, Get reads 0
    // and GetToggle reads false.
    options.Set(O::OPTIONS(4), 0.7f);
    options.Set(O::OPTIONS(-1), 0.7f);
    options.SetToggle(O::TOGGLES(2), true);
    EXPECT_FLOAT_EQ(options.Get(O::OPTIONS(4)), 0.0f);
    EXPECT_FLOAT_EQ(options.Get(O::OPTIONS(-1)), 0.0f);
    EXPECT_FALSE(options.GetToggle(O::TOGGLES(2)));
    // The values inside the lists are still untouched: 0 and false, since nothing was loaded.
    for (int i = 0; i < O::NumOptions; ++i)
        EXPECT_FLOAT_EQ(options.Get(O::OPTIONS(i)), 0.0f);
    for (int i = 0; i < O::NumToggles; ++i)
        EXPECT_FALSE(options.GetToggle(O::TOGGLES(i)));
}

TEST_F(PlayerOptionsTest, ValuesAreKeptWithinZeroToOne)
{
    struct Case {
        const char* text;
        float expected;
    };
    // Read as the master volume (first-run setting 1) and the difficulty (0.5).
    const Case cases[] = {{"-0.5", 0.0f}, {"1.7", 1.0f}, {"0.25", 0.25f}, {"inf", 1.0f}, {"-inf", 0.0f}};
    for (const Case& c : cases) {
        WriteOptions(std::string("[config]\nMASTERVOLUME = ") + c.text + "\nMUSICVOLUME = 0.5\nDIFFICULTY = " +
                     c.text + "\nMOUSESPEED = 0.5\n[toggles]\nENABLEMUSIC = 1\nENABLEAUTOSAVE = 0\n[ID]\nid = 1234567\n");
        O options;
        options.Load();
        EXPECT_FLOAT_EQ(options.Get(O::OPTION_MASTERVOLUME), c.expected) << c.text;
        EXPECT_FLOAT_EQ(options.Get(O::OPTION_DIFFICULTY), c.expected) << c.text;
        // The file sets autosave to 0; that value must survive even though other values in the
        // file were clamped.
        EXPECT_FALSE(options.GetToggle(O::TOGGLE_AUTOSAVE)) << c.text; // the rest of the file holds
    }
    // No number to clamp: each option takes its own first-run setting.
    WriteOptions("[config]\nMASTERVOLUME = nan\nMUSICVOLUME = 0.5\nDIFFICULTY = nan\nMOUSESPEED = nan\n"
                 "[toggles]\nENABLEMUSIC = 1\nENABLEAUTOSAVE = 0\n[ID]\nid = 1234567\n");
    O options;
    options.Load();
    EXPECT_FLOAT_EQ(options.Get(O::OPTION_MASTERVOLUME), 1.0f);
    EXPECT_FLOAT_EQ(options.Get(O::OPTION_MUSICVOLUME), 0.5f);
    EXPECT_FLOAT_EQ(options.Get(O::OPTION_DIFFICULTY), 0.5f);
    EXPECT_FLOAT_EQ(options.Get(O::OPTION_MOUSESPEED), 0.5f);
    EXPECT_TRUE(screens.Has("SetMouseSpeed 0.5"));
    EXPECT_EQ(Warnings(), 3); // one line for each option that was no number
}

// Each key the game cannot read takes its own first-run setting, with a line in the log;
// the keys around it keep theirs.
TEST_F(PlayerOptionsTest, OptionsDefaultKeyByKey)
{
    struct Case {
        std::string text;
        float master, music, difficulty, mouse;
        bool musicOn, autosave;
        int lines; // keys defaulted
    };
    // Cutting the file just after "MOUSE" leaves the mouse speed and both toggles unread (3
    // lines). Cutting before "[toggles]" leaves 2 unread, and cutting before ENABLEAUTOSAVE leaves
    // 1. An empty file defaults all six keys. A file with no id section gets a new id without a
    // warning, so the line counts cover only options and toggles.
    const Case cases[] = {
        {kGoodFile.substr(0, kGoodFile.find("MOUSESPEED") + 5), 0.8f, 0.3f, 0.1f, 0.5f, true, true, 3},
        {kGoodFile.substr(0, kGoodFile.find("[toggles]")), 0.8f, 0.3f, 0.1f, 0.9f, true, true, 2},
        {kGoodFile.substr(0, kGoodFile.find("ENABLEAUTOSAVE")), 0.8f, 0.3f, 0.1f, 0.9f, false, true, 1},
        {"", 1.0f, 1.0f, 0.5f, 0.5f, true, true, 6},
        {std::string("\x01\xff\x7f garbage \x00\x02", 15), 1.0f, 1.0f, 0.5f, 0.5f, true, true, 6},
        {"[config]\nMASTERVOLUME = loud\nMUSICVOLUME = 0.3\nDIFFICULTY = 0.1\nMOUSESPEED = 0.9\n"
         "[toggles]\nENABLEMUSIC = 0\nENABLEAUTOSAVE = 0\n",
         1.0f, 0.3f, 0.1f, 0.9f, false, false, 1},
        {"[config]\nMASTERVOLUME = 0.8\nMUSICVOLUME = 0.3\nDIFFICULTY = 0.1\nMOUSESPEED = 0.9\n"
         "[toggles]\nENABLEMUSIC = off\nENABLEAUTOSAVE = 0\n",
         0.8f, 0.3f, 0.1f, 0.9f, true, false, 1},
    };
    for (const Case& c : cases) {
        // Clears the recorder so each case counts only its own warnings.
        screens.Clear();
        WriteOptions(c.text);
        O options;
        options.Load();
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(options.Get(O::OPTION_MASTERVOLUME), c.master);
        EXPECT_FLOAT_EQ(options.Get(O::OPTION_MUSICVOLUME), c.music);
        EXPECT_FLOAT_EQ(options.Get(O::OPTION_DIFFICULTY), c.difficulty);
        EXPECT_FLOAT_EQ(options.Get(O::OPTION_MOUSESPEED), c.mouse);
        EXPECT_EQ(options.GetToggle(O::TOGGLE_MUSIC), c.musicOn);
        EXPECT_EQ(options.GetToggle(O::TOGGLE_AUTOSAVE), c.autosave);
        EXPECT_EQ(Warnings(), c.lines);
        EXPECT_EQ(options.GetUniqueID().size(), 9u);
        // Load does not rewrite an existing file, even when it had to default keys or make a new
        // id.
        EXPECT_EQ(FileText(), c.text); // left as it is until the options are saved
    }
    // The good file itself reads whole, without a line.
    screens.Clear();
    WriteOptions(kGoodFile);
    O good;
    good.Load();
    EXPECT_FLOAT_EQ(good.Get(O::OPTION_MUSICVOLUME), 0.3f);
    EXPECT_FALSE(good.GetToggle(O::TOGGLE_MUSIC));
    EXPECT_EQ(good.GetUniqueID(), "123456789");
    EXPECT_TRUE(screens.reports.empty());
}

TEST_F(PlayerOptionsTest, IdsOfSixCharactersOrFewerAreReplaced)
{
    struct Case {
        const char* id;
        bool kept;
    };
    // An id of six characters or fewer, empty included, is replaced by a new nine-character id;
    // seven or more characters are kept, whatever they are.
    const Case cases[] = {{"", false}, {"123456", false}, {"1234567", true}, {"player-one-x", true}};
    for (const Case& c : cases) {
        std::string text = kGoodFile;
        text.replace(text.find("123456789"), 9, c.id);
        WriteOptions(text);
        O options;
        options.Load();
        if (c.kept)
            EXPECT_EQ(options.GetUniqueID(), c.id);
        else
            EXPECT_EQ(options.GetUniqueID().size(), 9u) << c.id;
    }
    EXPECT_TRUE(screens.reports.empty());
}

TEST_F(PlayerOptionsTest, AFileThatCannotBeWrittenIsLoggedAnsweredWithItsCauseAndKeepsTheOptions)
{
    // A folder in the file's place makes every write and read of the file fail.
    std::filesystem::create_directories(FilePath()); // a folder in the file's place
    O options;
    options.Set(O::OPTION_MUSICVOLUME, 0.4f);
    // Each failure is logged and answered with its cause: the screen that wrote tells it.
    EXPECT_EQ(options.Save().fault, FileFault::OTHER);
    EXPECT_EQ(options.Save().fault, FileFault::OTHER);
    ASSERT_EQ(Warnings(), 2);
    EXPECT_EQ(screens.reports[0].rfind("GWarning Failed to save variables: cannot replace ", 0), 0u) << screens.reports[0];
    // The in-game message is kept for a failed first run; it is not shown for a failed Save.
    EXPECT_EQ(screens.Count("ShowTextureMessage notset.dds"), 0);
    EXPECT_FLOAT_EQ(options.Get(O::OPTION_MUSICVOLUME), 0.4f);
    EXPECT_TRUE(std::filesystem::is_directory(FilePath()));

    // Nor can it be read: the first-run settings, a line for each.
    options.Load();
    ExpectFirstRunSettings(options);
    // Reading a folder gives the first-run settings and one warning for each of the six keys.
    EXPECT_EQ(Warnings(), 2 + 6);
}

namespace {
// Fails every call the way a write on a full disk fails: it sets errno to ENOSPC and returns -1.
ssize_t DiskIsFull(int, const void*, size_t)
{
    errno = ENOSPC;
    return -1;
}
} // namespace

// The first run writes its settings as the game starts, before any screen of the player's
// could tell a failure: the game tells it, once a sitting.
TEST_F(PlayerOptionsTest, AFirstRunOnAFullDiskIsToldInTheGameOnceASitting)
{
    // Every write the atomic file makes now fails; the call is reset to nullptr afterwards so
    // later tests write normally.
    SetAtomicWriteCall(DiskIsFull);
    O options;
    options.Load();
    // Both loads are first runs and each one's write fails, giving two warnings, but the in-game
    // message is shown only once per sitting.
    options.Load();
    SetAtomicWriteCall(nullptr);
    ExpectFirstRunSettings(options);
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
    EXPECT_EQ(Warnings(), 2);
    EXPECT_EQ(screens.Count("ShowTextureMessage notset.dds"), 1);
}

TEST_F(SimTest, TheSimulationReadsTheOptionsWhenItOpensAndWritesThemWhenItCloses)
{
    // Closing first and removing the file makes the next Open a first run that writes the file.
    SIM_GetSim()->Close(); // a fresh start in this sandbox
    const std::string path = config.Str() + "/zelvaamplivance/player_options.txt";
    std::filesystem::remove(path);
    SIM_GetSim()->Open();
    ASSERT_TRUE(std::filesystem::exists(path));
    SIM_PlayerOptions* options = SIM_GetPlayerOptions();
    EXPECT_TRUE(options->GetToggle(O::TOGGLE_AUTOSAVE));

    options->Set(O::OPTION_MUSICVOLUME, 0.25f);
    SIM_GetSim()->Close();
    EXPECT_NE(ReadWholeFile(path).find("MUSICVOLUME = 0.25\n"), std::string::npos);
    // A change made after Close is overwritten by the next Open, which reads 0.25 back from the
    // file.
    options->Set(O::OPTION_MUSICVOLUME, 0.9f);
    SIM_GetSim()->Open();
    EXPECT_FLOAT_EQ(options->Get(O::OPTION_MUSICVOLUME), 0.25f);
    // The second Open reads an existing file, so it applies the mouse speed.
    EXPECT_TRUE(screens.Has("SetMouseSpeed 0.5"));
    EXPECT_TRUE(screens.Alerts().empty());
}
