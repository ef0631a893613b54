/*
 * Models one band member: ability, mood-driven motivation, stress, boredom, resentment over
 * possessions, relationships and permanent effects, together with the registry All of every live
 * musician. Each day NextDay may end in resignation; otherwise it adds comments, ages boredom,
 * cynicism and innocence, and recomputes motivation, which in turn sets the mood and portrait.
 * Motivation and stress change only through ChangeMotivation and ChangeStress, which scale by
 * personality and then add an effect to the attribute. The destructor unhooks the musician from
 * All, the band, its relationships, its permanent effects and the screens, so that nothing is left
 * pointing at a deleted musician.
 */
#include "sim/SIM_Musician.h"

#include "career/SIM_Asset.h"
#include "career/SIM_AssetKinds.h"
#include "career/SIM_Gig.h"
#include "career/SIM_Rehearsal.h"
#include "engine/GAssert.h"
#include "engine/GRandom.h"
#include "engine/GTranslation.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Commenter.h"
#include "sim/SIM_Effect.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Message.h"
#include "sim/SIM_NamedValue.h"
#include "sim/SIM_Personality.h"
#include "sim/SIM_Relationship.h"
#include "sim/SIM_Screens.h"

#include <algorithm>
#include <cmath>

// Every constructed musician adds itself here and every destructor removes it, so All is exactly
// the set of live musicians.
std::vector<SIM_Musician*> SIM_Musician::All;
// Set by Resign and cleared only by Close here; while it is set, ConsiderResignation lets nobody
// else resign.
bool SIM_Musician::BResignationPending = false;

