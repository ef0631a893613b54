/*
 * Keeps the band: its line-up of musicians, its own attributes read from the band table, its
 * communal assets and a log of departures. Changes flow upward from the members: a member changes,
 * then Recalculate or UpdateFigures recomputes the band's attributes from the members and the
 * player character, who counts as one more head in some averages and can fill a part in the
 * line-up checks. Joining creates a relationship with each other member and leaving deletes them,
 * so the relationships follow the line-up. Loops that call into members walk copies, because a
 * member's step may change the line-up.
 */
#include "sim/SIM_Band.h"

#include "career/SIM_Asset.h"
#include "career/SIM_Gig.h"
#include "career/SIM_Venue.h"
#include "career/SIM_Rehearsal.h"
#include "career/SIM_SongElement.h"
#include "engine/CSpreadsheet.h"
#include "engine/GAssert.h"
#include "engine/GRandom.h"
#include "engine/GTranslation.h"
#include "sim/SIM_Attribute.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_Effect.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_GameConfig.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Message.h"
#include "sim/SIM_PortraitDatabase.h"
#include "sim/SIM_Relationship.h"
#include "sim/SIM_Riza.h"
#include "sim/SIM_Screens.h"

#include <algorithm>

namespace {
// The attributes the band's rules set by name; the band table must define each.
const char* const kBandAttributes[] = {
    "band_rehearsal", "band_stress", "band_chemistry", "band_musicianship",
    "band_live_experience", "band_motivation", "band_hype",
};
}

// Created on the first call and never deleted; every caller shares this one band.
SIM_Band* SIM_GetBand()
{
    static SIM_Band* band = new SIM_Band;
    return band;
}

void SIM_Band::InitialiseData()
{
    // Clears what a new game must not inherit before the table is read again.
    departures.clear();
    attributes.Clear();
    communalAssets.clear(); // the catalogue they pointed into is read again
    CSpreadsheet sheet("data/simulation/band.csv");
    for (const std::string& row : sheet) {
        auto* a = new SIM_Attribute;
        a->Load(row.c_str());
        attributes.AddValue(a);
    }
    // A missing name only warns. After that, SetAttribute ignores writes to it and GetValue
    // returns 0 with a warning, except band_stress, which GetValue works out from the members.
    for (const char* n : kBandAttributes)
        if (!attributes.HasValue(n))
            GWarning((std::string("band table lacks ") + n).c_str(), __FILE__, __LINE__);
    name = SIM_GetGameConfig()->GetBandName();
    sponsoredName = name;
    yearcount = 0;
    lastPublicityDay = -1;
}

void SIM_Band::SetAttribute(const char* attribute, float value)
{
    // A name the table lacks is ignored without a warning.
    if (SIM_NamedValue* v = attributes.GetNamedValue(attribute))
        v->SetValue(value);
}

float SIM_Band::MeanStress() const
{
    // An empty line-up gives 0 instead of dividing by zero.
    if (members.empty())
        return 0.0f;
    float sum = 0.0f;
    for (SIM_Musician* m : members)
        sum += m->GetStress()->GetValue();
    return sum / static_cast<float>(members.size());
}

void SIM_Band::Recalculate()
{
    // The members first: the band's figures are theirs as they stand after this change,
    // never as they stood before it (nor as they stood yesterday).
    const std::vector<SIM_Musician*> copy = members;
    // The loop walks a copy, so a member's recalculation that changes the line-up cannot break it.
    for (SIM_Musician* m : copy)
        m->Recalculate();
    UpdateFigures();
}

