#include "player/ScriptedPlayer.h"

#include "career/SIM_Album.h"
#include "career/SIM_Asset.h"
#include "career/SIM_AssetKinds.h"
#include "career/SIM_Endorsement.h"
#include "career/SIM_Gig.h"
#include "career/SIM_MixingDesk.h"
#include "career/SIM_OtherBandManager.h"
#include "career/SIM_OtherGig.h"
#include "career/SIM_Performance.h"
#include "career/SIM_RecordingStudio.h"
#include "career/SIM_Rehearsal.h"
#include "career/SIM_RehearsalVenue.h"
#include "career/SIM_Relax.h"
#include "career/SIM_RelaxVenue.h"
#include "career/SIM_Song.h"
#include "career/SIM_Venue.h"
#include "sim/SIM_Auditionee.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_Events.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_GameMode.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Names.h"
#include "sim/SIM_PlayerOptions.h"
#include "sim/SIM_Practice.h"
#include "sim/SIM_Riza.h"
#include "sim/SIM_SIM.h"
#include "sim/SIM_Statistics.h"
#include "sim/SIM_Verdict.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

namespace {
float Cash()
{
    return SIM_GetFinances()->GetCash();
}

int Today()
{
    return SIM_Date::PPresentDay ? SIM_Date::PPresentDay->DayCount() : 0;
}

// The day's first option of the type that can be chosen and has not been carried out.
SIM_DailyOption* Option(SIM_DailyOption::DailyOptionType type)
{
    for (SIM_DailyOption* o : SIM_DailyOption::All)
        if (o->GetType() == type && o->IsDoable() && !o->IsDone())
            return o;
    return nullptr;
}

// The upkeep of everything owned, a day.
float DailyUpkeep()
{
    float total = 0.0f;
    for (const SIM_Asset* a : SIM_Asset::OwnedAssets)
        total += a->GetDailyCost();
    return total;
}

SIM_Asset* OnSale(const char* name)
{
    for (SIM_Asset* a : SIM_Asset::AvailableAssets)
        if (a->GetName() == name)
            return a;
    return nullptr;
}

// The sensible player's shopping list, in order: what the band buys once the fame is
// there and the money is spare.
struct Wish {
    const char* asset;
    float fame;
};
const Wish kWishes[] = {
    {"tshirts(20)", 5},        {"2spotlightrig", 5},     {"cheap van", 15},     {"smokemachine", 15},
    {"roadie", 25},            {"manager", 40},          {"4spotlightrig", 40}, {"posters(100)", 40},
    {"home video", 50},        {"sound engineer", 60},   {"masseuse", 80},      {"sweatshirts(20)", 80},
    {"tour bus", 120},         {"8spotlightrig", 120},   {"publicist", 150},    {"studio video", 150},
    {"lighting engineer", 200}, {"computerised lighting", 250}, {"laser", 300}, {"videoscreen", 350},
};

// The star's list: transport and a manager early for the bigger rooms, then the stage
// show the rooms it plays expect, the staff that keep the band fresh and talked about.
const Wish kStarWishes[] = {
    {"tshirts(20)", 5},        {"2spotlightrig", 5},      {"smokemachine", 10},     {"cheap van", 15},
    {"4spotlightrig", 20},     {"roadie", 25},            {"manager", 35},          {"posters(100)", 35},
    {"home video", 45},        {"publicist", 50},         {"8spotlightrig", 60},    {"sweatshirts(20)", 60},
    {"masseuse", 80},          {"sound engineer", 80},    {"stonehenge", 100},      {"tour bus", 120},
    {"lighting engineer", 120}, {"studio video", 140},    {"skull", 150},           {"small pyro", 170},
    {"computerised lighting", 200}, {"laser", 250},       {"large pyro", 300},      {"videoscreen", 330},
};

} // namespace

const char* StrategyName(PlayerStrategy strategy)
{
    switch (strategy) {
    case PlayerStrategy::Sensible:
        return "sensible";
    case PlayerStrategy::Reckless:
        return "reckless";
    case PlayerStrategy::Idle:
        return "idle";
    case PlayerStrategy::Grinder:
        return "grinder";
    case PlayerStrategy::Star:
        return "star";
    }
    return "?";
}

const char* IncomeName(int source)
{
    static const char* const kNames[NUM_INCOME] = {"tickets", "merchandise", "albums", "endorsements", "benefit"};
    return source >= 0 && source < NUM_INCOME ? kNames[source] : "?";
}

void PlayerScreens::OpenEndorsement(SIM_Endorsement* offer)
{
    RecordingScreens::OpenEndorsement(offer);
    pendingOffer = offer;
    ++offers;
}

void PlayerScreens::OpenResignation(SIM_Musician* who, float fameLoss)
{
    RecordingScreens::OpenResignation(who, fameLoss);
    ++resignations;
}

void PlayerScreens::OpenGig(SIM_Performance* performance)
{
    RecordingScreens::OpenGig(performance);
    lastGig = performance;
}

void PlayerScreens::OpenCancelledGig(SIM_Performance* performance)
{
    RecordingScreens::OpenCancelledGig(performance);
    lastGig = nullptr;
}

std::string CareerSummary::Line() const
{
    static const char* const kStages[] = {"dreamer", "amateur", "gigging", "signed"};
    char buffer[512];
    std::snprintf(buffer, sizeof buffer,
                  "seed %5u %-8s days %4d stage %-7s (amateur d%d gigging d%d signed d%d) cash %9.0f (max %9.0f min %8.0f) "
                  "fame %5.1f (max %5.1f) gigs %3d (year 1 %2d) albums %2d songs %3d hires %2d quits %2d buys %3d sponsors %d "
                  "verdict %d/%d reports %zu breaks %d best %s",
                  seed, StrategyName(strategy), days, kStages[std::clamp(stage, 0, 3)], stageDay[1], stageDay[2], stageDay[3],
                  cash, maxCash, minCash, fame, maxFame, gigs, gigsFirstYear, albums, songs, hires, resignations, purchases,
                  endorsements, fameVerdict, fortuneVerdict, reports.size(), invariantBreakCount,
                  bestVenue >= 0 && size_t(bestVenue) < venueNames.size() ? venueNames[size_t(bestVenue)].c_str() : "none");
    return buffer;
}

