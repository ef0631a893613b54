/*
 * Runs each musician's rounds of remarks. Observe gathers one Situation from the musician, the
 * band, songs, gigs, finances and the player character. RawScore turns that Situation into a score
 * per type, and CheckComment subtracts the type's damping and keeps the positive ones. PickBest
 * then shows the highest of these and of the queued timed comments through ProcessComment. Showing
 * a remark adds to its damping (for every commenter when the type is band-wide), and each daily
 * round decays all damping, so a remark fades for a while after it is said. The static All list,
 * kept by constructor and destructor, is how DepressAll reaches every musician.
 */
#include "sim/SIM_Commenter.h"

#include "career/SIM_Asset.h"
#include "career/SIM_AssetKinds.h"
#include "career/SIM_Gig.h"
#include "career/SIM_RehearsalVenue.h"
#include "career/SIM_Song.h"
#include "engine/GAssert.h"
#include "engine/GDebugEngine.h"
#include "engine/GRandom.h"
#include "engine/GTranslation.h"
#include "engine/IniLoader.h"
#include "engine/Utilities.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Message.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_NamedValue.h"
#include "sim/SIM_Relationship.h"
#include "sim/SIM_Riza.h"

#include <algorithm>
#include <cmath>

namespace {

// A tuning value from the global variables, read afresh on every call rather than cached.
float Balance(const char* key)
{
    return SIM_GetGlobalVariables()->Get(key);
}

// The order of the daily and the rehearsal rounds.
const SIM_Commenter::TYPE kDailyTypes[] = {
    SIM_Commenter::NEEDPRACTICE, SIM_Commenter::POSSESION_DEMAND, SIM_Commenter::STRESS,
    SIM_Commenter::BOREDOM, SIM_Commenter::REACHEDINSTRUMENTLIMIT, SIM_Commenter::LOW_MOTIVATION,
    SIM_Commenter::HIGH_MOTIVATION, SIM_Commenter::HIGH_RELATIONSHIP, SIM_Commenter::LOW_RELATIONSHIP,
    SIM_Commenter::SHOULD_REHEARSE, SIM_Commenter::SONGS_BORED, SIM_Commenter::INSPIRATION_HIGH,
    SIM_Commenter::NEED_HYPE, SIM_Commenter::NEEDVAN, SIM_Commenter::CONSIDERING_RESIGNATION,
};
// Order matters on a tie: PickBest keeps the first candidate with the top score, so an earlier
// type in these lists beats a later one with the same score.
const SIM_Commenter::TYPE kRehearsalTypes[] = {
    SIM_Commenter::STUDIOTOOBAD, SIM_Commenter::STUDIOTOOGOOD, SIM_Commenter::UNREHEARSED,
    SIM_Commenter::OVERREHEARSED, SIM_Commenter::ABOUTRIGHT, SIM_Commenter::NEEDNEWSONGS,
};

// Indexed by TYPE, so the entries must follow the enum's order exactly, 29 of them.
// POSSESION_DEMAND (first) and OWN_TEXT have none: their text comes from the desired asset's
// section and from the caller.
const char* const kTextKeys[SIM_Commenter::NUM_TYPES] = {
    "", "COMMENT_STRESS", "COMMENT_BOREDOM", "REHEARSAL_COMMENT_STUDIOTOOBAD",
    "REHEARSAL_COMMENT_STUDIOTOOGOOD", "REHEARSAL_COMMENT_UNREHEARSED", "REHEARSAL_COMMENT_ABOUTRIGHT",
    "REHEARSAL_COMMENT_OVERREHEARSED", "REHEARSAL_COMMENT_NEEDNEWSONGS", "COMMENT_NEEDPRACTICE",
    "COMMENT_REACHEDINSTRUMENTLIMIT", "COMMENT_POOR_ATTENDENCE", "COMMENT_GOOD_ATTENDENCE",
    "COMMENT_DESTROYED_INSTRUMENT", "COMMENT_PUBLICITY_POOR_REACH", "COMMENT_STAGESHOWLOW",
    "COMMENT_SONGSBAD", "", "COMMENT_LOW_MOTIVATION", "COMMENT_HIGH_MOTIVATION",
    "COMMENT_LOW_RELATIONSHIP", "COMMENT_HIGH_RELATIONSHIP", "COMMENT_SHOULD_REHEARSE",
    "COMMENT_SONGS_BORED", "COMMENT_NEED_HYPE", "COMMENT_INSPIRATION_HIGH", "COMMENT_NEEDVAN",
    "COMMENT_CONSIDERING_RESIGNATION", "COMMENT_DEFAULT_REHEARSAL",
};

} // namespace