void SIM_Band::UpdateFigures()
{
    // Calculate runs first; the lines below then overwrite the attributes they name with figures
    // from the members, whatever effects those attributes carry.
    attributes.Calculate();
    CalculateRehearsal();
    RecalculateStress();
    // Maps the average relationship from -1..1 onto 0..1: 0.2 gives 0.6 and -1 gives 0.
    SetAttribute("band_chemistry", (SIM_Relationship::GetAverageRelationship() + 1.0f) / 2.0f);

    // The player character plays along: one more head in the averages.
    const float heads = static_cast<float>(members.size() + 1);
    float abilities = 0.0f;
    float experience = 0.0f;
    float motivations = 0.0f;
    for (SIM_Musician* m : members) {
        abilities += m->GetAbility();
        experience += m->GetLiveExperience()->GetValue();
        motivations += m->GetMotivation();
    }
    SIM_Riza* riza = SIM_GetRiza();
    // Example: two members of ability 0.4 and 0.6 and a player skill of 0.5 give (1.0 + 0.5) / 3 =
    // 0.5; with no members, the player's skill alone sets the value.
    SetAttribute("band_musicianship", (abilities + riza->GetInstrumentSkill()) / heads);
    SetAttribute("band_live_experience", (experience + riza->GetValue("live_experience")) / heads);
    // Motivation averages the members only, without the player, and is 0 when there are no
    // members.
    SetAttribute("band_motivation",
                 members.empty() ? 0.0f : motivations / static_cast<float>(members.size()));
}

void SIM_Band::Refresh()
{
    for (SIM_Musician* m : members)
        m->Refresh();
    UpdateFigures();
}

void SIM_Band::CalculateRehearsal()
{
    float sum = 0.0f;
    // lowest starts at 1, so an empty line-up gives min(0, 2.1) = 0.
    float lowest = 1.0f;
    for (SIM_Musician* m : members) {
        const float v = m->GetRehearsalData()->GetValue();
        sum += v;
        lowest = std::min(lowest, v);
    }
    const float mean = members.empty() ? 0.0f : sum / static_cast<float>(members.size());
    // One unrehearsed member holds the whole band back.
    SetAttribute("band_rehearsal", std::min(mean, 0.1f + 2.0f * lowest));
}

void SIM_Band::RecalculateStress()
{
    SetAttribute("band_stress", MeanStress());
}

void SIM_Band::ApplyToAttribute(const std::string& attribute, float value, float degrade,
                                const std::string& debugName)
{
    // Hype is the band's own attribute: it takes the effect directly and returns without
    // recalculating the members.
    if (attribute == "band_hype") {
        auto* hype = dynamic_cast<SIM_Attribute*>(attributes.GetNamedValue("band_hype"));
        GAssert(hype != nullptr, __FILE__, __LINE__);
        if (hype)
            hype->AddEffect(value, degrade, debugName);
        return;
    }
    // A member's change may recalculate the band; walk a copy of the line-up.
    const std::vector<SIM_Musician*> copy = members;
    // Every other name goes to each member's own figure. An unknown name raises one error per
    // member, and none at all when the band is empty. Rehearsal ignores degrade and the debug
    // name; boredom takes the value only.
    for (SIM_Musician* m : copy) {
        if (attribute == "band_live_experience")
            m->GetLiveExperience()->AddEffect(value, degrade, debugName);
        else if (attribute == "band_rehearsal")
            m->GetRehearsalData()->Rehearse(value);
        else if (attribute == "band_motivation")
            m->ChangeMotivation(value, degrade, debugName);
        else if (attribute == "band_stress")
            m->ChangeStress(value, degrade, debugName);
        else if (attribute == "band_boredom")
            m->ReduceBoredom(value);
        else
            GError("Band attribute not recognised", __FILE__, __LINE__);
    }
    // Runs once, after every member has changed, not once per member.
    Recalculate();
}

void SIM_Band::NextDay()
{
    // A member may resign and leave the line-up during his own step.
    const std::vector<SIM_Musician*> copy = members;
    for (SIM_Musician* m : copy)
        m->NextDay();
    // Cleared only after every member has stepped, so the flag stays set for the whole of the
    // day's pass.
    SIM_Musician::BResignationPending = false;
    // Their day moved motivation, readiness and ability: the figures follow.
    UpdateFigures();
}

bool SIM_Band::IsMember(const SIM_Musician* musician) const
{
    return std::find(members.begin(), members.end(), musician) != members.end();
}

bool SIM_Band::Append(SIM_Musician* musician)
{
    GAssert(musician != nullptr, __FILE__, __LINE__);
    if (!musician)
        return false;
    // A second join would pair the musician with itself.
    GAssert(!IsMember(musician), __FILE__, __LINE__);
    if (IsMember(musician))
        return false;
    members.push_back(musician);
    return true;
}

