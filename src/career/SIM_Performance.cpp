/*
 * Keeps the computed result of each played gig on a bounded list, All, of at most Kept entries.
 * Create builds a result from a gig and plays it at once: Play checks for missing members and band
 * validity, then either cancels the gig or runs CalculateData and ApplyEffects. CalculateData's
 * steps feed one another in order: aspects give quality, quality and attendance drive merchandise
 * and album sales, and ticket sales feed the backstage damage bill. CreateWithFigures sets quality
 * and attendance directly and never plays or applies anything. Each constructor adds itself to All
 * and each destructor removes itself, so deleting a result is enough to unlist it.
 */
#include "career/SIM_Performance.h"

#include "career/SIM_Album.h"
#include "career/SIM_Asset.h"
#include "career/SIM_AssetKinds.h"
#include "career/SIM_Gig.h"
#include "career/SIM_Song.h"
#include "career/SIM_Venue.h"
#include "engine/GAssert.h"
#include "engine/GRandom.h"
#include "engine/GTranslation.h"
#include "engine/IniLoader.h"
#include "engine/Utilities.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Commenter.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_Relationship.h"
#include "sim/SIM_Riza.h"
#include "sim/SIM_Screens.h"
#include "sim/SIM_Statistics.h"

#include <algorithm>
#include <set>
#include <string>

std::vector<SIM_Performance*> SIM_Performance::All;

namespace {
float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// A float figure as a whole count, clamped first so it never overflows an int.
int ToCount(float v)
{
    if (!(v > 0.0f))
        return 0;
    return v >= 2.0e9f ? 2000000000 : static_cast<int>(v);
}

// Returns the band's live member list by reference; callers that call out to members while walking
// it take a copy first.
const std::vector<SIM_Musician*>& Members()
{
    return SIM_GetBand()->GetMembers();
}
} // namespace

// Copies the venue, date and type out of the gig, so the record stays readable after GigDeleted
// clears the gig pointer.
SIM_Performance::SIM_Performance(SIM_Gig* gig_) : gig(gig_)
{
    if (gig) {
        venue = gig->GetVenue();
        date = gig->GetDate();
        gigType = gig->GetType();
    }
    // The new result goes to the back of All, so the front is always the oldest. With 32 kept, the
    // 33rd push deletes the first, and its destructor erases it from All, which ends the loop.
    All.push_back(this);
    // Only recent results are ever looked at again: a long career keeps a bounded history.
    while (All.size() > Kept)
        delete All.front();
}

SIM_Performance::~SIM_Performance()
{
    // Removing itself from All here is what lets Close and the trimming loop delete through
    // All.front() until the list empties.
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
}

SIM_Performance* SIM_Performance::Create(SIM_Gig* gig)
{
    GAssert(gig != nullptr, __FILE__, __LINE__);
    if (!gig)
        return nullptr;
    auto* performance = new SIM_Performance(gig);
    // Play runs only on this path. A gig that is cancelled still leaves its result on All, marked
    // cancelled.
    performance->Play();
    return performance;
}

SIM_Performance* SIM_Performance::CreateWithFigures(SIM_Gig* gig, float quality, int attendance)
{
    GAssert(gig != nullptr, __FILE__, __LINE__);
    if (!gig)
        return nullptr;
    auto* performance = new SIM_Performance(gig);
    performance->quality = Clamp01(quality);
    performance->attendance = std::max(0, attendance);
    return performance;
}

void SIM_Performance::Open()
{
    Close();
}

void SIM_Performance::Close()
{
    // Each delete shrinks All through the destructor, so this loop ends without any index
    // bookkeeping.
    while (!All.empty())
        delete All.front();
}

void SIM_Performance::GigDeleted(const SIM_Gig* g)
{
    // The venue and date copied at construction stay valid; only GetGig turns null afterwards.
    for (SIM_Performance* p : All)
        if (p->gig == g)
            p->gig = nullptr;
}

float SIM_Performance::GetPerformanceAspect(PERFORMANCE_ASPECTS a) const
{
    // An index outside the enum yields 0 rather than reading past the array. The same holds for
    // GetEffect and GetSales.
    return a >= 0 && a < NUM_ASPECTS ? aspects[a] : 0.0f;
}

float SIM_Performance::GetEffect(EFFECT e) const
{
    return e >= 0 && e < NUM_EFFECTS ? effects[e] : 0.0f;
}