namespace {
// The rows the musician's own attributes are loaded from: motivation starts at 0.5, the
// others at 0.
const char* const kMotivationRow = "#,none,none,0.5,0,0,none,below,0,,";
// Same row layout as kMotivationRow, with only the starting value changed to 0.
const char* const kZeroRow = "#,none,none,0,0,0,none,below,0,,";

// A finite value, or 0.
float Finite(float x)
{
    // Guards derived values against NaN or infinity coming from balance values or effects.
    return std::isfinite(x) ? x : 0.0f;
}

// A personality's scaling factor: 1 + m or 1 - m, never negative, so that a personality
// can soften or sharpen a change but never turn a loss into a gain.
float Factor(float f)
{
    // With a multiplier k of 1.5, 1 - k is -0.5 and becomes 0, so the change is cancelled instead
    // of reversed.
    f = Finite(f);
    return f < 0.0f ? 0.0f : f;
}

template <typename T>
void Erase(std::vector<T*>& list, const T* item)
{
    // Removes every copy of the item, not just the first.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}

std::string GetInstrumentName(INSTRUMENT instrument)
{
    switch (instrument) {
    case INSTRUMENT_KEYBOARD:
        return GTranslation::GetString("INSTRUMENT_KEYBOARD");
    case INSTRUMENT_DRUMS:
        return GTranslation::GetString("INSTRUMENT_DRUMS");
    case INSTRUMENT_BASS:
        return GTranslation::GetString("INSTRUMENT_BASS");
    case INSTRUMENT_SAXOPHONE:
        return GTranslation::GetString("INSTRUMENT_SAXOPHONE");
    case INSTRUMENT_VOCALS:
        return GTranslation::GetString("INSTRUMENT_VOCALS");
    // Any instrument without a case of its own, the guitar included, reads as guitar.
    default:
        return GTranslation::GetString("INSTRUMENT_GUITAR");
    }
}

SIM_Musician::SIM_Musician()
{
    // Registers itself first, so All holds the musician before anything below runs.
    All.push_back(this);
    chemistry = GRandom::RandUnitFloat();
    innocence = GV("RS_STARTING_INNOCENCE");
    commenter = new SIM_Commenter(this);
    rehearsalData = new SIM_RehearsalData(this);
    // Every musician starts with an ego from 0.75 to 1.25; an egotistical personality added later
    // re-rolls it.
    ego = GRandom::RandReal(0.75f, 1.25f);
    motivationAttribute.Load(kMotivationRow);
    stressAttribute.Load(kZeroRow);
    thirdAttribute.Load(kZeroRow);
    liveExperienceAttribute.Load(kZeroRow);
    // Derives motivation, mood and satisfaction from the freshly loaded attributes, so a new
    // musician never shows stale values.
    Recalculate();
}

SIM_Musician::~SIM_Musician()
{
    // Leaves the registry first, so loops over All no longer see it during the teardown.
    Erase(All, this);
    // Nothing may keep pointing here: the line-up and the relationships let go first.
    SIM_GetBand()->ForgetMusician(this);
    const std::vector<SIM_Relationship*> mine = relationships;
    for (SIM_Relationship* r : mine)
        delete r; // takes itself off both musicians' lists
    const std::vector<SIM_Effect*> effects = permanentEffects;
    for (SIM_Effect* e : effects)
        delete e; // takes itself off permanentEffects
    delete commenter;
    delete rehearsalData;
    // The screens are told last, after every other link is gone.
    SIM_GetScreens()->MusicianDeleted(this);
}

std::string SIM_Musician::GetPortraitTexture() const
{
    // Mood is clamped to 0..3, so any mood value picks a valid portrait.
    return portraits[static_cast<size_t>(std::clamp(mood, 0, 3))];
}

void SIM_Musician::SetGender(SIM_GENDER g)
{
    SIM_Person::SetGender(g);
    // Passes the current base so the four mood file names are rebuilt for the same portrait.
    SetGender(g, portrait);
}

void SIM_Musician::SetGender(SIM_GENDER g, const std::string& portraitBase)
{
    gender = g;
    portrait = portraitBase;
    // A base of "m01" gives "m01_vsad.jpg", "m01_sad.jpg", "m01_neutral.jpg" and "m01_happy.jpg"
    // for moods 0 to 3.
    portraits[0] = portraitBase + "_vsad.jpg";
    portraits[1] = portraitBase + "_sad.jpg";
    portraits[2] = portraitBase + "_neutral.jpg";
    portraits[3] = portraitBase + "_happy.jpg";
}

const std::string& SIM_Musician::GetMoodPortrait(int m) const
{
    return portraits[static_cast<size_t>(std::clamp(m, 0, 3))];
}

void SIM_Musician::SetMoodPortrait(int m, const std::string& texture)
{
    // A mood outside 0..3 is ignored.
    if (m >= 0 && m < 4)
        portraits[static_cast<size_t>(m)] = texture;
}

void SIM_Musician::SetAbility(float a, float maxA)
{
    // Set from play: both kept within 0..1.
    ability = SIM_ClampValue(a, 0.0f, 1.0f);
    maxAbility = SIM_ClampValue(maxA, 0.0f, 1.0f);
}

void SIM_Musician::SetLoadedAbility(float a, float maxA)
{
    // From a saved game: any finite value is kept as it was, without clamping; only NaN and
    // infinity become 0.
    ability = Finite(a);
    maxAbility = Finite(maxA);
}

void SIM_Musician::ReduceBoredom(float amount)
{
    // A negative amount raises boredom, but never above 1.
    boredom = SIM_ClampValue(boredom - amount, 0.0f, 1.0f);
}

// ---- personalities ----

void SIM_Musician::AddPersonality(SIM_Personality* p)
{
    GAssert(p != nullptr, __FILE__, __LINE__);
    if (!p)
        return;
    personalities.push_back(p);
    // Re-rolls ego into 1.25..1.45 in place of the constructor's roll; adding the personality
    // again rolls again.
    if (p->GetName() == "egotistical")
        ego = GRandom::RandReal(1.25f, 1.45f);
}

bool SIM_Musician::HasPersonality(const std::string& name) const
{
    for (const SIM_Personality* p : personalities)
        if (p->GetName() == name)
            return true;
    return false;
}

SIM_Personality* SIM_Musician::GetRandomPersonality() const
{
    GAssert(!personalities.empty(), __FILE__, __LINE__);
    if (personalities.empty())
        return nullptr;
    // A missing personality is asserted and answered with null.
    return personalities[GRandom::RandIndex(personalities.size())];
}

// ---- possessions ----

void SIM_Musician::AddPossesion(SIM_Asset* asset)
{
    GAssert(asset != nullptr, __FILE__, __LINE__);
    if (!asset)
        return;
    possessions.push_back(asset);
    // Owning something new changes satisfaction at once, and the band icons are laid out again.
    CalculateSatisfaction();
    SIM_GetScreens()->PositionBandIcons();
}

void SIM_Musician::RemovePossesion(SIM_Asset* asset)
{
    GAssert(asset != nullptr, __FILE__, __LINE__);
    if (!asset)
        return;
    Erase(possessions, asset);
    CalculateSatisfaction();
}

void SIM_Musician::AddLoadedPossesion(SIM_Asset* asset)
{
    GAssert(asset != nullptr, __FILE__, __LINE__);
    // A loaded possession does no recalculation or icon layout; the loader is left to do those.
    if (asset)
        possessions.push_back(asset);
}

void SIM_Musician::ForgetAsset(const SIM_Asset* asset)
{
    // A desire for the asset is dropped too, so the musician never keeps pointing at it.
    if (desiredAsset == asset)
        desiredAsset = nullptr;
    Erase(possessions, asset);
    // It may have been one of the band's shared assets too.
    CalculateSatisfaction();
}

void SIM_Musician::FreeUpPossesions()
{
    // Destroying an asset may come back to this musician's list; walk a copy.
    const std::vector<SIM_Asset*> copy = possessions;
    // Each asset is destroyed through its own Destroy, not by deleting it here.
    for (SIM_Asset* a : copy)
        a->Destroy();
}

bool SIM_Musician::RemoveModifiers(const std::string& debugName)
{
    // Only an attribute that held such an effect is recomputed: the live experience, for
    // one, keeps the value its last effect gave it.
    bool any = false;
    // Only these four attributes are searched.
    for (SIM_Attribute* a : {&motivationAttribute, &stressAttribute, &thirdAttribute, &liveExperienceAttribute})
        if (a->HasEffectFrom(debugName)) {
            a->RemoveModifiers(debugName);
            any = true;
        }
    return any;
}

bool SIM_Musician::HasMultipleInstruments() const
{
    int count = 0;
    for (const SIM_Asset* a : possessions)
        if (a->GetTypeName() == "instrument")
            ++count;
    // Two or more owned assets of type "instrument" count.
    return count >= 2;
}

SIM_Instrument* SIM_Musician::GetBestInstrument() const
{
    SIM_Instrument* best = nullptr;
    float bestAbility = 0.0f;
    for (SIM_Asset* a : possessions) {
        if (a->GetTypeName() != "instrument")
            continue;
        auto* inst = dynamic_cast<SIM_Instrument*>(a);
        // The highest GetMaxAbility wins, and a tie keeps the first. An instrument whose ceiling
        // is 0 never beats the 0 start, so it is never chosen.
        if (inst && inst->GetMaxAbility() > bestAbility) {
            best = inst;
            bestAbility = inst->GetMaxAbility();
        }
    }
    return best;
}

bool SIM_Musician::ReachedInstrumentAbility() const
{
    const SIM_Instrument* best = GetBestInstrument();
    // False when the musician owns no instrument.
    return best && ability >= best->GetMaxAbility();
}

void SIM_Musician::CalculateSatisfaction()
{
    float sum = 0.0f;
    // Satisfaction is the sum over the musician's own assets and the band's communal ones.
    for (const SIM_Asset* a : possessions)
        sum += a->GetSatisfaction();
    for (const SIM_Asset* a : SIM_GetBand()->GetCommunalAssets())
        sum += a->GetSatisfaction();
    satisfaction = sum;
}

void SIM_Musician::CalculateExpectation()
{
    // Only fame above 8 raises expectation: fame 12, ego 1.1 and a multiplier of 2 give 4 x 1.1 x
    // 2 = 8.8.
    expectation = std::max(0.0f, SIM_GetFame()->GetFame() - 8.0f);
    expectation = Finite(expectation * ego * GV("RS_EGO_POSSESION_RESENTMENT_MULTIPLIER"));
}

void SIM_Musician::CalculatePossesionResentment()
{
    // Uses the satisfaction as it stands, since Recalculate runs CalculateSatisfaction after this.
    CalculateExpectation();

    // Equal expectation and satisfaction leave resentment as it is.
    if (expectation > satisfaction)
        resentment += ego * GV("RS_MUSICIAN_RESENTMENT_GROWTHRATE");
    else if (satisfaction > expectation)
        resentment -= GV("RS_MUSICIAN_RESENTMENT_LOWERRATE");

    if (resentment > 0.0f)
        resentment = std::min(resentment, SIM_ClampValue((expectation - satisfaction) / 60.0f, 0.0f, 1.0f));
    else if (resentment < -0.2f)
        resentment = -0.2f;
    resentment = Finite(resentment);

    // A new desire is chosen only when resentment is positive and none is held.
    if (resentment > 0.0f && !desiredAsset)
        ChooseDesiredAsset();
}

void SIM_Musician::ChooseDesiredAsset()
{
    SIM_Asset* chosen = nullptr;
    float lowest = 9999.0f;
    // Considered are assets nobody owns, meant for the band or for this musician's instrument,
    // flagged DESIRABLE and not already outdone by what is owned.
    for (SIM_Asset* a : SIM_Asset::All) {
        if (a->IsOwned())
            continue;
        const bool suits = a->GetAssigneeName() == "BAND" || a->GetAssigneeInstrument() == instrument;
        if (!suits || !a->GetFlag(SIM_Asset::DESIRABLE) || HasGotBetter(a))
            continue;
        const float s = a->GetSatisfaction();
        // The cheapest thrill wins: the lowest positive satisfaction. Assets of zero or negative
        // satisfaction are never desired.
        if (s > 0.0f && s < lowest) {
            lowest = s;
            chosen = a;
        }
    }
    // Null when nothing qualifies.
    desiredAsset = chosen;
}

void SIM_Musician::RefreshDesiredAsset()
{
    // Chosen again once the desire is owned or outdone; the new choice may be null.
    if (desiredAsset && (desiredAsset->IsOwned() || HasGotBetter(desiredAsset)))
        ChooseDesiredAsset();
}

bool SIM_Musician::HasGotBetter(SIM_Asset* asset) const
{
    // An asset without a category is never counted as outdone.
    if (!asset || asset->GetCategory().empty())
        return false;
    // Any asset whose name contains "rider" counts as already outdone, so ChooseDesiredAsset never
    // picks it.
    if (asset->GetName().find("rider") != std::string::npos)
        return true;
    auto better = [asset](const SIM_Asset* mine) {
        // Outdone means something owned in the same category, by the musician or the band, gives
        // more satisfaction.
        return mine->GetCategory() == asset->GetCategory()
            && mine->GetSatisfaction() > asset->GetSatisfaction();
    };
    const auto& communal = SIM_GetBand()->GetCommunalAssets();
    return std::any_of(possessions.begin(), possessions.end(), better)
        || std::any_of(communal.begin(), communal.end(), better);
}

void SIM_Musician::PracticeInstrument(float amount)
{
    const float rate = HasPersonality("ambitious") ? GV("MUSICIAN_PRACTICE_PROGRESS_AMBITIOUS")
                                                   : GV("MUSICIAN_PRACTICE_PROGRESS");
    // Progress closes on 1.5 times maxAbility: maxAbility 0.6, ability 0.5 and rate 0.1 give (0.9
    // - 0.5) x 0.1 = 0.04.
    float progress = (maxAbility * 1.5f - ability) * rate;
    // Without an instrument there is no ceiling to have reached.
    if (ReachedInstrumentAbility())
        progress *= 0.5f;
    // Even past the target, at least 0.01 per unit of practice is gained; ability is not clamped
    // here.
    progress = std::max(progress, 0.01f);
    ability += Finite(progress * amount);
}

// ---- relationships ----

void SIM_Musician::AddRelationship(SIM_Relationship* r)
{
    relationships.push_back(r);
}

void SIM_Musician::RemoveRelationship(SIM_Relationship* r)
{
    // Only drops the pointer here; the relationship object is not deleted.
    Erase(relationships, r);
}

SIM_Relationship* SIM_Musician::GetBestRelationship() const
{
    SIM_Relationship* best = nullptr;
    // Values must beat -1 to be picked, so with no relationships, or all at -1 or below, the
    // answer is null.
    float value = -1.0f;
    for (SIM_Relationship* r : relationships)
        if (r->GetValue() > value) {
            value = r->GetValue();
            best = r;
        }
    return best;
}

SIM_Relationship* SIM_Musician::GetWorstRelationship() const
{
    SIM_Relationship* worst = nullptr;
    // Likewise, only values below 1 are picked; with none the answer is null.
    float value = 1.0f;
    for (SIM_Relationship* r : relationships)
        if (r->GetValue() < value) {
            value = r->GetValue();
            worst = r;
        }
    return worst;
}

float SIM_Musician::GetRelationshipEffect() const
{
    const float low = GV("RS_RELATIONSHIP_LOW_TRIGGER");
    const float high = GV("RS_RELATIONSHIP_HIGH_TRIGGER");
    float sum = 0.0f;
    for (const SIM_Relationship* r : relationships) {
        const float v = r->GetValue();
        // Only relationships outside the low..high band count, and middling ones add nothing.
        if (v < low || v > high)
            sum += v;
    }
    // Values 0.8, -0.3 and 0.9 with triggers -0.5 and 0.5 sum 0.8 + 0.9 = 1.7, which is clamped to
    // 1 and halved to 0.5. The effect always lies within -0.5..0.5.
    return SIM_ClampValue(sum, -1.0f, 1.0f) / 2.0f;
}

// ---- permanent effects ----

// A musician's permanent effect. It can be deleted by others too (the attribute holding it
// is thrown away, or it is negligible at the daily clear-out); its musician must then stop
// pointing at it.
class SIM_PermanentEffect : public SIM_Effect {
public:
    // The degrade is fixed at 1.0.
    SIM_PermanentEffect(SIM_Musician* owner, float value, const std::string& debugName)
        : SIM_Effect(value, 1.0f, debugName, true), musician(owner)
    {
    }
    // However the effect is deleted, it takes itself off its musician's list.
    ~SIM_PermanentEffect() override { musician->ForgetPermanentEffect(this); }

private:
    SIM_Musician* musician;
};

SIM_Effect* SIM_Musician::AddPermanentEffect(float value, const std::string& debugName)
{
    auto* effect = new SIM_PermanentEffect(this, value, debugName);
    // The musician keeps the pointer so that its destructor can delete every effect it still
    // holds.
    permanentEffects.push_back(effect);
    return effect;
}

void SIM_Musician::ForgetPermanentEffect(const SIM_Effect* effect)
{
    Erase(permanentEffects, effect);
}

void SIM_Musician::WithdrawPermanentEffects()
{
    // Takes each effect out of the list holding it without deleting it; permanentEffects keeps
    // them all.
    for (SIM_Effect* e : permanentEffects)
        e->RemoveFromList();
}

// ---- the day ----

void SIM_Musician::Recalculate()
{
    // The attributes come first, because resentment and motivation read them.
    motivationAttribute.CalculateValue();
    stressAttribute.CalculateValue();
    thirdAttribute.CalculateValue();
    CalculatePossesionResentment();
    CalculateMotivation();
    CalculateSatisfaction();
}

void SIM_Musician::Refresh()
{
    // Like Recalculate, but it leaves resentment and the desired asset untouched.
    motivationAttribute.CalculateValue();
    stressAttribute.CalculateValue();
    thirdAttribute.CalculateValue();
    CalculateMotivation();
    CalculateSatisfaction();
}

void SIM_Musician::RestoreDerived(float m, float e)
{
    // Restores the saved values as they were instead of recomputing them, then sets the mood from
    // them.
    motivation = SIM_ClampValue(Finite(m), 0.0f, 1.0f);
    expectation = std::max(0.0f, Finite(e));
    UpdateMood();
}

void SIM_Musician::NextDay()
{
    // Resignation is weighed before anything else of the day; a musician no longer active
    // afterwards skips the rest.
    rehearsalData->NextDay();
    ConsiderResignation();
    if (!active)
        return;
    commenter->GenerateDailyComments();

    float bored = GV("RS_BOREDOM_PER_DAY");
    if (HasPersonality("ambitious"))
        bored *= 1.25f;
    // Boredom grows without an upper clamp here; ambitious musicians grow bored 1.25 times as
    // fast.
    boredom = Finite(boredom + bored);

    ++daysInBand;
    // Cynicism starts to grow only once the days in the band pass "RS_CYNICISM_START".
    if (static_cast<float>(daysInBand) > GV("RS_CYNICISM_START"))
        cynicism = SIM_ClampValue(cynicism + GV("RS_CYNICISM_INCREMENT"), 0.0f, 1.0f);
    innocence = SIM_ClampValue(innocence - GV("RS_INNOCENCE_DEGRADE"), 0.0f, 1.0f);
    // Motivation is recomputed before ability decays, from the boredom, cynicism and innocence
    // just updated.
    CalculateMotivation();
    ability = Finite(ability * GV("RS_ABILITY_DEGRADE"));
}

void SIM_Musician::CalculateMotivation()
{
    float m = motivationAttribute.GetValue();
    m -= resentment * GV("RS_POSSESION_MULTIPLIER");
    m += innocence * GV("RS_INNOCENCE_MULTIPLIER");
    m -= cynicism * GV("RS_CYNICISM_MULTIPLIER");
    m += GetRelationshipEffect();

    const float s = stressAttribute.GetValue();
    const float b = boredom;
    struct Penalty { float level; const char* key; float weight; };
    // Each level above its threshold costs half the excess, and above its crisis level a further
    // double. Stress 0.8 with threshold 0.5 and crisis 0.7 costs 0.15 + 0.2 = 0.35.
    const Penalty penalties[] = {
        {s, "RS_STRESS_THRESHOLD", 0.5f},      {b, "RS_BOREDOM_THRESHOLD", 0.5f},
        {resentment, "RS_RESENTMENT_THRESHOLD", 0.5f},
        {s, "RS_STRESS_CRISIS", 2.0f},         {b, "RS_BOREDOM_CRISIS", 2.0f},
        {resentment, "RS_RESENTMENT_CRISIS", 2.0f},
    };
    for (const Penalty& p : penalties) {
        const float limit = GV(p.key);
        if (p.level > limit)
            m -= (p.level - limit) * p.weight;
    }
    motivation = SIM_ClampValue(m, 0.0f, 1.0f);
    UpdateMood();
}

void SIM_Musician::UpdateMood()
{
    const int old = mood;
    // Motivation below 0.2 is very sad, below 0.4 sad, below 0.65 neutral, and anything higher
    // happy.
    mood = motivation < 0.2f ? MOOD_VERYSAD : motivation < 0.4f ? MOOD_SAD
         : motivation < 0.65f ? MOOD_NEUTRAL : MOOD_HAPPY;
    // The icon is refreshed only when the mood actually changes.
    if (mood != old && icon)
        icon->UpdateTexture();
}

float SIM_Musician::ChangeMotivation(float value, float degrade, const std::string& debugName)
{
    value = Finite(value);
    if (HasPersonality("optimistic")) {
        const float k = GV("RS_OPTIMISTIC_MOTIVATION_MULTIPLIER");
        // Optimists take losses lighter and gains harder. With k 0.2, a change of -0.5 becomes
        // -0.5 x 0.8 = -0.4.
        value *= value < 0.0f ? Factor(1.0f - k) : Factor(1.0f + k);
    }
    if (HasPersonality("pessimistic")) {
        const float k = GV("RS_PESSIMISTIC_MOTIVATION_MULTIPLIER");
        // Pessimists the reverse; a musician with both has the two applied in turn.
        value *= value > 0.0f ? Factor(1.0f - k) : Factor(1.0f + k);
    }
    value = SIM_ClampValue(value, -1.0f, 1.0f);
    motivationAttribute.AddEffect(value, degrade, debugName);
    // Returns the change actually added, after scaling and clamping.
    return value;
}

float SIM_Musician::ChangeStress(float value, float degrade, const std::string& debugName)
{
    value = Finite(value);
    if (HasPersonality("lazy"))
        value *= Factor(1.0f + GV("RS_LAZY_STRESS_MULTIPLIER"));
    if (HasPersonality("energetic"))
        value *= Factor(1.0f - GV("RS_ENERGETIC_STRESS_MULTIPLIER"));
    // The masseuse only softens stress gained, never stress relieved.
    if (SIM_NamedValueList::Globals().IsTrue("masseuse") && value > 0.0f)
        value *= Factor(1.0f - GV("RS_MASSEUSE_STRESS_REDUCTION"));
    value = SIM_ClampValue(value, -1.0f, 1.0f);
    stressAttribute.AddEffect(value, degrade, debugName);
    // The band's stress is recomputed after every change to a member's stress.
    SIM_GetBand()->RecalculateStress();
    return value;
}

void SIM_Musician::ConsiderResignation()
{
    const float threshold = GV("RS_RESIGN_CONSIDER_THRESHOLD");
    // Motivation at or above the threshold, or NaN, resets the count of unhappy days.
    if (!(motivation < threshold)) {
        intentionToQuit = 0;
        return;
    }
    ++intentionToQuit;
    // A resignation needs enough unhappy days in a row, and only one can be pending at a time.
    if (static_cast<float>(intentionToQuit) < GV("RS_MUSICIAN_RESIGN_MINDAYS") || BResignationPending)
        return;
    // The further below the threshold, the likelier: threshold 0.3 and motivation 0.15 give a
    // chance of 1 - 0.5 = 0.5.
    const float chance = 1.0f - motivation / threshold; // threshold > motivation >= 0 here
    // Nobody walks out on the eve of a gig while the band is broke.
    if (SIM_GetFinances()->GetCash() < 100.0f && SIM_Gig::DaysTillNextGig() == 1)
        return;
    if (GRandom::IsChance(chance))
        Resign();
}

void SIM_Musician::Resign()
{
    // An inactive musician cannot resign twice.
    if (!active)
        return;
    // Leaving costs the same fame as being fired; the notice says how much.
    const float loss = SIM_GetBand()->LetGo(this);
    SIM_GetBand()->NoteDeparture(this);
    SIM_GetScreens()->OpenResignation(this, loss);
    // Holds off further resignations until the flag is cleared.
    BResignationPending = true;
    // The band members who stay get a motivation boost, degrading at the usual motivation rate.
    SIM_GetBand()->ApplyToAttribute("band_motivation", GV("RS_RESIGNATION_MORALE_BOOST"),
                                    GV("RS_MOTIVATION_DEGRADE"), "resignation");
}

void SIM_Musician::Close()
{
    // Each destructor takes its musician out of All, so deleting the front always shrinks the list
    // and the loop ends.
    while (!All.empty())
        delete All.front();
    BResignationPending = false; // a new game or a loaded one starts the day afresh
}