int CareerStage()
{
    return SIM_GetGameMode()->GetCurrentMode();
}

// ---- the player ----

ScriptedPlayer::ScriptedPlayer(const CareerOptions& options) : options_(options), traceDays_(options.traceDays)
{
    summary_.seed = options.seed;
    summary_.strategy = options.strategy;
    screens_.keepDrawCalls = false;
}

ScriptedPlayer::~ScriptedPlayer() = default;

void ScriptedPlayer::Start()
{
    started_ = true;
    SIM_SIM::SetSeed(options_.seed);
    SIM_GetSim()->Open();
    // A headless career never writes a save game.
    SIM_GetPlayerOptions()->SetToggle(SIM_PlayerOptions::TOGGLE_AUTOSAVE, false);
    if (options_.years > 0.0f)
        SIM_GetGlobalVariables()->Set("GAME_DURATION_YEARS", options_.years);
    SIM_GetSim()->Reset();
    summary_.cash = summary_.maxCash = summary_.minCash = Cash();
    for (const SIM_Venue* v : SIM_Venue::All)
        summary_.venueNames.push_back(v->GetGUIName());
    summary_.venueGigs.assign(SIM_Venue::All.size(), 0);
    screens_.Clear();
}

CareerSummary ScriptedPlayer::Play()
{
    while (PlayDay()) {
    }
    return summary_;
}

bool ScriptedPlayer::PlayDay()
{
    if (!started_)
        Start();
    if (SIM_GetSim()->IsTenYearsUp() || (options_.stopAfterDays >= 0 && day_ >= options_.stopAfterDays))
        return false;
    const int today = Today();
    AnswerOffers();
    if (options_.strategy != PlayerStrategy::Idle) {
        Sell();
        Shop();
        RetireBoringSong();
    }
    // The day's activity: the first of the strategy's list that the player takes up.
    using Activity = std::pair<const char*, bool (ScriptedPlayer::*)()>;
    static const Activity kIdle[] = {{"hire", &ScriptedPlayer::Hire}};
    static const Activity kPlaying[] = {
        {"hire", &ScriptedPlayer::Hire},          {"gig", &ScriptedPlayer::PlayTonightsGig},
        {"album", &ScriptedPlayer::RecordAlbum},  {"relax", &ScriptedPlayer::Relax},
        {"book", &ScriptedPlayer::BookGig},       {"charity", &ScriptedPlayer::TakeCharityGig},
        {"write", &ScriptedPlayer::WriteSong},    {"rehearse", &ScriptedPlayer::Rehearse},
        {"publicity", &ScriptedPlayer::Promote},  {"rivals", &ScriptedPlayer::WatchRivals},
        {"night out", &ScriptedPlayer::Socialise},
    };
    // The star: publicity before everything but the gig itself while a gig is booked, and
    // the rehearsal room never long out of mind.
    static const Activity kStar[] = {
        {"replace", &ScriptedPlayer::ReplaceWeakMember},
        {"hire", &ScriptedPlayer::Hire},          {"gig", &ScriptedPlayer::PlayTonightsGig},
        {"relax", &ScriptedPlayer::Relax},        {"prepare", &ScriptedPlayer::PrepareForGig},
        {"book", &ScriptedPlayer::BookGig},       {"album", &ScriptedPlayer::RecordAlbum},
        {"practice", &ScriptedPlayer::Practise},  {"write", &ScriptedPlayer::WriteSong},
        {"rehearse", &ScriptedPlayer::RehearseIfRusty}, {"charity", &ScriptedPlayer::TakeCharityGig},
        {"rehearse", &ScriptedPlayer::Rehearse},  {"publicity", &ScriptedPlayer::Promote},
        {"rivals", &ScriptedPlayer::WatchRivals}, {"night out", &ScriptedPlayer::Socialise},
    };
    const std::span<const Activity> plan = options_.strategy == PlayerStrategy::Idle ? std::span<const Activity>(kIdle)
                                           : Star()                                  ? std::span<const Activity>(kStar)
                                                                                     : std::span<const Activity>(kPlaying);
    const char* done = "-";
    for (const auto& [name, act] : plan)
        if ((this->*act)()) {
            done = name;
            break;
        }
    if (traceDays_) {
        const SIM_Band* band = SIM_GetBand();
        const bool members = !band->GetMembers().empty();
        char line[200];
        std::snprintf(line, sizeof line, "day %d: %-10s cash %7.0f fame %5.1f rehearsal %.2f stress %.2f motivation %.2f hype %.2f inspiration %.2f songs %zu",
                      day_, done, Cash(), SIM_GetFame()->GetFame(), members ? band->GetValue("band_rehearsal") : 0.0f,
                      members ? band->GetValue("band_stress") : 0.0f, members ? band->GetValue("band_motivation") : 0.0f,
                      band->GetValue("band_hype"), SIM_GetRiza()->GetValue("inspiration"), SIM_Song::All.size());
        summary_.yearly.push_back(line);
    }
    // Whatever the day's choice, the day is over: a finished activity has ended it, an
    // activity that was turned down (or none) leaves the player to end it.
    if (Today() == today)
        SIM_GetSim()->EndDay();
    ++day_;
    AfterDay();
    return true;
}