int SIM_Performance::GetSales(MERCHANDISE_SALES s) const
{
    return s >= 0 && s < NUM_SALES ? sales[s] : 0;
}

void SIM_Performance::Play()
{
    // This marks the result cancelled without calling Cancel, so no cancellation costs are charged
    // and the gig is not told anything.
    if (!venue) { // a gig made without a venue was reported when it was made
        cancelled = true;
        return;
    }
    // CheckForCancellation runs first, so the missed list is filled even when the band check below
    // would also cancel.
    CheckForCancellation();
    // The band may have changed since the reminder: a gig without a band or enough songs
    // cannot be played and is cancelled like a missed one.
    if (!cancelled && (!SIM_GetBand()->Valid() || Members().empty() || !SIM_Song::EnoughSongsToGig()))
        cancelled = true;
    if (cancelled) {
        Cancel();
        return;
    }
    // The effects read the quality and attendance computed here, so CalculateData must come before
    // ApplyEffects.
    CalculateData();
    ApplyEffects();
    SIM_Relationship::ResolveMeeting(GV("RS_MEETSCALAR_GIG"));
    gig->FinishPlaying();
    SIM_GetStatistics()->ChangeCounter(1, SIM_Statistics::GIGS_PLAYED);
}

void SIM_Performance::CheckForCancellation()
{
    // Every member who misses is recorded, not just the first, so the gig window can list them
    // all.
    const std::vector<SIM_Musician*> members = Members();
    for (SIM_Musician* m : members)
        if (MissedGig(m))
            missed.push_back(m);
    cancelled = !missed.empty();
}

float SIM_Performance::MissChance(const SIM_Musician* member)
{
    // Worked example with RS_STRESS_CRISIS below 0.9: stress 0.9 adds 2×0.1 = 0.2, motivation 0.14
    // adds 2×0.1 = 0.2, and a lazy member gets 0.4×1.5 = 0.6. With neither condition met the
    // chance stays 0, and laziness cannot raise it.
    float chance = 0.0f;
    const float stress = const_cast<SIM_Musician*>(member)->GetStress()->GetValue();
    if (stress > GV("RS_STRESS_CRISIS"))
        chance += 2.0f * (1.0f - stress);
    const float motivation = member->GetMotivation();
    if (motivation < 0.24f)
        chance += 2.0f * (0.24f - motivation);
    if (member->HasPersonality("lazy"))
        chance *= 1.5f;
    return chance;
}

bool SIM_Performance::MissedGig(SIM_Musician* member)
{
    if (!GRandom::IsChance(MissChance(member)))
        return false;
    // The stress threshold here is fixed at 0.8 and is independent of RS_STRESS_CRISIS used in
    // MissChance.
    const std::string section =
        member->GetStress()->GetValue() > 0.8f ? "GIG_CANCELLED_TOOTIRED" : "GIG_CANCELLED_TOOUNHAPPY";
    // One line, as said on the night and as said the morning after: which of the two is
    // read is the commenter's, by when its round shows it.
    IniLoader* night = GTranslation::GetLoader(section, GTranslation::StringsFile);
    IniLoader* after = GTranslation::GetLoader(section + "_AFTER", GTranslation::StringsFile);
    const int lines = night->GetNumKeys();
    if (SIM_Commenter* c = member->GetCommenter(); c && lines > 0) {
        // The key is a random row index written as text, so the same key picks the matching line
        // from both the night and the morning-after sections.
        const std::string key = std::to_string(GRandom::RandIndex(size_t(lines)));
        c->AddTimedComment(SIM_Commenter::OWN_TEXT, 1.0f, night->GetValue(key), after->GetValue(key));
    }
    // The miss counts whether or not a comment could be added.
    return true;
}

void SIM_Performance::Cancel()
{
    // Charges the given share of the gig costs as cancellation expenses, then tells the gig it was
    // cancelled.
    SIM_Asset::ApplyGigCosts(GV("RS_GIG_CANCEL_EXPENSES_PERCENTAGE"));
    gig->CancelGig();
}

