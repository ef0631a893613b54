// A career saved in one sitting and loaded in the next, as a returning player does: the
// second sitting is a fresh process that starts at the main menu and loads the save with
// no game before it. Its main screen is the one the first sitting saw before it saved
// (backdrop, read-outs, calendar strip with the booked gig, player and band panels, band
// icons, song list, desktop items), and the auditions show faces, with no report. The
// band is tired and unhappy and the desk was bought in an order unlike its layout: every
// bar of both panels comes back to the last bit, every desk icon to its place, the
// morning's page with what the band said, no change is shown for a load, and the load
// list's fame and cash read as the read-outs do.
#include "career/SIM_Album.h"
#include "career/SIM_Asset.h"
#include "career/SIM_Gig.h"
#include "career/SIM_Song.h"
#include "career/SIM_Venue.h"
#include "harness/GameHarness.h"
#include "mainscreen/GUI_Auditions.h"
#include "mainscreen/GUI_ControlPanel.h"
#include "mainscreen/GUI_BandIcon.h"
#include "mainscreen/GUI_DailyOptions.h"
#include "mainscreen/GUI_Date.h"
#include "mainscreen/GUI_Indicator.h"
#include "mainscreen/GUI_IndicatorPanel.h"
#include "mainscreen/GUI_MindState.h"
#include "menus/GUI_MenuLoad.h"
#include "menus/GUI_GameMode.h"
#include "savegame/SIM_SaveGame.h"
#include "shell/GUI_Avatar.h"
#include "shell/GUI_ChangeNotifier.h"
#include "shell/GUI_HintHelp.h"
#include "sim/SIM_Attribute.h"
#include "windows/GUI_AlbumIcon.h"
#include "windows/GUI_Assets.h"
#include "sim/SIM_Auditionee.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_Message.h"
#include "sim/SIM_GameConfig.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_Riza.h"
#include "sim/SIM_SIM.h"
#include "sim/SIM_Screens.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const char* const kSave = "second sitting";
const char* const kFrame = "main_screen.rgba";
const char* const kShown = "shown.txt";
// Where the mouse rests while the main screen is compared: over nothing that reacts.
constexpr float kRestX = 300.0f, kRestY = 6.0f;
// Pixels whose colour channels differ by more than this count as changed.
constexpr int kTolerance = 24;

bool WriteFrame(const fs::path& path, const RgbaImage& frame)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&frame.width), sizeof frame.width);
    out.write(reinterpret_cast<const char*>(&frame.height), sizeof frame.height);
    out.write(reinterpret_cast<const char*>(frame.pixels.data()), std::streamsize(frame.pixels.size()));
    return bool(out);
}

RgbaImage ReadFrame(const fs::path& path)
{
    RgbaImage frame;
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(&frame.width), sizeof frame.width);
    in.read(reinterpret_cast<char*>(&frame.height), sizeof frame.height);
    if (!in || frame.width <= 0 || frame.height <= 0 || frame.width > 8192 || frame.height > 8192)
        return {};
    frame.pixels.resize(size_t(frame.width) * size_t(frame.height) * 4);
    in.read(reinterpret_cast<char*>(frame.pixels.data()), std::streamsize(frame.pixels.size()));
    return in ? frame : RgbaImage {};
}

bool Near(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (d > kTolerance || d < -kTolerance)
            return false;
    }
    return true;
}

class LoadRoundTripTest : public GameHarness {
protected:
    explicit LoadRoundTripTest(Start start = Start::InGame) : GameHarness(start) {}

    // What the main screen shows, written out: every bar of the player's and the band's
    // panels (to the last bit), every desk icon's place, the morning's words.
    static std::string Shown()
    {
        std::ostringstream out;
        out.precision(9);
        for (const GUI_IndicatorPanel* panel : {static_cast<GUI_IndicatorPanel*>(GUI_GetMindState()),
                                                static_cast<GUI_IndicatorPanel*>(GUI_GetBandState())})
            for (const GUI_Indicator* bar : panel->Indicators())
                out << "bar " << bar->GetLabel() << " " << bar->GetValue() << "\n";
        const auto place = [&out](const std::string& what, const tagRECT& r) {
            out << what << " at " << r.left << "," << r.top << " " << r.right - r.left << "\n";
        };
        for (const GUI_AssetIcon* icon : GUI_AssetIcon::All)
            place(icon->GetAsset()->GetName(), icon->GetRect());
        for (const GUI_AlbumIcon* icon : GUI_AlbumIcon::All)
            place(icon->GetAlbum()->GetTitle(), icon->GetRect());
        for (const SIM_Message* m : SIM_Message::All)
            out << m->GetMusician()->GetFullName() << ": " << m->GetMessageText() << "\n";
        return out.str();
    }