void ScriptedPlayer::AfterDay()
{
    CareerSummary& s = summary_;
    s.days = day_;
    s.cash = Cash();
    s.maxCash = std::max(s.maxCash, s.cash);
    s.minCash = std::min(s.minCash, s.cash);
    s.fame = SIM_GetFame()->GetFame();
    s.maxFame = std::max(s.maxFame, s.fame);
    s.gigs = SIM_GetStatistics()->GetIntCounter(SIM_Statistics::GIGS_PLAYED);
    s.albums = 0;
    for (const SIM_Album* a : SIM_Album::All)
        s.albums += a->GetMode() == 1;
    s.songs = static_cast<int>(SIM_Song::All.size());
    s.resignations = screens_.resignations;
    s.isSigned = SIM_GetRecordCompany()->IsSigned();

    ReadIncome();
    s.albumsEarnedBack = 0;
    for (const SIM_Album* a : SIM_Album::All)
        s.albumsEarnedBack += a->GetMode() == 1 && a->GetProductionCost() > 0.0f && a->GetTotalEarned() >= a->GetProductionCost();
    if (day_ <= SIM_Date::DaysPerYear)
        s.gigsFirstYear = s.gigs;
    if (s.fame10Day < 0 && s.fame >= 10.0f)
        s.fame10Day = day_;
    int helping = 0;
    for (int e = 0; e < SIM_Events::NumEvents; ++e)
        helping += SIM_GetEvents()->GetFired(e);
    if (helping > s.helpingEvents)
        s.yearly.push_back("day " + std::to_string(day_) + ": a helping event, cash " + std::to_string(static_cast<int>(s.cash)) +
                           " fame " + std::to_string(static_cast<int>(s.fame)));
    s.helpingEvents = helping;

    WatchNewAlbums();
    if (s.firstOfferDay < 0 && screens_.offers > 0)
        s.firstOfferDay = day_;
    if (day_ == 3 * SIM_Date::DaysPerYear) {
        // What the shop still offers the band: instruments its members play, stage gear
        // and staff it has not got.
        s.shopLeftYear3 = 0.0f;
        for (const SIM_Asset* a : SIM_Asset::AvailableAssets) {
            const std::string& page = a->GetStoreName();
            if (a->IsOffered() && (page == "instruments" || page == "lighting" || page == "effects" || page == "staff"))
                s.shopLeftYear3 += a->GetPurchaseCost();
        }
    }
    if (SIM_GetSim()->IsTenYearsUp() && s.fameVerdict < 0) {
        const SIM_Verdict verdict = SIM_Verdict::Judge();
        s.fameVerdict = verdict.fameRung;
        s.fortuneVerdict = verdict.fortuneRung;
    }

    const int stage = CareerStage();
    if (stage > s.stage)
        for (int st = s.stage + 1; st <= stage && st < 4; ++st)
            s.stageDay[st] = day_;
    s.stage = std::max(s.stage, stage);

    if (day_ % SIM_Date::DaysPerYear == 0) {
        s.yearEndCash.push_back(s.cash);
        for (const SIM_Album* a : SIM_Album::All)
            if (a->GetMode() == 1)
                s.yearly.push_back("  album " + a->GetTitle() + ": copies " + std::to_string(a->GetCopiesSold()) + " earned " +
                                   std::to_string(static_cast<int>(a->GetTotalEarned())) + " cost " +
                                   std::to_string(static_cast<int>(a->GetProductionCost())) + " royalties " +
                                   std::to_string(static_cast<int>(a->GetRoyaltiesEarned())));
        const SIM_Statistics* stats = SIM_GetStatistics();
        char line[256];
        std::snprintf(line, sizeof line, "year %2d cash %10.0f fame %5.1f gigs %4d albums %2d income %10.0f members %zu upkeep %6.0f venue %s",
                      day_ / SIM_Date::DaysPerYear, s.cash, s.fame, s.gigs, s.albums,
                      stats->GetFloatCounter(SIM_Statistics::TOTAL_INCOME), SIM_GetBand()->GetMembers().size(), DailyUpkeep(),
                      SIM_Gig::PlayedGigs.empty() || !SIM_Gig::PlayedGigs.back()->GetVenue()
                          ? "-"
                          : SIM_Gig::PlayedGigs.back()->GetVenue()->GetName().c_str());
        s.yearly.push_back(line);
    }
    for (const std::string& r : screens_.Alerts())
        s.reports.push_back("day " + std::to_string(day_) + ": " + r);
    screens_.Clear();
    for (const std::string& b : CheckInvariants()) {
        if (s.invariantBreakCount++ < 20)
            s.invariantBreaks.push_back("day " + std::to_string(day_) + ": " + b);
    }
}

void ScriptedPlayer::ReadIncome()
{
    // The game keeps what moved, by kind and year: the summary reads it.
    const SIM_Finances* finances = SIM_GetFinances();
    static constexpr SIM_Finances::Kind kKinds[NUM_INCOME] = {SIM_Finances::TICKETS, SIM_Finances::MERCHANDISE,
                                                              SIM_Finances::ALBUMS, SIM_Finances::ENDORSEMENTS,
                                                              SIM_Finances::BENEFIT};
    const std::vector<SIM_Finances::ByKind>& years = finances->GetYears();
    summary_.income.resize(years.size());
    for (size_t y = 0; y < years.size(); ++y)
        for (size_t src = 0; src < NUM_INCOME; ++src)
            summary_.income[y][src] = static_cast<float>(years[y][kKinds[src]]);
    summary_.moved = finances->GetTotals();
}

