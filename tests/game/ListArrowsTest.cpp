// Every click on a list's arrow or page button moves the list, however quick: a double or a
// triple click (the system marks the later clicks of a burst) steps two or three times,
// and so do clicks that fall into one frame with the last one's release. Each list of the
// game inside its real screen.
#include "harness/GameHarness.h"

#include "career/SIM_Asset.h"
#include "career/SIM_Gig.h"
#include "career/SIM_Song.h"
#include "career/SIM_SongElement.h"
#include "career/SIM_Venue.h"
#include "mainscreen/GUI_DailyOptions.h"
#include "shell/GUI_ButtonTypes.h"
#include "show/GUI_JigSaw.h"
#include "sim/SIM_Auditionee.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_Riza.h"
#include "sim/SIM_Screens.h"
#include "windows/GUI_BookGig.h"
#include "windows/GUI_NewAlbum.h"
#include "windows/GUI_Shopping.h"
#include "windows/GUI_SongList.h"

#include <fstream>
#include <functional>
#include <string>
#include <variant>

namespace {

// One list: how to bring it up with room for more than three steps, its arrows forward and
// back, and where it stands (in steps).
struct List {
    const char* what;
    std::function<void()> open;
    std::function<GUI_ButtonBase*()> forward;
    std::function<GUI_ButtonBase*()> back;
    std::function<int()> position;
};

class ListArrowsTest : public GameHarness, public ::testing::WithParamInterface<size_t> {
protected:
    void BeforeStart() override
    {
        // The shipped elements leave one step of the song-writing pool: six more leave
        // seven.
        std::ofstream table(resources.Path() / "data" / "simulation" / "song_elements.csv", std::ios::app);
        for (int i = 1; i <= 6; ++i)
            table << "#,extra" << i << ",Extra riff " << i << ",1,MUSIC,0.5\n";
    }

    void SetUp() override
    {
        GameHarness::SetUp();
        PutAwayDaysPage();
        SIM_GetFinances()->SetCash(100000.0f);
        for (INSTRUMENT i : {INSTRUMENT_DRUMS, INSTRUMENT_BASS, INSTRUMENT_GUITAR, INSTRUMENT_KEYBOARD})
            SIM_GetBand()->AddMusician(SIM_Auditionee::CreateFromAvailable(i));
    }

    static void WriteSongs(int count)
    {
        for (int i = 0; i < count; ++i) {
            SIM_Song* song = SIM_Song::CreateNew(0.5f);
            song->SetName("Song " + std::to_string(i + 1));
            song->SetQuality(0.5f);
        }
        SIM_GetScreens()->RefreshSongList();
    }