void SIM_Performance::CalculateData()
{
    CalculateAspects();
    CalculateQuality();
    CalculateAttendence();
    SellMerchandise();
    SellAlbums();
    CalculateMoney();
    // This must follow CalculateMoney because the damage bill is drawn from ticketSales. It also
    // runs after CalculateQuality, so its stage-show boost changes the shown aspect and the
    // weak-show comment but not quality.
    CheckForDestruction();
    // Full per-gig costs are charged here; the return value is what the costs took, and it is kept
    // for the profit.
    perGigCosts = SIM_Asset::ApplyGigCosts(1.0f);
    // The profit gathers every sum the result lists, each as it moved the cash, so that it
    // adds up.
    profit = ticketSales + merchandiseSales + albumIncome - venueHire - perGigCosts;
    // This runs after CheckForDestruction, so a smashed instrument's stage-show boost can prevent
    // the low stage-show comment.
    CommentOnWeakShow();
}

float SIM_Performance::CalculatePerformance()
{
    const auto& members = Members();
    if (members.empty())
        return 0.0f;
    float sum = 0.0f;
    for (SIM_Musician* m : members) {
        const float stress = m->GetStress()->GetValue();
        // Worked example per member: motivation 0.75 and stress 0.45 give 0.5 + 0.2 − 0.5×0.4 =
        // 0.5. Each member's score is clamped before averaging, so one very stressed member pulls
        // the mean down by at most their share.
        sum += Clamp01(0.5f + (m->GetMotivation() - 0.55f) - 0.5f * Clamp01(stress - 0.05f));
    }
    return sum / static_cast<float>(members.size());
}

void SIM_Performance::CalculateAspects()
{
    SIM_Band* band = SIM_GetBand();
    const float n = static_cast<float>(Members().size());
    // Riza's vocals count as one more voice in a weighted mean. With 3 members, band musicianship
    // 0.6 and vocals 0.2, the result is (1.8 + 0.2)/4 = 0.5.
    aspects[MUSICIANSHIP] = (n * band->GetValue("band_musicianship") + SIM_GetRiza()->GetValue("attrib_vocals")) / (n + 1.0f);
    aspects[LIVE_EXPERIENCE] = band->GetValue("band_live_experience");
    aspects[CHEMISTRY] = Clamp01(band->GetValue("band_chemistry") + band->GetCharisma());
    aspects[SONGS] = SIM_Song::GetTotalSongQuality();
    aspects[STAGE_SHOW] = SIM_StageEquipment::GetTotalStageShow();
    aspects[REHEARSAL] = band->GetValue("band_rehearsal");
    aspects[PERFORMANCE] = CalculatePerformance();
    // The venue table refuses expectations below 0.01, so these never divide by 0.
    const float qualityScale = 1.0f / std::max(0.01f, venue->GetQualityExpectation());
    // Dividing by the venue's expectation rewards easy rooms. An expectation of 0.5 doubles these
    // three aspects before the clamp below caps them at 1.
    aspects[MUSICIANSHIP] *= qualityScale;
    aspects[LIVE_EXPERIENCE] *= qualityScale;
    aspects[PERFORMANCE] *= qualityScale;
    aspects[STAGE_SHOW] *= 1.0f / std::max(0.01f, venue->GetStageShowExpectation());
    for (float& a : aspects)
        a = Clamp01(a);
}

float SIM_Performance::QualityOf(const float (&aspects)[NUM_ASPECTS], int year, int capacity)
{
    const float crisis = GV("RS_PERFORMANCE_CRISISLEVEL");
    const float penalty = GV("RS_PERFORMANCE_PENALTY");
    float sum = 0.0f;
    // Worked example: six aspects at 0.7 and one below the crisis level, with a penalty of 0, give
    // 4.2/7 = 0.6. In 2009 at a 1500-seat venue that becomes 0.54.
    for (float a : aspects)
        sum += a < crisis ? penalty : a;
    float q = Clamp01(sum / static_cast<float>(NUM_ASPECTS));
    if (year <= 2010 && capacity > 1000)
        q = Clamp01(q * 0.9f);
    return q;
}

float SIM_Performance::Fill(int attendance, int capacity)
{
    return capacity > 0 ? Clamp01(static_cast<float>(attendance) / static_cast<float>(capacity)) : 0.0f;
}

void SIM_Performance::CalculateQuality()
{
    quality = QualityOf(aspects, SIM_Date::PPresentDay->GetYear(), venue->GetCapacity());
}