float PlayerReserve(PlayerStrategy strategy)
{
    // What the player keeps back for the upkeep; the star runs closer to the wind.
    if (strategy == PlayerStrategy::Reckless)
        return 0.0f;
    return 300.0f + (strategy == PlayerStrategy::Star ? 25.0f : 45.0f) * DailyUpkeep();
}

float ScriptedPlayer::Reserve() const
{
    return PlayerReserve(options_.strategy);
}

void ScriptedPlayer::AnswerOffers()
{
    SIM_Endorsement* offer = screens_.pendingOffer;
    screens_.pendingOffer = nullptr;
    if (!offer || std::find(SIM_Endorsement::All.begin(), SIM_Endorsement::All.end(), offer) == SIM_Endorsement::All.end())
        return;
    // The sensible player takes the money when the fans are unlikely to mind or the band is
    // short; the reckless one always; the idle one never.
    const bool take = options_.strategy == PlayerStrategy::Reckless ||
                      ((options_.strategy == PlayerStrategy::Sensible || Grinder() || Star()) &&
                       (offer->GetFameHitChance() < 0.35f || Cash() < offer->GetAmount()));
    if (take) {
        offer->Accept();
        ++summary_.endorsements;
    } else {
        offer->Reject();
    }
}

bool ScriptedPlayer::Hire()
{
    SIM_Band* band = SIM_GetBand();
    std::vector<INSTRUMENT> wanted = {INSTRUMENT_DRUMS, INSTRUMENT_BASS, INSTRUMENT_GUITAR};
    if (options_.strategy != PlayerStrategy::Idle)
        wanted.push_back(INSTRUMENT_KEYBOARD);
    if (Reckless())
        wanted.push_back(INSTRUMENT_SAXOPHONE);
    // The idle player forms a band once and never replaces anyone.
    if (options_.strategy == PlayerStrategy::Idle && summary_.hires >= 3)
        return false;
    INSTRUMENT missing = INSTRUMENT_VOCALS;
    for (INSTRUMENT i : wanted)
        if (!band->GetFirstMember(i)) {
            missing = i;
            break;
        }
    // The fourth member waits until the band earns.
    if (missing == INSTRUMENT_VOCALS || band->GetMembers().size() >= 5)
        return false;
    if (!SIM_Auditionee::CanAudition(missing) || (missing == INSTRUMENT_KEYBOARD && !Reckless() && Cash() < 2000.0f))
        return false;
    // The audition picker: paid as it opens, three candidates, the most able hired.
    const SIM_Auditionee::Candidates candidates = SIM_Auditionee::HoldAudition(missing);
    SIM_Musician* hire = nullptr;
    for (SIM_Musician* m : candidates)
        if (m && (!hire || m->GetAbility() > hire->GetAbility()))
            hire = m;
    if (!hire)
        return false; // no candidate came: no audition, no day spent
    for (SIM_Musician* m : candidates)
        if (m != hire)
            delete m;
    band->AddMusician(hire);
    ++summary_.hires;
    SIM_GetSim()->EndDay();
    return true;
}

bool ScriptedPlayer::PlayTonightsGig()
{
    SIM_DailyOption* gig = Option(SIM_DailyOption::GIG);
    if (!gig)
        return false;
    screens_.lastGig = nullptr;
    gig->Activate();
    SIM_Performance* played = screens_.lastGig;
    if (played && played->GetGigType() == SIM_Gig::NORMAL) {
        const auto at = std::find(SIM_Venue::All.begin(), SIM_Venue::All.end(), played->GetVenue());
        if (at != SIM_Venue::All.end()) {
            const int venue = int(at - SIM_Venue::All.begin());
            summary_.venueGigs.resize(SIM_Venue::All.size(), 0);
            ++summary_.venueGigs[size_t(venue)];
            summary_.bestVenue = std::max(summary_.bestVenue, venue);
        }
        if (summary_.gigs < 5 || traceDays_) {
            // The first gigs, for the trace: how the new band played and what it earned.
            char line[200];
            std::snprintf(line, sizeof line, "day %d: gig at %s, quality %.2f, fame %+.2f (now %.0f), audience %d, tickets %.0f",
                          day_, played->GetVenue()->GetName().c_str(), played->GetQuality(),
                          played->GetEffect(SIM_Performance::FAME), SIM_GetFame()->GetFame(), played->GetAttendence(),
                          played->GetTicketSales());
            std::string text = line;
            for (int a = 0; a < SIM_Performance::NUM_ASPECTS; ++a)
                text += " " + std::to_string(played->GetPerformanceAspect(static_cast<SIM_Performance::PERFORMANCE_ASPECTS>(a))).substr(0, 4);
            summary_.yearly.push_back(text);
        }
        if (!firstGigCounted_) {
            firstGigCounted_ = true;
            summary_.firstGigFame = played->GetEffect(SIM_Performance::FAME);
        }
    }
    // The gig window closes: the record company may have sent a scout, and an offer is
    // signed.
    SIM_RecordCompany* company = SIM_GetRecordCompany();
    const SIM_RecordCompany::SCOUTING scouting = company->ScoutGig(played);
    if (scouting != SIM_RecordCompany::SCOUT_NONE && summary_.firstScoutDay < 0)
        summary_.firstScoutDay = day_;
    if (scouting == SIM_RecordCompany::SCOUT_OFFER)
        company->SignDeal();
    SIM_GetSim()->EndDay();
    return true;
}

bool ScriptedPlayer::TakeCharityGig()
{
    if (!SIM_Gig::BookedGigs.empty())
        return false;
    SIM_DailyOption* charity = Option(SIM_DailyOption::CHARITYGIG);
    if (!charity || !SIM_GetBand()->Valid())
        return false;
    charity->Activate(); // books it and ends the day
    return true;
}