std::vector<SIM_Commenter*> SIM_Commenter::All;

SIM_Commenter::SIM_Commenter(SIM_Musician* m) : musician(m)
{
    GAssert(m != nullptr, __FILE__, __LINE__);
    // Registered so DepressAll can damp this musician too; the destructor takes it out again so
    // All holds no pointer to a dead commenter.
    All.push_back(this);
}

SIM_Commenter::~SIM_Commenter()
{
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
}

const char* SIM_Commenter::GetTextKey(TYPE type)
{
    // An out-of-range type reads "" instead of indexing past the table.
    return type >= 0 && type < NUM_TYPES ? kTextKeys[type] : "";
}

void SIM_Commenter::GenerateDailyComments()
{
    Clear();
    // Damping decays only here, once per daily round; rehearsal rounds leave it as it stands.
    DecayPreventers();
    // A null venue marks the daily round, which leaves Situation.rehearsal false.
    const Situation situation = Observe(nullptr);
    for (TYPE type : kDailyTypes)
        CheckComment(type, situation);
    PickBest(situation);
    // Timed comments last a single daily round: shown or not, they are dropped here.
    timed.clear();
}

void SIM_Commenter::GenerateRehearsalComments(SIM_RehearsalVenue* venue)
{
    GAssert(venue != nullptr, __FILE__, __LINE__);
    Clear();
    const Situation situation = Observe(venue);
    for (TYPE type : kRehearsalTypes)
        CheckComment(type, situation);
    // The fallback goes straight into the candidates at 0.5, past CheckComment, so no damping
    // holds it back; a queued timed comment scoring above 0.5 still beats it.
    if (daily.empty())
        daily.push_back(std::make_unique<SIM_Comment>(SIM_Comment {DEFAULT_REHEARSAL, 0.5f, {}}));
    PickBest(situation);
}

void SIM_Commenter::AddTimedComment(TYPE type, float score, std::string text, std::string morningText)
{
    // An own-text comment without text would show nothing, so it is not queued.
    if (type == OWN_TEXT && text.empty())
        return;
    // Keyed types draw their text from the string table when shown, so any text passed in is
    // dropped.
    if (type != OWN_TEXT) {
        text.clear();
        morningText.clear();
    }
    // The score is kept as given, neither damped nor clamped: a timed score above 1 beats every
    // daily candidate, which CheckComment caps at 1.
    timed.push_back(std::make_unique<SIM_Comment>(SIM_Comment {type, score, std::move(text), std::move(morningText)}));
}