void SIM_Performance::CalculateAttendence()
{
    // Potential audience comes from fame. A charity gig multiplies it by 1 to 2, and the band's
    // hype draw scales it before a final 0.9–1.0 draw.
    float a = SIM_GetFame()->GetPotentialAudience();
    if (gigType == SIM_Gig::CHARITY)
        a *= GRandom::RandReal(1.0f, 2.0f);
    a *= SIM_GetBand()->GetHypeDraw();
    attendance = ToCount(GRandom::RandReal(0.9f, 1.0f) * a);
    // Reaching capacity exactly also counts as sold out. The statistic receives the capped figure.
    if (attendance >= venue->GetCapacity()) {
        attendance = venue->GetCapacity();
        soldOut = true;
    }
    SIM_GetStatistics()->ChangeCounter(attendance, SIM_Statistics::TOTAL_AUDIENCE);
}

void SIM_Performance::SellMerchandise()
{
    // Each line left unsold, or missing from the catalogue, reads 0 in sales.
    for (int& s : sales)
        s = 0;
    float f = quality + SIM_GetBand()->GetValue("band_hype");
    float s = GV("RS_MERCHANDISE_SCALAR");
    // One businessman or several give the same single 1.25 boost.
    if (SIM_GetBand()->CountPersonalities("businessman") > 0)
        s *= 1.25f;
    f = Clamp01(f * s);
    if (gigType == SIM_Gig::CHARITY)
        f *= GV("RS_CHARITY_GIG_MULTIPLIER");
    f = Clamp01(f);
    // Worked example: 200 attendees and f = 0.5 give 100 buyers. They are offered 40 T-shirts, 15
    // sweatshirts and 15 posters, each capped by the stock on hand.
    const float buyers = static_cast<float>(attendance) * f;
    struct Line {
        const char* asset;
        float share;
        MERCHANDISE_SALES counter;
    };
    static const Line lines[] = {
        {"tshirts(20)", 0.4f, TSHIRTS}, {"sweatshirts(20)", 0.15f, SWEATSHIRTS}, {"posters(100)", 0.15f, POSTERS}};
    // The set lives for the whole run of the program, so a missing row's error shows once, however
    // many gigs are played.
    static std::set<std::string> reported; // one report per missing row
    for (const Line& line : lines) {
        auto* stock = dynamic_cast<SIM_Merchandise*>(SIM_Asset::GetByName(line.asset));
        if (!stock) {
            if (reported.insert(line.asset).second)
                GError((std::string("Missing merchandise: ") + line.asset).c_str(), __FILE__, __LINE__);
            continue;
        }
        const int count = std::min(ToCount(line.share * buyers), stock->GetQuantity());
        if (count <= 0)
            continue;
        // The cash comes from SellUnits' return, while sales keeps the unit count.
        merchandiseSales += stock->SellUnits(count);
        sales[line.counter] = count;
    }
}

void SIM_Performance::SellAlbums()
{
    // With no album released, albumIncome and sales[ALBUMS] keep their zero defaults.
    SIM_Album* album = SIM_Album::GetNewestAlbum();
    if (!album)
        return;
    float chance = quality * GV("RS_CHANCE_BUY_CD_AT_GIG");
    if (album->GetWeeksSinceRelease() > 10)
        chance *= GV("RS_CHANCE_BUY_CD_OLD");
    // The 0.8–1.2 draw is applied before the clamp, so the final chance never exceeds 1.
    chance = Clamp01(chance * GRandom::RandReal(0.8f, 1.2f));
    const int copies = ToCount(static_cast<float>(attendance) * chance);
    albumIncome = album->SellCopies(copies);
    sales[ALBUMS] = copies;
}

void SIM_Performance::CalculateMoney()
{
    // Charity and other non-normal gigs keep ticketSales and venueHire at 0, so neither enters
    // their profit.
    if (gigType != SIM_Gig::NORMAL)
        return;
    // The room was paid for at booking: what was charged then, discount and all.
    venueHire = gig->GetHireCharged();
    ticketSales = static_cast<float>(attendance) * venue->GetTicketPrice();
    SIM_GetFinances()->AddCash(ticketSales, SIM_Finances::TICKETS);
}

int SIM_Performance::DamageFor(float ticketSales, float fraction)
{
    const float raw = ticketSales * fraction;
    // Values above a million are capped before the int cast. Ticket sales of 1000 at a 0.1
    // fraction give 100, while no ticket sales still bill the minimum 10.
    return std::clamp(raw > 1.0e6f ? 1000000 : static_cast<int>(std::max(0.0f, raw)), 10, 300);
}