SIM_Gig* ChooseGig(PlayerStrategy strategy)
{
    const bool star = strategy == PlayerStrategy::Star;
    const bool reckless = strategy == PlayerStrategy::Reckless;
    const float reserve = PlayerReserve(strategy);
    const float audience = SIM_GetFame()->GetPotentialAudience();
    // The star reckons with the crowd its hype draws, which the band's panel shows.
    const float drawn = audience * SIM_GetBand()->GetHypeDraw();
    SIM_Gig* pick = nullptr;
    float best = -1e9f;
    for (SIM_Gig* g : SIM_Gig::PotentialGigs) {
        // Only what the booking card lets the player book.
        if (g->CanBook() != SIM_Gig::BOOK_OK)
            continue;
        const SIM_Venue* v = g->GetVenue();
        const float capacity = static_cast<float>(v->GetCapacity());
        float score = 0.0f;
        if (star) {
            // The biggest room its fame opens, as long as the band can stand the loss the
            // room may make while the fame grows into it.
            const float takings = std::min(capacity, drawn) * v->GetTicketPrice() - v->GetRental();
            if (v->GetRental() > Cash() - 100.0f || -takings > 0.25f * std::max(Cash() - reserve, 0.0f))
                continue;
            // A room far below its fame only fills a quiet week: a slot stays free for the
            // big rooms as they come round again.
            if (v->GetMinFame() < SIM_GetFame()->GetFame() / 3.0f && SIM_Gig::BookedGigs.size() >= 2)
                continue;
            score = v->GetMinFame() * 1000.0f + takings / 1000.0f;
        } else {
            // Reckless: the biggest hall it can pay for; sensible: the best expected takings,
            // keeping a reserve but for a room sure to pay for itself when money is short.
            const float takings = std::min(capacity, audience) * v->GetTicketPrice() - v->GetRental();
            if (v->GetRental() > Cash() - reserve * 0.5f && (reckless || takings <= 0.0f))
                continue;
            score = reckless ? capacity : takings;
        }
        if (score > best) {
            best = score;
            pick = g;
        }
    }
    return pick;
}

bool ScriptedPlayer::BookGig()
{
    const size_t ahead = Grinder() || Star() ? 4 : 1;
    if (SIM_Gig::BookedGigs.size() >= ahead || !SIM_GetBand()->Valid() || !SIM_Song::EnoughSongsToGig())
        return false;
    SIM_Gig::GeneratePotentialGigs();
    SIM_Gig* pick = ChooseGig(options_.strategy);
    if (!pick || !pick->Book())
        return false;
    SIM_GetSim()->EndDay();
    return true;
}

bool ScriptedPlayer::ReplaceWeakMember()
{
    // The star lets a member go who plays far below the rest while the band is young and
    // the fame it costs is small, and auditions for a better one the next day.
    if (!Star() || fired_ >= 2 || SIM_GetFame()->GetFame() > 20.0f || !SIM_GetBand()->Valid())
        return false;
    const std::vector<SIM_Musician*> members = SIM_GetBand()->GetMembers();
    if (members.size() < 3 || Cash() < 3.0f * SIM_Auditionee::GetAuditionCost() + Reserve())
        return false;
    float mean = 0.0f;
    for (const SIM_Musician* m : members)
        mean += m->GetAbility();
    mean /= float(members.size());
    for (SIM_Musician* m : members)
        if (m->GetAbility() < 0.6f * mean && SIM_GetBand()->Fire(m)) {
            ++fired_;
            return false; // firing uses no day
        }
    return false;
}

bool ScriptedPlayer::RecordAlbum()
{
    // The studio activity: the new-album window (eight tracks, a studio), then the mixing
    // desk, which releases the album; all in one day.
    std::vector<SIM_Song*> free;
    for (SIM_Song* s : SIM_Song::All)
        if (!s->GetAlbum())
            free.push_back(s);
    // The reckless player records as soon as the studio takes the band (enough songs on no
    // album), in a free week; the others wait to choose the best of ten; the star records
    // once the best eight are good.
    constexpr size_t kTracks = 8;
    if (!SIM_Song::BSongsForStudio)
        return false;
    const size_t wanted = Reckless() || Star() ? kTracks : 10;
    if (free.size() < wanted || (!SIM_Gig::BookedGigs.empty() && Reckless()))
        return false;
    std::sort(free.begin(), free.end(), [](auto* a, auto* b) { return a->GetQuality() > b->GetQuality(); });
    if (Star()) {
        float sum = 0.0f;
        for (size_t i = 0; i < kTracks; ++i)
            sum += free[i]->GetQuality();
        if (sum / float(kTracks) < 0.5f && free.size() < 12)
            return false; // not good enough yet
    }
    if (SIM_GetRecordCompany()->IsSigned()) {
        SIM_RecordingStudio::ChooseBestStudio();
    } else {
        SIM_RecordingStudio::ValidateStudio();
        // The studio cards: the best the budget allows.
        const float budget = Reckless() ? Cash() : (Cash() - Reserve()) * (Star() ? 0.7f : 0.5f);
        SIM_RecordingStudio* pick = nullptr;
        for (SIM_RecordingStudio* s : SIM_RecordingStudio::All)
            if (s->Affordable() && s->GetDailyCost() <= budget &&
                (!pick || s->GetQuality() > pick->GetQuality()))
                pick = s;
        if (!pick)
            return false;
        SIM_RecordingStudio::SetCurrentStudio(pick);
    }
    if (!SIM_RecordingStudio::GetCurrentStudio())
        return false;
    SIM_Album* album = SIM_Album::Create();
    album->SetTitle(SIM_NamesList::AlbumNames.GetRandom());
    for (SIM_Song* song : free)
        if (album->CanAddTrack(song))
            album->AddTrack(song);
    SIM_MixingDesk desk;
    MixAtTheDesk(desk);
    desk.ReleaseAlbum(album);
    newAlbums_.push_back({album, day_});
    SIM_GetSim()->EndDay();
    return true;
}