    static std::vector<List> Lists()
    {
        return {
            {"the day's page",
             [] {
                 for (int i = 0; i < 12; ++i)
                     SIM_DailyOption::Create(SIM_DailyOption::RELAX, std::monostate {}, "Night off", "Rest.",
                                             "relax.jpg", SIM_Permit::Yes());
                 GUI_GetDailyOptions()->Initialise();
             },
             [] { return GUI_GetDailyOptions()->GetDownButton(); }, [] { return GUI_GetDailyOptions()->GetUpButton(); },
             [] { return GUI_GetDailyOptions()->GetFirstRow(); }},
            {"the song list",
             [] { WriteSongs(120); },
             [] { return GUI_GetSongList()->GetDownButton(); }, [] { return GUI_GetSongList()->GetUpButton(); },
             [] { return GUI_GetSongList()->FirstRow() / GUI_GetSongList()->RowsThatFit(); }},
            {"the new album's songs",
             [] {
                 WriteSongs(16);
                 GUI_NewAlbum::Create();
             },
             [] { return GUI_NewAlbum::PTheWindow->GetDownButton(); },
             [] { return GUI_NewAlbum::PTheWindow->GetUpButton(); },
             [] { return GUI_NewAlbum::PTheWindow->GetScrollOffset(); }},
            {"the gig booking's pages",
             [] {
                 // Every venue in reach.
                 SIM_GetFame()->Clear();
                 SIM_GetFame()->AddEffect(1000.0f, 1.0f, "test");
                 SIM_GetFame()->CalculateValue();
                 GUI_BookGig::Create();
                 // As many gigs again as there are venues, for four pages.
                 for (int i = 0; SIM_Gig::PotentialGigs.size() < 4 * GUI_BookGig::kPerPage; ++i)
                     SIM_Gig::PotentialGigs.push_back(
                         new SIM_Gig(SIM_Venue::All[size_t(i) % SIM_Venue::All.size()], SIM_Gig::NORMAL));
             },
             [] { return GUI_BookGig::PTheWindow->GetNextButton(); }, [] { return GUI_BookGig::PTheWindow->GetPrevButton(); },
             [] { return GUI_BookGig::PTheWindow->GetPage(); }},
            {"the shop's pages",
             [] {
                 // Five pages of general goods.
                 for (int i = 0; i < 4 * GUI_StoreTab::CELLS_PER_PAGE; ++i)
                     SIM_Asset::Create("general")->Load("#,general,extra " + std::to_string(i) + ",Spare Cable " +
                                                        std::to_string(i) +
                                                        ",general,\"A spare cable.\",asset_rider.dds,,10,0,0,1,cable,"
                                                        "BAND,\"SELLABLE,REBUYABLE\",,,#");
                 GUI_Shopping::Create();
                 GUI_Shopping::PTheWindow->GetTabButton(GUI_Shopping::GENERAL)->Click();
             },
             [] { return GUI_Shopping::PTheWindow->CurrentStore()->GetNextButton(); },
             [] { return GUI_Shopping::PTheWindow->CurrentStore()->GetPrevButton(); },
             [] { return GUI_Shopping::PTheWindow->CurrentStore()->GetPage(); }},
            {"the song-writing pool",
             [] {
                 for (SIM_SongElement* e : SIM_SongElement::All)
                     SIM_SongElement::Unlock(e->GetName().c_str());
                 SIM_Song* song = SIM_Song::CreateNew(SIM_GetRiza()->GetValue("inspiration"));
                 song->ClearElements();
                 for (int i = 0; i < NUM_SONG_SECTIONS; ++i)
                     song->AddElement(SIM_SongElement::All.front(), SONG_SECTION(i));
                 GUI_JigSaw::Create(song, false);
             },
             [] { return GUI_JigSaw::PTheWindow->GetScrollRightButton(); },
             [] { return GUI_JigSaw::PTheWindow->GetScrollLeftButton(); },
             [] { return GUI_JigSaw::PTheWindow->GetScrollOffset(); }},
        };
    }
};

TEST_P(ListArrowsTest, EveryClickOnAnArrowMovesTheListHoweverQuick)
{
    const List list = Lists()[GetParam()];
    SCOPED_TRACE(list.what);
    list.open();
    WaitFade();
    CloseHints();
    Step();
    struct Case {
        const char* what;
        int clicks;
        bool burst; // else the next press comes in the frame of the last release, before
                    // the list is built again
    };
    for (const Case& c : {Case {"a double click", 2, true}, Case {"a triple click", 3, true},
                          Case {"a press in the frame of the last release", 2, false}}) {
        // From the top, one slow click at a time.
        while (list.position() > 0) {
            const int before = list.position();
            ClickCentre(list.back());
            Step(20);
            ASSERT_LT(list.position(), before) << "back to the top";
        }
        GUI_ButtonBase* arrow = list.forward();
        ASSERT_TRUE(arrow->IsVisible() && arrow->GetEnabled());
        const float x = arrow->GetCenterX(), y = arrow->GetCenterY();
        if (c.burst)
            ClickBurst(x, y, c.clicks);
        else
            ClickAgainInReleaseFrame(x, y);
        Step(2);
        EXPECT_EQ(list.position(), c.clicks) << c.what;
        Step(20); // the next case's clicks are a burst of their own
    }
    SaveArtifact("list_arrows_" + std::to_string(GetParam()) + ".png");
}

std::string CaseName(const ::testing::TestParamInfo<size_t>& info)
{
    static const char* const names[] = {"DaysPage", "SongList", "NewAlbum", "GigBooking", "Shop", "SongWriting"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EachList, ListArrowsTest, ::testing::Range<size_t>(0, 6), CaseName);

} // namespace