// Each case gives 0 when the remark does not apply, and otherwise a score that grows with how far
// the value passes its threshold. Types with no case (attendance and gig remarks, OWN_TEXT,
// DEFAULT_REHEARSAL) score 0, so CheckComment never keeps them.
float SIM_Commenter::RawScore(TYPE type, const Situation& s)
{
    switch (type) {
    case POSSESION_DEMAND:
        // Nobody asks for what the band cannot pay for.
        if (!s.desiredAsset.empty() && s.desiredPrice > s.cash)
            return 0.0f;
        return s.resentment > Balance("RS_POSSESION_RESENT_COMMENT_MIN") ? SIM_ClampValue(s.resentment, 0.0f, 1.0f) : 0.0f;
    case STRESS: {
        const float min = Balance("RS_STRESS_RESENT_COMMENT_MIN");
        // Only the excess counts: with the minimum at 0.6, a stress of 0.9 scores 0.3.
        return s.stress > min ? SIM_ClampValue(s.stress - min, 0.0f, 1.0f) : 0.0f;
    }
    case BOREDOM: {
        const float threshold = Balance("RS_BOREDOM_THRESHOLD");
        return s.boredom > threshold ? SIM_ClampValue(s.boredom - threshold, 0.0f, 1.0f) : 0.0f;
    }
    case STUDIOTOOBAD:
        // A dead zone of ±0.05 keeps a venue that roughly suits him from drawing either remark; a
        // venue motivation of -0.1 scores 0.4.
        return s.rehearsal && s.venueMotivation < -0.05f ? -4.0f * s.venueMotivation : 0.0f;
    case STUDIOTOOGOOD:
        return s.rehearsal && s.venueMotivation > 0.05f ? 4.0f * s.venueMotivation : 0.0f;
    case UNREHEARSED: {
        const float notEnough = Balance("RS_REHEARSAL_NOTENOUGH");
        return s.bandRehearsal < notEnough ? notEnough - s.bandRehearsal : 0.0f;
    }
    case ABOUTRIGHT:
        // Strictly between the thresholds, so a rehearsal value equal to RS_REHEARSAL_NOTENOUGH
        // draws neither this nor UNREHEARSED, while one equal to RS_REHEARSAL_TOOMUCH counts as
        // OVERREHEARSED.
        return s.bandRehearsal > Balance("RS_REHEARSAL_NOTENOUGH") && s.bandRehearsal < Balance("RS_REHEARSAL_TOOMUCH")
                   ? GRandom::RandReal(0.5f, 0.8f)
                   : 0.0f;
    case OVERREHEARSED: {
        const float tooMuch = Balance("RS_REHEARSAL_TOOMUCH");
        // Ten times the excess: 0.05 over the limit scores 0.5, and 0.1 over already reaches the
        // cap of 1.
        return s.bandRehearsal >= tooMuch ? 10.0f * (s.bandRehearsal - tooMuch) : 0.0f;
    }
    case NEEDNEWSONGS: {
        const float minSongs = Balance("REHEARSE_MINSONGS");
        // The share of songs missing: a minimum of 5 with 2 songs gives 0.6. A minimum of 0 or
        // below never passes the test, so the division never sees zero.
        return float(s.songCount) < minSongs ? 1.0f - float(s.songCount) / minSongs : 0.0f;
    }
    case NEEDPRACTICE: {
        // Expectation is scaled by 1/500 to compare with ability, and an ambitious musician
        // expects a quarter more. Expectation 400 with ability 0.6 scores 0.2, or 0.4 when
        // ambitious.
        const float e = s.expectation / 500.0f * (s.ambitious ? 1.25f : 1.0f);
        return e > s.ability ? e - s.ability : 0.0f;
    }
    case REACHEDINSTRUMENTLIMIT:
        // Only when the band could buy him something better today.
        return s.reachedInstrumentLimit && s.cheapestUpgrade >= 0.0f && s.cheapestUpgrade <= s.cash
                   ? GRandom::RandReal(0.0f, 1.0f)
                   : 0.0f;
    case LOW_MOTIVATION: {
        const float low = Balance("RS_LOW_MOTIVE_COMMENT");
        // The shortfall as a share of the threshold: a threshold of 0.3 and motivation of 0.15
        // give 0.5.
        return s.motivation < low ? (low - s.motivation) / low : 0.0f;
    }
    case HIGH_MOTIVATION: {
        const float high = Balance("RS_HIGH_MOTIVE_COMMENT");
        // The high < 1 test keeps the divisor above zero; a threshold of 0.8 and motivation of 0.9
        // give 0.5.
        return s.motivation > high && high < 1.0f ? (s.motivation - high) / (1.0f - high) : 0.0f;
    }
    case LOW_RELATIONSHIP:
        // Scored by magnitude, so the more negative the worst relationship, the stronger the
        // remark.
        return s.hasWorst && s.worstValue <= Balance("RS_RELATE_LOW_COMMENT") ? std::abs(s.worstValue) : 0.0f;
    case HIGH_RELATIONSHIP:
        return s.hasBest && s.bestValue >= Balance("RS_RELATE_HIGH_COMMENT") ? s.bestValue : 0.0f;
    case SHOULD_REHEARSE:
        return s.gigBooked && s.bandRehearsal < Balance("RS_REHEARSAL_NOTENOUGH") ? GRandom::RandReal(0.5f, 0.8f)
                                                                                   : 0.0f;
    case SONGS_BORED:
        return s.hasBoringSong && s.boringSongBoredom > Balance("COMMENT_SONG_BOREDOM") ? 2.0f * s.boringSongBoredom
                                                                                          : 0.0f;
    case NEED_HYPE:
        // kNoPublicity and the Situation default lie far above this limit, so a band that has
        // never done publicity is not held back.
        if (s.daysSincePublicity <= kFreshPublicityDays)
            return 0.0f; // the posters went up yesterday
        // No hype remark on a gig's own night or without a gig booked; a hype of 0.2 under the
        // limit scores 0.8.
        return s.gigBooked && !s.gigTonight && s.bandHype < Balance("HYPE_LOW_COMMENT") ? 1.0f - s.bandHype : 0.0f;
    case INSPIRATION_HIGH: {
        const float high = Balance("RS_COMMENT_INSPIRE_HIGH");
        return s.inspiration > high && high < 1.0f ? (s.inspiration - high) / (1.0f - high) : 0.0f;
    }
    case NEEDVAN:
        return s.fame > 50.0f && !s.cheapVan && !s.tourBus ? GRandom::RandReal(0.0f, 1.0f) : 0.0f;
    case CONSIDERING_RESIGNATION:
        // A quarter per point of intention to quit: four points reach the full score.
        return s.intentionToQuit > 0 ? SIM_ClampValue(0.25f * float(s.intentionToQuit), 0.0f, 1.0f) : 0.0f;
    default:
        return 0.0f;
    }
}