void ScriptedPlayer::MixAtTheDesk(SIM_MixingDesk& desk) const
{
    // The reckless player finishes at once; the others move each fader to where the
    // desk's quality meter reads highest, the star more finely.
    if (Reckless())
        return;
    const int steps = Star() ? 50 : 10;
    for (int i = 0; i < SIM_MixingDesk::Strips; ++i) {
        if (!desk.GetMusician(i))
            continue;
        float best = desk.GetLevel(i), bestQuality = desk.GetQuality();
        for (int k = 0; k <= steps; ++k) {
            desk.SetLevel(i, float(k) / float(steps));
            if (desk.GetQuality() > bestQuality) {
                bestQuality = desk.GetQuality();
                best = desk.GetLevel(i);
            }
        }
        desk.SetLevel(i, best);
    }
}

void ScriptedPlayer::WatchNewAlbums()
{
    // What an album of the first year earned in its first week, against its cost.
    for (auto it = newAlbums_.begin(); it != newAlbums_.end();) {
        if (day_ - it->day < 7) {
            ++it;
            continue;
        }
        const SIM_Album* a = it->album;
        if (it->day <= SIM_Date::DaysPerYear && a->GetProductionCost() > 0.0f)
            summary_.firstWeekRepaid = std::max(summary_.firstWeekRepaid, a->GetRoyaltiesEarned() / a->GetProductionCost());
        it = newAlbums_.erase(it);
    }
}

bool ScriptedPlayer::WriteSong()
{
    // Enough to gig first, then a song a week or so (the star more often), on whichever
    // day is free.
    if (SIM_Song::EnoughSongsToGig() && day_ - lastSongDay_ < (Star() ? 4 : 5))
        return false;
    SIM_Song* song = SIM_Song::StartWriting();
    if (!song)
        return false;
    lastSongDay_ = day_;
    // The jigsaw is finished as it opened.
    song->FinishWriting(true);
    SIM_GetSim()->EndDay();
    return true;
}

bool ScriptedPlayer::RetireBoringSong()
{
    // The song list window: the reckless player never looks; the others drop the song the
    // fans are tiredest of once it has half worn out, keeping enough for a set and a record.
    if (Reckless())
        return false;
    SIM_Song* dull = SIM_Song::GetMostBoringSong();
    constexpr size_t kKept = 14;
    if (!dull || !dull->CanRetire() || dull->GetBoredom() < 0.5f || SIM_Song::All.size() <= kKept)
        return false;
    dull->Retire();
    return true;
}

bool ScriptedPlayer::Rehearse()
{
    if (SIM_GetBand()->GetMembers().empty() || SIM_RehearsalVenue::All.empty())
        return false;
    if (!Reckless() && SIM_GetBand()->GetValue("band_rehearsal") > 0.8f && day_ % 3 != 0)
        return false;
    SIM_RehearsalVenue* room = SIM_RehearsalVenue::All.front();
    const float budget = Reckless() ? Cash() : (Cash() - Reserve()) * (Star() ? 0.25f : 0.1f);
    for (SIM_RehearsalVenue* r : SIM_RehearsalVenue::All)
        if (r->GetCost() <= budget && r->GetCost() > room->GetCost())
            room = r;
    if (!room->Affordable())
        return false;
    SIM_Rehearsal::Create(room);
    SIM_GetSim()->EndDay(); // the rehearsal's report is finished
    return true;
}

bool ScriptedPlayer::Promote()
{
    SIM_DailyOption* publicity = Option(SIM_DailyOption::PUBLICITY);
    if (!publicity || SIM_GetBand()->GetMembers().empty())
        return false;
    publicity->Activate(); // carried out; the result window is left
    SIM_GetSim()->EndDay();
    return true;
}

bool ScriptedPlayer::Practise()
{
    // The practice game, every melody of the session repeated without a wrong tone; a
    // session a week or so.
    if (SIM_GetBand()->GetMembers().empty() || day_ - lastPracticeDay_ < 6)
        return false;
    lastPracticeDay_ = day_;
    SIM_Practice* practice = SIM_GetPractice();
    const int first = practice->GetNextMelodyID();
    for (int id = first; id < first + SIM_Practice::MelodiesPerSession; ++id)
        practice->MelodyPlayed(id);
    practice->FinishSession();
    SIM_GetSim()->EndDay();
    return true;
}

bool ScriptedPlayer::PrepareForGig()
{
    // The day before a gig the star rehearses, the set being what the fame rests on; with
    // the band ready it spreads the word instead.
    const int days = SIM_Gig::DaysTillNextGig();
    if (SIM_Gig::BookedGigs.empty() || days < 0 || days > 1 || SIM_GetBand()->GetMembers().empty())
        return false;
    const float rehearsal = SIM_GetBand()->GetValue("band_rehearsal");
    if (rehearsal < 0.6f && Rehearse())
        return true;
    if (SIM_GetBand()->GetValue("band_hype") < 0.6f && Promote())
        return true;
    return rehearsal < 0.85f && Rehearse();
}

bool ScriptedPlayer::RehearseIfRusty()
{
    return !SIM_GetBand()->GetMembers().empty() && SIM_GetBand()->GetValue("band_rehearsal") < 0.6f && Rehearse();
}

