// The longest names the fields take, on the show's screens: the song-writing screen's name
// line and the gig's title stay one line across the screen.
#include "MiniGameFixture.h"
#include "ShowFixture.h"

#include "career/SIM_Song.h"
#include "career/SIM_SongElement.h"
#include "career/SIM_Venue.h"
#include "port/sdl/PortEvent.h"
#include "shell/GUI_FitText.h"
#include "shell/GUI_NameField.h"
#include "shell/GUI_Sounds.h"
#include "show/GUI_Gig.h"
#include "show/GUI_JigSaw.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Riza.h"

namespace {


TEST_F(MiniGameTest, TheLongestSongNameTypedStaysOnTheNameLine)
{
    SIM_Song* song = SIM_Song::CreateNew(SIM_GetRiza()->GetValue("inspiration"));
    GUI_JigSaw::Create(song, true);
    WaitFade();
    CloseHints();
    GUI_JigSaw* jigsaw = GUI_JigSaw::PTheWindow;
    ASSERT_NE(jigsaw, nullptr);
    ClearField();
    const std::string name = TypeWidest([song] { return song->GetName(); });
    EXPECT_GE(name.size(), 8u);
    EXPECT_LT(name.size(), GUI_JigSaw::kMaxName);
    Step(2);
    // The whole name is on the line, and the line fits the screen.
    const std::string line = jigsaw->GetNameLine();
    EXPECT_NE(line.find("\"" + name + "\""), std::string::npos) << line;
    EXPECT_TRUE(GUI_TextFits(line, GUI_NameRooms::SongLine()));
    SaveArtifact("jigsaw_longest_name.png");
}

class LongBandNameGigTest : public ShowTest {};

TEST_F(LongBandNameGigTest, TheGigTitleIsOneLineForTheLongestBandNameAndASponsorsLongerOne)
{
    // The longest name the new-game field takes.
    GUI_NameField field;
    field.SetWidthLimit(GUI_NameRooms::BandNameFits);
    field.SetText(std::string(62, 'W'));
    const std::string name = field.GetText();
    SIM_GetBand()->SetName(name);
    SIM_GetBand()->SetSponsoredname(name);
    HireBand();
    BookAndComeToGigDay(SIM_Venue::All.front());
    SIM_DailyOption* row = TonightsGig();
    ASSERT_NE(row, nullptr);
    row->Activate();
    WaitFade();
    ASSERT_NE(GUI_Gig::PTheWindow, nullptr);
    CloseHints();
    EXPECT_TRUE(GUI_TextFits(name, GUI_NameRooms::GigTitle()));
    Step(2);
    SaveArtifact("gig_longest_band_name.png");
    // A sponsor's words make it longer still: it ends in "..." on the same line.
    SIM_GetBand()->SetSponsoredname(name + " with Wirewood Widgets");
    const std::string shown = GUI_FitText(SIM_GetBand()->GetSponsoredName(), GUI_NameRooms::GigTitle());
    ASSERT_GT(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    Step(2);
    SaveArtifact("gig_sponsored_band_name.png");
}

} // namespace
