// The "nearly broke" tip advises only what the band can do: play a gig it has booked, book
// one where a venue would take it, sell what sells, cut what costs money every day, and
// when it can neither gig nor sell, wait on the daily benefit.
#include "career/GigFixture.h"

#include "career/SIM_Asset.h"
#include "engine/GTranslation.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_SIM.h"

#include <functional>

namespace {

class BrokeAdviceTest : public GigTest {};

} // namespace

TEST_F(BrokeAdviceTest, TheBrokeTipAdvisesOnlyWhatTheBandCanDo)
{
    struct Case {
        const char* what;
        std::function<void()> make;
        bool play, book, sell, daily;
    };
    const auto ready = [this] {
        UseTwoVenues(); // the pub takes a band nobody knows; the club wants fame 20
        ReadyBand();
    };
    const Case cases[] = {
        {"a new player with nothing", [] {}, false, false, false, false},
        {"a band that can play and a room that would have it", ready, false, true, false, false},
        {"a band with too few songs", [this] { UseTwoVenues(); HireFullBand(); }, false, false, false, false},
        {"every room resting from the band",
         [&] {
             ready();
             for (SIM_Venue* v : SIM_Venue::All)
                 v->SetBoredom(1.0f);
         },
         false, false, false, false},
        {"the only room that would have it booked already",
         [&] {
             ready();
             BookAt(Venue("pub"));
         },
         true, false, false, false},
        {"a booked gig the band can no longer play",
         [&] {
             ready();
             BookAt(Venue("pub"));
             const std::vector<SIM_Musician*> members = SIM_GetBand()->GetMembers();
             for (SIM_Musician* m : members)
                 SIM_GetBand()->RemoveMusician(m);
         },
         false, false, false, false},
        {"a guitar nobody plays yet", [] { SIM_Asset::GetByName("hollow body guitar")->Purchase(false); }, false,
         false, true, false},
        {"the guitar in the guitarist's hands",
         [] {
             Hire(INSTRUMENT_GUITAR);
             SIM_Asset::GetByName("hollow body guitar")->Purchase(false);
         },
         false, false, false, false},
        {"lights the band owns", [] { SIM_Asset::GetByName("2spotlightrig")->Purchase(false); }, false, false, true,
         false},
        {"a roadie paid every day", [] { SIM_Asset::GetByName("roadie")->Purchase(false); }, false, false, false, true},
        {"a van: paid every day and sold second hand", [] { SIM_Asset::GetByName("cheap van")->Purchase(false); },
         false, false, true, true},
    };
    const auto says = [](const std::string& text, const char* key) {
        return text.find(GTranslation::GetString(key)) != std::string::npos;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewGame(2);
        SIM_GetFinances()->SetCash(1000.0f); // for the booking some cases make
        c.make();
        SIM_GetFinances()->SetCash(2.0f);
        const SIM_SIM::BrokeAdvice advice = SIM_SIM::AdviseBroke();
        EXPECT_EQ(advice.playBookedGig, c.play);
        EXPECT_EQ(advice.bookGig, c.book);
        EXPECT_EQ(advice.sellGear, c.sell);
        EXPECT_EQ(advice.cutDailyCosts, c.daily);
        const std::string text = SIM_SIM::TimedHintText("no_money");
        EXPECT_EQ(text.rfind(GTranslation::GetString("HINT_TEXT_NO_MONEY"), 0), 0u) << text;
        EXPECT_EQ(says(text, "HINT_NO_MONEY_PLAY_GIG"), c.play) << text;
        EXPECT_EQ(says(text, "HINT_NO_MONEY_BOOK_GIG"), c.book) << text;
        EXPECT_EQ(says(text, "HINT_NO_MONEY_SELL"), c.sell) << text;
        EXPECT_EQ(says(text, "HINT_NO_MONEY_DAILY_COSTS"), c.daily) << text;
        EXPECT_EQ(says(text, "HINT_NO_MONEY_WAIT"), !c.play && !c.book && !c.sell) << text;
    }
    // Other tips keep their own words.
    EXPECT_EQ(SIM_SIM::TimedHintText("timed_audition"), "");
}