bool ScriptedPlayer::Relax()
{
    if (SIM_GetBand()->GetMembers().empty() || SIM_GetBand()->GetValue("band_stress") < (Reckless() ? 0.8f : 0.5f))
        return false;
    SIM_DailyOption* relax = Option(SIM_DailyOption::RELAX);
    if (!relax || SIM_RelaxVenue::All.empty())
        return false;
    relax->Activate(); // the chooser
    const float budget = Reckless() ? Cash() : (Cash() - Reserve()) * 0.05f;
    SIM_RelaxVenue* place = SIM_RelaxVenue::All.front();
    for (SIM_RelaxVenue* p : SIM_RelaxVenue::All)
        if (p->GetCost() <= budget && p->GetCost() > place->GetCost())
            place = p;
    if (!place->Affordable())
        return Socialise();
    place->Use();
    SIM_Relax::Process(); // the result screen is left, which ends the day
    SIM_GetSim()->EndDay();
    return true;
}

bool ScriptedPlayer::Socialise()
{
    if (SIM_GetBand()->GetMembers().empty() || day_ % 10 != 5)
        return false;
    SIM_DailyOption* night = Option(SIM_DailyOption::SOCIALISE);
    if (!night || !night->IsDoable()) // too dear tonight
        return false;
    night->Activate();              // the result screen
    return SIM_Socialise::Process(); // its continue: pays, and ends the day
}

bool ScriptedPlayer::WatchRivals()
{
    SIM_DailyOption* rival = Option(SIM_DailyOption::OTHERGIG);
    if (!rival || !rival->GetOtherGig() || !rival->GetOtherGig()->GetBand())
        return false;
    SIM_OtherBand* band = rival->GetOtherGig()->GetBand();
    if (!Reckless() && band->GetCost() > (Cash() - Reserve()) * 0.05f)
        return false;
    rival->Activate();
    band->SeeLive();
    SIM_GetSim()->EndDay();
    return true;
}

void ScriptedPlayer::Shop()
{
    if (!SIM_GetBand()->Valid())
        return; // the band comes first
    if (Reckless()) {
        // The dearest thing it can pay for, whatever the upkeep.
        SIM_Asset* pick = nullptr;
        for (SIM_Asset* a : SIM_Asset::AvailableAssets)
            if (a->CanBuy() && (!pick || a->GetPurchaseCost() > pick->GetPurchaseCost()))
                pick = a;
        if (pick && pick->BuyFromShop())
            ++summary_.purchases;
        return;
    }
    const float fame = SIM_GetFame()->GetFame();
    for (const Wish& w : Star() ? std::span<const Wish>(kStarWishes) : std::span<const Wish>(kWishes)) {
        if (fame < w.fame)
            break;
        SIM_Asset* a = OnSale(w.asset);
        if (!a)
            continue;
        // Merchandise is bought again once the stock is sold.
        if (auto* m = dynamic_cast<SIM_Merchandise*>(a); m && m->GetQuantity() > 5)
            continue;
        if (a->GetPurchaseCost() + Reserve() + 45.0f * a->GetDailyCost() > Cash())
            return; // saving up for it
        if (!a->BuyFromShop())
            return;
        ++summary_.purchases;
        if (std::string(w.asset) == "tour bus")
            if (SIM_Asset* van = SIM_Asset::GetOwnedByName("cheap van"); van && van->GetFlag(SIM_Asset::SELLABLE))
                van->Sell();
        return; // one purchase a day
    }
}

void ScriptedPlayer::Sell()
{
    // In debt the sensible player sells the dearest thing it can; the reckless one waits
    // for the bailiffs.
    if (Reckless() || Cash() >= 0.0f)
        return;
    SIM_Asset* pick = nullptr;
    for (SIM_Asset* a : SIM_Asset::OwnedAssets)
        if (a->GetFlag(SIM_Asset::SELLABLE) && (!pick || a->GetPurchaseCost() > pick->GetPurchaseCost()))
            pick = a;
    if (pick)
        pick->Sell();
}

CareerSummary PlayCareer(const CareerOptions& options)
{
    CareerSummary summary;
    {
        RecordingReportSink sink;
        SetReportSink(&sink);
        ScriptedPlayer player(options);
        summary = player.Play();
        for (const AlertRequest& a : sink.alerts)
            summary.reports.push_back("alert: " + a.title + ": " + a.message);
        SIM_GetSim()->Close();
        SetReportSink(nullptr);
    }
    return summary;
}

// ---- figures of many careers ----

namespace {

// The value at fraction q (0..1) of the values; 0 for none.
float Quantile(std::vector<float> values, float q)
{
    if (values.empty())
        return 0.0f;
    std::sort(values.begin(), values.end());
    const size_t i = std::min(values.size() - 1, static_cast<size_t>(q * static_cast<float>(values.size() - 1) + 0.5f));
    return values[i];
}

float Share(int count, int of)
{
    return of ? static_cast<float>(count) / static_cast<float>(of) : 0.0f;
}

} // namespace