void SIM_Commenter::CheckComment(TYPE type, const Situation& situation)
{
    if (type < 0 || type >= NUM_TYPES)
        return;
    // Damping is taken off before the clamp. A raw 0.7 with damping 0.3 gives 0.4, a raw 1.5 gives
    // 1, and a raw 0.2 against 0.3 keeps nothing.
    const float score = SIM_ClampValue(RawScore(type, situation) - damping[type], 0.0f, 1.0f);
    if (score > 0.0f)
        daily.push_back(std::make_unique<SIM_Comment>(SIM_Comment {type, score, {}}));
}

void SIM_Commenter::PickBest(const Situation& situation)
{
    const SIM_Comment* best = nullptr;
    float bestScore = 0.0f;
    // Daily candidates come first, and only a strictly higher score replaces the leader, so ties
    // go to the earlier one. Starting from 0 means a comment scoring 0 or below is never shown.
    for (const auto* list : {&daily, &timed})
        for (const auto& c : *list)
            if (c->score > bestScore) {
                best = c.get();
                bestScore = c->score;
            }
    if (best) {
        // Copied: showing a comment may change the lists (a message, a damped band).
        const SIM_Comment chosen = *best;
        ProcessComment(chosen, situation);
    }
}

std::string SIM_Commenter::TextSection(TYPE type, const Situation& s)
{
    // A thin crowd after the band has been out promoting is not blamed on the lack of it.
    if (type == POOR_ATTENDENCE && s.daysSincePublicity <= kRecentPublicityDays)
        return "COMMENT_POOR_ATTENDENCE_AFTER_PUBLICITY";
    return GetTextKey(type);
}

std::string SIM_Commenter::GetSectionText(const std::string& section)
{
    IniLoader* loader = GTranslation::GetLoader(section, GTranslation::StringsFile);
    const int n = loader ? loader->GetNumKeys() : 0;
    // Texts must be keyed 0 to n-1 with none empty; one gap rejects the whole section. A missing
    // loader counts as a section with no texts.
    for (int i = 0; i < n; ++i)
        if (loader->GetValue(std::to_string(i)).empty()) {
            DebugOutF("Comment texts of %s are not numbered 0 to %d", section.c_str(), n - 1);
            return {};
        }
    if (n == 0) {
        DebugOutF("No comment texts in %s", section.c_str());
        return {};
    }
    return GTranslation::GetRandomString(section);
}

