#pragma once
// A headless player for whole careers: it plays through the simulation's public
// operations, as the screens do (auditions, songs, rehearsals, gigs, albums, the shop,
// offers, publicity, relaxing and nights out), with one of a few strategies, checks the
// state's invariants after every day and sums the career up.
#include "sim/RecordingScreens.h"
#include "sim/SIM_Finances.h"

#include <array>
#include <string>
#include <vector>

class SIM_Album;
class SIM_Endorsement;
class SIM_Gig;
class SIM_MixingDesk;
class SIM_Performance;
class SIM_Musician;

// Sensible: gigs when nothing is booked, saves, writes and retires songs. Grinder: the
// same, keeping up to four gigs booked. Reckless: spends everything. Idle: forms a band
// and does nothing. Star: plays well: the best room its fame allows, rehearsed, with the
// gear and staff that pay, publicity before its gigs, records when its songs are good.
enum class PlayerStrategy { Sensible, Reckless, Idle, Grinder, Star };

const char* StrategyName(PlayerStrategy strategy);

// Screens that the player reads: which sponsor is offering, which gig was just played,
// who resigned. Everything else is recorded as by the recording screens; the record of
// calls is emptied every day, the reports are kept.
class PlayerScreens : public RecordingScreens {
public:
    void OpenEndorsement(SIM_Endorsement* offer) override;
    void OpenResignation(SIM_Musician* who, float fameLoss) override;
    void OpenGig(SIM_Performance* performance) override;
    void OpenCancelledGig(SIM_Performance* performance) override;

    SIM_Endorsement* pendingOffer = nullptr;
    int offers = 0; // endorsement offers made
    SIM_Performance* lastGig = nullptr;
    int resignations = 0;
};

// Where the band's money came from.
enum IncomeSource { INCOME_TICKETS, INCOME_MERCHANDISE, INCOME_ALBUMS, INCOME_ENDORSEMENTS, INCOME_BENEFIT, NUM_INCOME };
const char* IncomeName(int source);

// What one career came to.
struct CareerSummary {
    unsigned seed = 0;
    PlayerStrategy strategy = PlayerStrategy::Sensible;
    int days = 0;
    int stage = 0;                  // the furthest career stage: 0 dreamer .. 3 signed
    int stageDay[4] = {0, -1, -1, -1}; // the day each stage was reached, -1 never
    bool isSigned = false;
    float cash = 0.0f;
    float maxCash = 0.0f;
    float minCash = 0.0f;
    float fame = 0.0f;
    float maxFame = 0.0f;
    int gigs = 0;
    int albums = 0;                 // released
    int songs = 0;
    int hires = 0;
    int resignations = 0;
    int purchases = 0;
    int endorsements = 0;
    // Income by source, one row per career year (the last row may be part of a year).
    std::vector<std::array<float, NUM_INCOME>> income;
    SIM_Finances::ByKind moved {};   // what moved by kind over the career, as the game keeps it
    std::vector<float> yearEndCash;  // the cash at the end of each whole year
    int gigsFirstYear = 0;
    int fame10Day = -1;             // the first day the fame reached 10, -1 never
    float firstGigFame = 0.0f;      // the fame the first paid gig added
    int albumsEarnedBack = 0;       // released albums whose sales reached their cost
    int helpingEvents = 0;          // the helping events that fired
    int firstOfferDay = -1;         // the first sponsor's offer, -1 never
    int firstScoutDay = -1;         // the first record-company scout at a gig, -1 never
    float firstWeekRepaid = 0.0f;   // the most an album of year 1 repaid of its cost in its first week
    float shopLeftYear3 = 0.0f;     // the price of what the shop still offered at the end of year 3
    int fameVerdict = -1;           // the rungs of the verdict's wording at the end, -1 none
    int fortuneVerdict = -1;
    int bestVenue = -1;             // the biggest venue (by position in the venue table) a paid gig was at
    std::vector<int> venueGigs;     // paid gigs played at each venue, in the venue table's order
    std::vector<std::string> venueNames; // the venue table's display names, in its order
    std::vector<std::string> reports;     // alerts of the simulation and the report sink
    std::vector<std::string> invariantBreaks; // the first few
    int invariantBreakCount = 0;
    // A line at the end of each year (cash, fame, gigs, albums, income, the last venue) and
    // its albums' sales; the first gigs, helping events as they come: for tracing a career.
    std::vector<std::string> yearly;

    bool Clean() const { return reports.empty() && invariantBreakCount == 0; }
    // One line: seed, strategy, stage and when, cash, fame, gigs, albums...
    std::string Line() const;
};

struct CareerOptions {
    unsigned seed = 1;
    PlayerStrategy strategy = PlayerStrategy::Sensible;
    float years = 0.0f;      // the career's length; 0 keeps the shipped length
    int stopAfterDays = -1;  // stop early (the game left running) after this many days
    bool traceDays = false;  // note each day's activity in the summary's yearly lines
};

// What a player of this strategy keeps back in the cash for the upkeep.
float PlayerReserve(PlayerStrategy strategy);
// The gig a player of this strategy books from today's offers (SIM_Gig::PotentialGigs),
// as the booking window shows them; none when it would book none of them.
SIM_Gig* ChooseGig(PlayerStrategy strategy);

