/*
 * Reads the auditionee table into a pool of rows, draws random rows of one instrument from it and
 * turns each drawn row into a new musician, using the row up. When an instrument has no rows left,
 * the whole table is read again. Available owns the rows, while Potentials only points into it for
 * the length of one draw. The audition checks and the payment sit on top of this draw. A separate
 * helper ranks member and candidate pairs by how far apart their chemistry lies, to choose advice.
 */
#include "sim/SIM_Auditionee.h"

#include "career/SIM_Asset.h"
#include "career/SIM_SongElement.h"
#include "engine/CSpreadsheet.h"
#include "engine/GAssert.h"
#include "engine/GRandom.h"
#include "engine/GTranslation.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_Names.h"
#include "sim/SIM_Personality.h"
#include "sim/SIM_PortraitDatabase.h"

#include <algorithm>
#include <cmath>

// Owns every row: removing a row from here deletes it, so a pointer from ChooseRandomly dies with
// Remove or with the next Open or Close.
std::list<std::unique_ptr<SIM_Auditionee>> SIM_Auditionee::Available;
std::vector<SIM_Auditionee*> SIM_Auditionee::Potentials;

int SIM_Auditionee::InstrumentFromWord(const std::string& word)
{
    if (word == "GUITAR")
        return 3;
    if (word == "BASS")
        return 2;
    if (word == "KEYBOARD")
        return 0;
    if (word == "DRUMS")
        return 1;
    if (word == "SAXOPHONE")
        return 4;
    return 5;
}

void SIM_Auditionee::Open()
{
    // Close first, so a reread replaces the pool instead of appending copies of the rows still
    // left; rows taken earlier, of every instrument, come back.
    Close();
    CSpreadsheet sheet(File);
    for (const std::string& row : sheet) {
        Available.push_back(std::make_unique<SIM_Auditionee>());
        Available.back()->ReadRow(row);
    }
    GAssert(!Available.empty(), __FILE__, __LINE__);
}

void SIM_Auditionee::Close()
{
    // Potentials is emptied before Available because it holds raw pointers into the rows that
    // Available deletes.
    Potentials.clear();
    Available.clear();
}

void SIM_Auditionee::ReadRow(const std::string& row)
{
    CSV csv;
    csv.Initialise(row, ',');
    // The first cell is skipped unread.
    csv.GetNextToken();
    instrument = InstrumentFromWord(csv.GetNextString());
    // Any word other than "MALE", an empty cell included, gives 1.
    gender = csv.GetNextString() == "MALE" ? 0 : 1;
    songElement = csv.GetNextString();
    abilityFactor = csv.GetNextFloat();
    possession = csv.GetNextString();
    // A cell names a personality; "none" and empty cells stand for no personality. Short
    // names such as "lazy" are real personalities and are kept.
    while (!csv.Finished()) {
        std::string p = csv.GetNextString();
        if (!p.empty() && p != "none")
            personalities.push_back(p);
    }
    // Names and potential are drawn once, when the row is read, and stay with the row until it is
    // used or the table is read again; potential lies in 0.85..1.0.
    forename = SIM_Names::GetForename(gender, false);
    surname = SIM_Names::GetSurname();
    potential = GRandom::RandReal(0.85f, 1.0f);
}

SIM_Auditionee* SIM_Auditionee::ChooseRandomly(int instrument)
{
    if (Available.empty())
        Open();
    auto fill = [instrument] {
        Potentials.clear();
        for (const auto& row : Available)
            if (row->instrument == instrument)
                Potentials.push_back(row.get());
    };
    fill();
    // The table is read again only when the pool holds no row of this instrument, which also
    // brings back the rows other instruments used up.
    if (Potentials.empty()) {
        Open();
        fill();
    }
    GAssert(!Potentials.empty(), __FILE__, __LINE__);
    // Guards the case where the assertion does not stop the program.
    if (Potentials.empty())
        return nullptr;
    SIM_Auditionee* row = Potentials[GRandom::RandIndex(Potentials.size())];
    // The scratch list is emptied so that it holds no pointer once the chosen row is removed.
    Potentials.clear();
    return row;
}

void SIM_Auditionee::Remove(SIM_Auditionee* row)
{
    // Matches by address; a pointer that is not in the pool changes nothing.
    Available.remove_if([row](const std::unique_ptr<SIM_Auditionee>& r) { return r.get() == row; });
}

float SIM_Auditionee::GetAuditionCost()
{
    return SIM_GetGlobalVariables()->Get("AUDITION_COST");
}

SIM_Permit SIM_Auditionee::MayAudition(INSTRUMENT instrument)
{
    // The player character sings: vocals are never auditioned.
    if (instrument < INSTRUMENT_KEYBOARD || instrument >= INSTRUMENT_VOCALS)
        return SIM_Permit::No(GTranslation::GetString("AUDITION_RIZA_TOOLTIP"));
    if (SIM_GetBand()->HasInstrument(instrument))
        return SIM_Permit::No(GTranslation::GetString("AUDITION_FILLED_TOOLTIP"));
    return MayHoldAuditions();
}

SIM_Permit SIM_Auditionee::MayHoldAuditions()
{
    if (SIM_GetFinances()->CanAfford(GetAuditionCost()))
        return SIM_Permit::Yes();
    return SIM_Permit::No(GTranslation::GetString("AUDITIONS_NOMONEY"));
}

SIM_Auditionee::Candidates SIM_Auditionee::HoldAudition(INSTRUMENT instrument)
{
    Candidates candidates {};
    if (!CanAudition(instrument))
        return candidates;
    // Each slot draws and uses up its own row, so the three candidates come from different rows
    // unless the instrument ran out during the audition and the table was read again.
    bool anyone = false;
    for (SIM_Musician*& candidate : candidates) {
        candidate = CreateFromAvailable(instrument);
        anyone = anyone || candidate != nullptr;
    }
    if (anyone)
        SIM_GetFinances()->SpendCash(GetAuditionCost(), SIM_Finances::AUDITIONS);
    return candidates;
}