    // The main screen as it stands still: no page, no hint, the mouse out of the way.
    RgbaImage StillMainScreen()
    {
        // The news of each new career stage comes over the day's page, one after another.
        for (int i = 0; i < 4 && (GUI_GetGameMode()->IsUp() || GUI_GetDailyOptions()->IsUp()); ++i)
            PutAwayDaysPage();
        CloseHints();
        MoveMouse(kRestX, kRestY);
        // Long enough for the notices of changed values to fade.
        Step(int(GUI_ChangeNotifier::kShowMs / 33.0) + 10);
        return CaptureFrame();
    }
};

TEST_F(LoadRoundTripTest, ALoadedCareerLooksAsItDidWhenSaved)
{
    // A game started with a face of the chooser's, as the new-game menu starts one.
    const std::vector<std::string> faces = GUI_AvatarVariants(GUI_AvatarFolders().front());
    ASSERT_GT(faces.size(), 1u);
    SIM_GetGameConfig()->SetAvatarTexture(faces.back()); // not the first, which a load falls back to
    GetGame()->StartNewGame();
    WaitFade();
    // A few days of a career: a band, songs and an album, a booked gig, an asset.
    SIM_GetFinances()->AddCash(20000.0f, SIM_Finances::GIFTS);
    for (INSTRUMENT instrument : {INSTRUMENT_GUITAR, INSTRUMENT_BASS, INSTRUMENT_DRUMS})
        if (SIM_Musician* m = SIM_Auditionee::CreateFromAvailable(instrument))
            SIM_GetBand()->AddMusician(m);
    ASSERT_EQ(SIM_GetBand()->GetMembers().size(), 3u);
    // A long, bad week: tired and fed up.
    SIM_GetBand()->ApplyToAttribute("band_stress", 0.7f, 0.97f, "long week");
    SIM_GetBand()->ApplyToAttribute("band_motivation", -0.45f, 0.97f, "long week");
    for (int i = 0; i < 10; ++i)
        SIM_Song::CreateNew(0.5f + 0.03f * float(i))->SetName("Night Song " + std::to_string(i));
    SIM_Album* album = SIM_Album::Create();
    album->SetTitle("Lanterns");
    for (SIM_Song* s : SIM_Song::All)
        if (!s->IsCover() && album->GetTracks().size() < 8)
            album->AddTrack(s);
    album->Release();
    // As the song-writing and album screens do.
    SIM_GetScreens()->RefreshSongList();
    SIM_Song::UpdateSongsForStudio();
    SIM_GetSim()->EndDay();
    (new SIM_Gig(SIM_Venue::All.front(), SIM_Gig::NORMAL))->Book();
    SIM_GetSim()->EndDay();
    // The desk bought in an order of its own, not the shop's.
    for (const char* name : {"cheap van", "smokemachine", "2spotlightrig", "tshirts(20)"}) {
        SIM_Asset* asset = SIM_Asset::GetByName(name);
        ASSERT_NE(asset, nullptr) << name;
        asset->Purchase(true);
    }
    SIM_GetScreens()->RefreshAssets();
    SIM_GetSim()->EndDay();
    ASSERT_FALSE(SIM_Gig::BookedGigs.empty());
    ASSERT_FALSE(SIM_Message::All.empty()) << "a band this tired has things to say";

    const RgbaImage before = StillMainScreen();
    SaveArtifact(before, "round_trip_1_before_saving.png");
    ASSERT_TRUE(WriteFrame(Handover() / kFrame, before));
    std::ofstream(Handover() / kShown) << Shown();
    ASSERT_TRUE(SIM_GetSaveGame()->SaveGame(kSave));

    ASSERT_TRUE(ContinueInNextSitting("LoadRoundTripNextSitting.DISABLED_LoadsTheSaveFromTheMainMenu"));
    EXPECT_TRUE(fs::exists(Handover() / "compared")) << "the next sitting compared nothing";
}