void SIM_Band::PairWithMembers(SIM_Musician* newcomer)
{
    // Creates one relationship per other member and adds it to both lists; skipping the newcomer
    // lets this work whether or not he is in members yet.
    for (SIM_Musician* other : members) {
        if (other == newcomer)
            continue;
        auto* r = new SIM_Relationship(newcomer, other);
        other->AddRelationship(r);
        newcomer->AddRelationship(r);
    }
}

void SIM_Band::AddLoadedMember(SIM_Musician* musician)
{
    // Joins without the recalculation, unlocking, inspiration, portrait and icon steps that
    // AddMusician takes: only the line-up and the relationships.
    if (Append(musician))
        PairWithMembers(musician);
}

void SIM_Band::AddMusician(SIM_Musician* musician)
{
    if (!Append(musician))
        return;
    // Runs before the steps below, so the band's figures already count the newcomer.
    Recalculate();

    if (SIM_SongElement* element = musician->GetSongElement())
        element->UnlockElement(musician);
    // Each new member inspires the player character through an effect that degrades.
    SIM_GetRiza()->ApplyEffect("inspiration", GV("RS_NEWMEMBER_INSPIRATION"),
                               GV("RS_NEWMEMBER_INSPIRATION_DEG"), "new musician");
    if (musician->HasPersonality("imaginitive")) {
        // Lasts as long as the musician stays; the musician keeps it.
        SIM_Effect* effect = musician->AddPermanentEffect(GV("RS_IMAGINITIVE_INSPIRATION_BOOST"), "imaginitive");
        // The musician keeps this effect; RemoveMusician withdraws it and makes the player
        // character recalculate.
        SIM_GetRiza()->ApplyRawEffect(effect, "inspiration");
    }
    SIM_GetPortraits()->MakeUsed(musician->GetPortraitTexture());
    PairWithMembers(musician);
    SIM_GetScreens()->UpdateBookGigButton();
    SIM_GetScreens()->AddBandIcon(musician);
}

void SIM_Band::RemoveMusician(SIM_Musician* musician)
{
    GAssert(musician != nullptr, __FILE__, __LINE__);
    if (!musician)
        return;
    // Erased first, so the loop below deletes only the leaver's relationships with those who stay,
    // and UpdateFigures no longer counts him.
    members.erase(std::remove(members.begin(), members.end(), musician), members.end());

    if (SIM_SongElement* element = musician->GetSongElement())
        element->RelockElement(musician);
    if (!musician->GetPermanentEffects().empty()) {
        musician->WithdrawPermanentEffects();
        SIM_GetRiza()->RecalcAttributes();
    }

    for (SIM_Musician* other : members) {
        SIM_Relationship* r = SIM_Relationship::GetRelationship(musician, other);
        GAssert(r != nullptr, __FILE__, __LINE__);
        delete r; // takes itself off both musicians' lists
    }
    // The band's figures no longer count the leaver.
    UpdateFigures();
    SIM_GetScreens()->UpdateBookGigButton();
}

bool SIM_Band::Fire(SIM_Musician* musician)
{
    // False for null, inactive or non-member musicians, so Fire cannot let the same musician go
    // twice.
    if (!musician || !musician->IsActive() || !IsMember(musician))
        return false;
    LetGo(musician);
    return true;
}

float SIM_Band::LetGo(SIM_Musician* musician)
{
    GAssert(musician != nullptr, __FILE__, __LINE__);
    if (!musician)
        return 0.0f;
    // Marked inactive before anything else, then taken off the line-up, the screen and his
    // possessions, and his messages are cleared.
    musician->SetActive(false);
    RemoveMusician(musician);
    SIM_GetScreens()->RemoveBandIcon(musician);
    musician->SetIcon(nullptr);
    musician->FreeUpPossesions();
    SIM_Message::ClearMine(musician);
    SIM_GlobalVariable* gv = SIM_GetGlobalVariables();
    // Example: a fame of 2000 with a reduction of 0.1 loses 200, added as a -200 fame effect that
    // degrades at the global rate; the amount is returned to the caller.
    const float loss = SIM_GetFame()->GetFame() * gv->Get("RS_RESIGN_FAME_REDUCTION_PERCENTAGE");
    SIM_GetFame()->AddEffect(-loss, gv->Get("RS_RESIGN_FAME_DEGRADE"), "Resignation");
    return loss;
}