StrategyFigures Figures(const std::vector<CareerSummary>& careers)
{
    StrategyFigures f;
    const int n = static_cast<int>(careers.size());
    f.careers = n;
    int signedCount = 0, helped = 0, helping = 0, resigned = 0, gigs8 = 0, fame10 = 0, albums = 0, earnedBack = 0, atCap = 0;
    int reached[kFameSteps] = {};
    std::vector<float> signedDay, fame, cash, perCareer, gigsY1, firstGig, growth4, growth5;
    double bySource[NUM_INCOME] = {};
    double signedAlbums = 0.0, signedAll = 0.0;
    f.lowestCash = careers.empty() ? 0.0f : careers.front().minCash;
    for (const CareerSummary& s : careers) {
        f.reports += static_cast<int>(s.reports.size());
        f.breaks += s.invariantBreakCount;
        if (s.isSigned) {
            ++signedCount;
            signedDay.push_back(static_cast<float>(s.stageDay[3]));
        }
        fame.push_back(s.fame);
        cash.push_back(s.cash);
        f.lowestCash = std::min(f.lowestCash, s.minCash);
        for (int t = 0; t < kFameSteps; ++t)
            reached[t] += s.maxFame >= kFameThresholds[t];
        atCap += s.maxFame >= 499.0f;
        double total = 0.0;
        for (size_t y = 0; y < s.income.size(); ++y)
            for (size_t src = 0; src < NUM_INCOME; ++src) {
                const float v = s.income[y][src];
                bySource[src] += v;
                total += v;
                if (s.isSigned && y >= 2 && y <= 4) {
                    signedAll += v;
                    if (src == INCOME_ALBUMS)
                        signedAlbums += v;
                }
            }
        perCareer.push_back(static_cast<float>(total));
        for (size_t k = 0; k < SIM_Finances::NUM_KINDS; ++k)
            f.movedPerCareer[k] += s.moved[k] / n;
        albums += s.albums;
        earnedBack += s.albumsEarnedBack;
        helped += s.helpingEvents > 0;
        helping += s.helpingEvents;
        resigned += s.resignations;
        gigsY1.push_back(static_cast<float>(s.gigsFirstYear));
        gigs8 += s.gigsFirstYear >= 8;
        fame10 += s.fame10Day >= 0 && s.fame10Day <= 60;
        firstGig.push_back(s.firstGigFame);
        if (s.yearEndCash.size() >= 5) {
            growth4.push_back(s.yearEndCash[3] - s.yearEndCash[2]);
            growth5.push_back(s.yearEndCash[4] - s.yearEndCash[3]);
        }
    }
    double income = 0.0;
    for (double v : bySource)
        income += v;
    f.signedShare = Share(signedCount, n);
    f.medianDaySigned = signedDay.empty() ? -1.0f : Quantile(signedDay, 0.5f);
    f.fame[0] = Quantile(fame, 0.1f);
    f.fame[1] = Quantile(fame, 0.5f);
    f.fame[2] = Quantile(fame, 0.9f);
    f.cash[0] = Quantile(cash, 0.05f);
    f.cash[1] = Quantile(cash, 0.1f);
    f.cash[2] = Quantile(cash, 0.5f);
    f.cash[3] = Quantile(cash, 0.9f);
    for (int t = 0; t < kFameSteps; ++t)
        f.reached[t] = Share(reached[t], n);
    f.atCap = Share(atCap, n);
    for (size_t src = 0; src < NUM_INCOME; ++src)
        f.incomeShare[src] = income > 0.0 ? static_cast<float>(bySource[src] / income) : 0.0f;
    f.medianIncome = Quantile(perCareer, 0.5f);
    f.albumsPerCareer = n ? static_cast<float>(albums) / static_cast<float>(n) : 0.0f;
    f.albumsEarnedBack = Share(earnedBack, albums);
    f.signedAlbumShare = signedAll > 0.0 ? static_cast<float>(signedAlbums / signedAll) : -1.0f;
    f.helpedShare = Share(helped, n);
    f.helpingPerCareer = n ? static_cast<float>(helping) / static_cast<float>(n) : 0.0f;
    f.resignationsPerCareer = n ? static_cast<float>(resigned) / static_cast<float>(n) : 0.0f;
    f.firstYearGigs[0] = Quantile(gigsY1, 0.1f);
    f.firstYearGigs[1] = Quantile(gigsY1, 0.5f);
    f.eightGigsFirstYear = Share(gigs8, n);
    f.fame10By60 = Share(fame10, n);
    f.firstGigFame = Quantile(firstGig, 0.5f);
    f.growth[0] = Quantile(growth4, 0.5f);
    f.growth[1] = Quantile(growth5, 0.5f);

    int capAtEnd = 0, offered = 0, scouted = 0;
    std::vector<float> cash3, shop3;
    size_t venues = 0;
    for (const CareerSummary& s : careers)
        venues = std::max({venues, s.venueGigs.size(), size_t(s.bestVenue + 1)});
    f.venuePlayed.assign(venues, 0.0f);
    f.bestVenue.assign(venues, 0.0f);
    for (const CareerSummary& s : careers) {
        capAtEnd += s.fame >= 499.0f;
        offered += s.firstOfferDay >= 0 && s.firstOfferDay <= 2 * SIM_Date::DaysPerYear;
        scouted += s.firstScoutDay >= 0 && s.firstScoutDay <= 120;
        f.firstWeekRepaidMax = std::max(f.firstWeekRepaidMax, s.firstWeekRepaid);
        if (s.yearEndCash.size() >= 3) {
            cash3.push_back(s.yearEndCash[2]);
            shop3.push_back(s.shopLeftYear3);
        }
        if (s.fameVerdict >= 0)
            f.fameVerdicts[std::min(s.fameVerdict, 5)] += 1.0f;
        if (s.fortuneVerdict >= 0)
            f.fortuneVerdicts[std::min(s.fortuneVerdict, 5)] += 1.0f;
        for (size_t v = 0; v < s.venueGigs.size(); ++v)
            f.venuePlayed[v] += s.venueGigs[v] > 0;
        if (s.bestVenue >= 0)
            f.bestVenue[size_t(s.bestVenue)] += 1.0f;
    }
    const float share = n ? 1.0f / float(n) : 0.0f;
    for (float& v : f.fameVerdicts)
        v *= share;
    for (float& v : f.fortuneVerdicts)
        v *= share;
    for (float& v : f.venuePlayed)
        v *= share;
    for (float& v : f.bestVenue)
        v *= share;
    f.atCapAtEnd = Share(capAtEnd, n);
    f.offerByYear2 = Share(offered, n);
    f.scoutBy120 = Share(scouted, n);
    f.cashYear3 = Quantile(cash3, 0.5f);
    f.shopLeftYear3 = Quantile(shop3, 0.5f);
    return f;
}