void SIM_Commenter::ProcessComment(const SIM_Comment& comment, const Situation& s)
{
    std::string text;
    switch (comment.type) {
    case POSSESION_DEMAND:
        if (s.desiredAsset.empty())
            return;
        // The section is named after the desired asset, in upper case.
        text = GetSectionText("COMMENT_POSSESION_DEMAND_" + UpperCase(s.desiredAsset));
        GTranslation::ReplaceToken(text, "<RANDOM_SONG_TITLE>", RandomSongTitle());
        GTranslation::ReplaceToken(text, "<BANDNAME>", BandName());
        break;
    case LOW_RELATIONSHIP:
    case HIGH_RELATIONSHIP: {
        const bool low = comment.type == LOW_RELATIONSHIP;
        // Both relationship texts need the other musician's name; should it be missing, the
        // assertion reports it and nothing is said.
        GAssert(low ? s.hasWorst : s.hasBest, __FILE__, __LINE__);
        if (!(low ? s.hasWorst : s.hasBest))
            return;
        text = GetSectionText(GetTextKey(comment.type));
        GTranslation::ReplaceToken(text, low ? "<NEMESIS>" : "<FRIEND>", low ? s.worstName : s.bestName);
        // The pronoun follows the other musician's gender, from the string table's SHE or HE.
        GTranslation::ReplaceToken(text, "<HE_SHE>", GTranslation::GetString((low ? s.worstFemale : s.bestFemale) ? "SHE" : "HE"));
        break;
    }
    case SONGS_BORED:
        text = GetSectionText(GetTextKey(SONGS_BORED));
        GTranslation::ReplaceToken(text, "<SONGNAME>", s.boringSongName);
        break;
    case OWN_TEXT:
        // The daily round runs as the day ends: its line is read on the next morning's page,
        // where a remark about the day just gone must speak of it as past. A rehearsal's
        // round is read the same day.
        text = !s.rehearsal && !comment.morningText.empty() ? comment.morningText : comment.text;
        break;
    default:
        text = GetSectionText(TextSection(comment.type, s));
        GTranslation::ReplaceToken(text, "<RANDOM_SONG_TITLE>", RandomSongTitle());
        GTranslation::ReplaceToken(text, "<BANDNAME>", BandName());
        break;
    }
    if (text.empty())
        return; // a missing or broken text section: say nothing rather than show a key
    Say(text);
    // The empty-text return comes first, so a type whose text is missing gets no damping and may
    // be picked again next round. Band-wide types are damped for every musician, this one
    // included, so one musician's remark keeps the others from repeating it.
    if (IsBandWide(comment.type))
        DepressAll(comment.type);
    else
        damping[comment.type] += Balance("RS_COMMENT_REPETITION_KNOCKBACK");
}

void SIM_Commenter::Clear()
{
    daily.clear();
}

void SIM_Commenter::DecayPreventers()
{
    const float decay = Balance("RS_COMMENT_REPETITION_DECAY");
    for (float& d : damping)
        d = SIM_ClampValue(d - decay, 0.0f, 1.0f);
}

void SIM_Commenter::DepressAll(TYPE type)
{
    const float knockback = Balance("RS_COMMENT_REPETITION_KNOCKBACK");
    for (SIM_Commenter* c : std::vector<SIM_Commenter*>(All))
        c->damping[type] += knockback;
}