void SIM_Performance::CheckForDestruction()
{
    damage = 0.0f;
    int destroyed = 0;
    bool damaged = false;
    const std::vector<SIM_Musician*> members = Members();
    for (SIM_Musician* m : members) {
        if (!m->HasPersonality("destructive"))
            continue;
        // A member with motivation below 0.5 is 1.5 times as likely to smash an instrument or
        // damage backstage.
        const float scale = m->GetMotivation() < 0.5f ? 1.5f : 1.0f;
        bool smashed = false;
        if (m->HasMultipleInstruments() && GRandom::IsChance(Clamp01(GV("RS_DESTROY_INSTRUMENT_CHANCE") * scale))) {
            // Without an instrument of any ceiling there is nothing to smash.
            if (SIM_Instrument* instrument = m->GetBestInstrument()) {
                m->RemovePossesion(instrument);
                instrument->Destroy();
                if (SIM_Commenter* c = m->GetCommenter())
                    c->AddTimedComment(SIM_Commenter::DESTROYED_INSTRUMENT, 1.0f);
                ++destroyed;
                smashed = true;
            }
        }
        // A member who smashed an instrument skips the backstage roll, so one member causes at
        // most one of the two.
        if (smashed || !GRandom::IsChance(Clamp01(GV("RS_DESTROY_BACKSTAGE_CHANCE") * scale)))
            continue;
        const float bill = static_cast<float>(DamageFor(ticketSales, GRandom::RandReal(0.05f, 0.2f)));
        // The cost is recorded only if the discounted spend succeeded; otherwise it counts as 0 in
        // the statistic, the damage total and the comment.
        const float cost = SIM_GetFinances()->SpendDiscountedCash(bill, SIM_Finances::DAMAGE)
            ? SIM_Finances::DiscountedPrice(bill)
            : 0.0f;
        SIM_GetStatistics()->ChangeCounter(cost, SIM_Statistics::DAMAGE_COST);
        // The figure shown is everything paid, as charged, not only the last member's share.
        damage += cost;
        damaged = true;
        std::string text = GTranslation::GetRandomString("COMMENT_BACKSTAGE_DAMAGE");
        GTranslation::ReplaceToken(text, "<AMOUNT>", FormatMoney(cost));
        if (SIM_Commenter* c = m->GetCommenter())
            c->AddTimedComment(SIM_Commenter::OWN_TEXT, 1.0f, text);
    }
    if (destroyed > 0) {
        // Added after the aspects were clamped and quality was computed, so it shows in the
        // result's stage-show aspect but not in quality.
        aspects[STAGE_SHOW] += GV("RS_DESTRUCTION_STAGESHOW_BOOST");
        SIM_GetBand()->ApplyToAttribute("band_boredom", GV("RS_BOREDOM_REDUCT_DAMAGE"), 0.0f, "destruction");
    }
    if (destroyed > 0 || damaged)
        SIM_GetScreens()->PlaySound("data/sounds/smash_guitar.ogg");
}

void SIM_Performance::CommentOnWeakShow()
{
    // Picks a random member for each comment, so one member may make both.
    auto comment = [](SIM_Commenter::TYPE type) {
        if (SIM_Musician* m = SIM_GetBand()->GetRandomMember())
            if (SIM_Commenter* c = m->GetCommenter())
                c->AddTimedComment(type, 1.0f);
    };
    if (aspects[STAGE_SHOW] < 0.2f)
        comment(SIM_Commenter::STAGESHOWLOW);
    if (aspects[SONGS] < 0.2f)
        comment(SIM_Commenter::SONGSBAD);
}

void SIM_Performance::ApplyEffects()
{
    const float liveBoost = GV("RS_LIVE_EXPERIENCE_BOOST");
    const float liveDegrade = GV("RS_LIVE_EXPERIENCE_DEGRADE");
    SIM_GetRiza()->ApplyEffect("live_experience", liveBoost, liveDegrade, "gig");
    SIM_Band* band = SIM_GetBand();
    band->ApplyToAttribute("band_live_experience", liveBoost, liveDegrade, "gig");
    band->ApplyToAttribute("band_rehearsal", GV("RS_LIVE_REHEARSAL_BOOST"), GV("RS_LIVE_REHEARSAL_DEGRADE"), "gig");

    // A zero boost leaves fame untouched and effects[FAME] at 0.
    float boost = venue->GetFameBoost(quality);
    if (boost != 0.0f) {
        boost *= GV("RS_GIG_FAMEEFFECT");
        SIM_GetFame()->AddEffect(boost, GV("RS_GIG_FAME_DEGRADE"), venue->GetGUIName());
        effects[FAME] = boost;
    }
    // Quality from 0.2 to 0.5 leaves inspiration and effects[INSPIRATION] untouched.
    if (quality < 0.2f) {
        SIM_GetRiza()->ApplyEffect("inspiration", GV("RS_GIG_INSPIRE_CUT"), GV("RS_GIG_INSPIRE_CUT_DEGRADE"), "badgig");
        effects[INSPIRATION] = GV("RS_GIG_INSPIRE_CUT");
    } else if (quality > 0.5f) {
        SIM_GetRiza()->ApplyEffect("inspiration", GV("RS_GIG_INSPIRE_BOOST"), GV("RS_GIG_INSPIRE_BOOST_DEGRADE"),
                                   "goodgig");
        effects[INSPIRATION] = GV("RS_GIG_INSPIRE_BOOST");
    }
    AffectBand();
    venue->SetBoredom(GV("RS_VENUE_BOREDOM"));
    SIM_Song::PerformAll();
}