// The next sitting of the test above, run by it in a process of its own: the program
// starts at the main menu, and the save is there to load.
class LoadRoundTripNextSitting : public LoadRoundTripTest {
protected:
    LoadRoundTripNextSitting() : LoadRoundTripTest(Start::NextSitting) {}
};

TEST_F(LoadRoundTripNextSitting, DISABLED_LoadsTheSaveFromTheMainMenu)
{
    LoadFromMainMenu(kSave);
    ASSERT_FALSE(HasFatalFailure());

    // Nothing changed, so no change is shown: not a bar's notice on either panel.
    for (const GUI_IndicatorPanel* panel : {static_cast<GUI_IndicatorPanel*>(GUI_GetMindState()),
                                            static_cast<GUI_IndicatorPanel*>(GUI_GetBandState())})
        for (GUI_Indicator* bar : panel->Indicators())
            EXPECT_FALSE(bar->GetNotifier().IsActive()) << bar->GetLabel();
    // Bars, desk and the morning's words as the first sitting saw them.
    std::ifstream shownFile(Handover() / kShown);
    const std::string shown((std::istreambuf_iterator<char>(shownFile)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(Shown(), shown);
    // The load list read fame and cash as the read-outs show them.
    const GUI_LoadGameSlot* row = nullptr;
    for (const auto& s : GUI_GetMenuLoad()->GetSlots())
        if (s->GetSaveName() == kSave)
            row = s.get();
    ASSERT_NE(row, nullptr);
    const std::string fame = GUI_GetFame()->GetText();
    EXPECT_EQ(row->GetFameLine().substr(row->GetFameLine().rfind(' ') + 1), fame.substr(fame.rfind(' ') + 1));
    EXPECT_EQ(row->GetCashLine().substr(row->GetCashLine().find('$') + 1), GUI_GetCash()->GetValueText());

    // The player panel shows the loaded player's own attributes.
    const auto& panel = GUI_GetMindState()->Indicators();
    EXPECT_EQ(panel.size(), 3u);
    for (const GUI_Indicator* indicator : panel) {
        const SIM_Attribute* shown = indicator->GetOwner();
        ASSERT_NE(shown, nullptr) << indicator->GetLabel();
        EXPECT_EQ(shown, SIM_GetRiza()->GetAttribute(shown->GetName())) << indicator->GetLabel();
    }

    const RgbaImage before = ReadFrame(Handover() / kFrame);
    ASSERT_GT(before.width, 0) << "no frame from the first sitting";
    const RgbaImage after = StillMainScreen();
    SaveArtifact(after, "round_trip_2_after_loading.png");
    ASSERT_EQ(after.width, before.width);
    ASSERT_EQ(after.height, before.height);
    RgbaImage changed = after;
    int differing = 0;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x) {
            const bool same = Near(after.At(x, y), before.At(x, y));
            uint8_t* p = &changed.pixels[(size_t(y) * size_t(after.width) + size_t(x)) * 4];
            if (!same) {
                ++differing;
                p[0] = 255, p[1] = 0, p[2] = 255;
            }
        }
    SaveArtifact(changed, "round_trip_3_changes.png");
    EXPECT_EQ(differing, 0) << "pixels that differ are magenta in round_trip_3_changes.png";
    std::ofstream(Handover() / "compared") << differing;

    // Auditions: every candidate has a face.
    ClickCentre(GUI_GetControlPanel()->auditions);
    WaitFade();
    CloseHints();
    GUI_Auditions* dialog = GUI_Auditions::PTheWindow;
    ASSERT_NE(dialog, nullptr);
    int instrument = -1;
    for (int i = 0; i < 6 && instrument < 0; ++i)
        if (dialog->GetButton(i) && dialog->GetButton(i)->GetCallback())
            instrument = i;
    ASSERT_GE(instrument, 0);
    ClickCentre(dialog->GetButton(instrument));
    WaitFade();
    CloseHints();
    GUI_AuditionPicker* picker = GUI_AuditionPicker::PTheWindow;
    ASSERT_NE(picker, nullptr);
    Step(10);
    SaveArtifact("round_trip_4_auditions.png");
    for (int k = 0; k < 3; ++k) {
        const SIM_Musician* candidate = picker->GetCard(k)->GetMusician();
        ASSERT_NE(candidate, nullptr);
        EXPECT_NE(candidate->GetMoodPortrait(3).rfind('_'), 0u) << "no face: " << candidate->GetMoodPortrait(3);
    }
}

} // namespace