// The world half: the musician, the band, the player character, the songs and gigs, and
// the messages the player reads.
SIM_Commenter::Situation SIM_Commenter::Observe(SIM_RehearsalVenue* venue) const
{
    Situation s;
    SIM_Musician* m = musician;
    s.resentment = m->GetResentment();
    s.stress = m->GetStress()->GetValue();
    s.boredom = m->GetBoredom();
    s.motivation = m->GetMotivation();
    s.expectation = m->GetExpectation();
    s.ability = m->GetAbility();
    s.intentionToQuit = m->GetIntentionToQuit();
    s.ambitious = m->HasPersonality("ambitious");
    const SIM_Instrument* best = m->GetBestInstrument();
    // Counts only when he has a best instrument, has reached what it allows, and its ceiling is
    // below 1, so a better instrument could still help.
    s.reachedInstrumentLimit = best && m->ReachedInstrumentAbility() && best->GetMaxAbility() < 1.0f;
    ObserveRelationship(m->GetWorstRelationship(), s.hasWorst, s.worstValue, s.worstName, s.worstFemale);
    ObserveRelationship(m->GetBestRelationship(), s.hasBest, s.bestValue, s.bestName, s.bestFemale);

    s.rehearsal = venue != nullptr;
    s.venueMotivation = venue ? venue->GetMotivation(m) : 0.0f;
    SIM_Band* band = SIM_GetBand();
    s.bandRehearsal = band->GetValue("band_rehearsal");
    s.bandHype = band->GetValue("band_hype");
    s.songCount = static_cast<int>(SIM_Song::All.size());
    if (const SIM_Song* boring = SIM_Song::GetMostBoringSong()) {
        s.hasBoringSong = true;
        s.boringSongBoredom = boring->GetBoredom();
        s.boringSongName = boring->GetName();
    }
    // A gig counts as booked when the days till the next one fall below the NoGigBooked mark.
    s.gigBooked = SIM_Gig::DaysTillNextGig() < SIM_Gig::NoGigBooked;
    s.gigTonight = SIM_Gig::GigTonight();
    s.inspiration = SIM_GetRiza()->GetValue("inspiration");
    s.fame = SIM_GetFame()->GetFame();
    s.cheapVan = SIM_NamedValueList::Globals().IsTrue("cheap van");
    s.tourBus = SIM_NamedValueList::Globals().IsTrue("tour bus");
    // What he asks for follows what the band has today, whichever way it came.
    m->RefreshDesiredAsset();
    if (const SIM_Asset* desired = m->GetDesiredAsset()) {
        s.desiredAsset = desired->GetName();
        s.desiredPrice = desired->GetPurchaseCost();
    }
    // Without a best instrument the ceiling is 0, so any instrument of his kind with a positive
    // maximum is an upgrade. Among those, the lowest price wins, the first found on a tie.
    const float ceiling = best ? best->GetMaxAbility() : 0.0f;
    for (const SIM_Asset* a : SIM_Asset::AvailableAssets) {
        const auto* instrument = dynamic_cast<const SIM_Instrument*>(a);
        if (instrument && instrument->GetAssigneeInstrument() == m->GetInstrument() &&
            instrument->GetMaxAbility() > ceiling &&
            (s.cheapestUpgrade < 0.0f || instrument->GetPurchaseCost() < s.cheapestUpgrade))
            s.cheapestUpgrade = instrument->GetPurchaseCost();
    }
    s.cash = SIM_GetFinances()->GetCash();
    // With no present day, daysSincePublicity keeps its none-yet default, so publicity holds back
    // no remark.
    if (SIM_Date::PPresentDay)
        s.daysSincePublicity = band->DaysSincePublicity(SIM_Date::PPresentDay->DayCount());
    return s;
}

void SIM_Commenter::ObserveRelationship(const SIM_Relationship* r, bool& has, float& value, std::string& name,
                                        bool& female) const
{
    // No relationship, or no other member, leaves has false and the other outputs untouched;
    // RawScore and ProcessComment read them only behind has.
    const SIM_Musician* other = r ? r->GetOther(musician) : nullptr;
    has = other != nullptr;
    if (!has)
        return;
    value = r->GetValue();
    name = other->GetForeName();
    female = other->GetGender() == SIM_GENDER_FEMALE;
}

void SIM_Commenter::Say(const std::string& text)
{
    // Posts under this musician's name; being virtual, a subclass can replace it.
    SIM_Message::AddMessage(text, musician);
}

std::string SIM_Commenter::RandomSongTitle() const
{
    return SIM_Song::GetRandomTitle();
}

std::string SIM_Commenter::BandName() const
{
    return SIM_GetBand()->GetName();
}
