// The longest names the fields take, in the windows that show them: the player's name among
// the other members' on a publicity result, the album's name on the new-album screen and as
// the title of the album's details.
#include "career/SIM_Album.h"
#include "career/SIM_Publicity.h"
#include "career/SIM_Song.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "harness/GameHarness.h"
#include "port/sdl/PortEvent.h"
#include "shell/GUI_FitText.h"
#include "shell/GUI_NameField.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_GameConfig.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_Riza.h"
#include "windows/GUI_AlbumIcon.h"
#include "windows/GUI_NewAlbum.h"
#include "windows/GUI_Publicity.h"

#include <vector>

namespace {


class LongNamesWindowsTest : public GameHarness {};

TEST_F(LongNamesWindowsTest, ThePlayersLongestNameStaysInItsPanelOnAPublicityResult)
{
    if (SIM_PublicityEventType::All.empty())
        SIM_PublicityEventType::Open();
    // The longest name the new-game field takes.
    GUI_NameField field;
    field.SetWidthLimit(GUI_NameRooms::PlayerNameFits);
    field.SetText(std::string(62, 'W'));
    const std::string name = field.GetText();
    // Named as a new game names the player.
    SIM_GetGameConfig()->SetAvatarName(name);
    SIM_GetRiza()->Initialise();
    ASSERT_EQ(SIM_GetRiza()->GetFullName(), name);
    SIM_Musician* drums = Hire(INSTRUMENT_DRUMS);
    SIM_Musician* bass = Hire(INSTRUMENT_BASS);
    // A web interview: its panels stand side by side from the first frame.
    SIM_PublicityEventType* web = nullptr;
    for (SIM_PublicityEventType* t : SIM_PublicityEventType::All)
        if (t->GetName() == "web interview")
            web = t;
    ASSERT_NE(web, nullptr);
    SIM_PublicityEvent& event = *SIM_Publicity::CreateEvent(web);
    event.AddContribution({drums, drums, 0.1f, {}, false});
    event.AddContribution({SIM_GetRiza(), nullptr, 0.2f, {}, false});
    event.AddContribution({bass, bass, 0.3f, {}, false});
    GUI_GetPublicity()->Initialise(&event);
    WaitFade();
    CloseHints();
    const std::vector<GUI_Contribution*> panels = GUI_GetPublicity()->GetPanels();
    ASSERT_EQ(panels.size(), 3u);
    EXPECT_EQ(panels[0]->GetName(), SIM_GetRiza()->GetFullName()); // first, whole, not cut
    for (GUI_Contribution* panel : panels) {
        SCOPED_TRACE(panel->GetName());
        EXPECT_LE(GUI_TextWidth(panel->GetName(), GUI_NameRooms::PublicityMember()),
                  float(panel->GetRect().right - panel->GetRect().left));
    }
    Step(10);
    SaveArtifact("publicity_longest_player_name.png");
}

// However many take part (the player and up to one member per instrument), the row of
// panels stands inside the picture and no two long names run into each other.
TEST_F(LongNamesWindowsTest, EveryPanelOfAFullBandStandsInThePictureWithItsNameClear)
{
    if (SIM_PublicityEventType::All.empty())
        SIM_PublicityEventType::Open();
    GUI_NameField field;
    field.SetWidthLimit(GUI_NameRooms::PlayerNameFits);
    field.SetText(std::string(62, 'W'));
    SIM_GetGameConfig()->SetAvatarName(field.GetText());
    SIM_GetRiza()->Initialise();
    SIM_PublicityEventType* web = nullptr;
    for (SIM_PublicityEventType* t : SIM_PublicityEventType::All)
        if (t->GetName() == "web interview")
            web = t;
    ASSERT_NE(web, nullptr);
    const INSTRUMENT instruments[] = {INSTRUMENT_KEYBOARD, INSTRUMENT_DRUMS, INSTRUMENT_BASS,
                                      INSTRUMENT_GUITAR,   INSTRUMENT_SAXOPHONE, INSTRUMENT_VOCALS};
    std::vector<SIM_Musician*> members;
    for (INSTRUMENT instrument : instruments) {
        members.push_back(Hire(instrument));
        members.back()->SetName("Wilhelmina", "Wolverhampton");
        SCOPED_TRACE(std::to_string(members.size() + 1) + " panels");
        SIM_PublicityEvent& event = *SIM_Publicity::CreateEvent(web);
        event.AddContribution({SIM_GetRiza(), nullptr, 0.2f, {}, false});
        for (SIM_Musician* m : members)
            event.AddContribution({m, m, 0.1f, {}, false});
        GUI_GetPublicity()->Initialise(&event);
        WaitFade();
        CloseHints();
        const std::vector<GUI_Contribution*> panels = GUI_GetPublicity()->GetPanels();
        ASSERT_EQ(panels.size(), members.size() + 1);
        const tagRECT picture {0, 0, int(D3DEngine::W), int(D3DEngine::H)};
        for (size_t i = 0; i < panels.size(); ++i) {
            const tagRECT r = panels[i]->GetRect();
            const tagRECT name = panels[i]->GetNameArea();
            EXPECT_TRUE(r.left >= picture.left && r.right <= picture.right) << i;
            EXPECT_TRUE(name.left >= picture.left && name.right <= picture.right && name.top >= 0) << i;
            // The player's name whole, as its field took it; a member's as wide as the room.
            EXPECT_EQ(panels[i]->GetName(),
                      i == 0 ? SIM_GetRiza()->GetFullName()
                             : GUI_FitText(members[i - 1]->GetFullName(), GUI_NameRooms::PublicityMember()));
            if (i == 0)
                continue;
            const tagRECT before = panels[i - 1]->GetNameArea();
            const bool apart = before.right <= name.left || before.bottom <= name.top || name.bottom <= before.top;
            EXPECT_TRUE(apart) << "the names of panels " << i - 1 << " and " << i << " run into each other";
        }
        Step(10);
        if (panels.size() == 7)
            SaveArtifact("publicity_full_band_longest_names.png");
        GUI_Publicity::Continue(0);
        WaitFade();
    }
}

TEST_F(LongNamesWindowsTest, TheLongestAlbumNameTypedFitsItsLineAndItsDetailsTitle)
{
    for (int i = 0; i < 3; ++i)
        SIM_Song::CreateNew(0.5f)->SetName("Song " + std::to_string(i));
    GUI_NewAlbum::Create();
    WaitFade();
    CloseHints();
    WaitFade();
    GUI_NewAlbum* screen = GUI_NewAlbum::PTheWindow;
    ASSERT_NE(screen, nullptr);
    ClearField();
    const std::string name = TypeWidest([screen] { return screen->GetName(); });
    EXPECT_GE(name.size(), 6u);
    EXPECT_TRUE(GUI_TextFits(name, GUI_NameRooms::AlbumDetailsTitle()));
    Step(2);
    SaveArtifact("new_album_longest_name.png");

    // The album's details, once the screen is gone.
    GUI_NewAlbum::Cancel(0);
    WaitFade();
    CloseHints();
    SIM_Album* album = SIM_Album::Create();
    album->SetTitle(name);
    GUI_AlbumDetails::Create(album);
    Step();
    CloseHints();
    Step(2);
    ASSERT_NE(GUI_AlbumDetails::PTheWindow, nullptr);
    SaveArtifact("album_details_longest_name.png");
}

} // namespace