SIM_Musician* SIM_Auditionee::CreateFromAvailable(INSTRUMENT instrument)
{
    SIM_Auditionee* row = ChooseRandomly(instrument);
    if (!row)
        return nullptr;
    const bool female = row->gender == SIM_GENDER_FEMALE;
    SIM_PortraitDatabase* portraits = SIM_GetPortraits();
    row->portrait = female ? portraits->GetFemalePortrait() : portraits->GetMalePortrait();
    portraits->MakeUsed(row->portrait);

    auto* musician = new SIM_Musician;
    musician->SetInstrument(static_cast<INSTRUMENT>(row->instrument));
    musician->SetGender(female ? SIM_GENDER_FEMALE : SIM_GENDER_MALE, row->portrait);
    musician->SetName(row->forename, row->surname);
    for (const std::string& name : row->personalities) {
        SIM_Personality* personality = SIM_Personality::GetByName(name);
        GAssert(personality != nullptr, __FILE__, __LINE__);
        if (personality)
            musician->AddPersonality(personality);
    }
    musician->SetSongElement(SIM_SongElement::GetByName(row->songElement));
    // Example: a band_musicianship of 0.05 is raised to 0.1, so a factor of 0.8 gives ability
    // 0.08; at 0.6 the same factor gives 0.48.
    const float musicianship = std::max(SIM_GetBand()->GetValue("band_musicianship"), MinMusicianship);
    musician->SetAbility(row->abilityFactor * musicianship, row->potential);
    SIM_Asset* possession = SIM_Asset::GetByName(row->possession);
    GAssert(possession != nullptr, __FILE__, __LINE__);
    if (possession)
        musician->AddPossesion(possession);
    // Comes last, because Remove deletes the row whose strings the steps above read.
    Remove(row);
    return musician;
}

bool SIM_Auditionee::BringsNewSkill(const SIM_Musician* candidate, const std::vector<const SIM_Musician*>& shownBefore)
{
    // False for a null candidate, for one without a song element, and for an element the band can
    // already use.
    const SIM_SongElement* element = candidate ? candidate->GetSongElement() : nullptr;
    if (!element || element->IsAvailable())
        return false;
    // Skipping the candidate himself lets the check run on someone who is already in the band.
    for (const SIM_Musician* member : SIM_GetBand()->GetMembers())
        if (member != candidate && member->GetSongElement() == element)
            return false;
    for (const SIM_Musician* other : shownBefore)
        if (other && other != candidate && other->GetSongElement() == element)
            return false;
    return true;
}

std::string SIM_PotentialChemistryAdvice::GetAdvice() const
{
    if (!member || !candidate)
        return {};
    SIM_GlobalVariable* gv = SIM_GetGlobalVariables();
    // Uses the same distance test as Choose; a pair returned by Choose meets one of the thresholds
    // as long as the thresholds have not changed since.
    const float d = std::fabs(member->GetChemistry() - candidate->GetChemistry());
    std::string text;
    if (d > gv->Get("RS_CHEMISTRY_CLASH_THRESHOLD")) {
        text = GTranslation::GetRandomString("ADVICE_CHEMISTRY_CLASH");
    } else if (gv->Get("RS_CHEMISTRY_MATCH_THRESHOLD") > d) {
        text = GTranslation::GetRandomString("ADVICE_CHEMISTRY_MATCH");
    } else {
        GError("Invalid potential advice", __FILE__, __LINE__);
        return {};
    }
    GTranslation::ReplaceToken(text, "<NAME>", candidate->GetFullName());
    return "\"" + text + "\"";
}

std::pair<SIM_PotentialChemistryAdvice, SIM_PotentialChemistryAdvice>
SIM_PotentialChemistryAdvice::Choose(const std::vector<SIM_Musician*>& members,
                                     const std::vector<SIM_Musician*>& candidates)
{
    SIM_GlobalVariable* gv = SIM_GetGlobalVariables();
    const float clash = gv->Get("RS_CHEMISTRY_CLASH_THRESHOLD");
    const float match = gv->Get("RS_CHEMISTRY_MATCH_THRESHOLD");
    std::vector<SIM_PotentialChemistryAdvice> potential;
    for (SIM_Musician* member : members) {
        for (SIM_Musician* candidate : candidates) {
            GAssert(member != nullptr && candidate != nullptr, __FILE__, __LINE__);
            if (!member || !candidate)
                continue;
            const float d = std::fabs(member->GetChemistry() - candidate->GetChemistry());
            // Example: chemistries 0.9 and 0.1 give d = 0.8, a clash of strength 0.8 when the
            // clash threshold is below 0.8; 0.5 and 0.45 give d = 0.05, a match of strength 0.95
            // when the match threshold is above 0.05. Both kinds are ranked on one scale.
            if (d > clash)
                potential.push_back({member, candidate, d});
            else if (match > d)
                potential.push_back({member, candidate, 1.0f - d});
        }
    }
    // Both start empty with strength 0. Because the comparisons are strict, an equal strength
    // never displaces an earlier pair, and a pair of strength 0 is never chosen.
    SIM_PotentialChemistryAdvice best, second;
    for (const SIM_PotentialChemistryAdvice& advice : potential) {
        if (advice.strength > best.strength) {
            // The empty starting pair is not copied down, so second stays empty until a real pair
            // is displaced from best.
            if (best.member)
                second = best;
            best = advice;
        } else if (advice.strength > second.strength) {
            second = advice;
        }
    }
    return {best, second};
}