void SIM_Band::ForgetMusician(SIM_Musician* musician)
{
    // Only the line-up changes: relationships, effects, figures and screens are left untouched.
    members.erase(std::remove(members.begin(), members.end(), musician), members.end());
}

float SIM_Band::GetValue(const std::string& attribute) const
{
    if (const SIM_NamedValue* v = attributes.GetNamedValue(attribute))
        return v->GetValue();
    // Fallback used only when the table lacks band_stress.
    if (attribute == "band_stress")
        return MeanStress();
    GWarning("failed to find band value", __FILE__, __LINE__);
    return 0.0f;
}

void SIM_Band::NoteDeparture(const SIM_Musician* musician)
{
    // Null is ignored; the name and the instrument are copied so that the notice does not need the
    // musician later.
    if (musician)
        departures.push_back({musician->GetFullName(), musician->GetInstrument()});
}

std::string SIM_Band::DepartureNotice() const
{
    std::string notice;
    for (const Departure& d : departures) {
        std::string left = GTranslation::GetString("RESIGN_NOTICE");
        GTranslation::ReplaceToken(left, "<NAME>", d.name);
        GTranslation::ReplaceToken(left, "<INSTRUMENT>", GetInstrumentName(d.instrument));
        // The notices are joined by single spaces.
        notice += (notice.empty() ? "" : " ") + left;
    }
    // With no departures the result is empty, with no gig lines.
    if (departures.empty())
        return notice;
    if (Valid())
        return notice + " " + GTranslation::GetString("RESIGN_NOTICE_PLAYS_ON");
    notice += " " + std::string(GTranslation::GetString("RESIGN_NOTICE_NEED"));
    // A gig's day comes with the line-up still short: it is called off.
    for (const SIM_Gig* gig : SIM_Gig::BookedGigs) {
        // Gigs without a venue are left out of the notice.
        if (!gig->GetVenue())
            continue;
        std::string line = GTranslation::GetString("RESIGN_NOTICE_GIG");
        GTranslation::ReplaceToken(line, "<VENUE>", gig->GetVenue()->GetGUIName());
        GTranslation::ReplaceToken(line, "<DATE>", SIM_Date::Describe(gig->GetDate()));
        notice += " " + line;
    }
    return notice;
}

std::string SIM_Band::LineUpShortfall() const
{
    std::vector<std::string> missing;
    if (!HasInstrument(INSTRUMENT_DRUMS))
        missing.push_back(GTranslation::GetString("LINEUP_DRUMMER"));
    if (!HasInstrument(INSTRUMENT_BASS))
        missing.push_back(GTranslation::GetString("LINEUP_BASS"));
    // Any one of saxophone, guitar or keyboard counts as the lead, the player's own instrument
    // included.
    if (!HasInstrument(INSTRUMENT_SAXOPHONE) && !HasInstrument(INSTRUMENT_GUITAR) && !HasInstrument(INSTRUMENT_KEYBOARD))
        missing.push_back(GTranslation::GetString("LINEUP_LEAD"));
    return JoinNames(missing);
}

std::string SIM_Band::JoinNames(const std::vector<std::string>& names)
{
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        // Example: three names give "A, B and C" with the translated "and"; two give "A and B";
        // one stands alone; an empty list gives an empty string.
        if (i > 0)
            text += i + 1 == names.size() ? " " + std::string(GTranslation::GetString("LINEUP_AND")) + " " : ", ";
        text += names[i];
    }
    return text;
}

std::string SIM_Band::ShortfallText(const char* key) const
{
    std::string text = GTranslation::GetString(key);
    GTranslation::ReplaceToken(text, "<MISSING>", LineUpShortfall());
    return text;
}

bool SIM_Band::Valid() const
{
    // At least one hired member is needed, even when the player's instrument fills a part.
    if (members.empty())
        return false;
    if (!HasInstrument(INSTRUMENT_DRUMS) || !HasInstrument(INSTRUMENT_BASS))
        return false;
    return HasInstrument(INSTRUMENT_SAXOPHONE) || HasInstrument(INSTRUMENT_GUITAR)
        || HasInstrument(INSTRUMENT_KEYBOARD);
}