// The career stage the band has reached.
int CareerStage();

// Every invariant of the state reachable from the simulation's roots; a description of
// each break (empty when the state is sound).
std::vector<std::string> CheckInvariants();

// Plays one career. The simulation must be closed; the Resources folder (with the game's
// data) and the per-user folder must be set. The simulation is left open with the
// career's final state (Close it, or play on, after reading it).
class ScriptedPlayer {
public:
    explicit ScriptedPlayer(const CareerOptions& options);
    ~ScriptedPlayer();
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    // Plays until the career ends (or the day limit); the summary.
    CareerSummary Play();
    // Plays one day; false once the career has ended.
    bool PlayDay();
    const CareerSummary& Summary() const { return summary_; }

private:
    void Start();
    void AfterDay();
    void AnswerOffers();
    bool Hire();
    bool PlayTonightsGig();
    bool TakeCharityGig();
    bool BookGig();
    bool RecordAlbum();
    bool WriteSong();
    bool Rehearse();
    bool Promote();
    bool PrepareForGig();
    bool RehearseIfRusty();
    bool Practise();
    bool Relax();
    bool Socialise();
    bool WatchRivals();
    void Shop();
    void Sell();
    float Reserve() const;
    bool RetireBoringSong();
    // The summary's income by source and year, and what moved by kind, from the finances.
    void ReadIncome();
    void MixAtTheDesk(SIM_MixingDesk& desk) const;
    void WatchNewAlbums();
    bool ReplaceWeakMember();
    bool Reckless() const { return options_.strategy == PlayerStrategy::Reckless; }
    bool Grinder() const { return options_.strategy == PlayerStrategy::Grinder; }
    bool Star() const { return options_.strategy == PlayerStrategy::Star; }

    CareerOptions options_;
    CareerSummary summary_;
    PlayerScreens screens_;
    RecordingScreens::Scope scope_ {screens_};
    int day_ = 0;
    int lastSongDay_ = 0;
    int lastPracticeDay_ = 0;
    bool firstGigCounted_ = false;
    // Albums released, watched through their first week: the day, the cost and the income.
    struct NewAlbum {
        SIM_Album* album;
        int day;
    };
    std::vector<NewAlbum> newAlbums_;
    int fired_ = 0;
    bool traceDays_ = false; // each day's activity goes into the yearly lines
    bool started_ = false;
};

// Plays a career from a closed simulation and closes it again.
CareerSummary PlayCareer(const CareerOptions& options);

// The fame levels the figures count the careers reaching.
static constexpr float kFameThresholds[] = {10, 50, 100, 150, 200, 220, 300, 400};
static constexpr int kFameSteps = int(std::size(kFameThresholds));

// What many careers of one strategy came to: the figures the balance is judged by.
struct StrategyFigures {
    int careers = 0;
    SIM_Finances::ByKind movedPerCareer {}; // what moved by kind, mean per career (costs negative)
    int reports = 0;
    int breaks = 0;
    float signedShare = 0.0f;        // 0..1
    float medianDaySigned = -1.0f;   // -1: none signed
    float fame[3] = {};              // final fame p10, p50, p90
    float cash[4] = {};              // final cash p5, p10, p50, p90
    float lowestCash = 0.0f;
    float reached[kFameSteps] = {};  // share whose fame reached each of kFameThresholds
    float atCap = 0.0f;              // share that reached the fame cap
    float incomeShare[NUM_INCOME] = {}; // of all income, 0..1
    float medianIncome = 0.0f;       // per career
    float albumsPerCareer = 0.0f;
    float albumsEarnedBack = 0.0f;   // share of released albums
    float signedAlbumShare = -1.0f;  // albums' share of signed bands' income in years 3-5; -1 none
    float helpedShare = 0.0f;        // careers with a helping event
    float helpingPerCareer = 0.0f;
    float resignationsPerCareer = 0.0f;
    float firstYearGigs[2] = {};     // p10, p50
    float eightGigsFirstYear = 0.0f; // share with 8 gigs or more in year 1
    float fame10By60 = 0.0f;         // share at fame 10 by day 60
    float firstGigFame = 0.0f;       // median fame of the first paid gig
    float growth[2] = {};            // median cash growth in year 4 and in year 5 (0 without)
    float atCapAtEnd = 0.0f;         // share at the fame cap when the career ended
    float offerByYear2 = 0.0f;       // share offered a sponsor by the end of year 2
    float scoutBy120 = 0.0f;         // share scouted by day 120
    float firstWeekRepaidMax = 0.0f; // the most any year-1 album repaid of its cost in a first week
    float cashYear3 = 0.0f;          // median cash at the end of year 3
    float shopLeftYear3 = 0.0f;      // median price of what the shop still offered then
    float fameVerdicts[6] = {};      // share of careers at each rung of the fame verdict
    float fortuneVerdicts[6] = {};
    std::vector<float> venuePlayed;  // per venue of the table, share of careers with a paid gig there
    std::vector<float> bestVenue;    // per venue, share of careers whose biggest room it was
};


StrategyFigures Figures(const std::vector<CareerSummary>& careers);
