#pragma once
// One concert of the band at one venue, and the lists that carry a gig through its life:
// offered (potential), booked for a day ahead, then played, cancelled or missed.
#include "sim/SIM_Date.h"
#include "sim/SIM_Permit.h"

#include <string>
#include <vector>

class SIM_Venue;
struct SIM_Charity;

class SIM_Gig {
public:
    enum GIGTYPE : int { NORMAL = 0, CHARITY = 1 };

    // Asserts that a venue is given; not booked, no charity, default date.
    SIM_Gig(SIM_Venue* venue, GIGTYPE type);
    SIM_Gig(const SIM_Gig&) = delete;
    SIM_Gig& operator=(const SIM_Gig&) = delete;
    // Leaves every list and clears the pointers the performances and the charity offers
    // hold to it.
    virtual ~SIM_Gig();

    SIM_Venue* GetVenue() const { return venue; }
    int GetType() const { return type; }
    SIM_Date& GetDate() { return date; }
    const SIM_Date& GetDate() const { return date; }
    // Tonight's reminder text: the van is loaded only for a band that owns one.
    static const char* TonightTextKey();
    SIM_Charity* GetCharity() const { return charity; }
    void SetCharity(SIM_Charity* c) { charity = c; }
    bool Booked() const { return booked; }
    // What booking took from the cash for the room: the rental less the discount the band
    // had then; 0 for a charity gig and for a gig not booked.
    float GetHireCharged() const { return hireCharged; }
    // The save reader restores it (never below 0).
    void SetHireCharged(float amount);
    // A booking kept from before the charge was recorded: the best guess of it is the rental
    // less the discount the band has now (nothing for a charity gig).
    float EstimatedHireCharged() const;

    // Whether a gig can be booked now and, if not, the first reason that holds, in the order
    // tested. A venue offers no gig while it rests from the band or already has one of its
    // gigs booked; an offered one books only with a manager where the venue deals with
    // managers alone, a way to get to a distant room, and the full rental in the cash (the
    // business discount may make the booking cheaper).
    enum BOOKING : int {
        BOOK_OK = 0,
        BOOK_NOT_FAMOUS, // the band's fame is below the venue's minimum (offers only)
        BOOK_BORED,      // the venue is resting from the band
        BOOK_BOOKED,     // this gig, or another at the venue, is booked already
        BOOK_NO_MANAGER,
        BOOK_TOO_FAR,
        BOOK_NO_CASH,
    };
    // A charity gig goes wherever it was offered and pays nothing: only one already booked
    // is refused.
    BOOKING CanBook() const;
    // CanBook with the reason of a refusal, in the words the player reads.
    SIM_Permit MayBook() const;
    // Whether the band may look for gigs at all: a valid line-up with songs enough for a
    // set; when not, what it lacks.
    static SIM_Permit MayLookForGigs();

    // One gig of type 0 at every venue within the band's fame that is neither bored nor
    // booked; the earlier offers are deleted. Every venue passed over is noted in
    // WithheldVenues with the reason.
    static void GeneratePotentialGigs();
    // A venue the last generation offered no gig at, and why: BOOK_NOT_FAMOUS, BOOK_BORED
    // or BOOK_BOOKED.
    struct Withheld {
        const SIM_Venue* venue = nullptr;
        BOOKING why = BOOK_OK;
    };
    static std::vector<Withheld> WithheldVenues;
    // Why the last generation offered no gig at all (and, for resting venues, when the
    // first is free again), from what it noted; empty when it offered one.
    static std::string NoGigsText();
    static bool AlreadyBooked(const SIM_Venue* venue);
    // Whether the venue would take a normal gig of the band's now, the cash aside: famous
    // enough for it, not resting from the band, no gig of it there already, a manager
    // where it wants one and a way to get there.
    static bool VenueWouldTake(const SIM_Venue* venue);
    // A normal gig of the band's booked for today or a day to come.
    static bool NormalGigAhead();
    // Moves the gig to the booked list, pays a normal gig's rental (less the discount, and
    // records what it took), dates it
    // RS_GIGS_DAYS_AHEAD days on and enters it in the calendar; true when it did. A gig
    // that CanBook refuses is left as it was: nothing paid, no list or calendar changed.
    bool Book();
    void AddBookingToCalendar();

    // What DaysTillNextGig answers when no gig lies ahead.
    static constexpr int NoGigBooked = 100;
    // Days until the next booked gig not in the past (0 for tonight); NoGigBooked when
    // there is none.
    static int DaysTillNextGig();
    // Whether a booked gig is dated today.
    static bool GigTonight();
    // Tonight's gig while it is still to be played (booked, dated today); none otherwise.
    static SIM_Gig* UnplayedTonight();
    // What the player is asked before a day's activity that would let tonight's gig go by
    // unplayed; empty when there is no such gig.
    static std::string MissQuestion();

    // A new game: every booked, played and cancelled gig is deleted.
    static void Reset();
    // Deletes the first booked gig whose date has passed (one a call), and says so on the
    // day's page: a gig the player paid for never goes without a word.
    static void ClearMissedGigs();
    // A gig of the night before that was never played, as the morning's page names it.
    struct Missed {
        std::string venue;    // the venue's name (the key a save keeps)
        std::string guiName;  // as the page shows it
        GIGTYPE type = NORMAL;
    };
    // The page's notice of a missed gig, kept for the day (and by a save of that day).
    static void PostMissedNotice(const Missed& missed);
    // The gigs missed last night, named on today's page.
    static std::vector<Missed> MissedLastNight;
    // Posts tonight's reminders.
    static void CheckForPostits();
    // Tonight's daily option: playable, or not doable and the gig cancelled.
    void CreateReminder();
    // The answer of a day's row about a gig that will not be played (called off for want of
    // a band or of songs, or missed last night): there is nothing to play.
    static SIM_Permit Off();
    // Sound, fame penalty, off the booked list onto the cancelled one (kept alive for the
    // option and the performance that use it until the next new game).
    void CancelGig();
    // Off the booked list onto the played one.
    void FinishPlaying();

    // Every gig at that venue is deleted (the venue is going).
    static void VenueDeleted(const SIM_Venue* venue);

    static std::vector<SIM_Gig*> PotentialGigs; // owned
    static std::vector<SIM_Gig*> BookedGigs;    // owned, in booking order
    static std::vector<SIM_Gig*> PlayedGigs;    // owned
    static std::vector<SIM_Gig*> CancelledGigs; // owned until the next new game
    static bool BBoredVenues;

private:
    // Whether the venue takes no gig of the band's now: resting from it, or holding one.
    static BOOKING Resting(const SIM_Venue* venue);
    // The nights until a withheld venue would take a booking again; -1 never.
    static int NightsUntilFree(const SIM_Venue* venue);

    GIGTYPE type;
    SIM_Venue* venue;
    SIM_Date date;
    bool booked = false;
    SIM_Charity* charity = nullptr;
    float hireCharged = 0.0f;
};