float SIM_Band::GetHypeDraw() const
{
    // Hype, clamped to 0..1, maps onto a draw of 0.5..2.0: 0.4 gives 1.1.
    return 0.5f + 1.5f * std::clamp(GetValue("band_hype"), 0.0f, 1.0f);
}

SIM_Musician* SIM_Band::GetFirstMember(INSTRUMENT instrument) const
{
    for (SIM_Musician* m : members)
        if (m->GetInstrument() == instrument)
            return m;
    return nullptr;
}

bool SIM_Band::HasInstrument(INSTRUMENT instrument) const
{
    // The player character's instrument counts, so a part the player plays is filled.
    return GetFirstMember(instrument) != nullptr || SIM_GetRiza()->GetInstrument() == instrument;
}

const SIM_Musician* SIM_Band::GetBusinessman() const
{
    const SIM_Musician* chosen = nullptr;
    for (const SIM_Musician* member : members)
        if (member && member->HasPersonality("businessman"))
            chosen = member;
    return chosen;
}

int SIM_Band::CountPersonalities(const std::string& personality) const
{
    return static_cast<int>(std::count_if(members.begin(), members.end(),
        [&](const SIM_Musician* m) { return m->HasPersonality(personality); }));
}

float SIM_Band::GetCharisma() const
{
    // Example: two charismatic members with a boost of 0.3 give 0.6; four give 1.2, which is
    // clamped to 1.
    return SIM_ClampValue(static_cast<float>(CountPersonalities("charismatic")) * GV("RS_CHARISMA_BOOST"),
                          0.0f, 1.0f);
}

SIM_Musician* SIM_Band::GetMostTalented() const
{
    SIM_Musician* best = nullptr;
    // Starting at -1 with a strict > picks a member whenever there is one and keeps the first of
    // equal abilities; an empty band gives null after the assertion.
    float ability = -1.0f;
    for (SIM_Musician* m : members)
        if (m->GetAbility() > ability) {
            ability = m->GetAbility();
            best = m;
        }
    GAssert(best != nullptr, __FILE__, __LINE__);
    return best;
}

SIM_Musician* SIM_Band::GetRandomMember() const
{
    GAssert(!members.empty(), __FILE__, __LINE__);
    if (members.empty())
        return nullptr;
    return members[GRandom::RandIndex(members.size())];
}

float SIM_Band::GetExpectations() const
{
    // A fame of 2500 gives 0.25; 10000 or more gives 1.
    return SIM_ClampValue(SIM_GetFame()->GetFame() / 10000.0f, 0.0f, 1.0f);
}

bool SIM_Band::HasRoadie() const
{
    return SIM_Asset::GetOwnedByName("roadie") != nullptr;
}

void SIM_Band::PracticeInstruments(float amount)
{
    for (SIM_Musician* m : members)
        m->PracticeInstrument(amount);
    SIM_GetRiza()->PracticeSinging(amount);
    UpdateFigures();
}

void SIM_Band::RechooseDesiredAssets()
{
    for (SIM_Musician* m : members)
        m->ChooseDesiredAsset();
}

void SIM_Band::RemoveModifiers(SIM_Asset* asset)
{
    GAssert(asset != nullptr, __FILE__, __LINE__);
    if (!asset)
        return;
    // Copied once and used to match effects on every member and on every band attribute.
    const std::string debugName = asset->GetDebugName();
    for (SIM_Musician* m : members)
        m->RemoveModifiers(debugName);
    for (SIM_NamedValue* v : attributes.GetRawList())
        if (auto* a = dynamic_cast<SIM_Attribute*>(v); a && a->HasEffectFrom(debugName))
            a->RemoveModifiers(debugName);
    // The figures as they would stand had the asset never been bought: taken from the
    // members again, not left at the bare attributes' base.
    Refresh();
}

void SIM_Band::AddCommunalAsset(SIM_Asset* asset)
{
    GAssert(asset != nullptr, __FILE__, __LINE__);
    if (asset)
        communalAssets.push_back(asset);
}

void SIM_Band::RemoveCommunalAsset(SIM_Asset* asset)
{
    // Removes every copy of the asset; an asset not in the list changes nothing.
    communalAssets.erase(std::remove(communalAssets.begin(), communalAssets.end(), asset),
                         communalAssets.end());
}
