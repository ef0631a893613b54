#pragma once
// The player's cash. All money of the game moves through here, each movement with its
// kind: income with AddCash, spending with SpendCash, and rentals and damage with
// SpendDiscountedCash, which the band's business-minded members make cheaper. The cash is
// held within MinCash..MaxCash, and what moved is kept by kind, for the career and for
// each year of it.
#include "sim/SIM_Permit.h"

#include <array>
#include <vector>

class SIM_Finances {
public:
    // The most the game keeps either way: far beyond any career's reach, within what a
    // float holds to the dollar and what the cash read-out shows. A saved game's cash is
    // read within them.
    static constexpr float MaxCash = 9999999.0f;
    static constexpr float MinCash = -9999999.0f;

    // What a sum of money was for.
    enum Kind : int {
        BENEFIT,       // the daily unemployment benefit
        TICKETS,       // a gig's ticket sales
        MERCHANDISE,   // merchandise sold at a gig
        ALBUMS,        // an album's sales: weekly royalties and copies sold at gigs
        ENDORSEMENTS,  // a sponsor's payment
        GIFTS,         // a windfall of the helping events
        SECOND_HAND,   // something owned, sold
        VENUE_HIRE,    // the room of a booked gig
        GIG_COSTS,     // what owned things cost each gig
        DAMAGE,        // backstage damage after a wild gig
        REHEARSAL,     // a rehearsal room
        STUDIO,        // a day in a recording studio
        SHOP,          // things bought
        UPKEEP,        // the daily upkeep of things owned
        AUDITIONS,     // holding auditions
        RELAXING,      // a relax place
        SOCIALISING,   // a night out with the band
        RIVAL_GIGS,    // a ticket to a rival band's gig
        SOLO,          // a solo activity of the player character
        NUM_KINDS
    };
    using ByKind = std::array<double, NUM_KINDS>;
    // A short name for each kind ("tickets", "venue hire", ...).
    static const char* KindName(Kind kind);

    SIM_Finances() = default;
    SIM_Finances(const SIM_Finances&) = delete;
    SIM_Finances& operator=(const SIM_Finances&) = delete;
    virtual ~SIM_Finances() = default;

    // A new game: the balance value "RS_STARTINGCASH", and nothing moved yet.
    void Reset();
    float GetCash() const { return cash; }
    // The saved-game reader restores the cash (held within the limits); nothing is counted
    // as moved.
    void SetCash(float amount);
    // Income: cash += amount, up to MaxCash, counted in the income and highest-cash
    // statistics and under its kind. What the limit leaves out is not counted. A negative
    // or non-finite amount is refused (false) and changes nothing.
    bool AddCash(float amount, Kind kind);
    // cash -= amount; cash may go below 0, but not below MinCash: a payment that would is
    // refused (false) and changes nothing, as is a negative or non-finite amount.
    bool SpendCash(float amount, Kind kind);
    // Pays the price less the discount (DiscountedPrice); never adds money. False when
    // refused.
    bool SpendDiscountedCash(float price, Kind kind);
    // What SpendDiscountedCash takes for that price: the price less the discount, to the
    // cent. What a result shows as charged is this figure.
    static float DiscountedPrice(float price);
    // ("businessman" members x "RS_BUSINESS_DISCOUNT" / 100), kept within 0..1.
    static float GetDiscount();
    // Whether the band can take something on now, at its full price: the cash covers the
    // price. What costs nothing, now or later, is within reach even in debt; a free hire
    // with an upkeep waits until the band is out of debt. Every "can we afford it" asks
    // this.
    bool CanAfford(float price, float upkeep = 0.0f) const;
    // CanAfford for a price alone, with the reason when not: the price and the cash, as the
    // read-outs show them.
    SIM_Permit MayPay(float price) const;

    // What moved since the game began, by kind: income positive, costs negative. The sum
    // over the kinds is the cash now less the cash the game began with.
    const ByKind& GetTotals() const { return totals; }
    // The same for each year of the career (the first is year 0), as far as money moved.
    const std::vector<ByKind>& GetYears() const { return years; }
    // The saved-game reader restores what moved, year by year; the career's totals are
    // their sum. The cash is left as it is.
    void RestoreYears(std::vector<ByKind> restored);

private:
    void Count(double signedAmount, Kind kind);

    float cash = 0.0f;
    ByKind totals {};
    std::vector<ByKind> years;
};

SIM_Finances* SIM_GetFinances();