void SIM_Performance::AffectBand()
{
    SIM_Band* band = SIM_GetBand();
    band->ApplyToAttribute("band_boredom", GV("RS_BOREDOM_REDUCT_GIG"), 0.0f, "gig");
    const float motivationDegrade = GV("RS_MOTIVATION_DEGRADE");
    // Between the two thresholds motivation is unchanged and effects[MOTIVATION] stays 0 before
    // the attendance step adds to it.
    if (quality <= GV("RS_GIG_POOR_DEMOTIVATE_THRESHOLD")) {
        effects[MOTIVATION] = GV("RS_GIG_POOR_DEMOTIVATE_AMOUNT");
        band->ApplyToAttribute("band_motivation", effects[MOTIVATION], motivationDegrade, "gig");
    } else if (quality >= GV("RS_GIG_GOOD_MOTIVATE_THRESHOLD")) {
        effects[MOTIVATION] = GV("RS_GIG_GOOD_MOTIVATE_AMOUNT");
        band->ApplyToAttribute("band_motivation", effects[MOTIVATION], motivationDegrade, "gig");
    }

    const float fill = Fill(attendance, venue->GetCapacity());
    auto comments = [](SIM_Commenter::TYPE type, const char* personality) {
        // Each member gets an independent roll: 45% with the named personality, 30% without.
        const std::vector<SIM_Musician*> members = Members();
        for (SIM_Musician* m : members) {
            const float chance = m->HasPersonality(personality) ? 0.45f : 0.3f;
            if (GRandom::IsChance(chance))
                if (SIM_Commenter* c = m->GetCommenter())
                    c->AddTimedComment(type, GRandom::RandUnitFloat());
        }
    };
    if (fill <= GV("RS_GIG_LOWATTENDENCE_THRESHOLD")) {
        const float amount = GV("RS_GIG_LOWATTENDENCE_DEMOTIVATE_AMOUNT");
        band->ApplyToAttribute("band_motivation", amount, motivationDegrade, "gig");
        // effects[MOTIVATION] sums the quality and attendance amounts, so it reports the total
        // motivation change applied.
        effects[MOTIVATION] += amount;
        comments(SIM_Commenter::POOR_ATTENDENCE, "pessimistic");
    } else if (fill >= GV("RS_GIG_HIGHATTENDENCE_THRESHOLD")) {
        const float amount = GV("RS_GIG_HIGHATTENDENCE_MOTIVATE_AMOUNT");
        band->ApplyToAttribute("band_motivation", amount, motivationDegrade, "gig");
        effects[MOTIVATION] += amount;
        comments(SIM_Commenter::GOOD_ATTENDENCE, "optimistic");
    }

    const float carry = band->HasRoadie() ? GV("RS_ROADIE_CARRYING_ABILITY") : 0.0f;
    // Worked example: encumbrance 150 and a roadie carrying 100 give 0.5, which is then capped at
    // RS_STRESS_FROM_ENCUMBERENCE. Without a roadie, any encumbrance of 100 or more reaches 1
    // before the cap.
    const float load = std::min(Clamp01((SIM_StageEquipment::GetTotalEncumberence() - carry) / 100.0f),
                                GV("RS_STRESS_FROM_ENCUMBERENCE"));
    effects[STRESS] = Clamp01(GV("RS_STRESS_PER_GIG") + load);
    band->ApplyToAttribute("band_stress", effects[STRESS], GV("RS_STRESS_DEGRADE"), "gig");
}
