// The band and its musicians, members and former members, and how they get on.
#include "savegame/SIM_LoadGame.h"

#include "career/SIM_Asset.h"
#include "savegame/SIM_SaveGame.h"
#include "savegame/SaveChecks.h"
#include "savegame/SaveDomains.h"
#include "savegame/SaveFormat.h"
#include "sim/SIM_Attribute.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_Personality.h"
#include "sim/SIM_PortraitDatabase.h"
#include "sim/SIM_Relationship.h"
#include "sim/SIM_Screens.h"

#include <algorithm>
#include <iterator>

using namespace SaveFormat;
using namespace SaveDomains;

namespace {
// The band attributes a save holds, in file order; saves written before ours hold the
// first six.
constexpr const char* SavedBandAttributes[] = {
    "band_rehearsal", "band_musicianship", "band_chemistry", "band_live_experience", "band_hype", "band_motivation",
    "band_stress",
};

// Bounds on what a file may rebuild, far above any career: a hostile file cannot make the
// load crawl (members pair up with each other).
constexpr size_t MaxMusicians = 2000;
// A file listing more members than this has the extra ones cut off by Record::Capped in LoadBand.
constexpr size_t MaxMembers = 16;

// The portrait a mood picture belongs to: "male07" of "male07_happy.jpg".
std::string PortraitBase(const std::string& happy)
{
    // A name no longer than the suffix, or not ending in it, is returned whole. "male07_happy.jpg"
    // gives "male07", but "_happy.jpg" alone stays as it is.
    static const std::string suffix = "_happy.jpg";
    if (happy.size() > suffix.size() && happy.compare(happy.size() - suffix.size(), suffix.size(), suffix) == 0)
        return happy.substr(0, happy.size() - suffix.size());
    return happy;
}
}

namespace SaveDomains {

// Pairs each named musician and relationship value with the range a file's figure must fall in.
// For example, ego runs from 0.5 to 2.0 and a relationship value from -1 to 1.
std::span<const SaveChecks::Field> BandRanges()
{
    static constexpr SaveChecks::Field fields[] = {
        // Practice takes a player past the talent ceiling, up to half as much again.
        {"musician", "ability", {0.0f, 1.5f}},
        {"musician", "maxability", {0.0f, 1.0f}},
        {"musician", "possesion_resentment", {-0.2f, 1.0f}},
        {"musician", "chemistry", {0.0f, 1.0f}},
        {"musician", "innocence", {0.0f, 1.0f}},
        {"musician", "cynicism", {0.0f, 1.0f}},
        {"musician", "ego", {0.5f, 2.0f}},
        {"musician", "motivation", {0.0f, 1.0f}},
        {"musician", "expectation", {0.0f, 1.0e4f}},
        {"musician", "daysinband", {0.0f, 1.0e6f}},
        {"musician", "intentiontoquit", {0.0f, 1.0e6f}},
        {"relationship", "value", {-1.0f, 1.0f}},
    };
    // The array is static, so the span handed back stays valid for the whole run.
    return fields;
}

}

// Writes every musician in SIM_Musician::All, both members and those who have left. Each is keyed
// by his save/load id, and the band's member list and the relationships refer to musicians only
// through that id.
void SIM_SaveGame::SaveMusicians()
{
    Open(Tag::Musicians);
    for (SIM_Musician* m : SIM_Musician::All) {
        Open(Tag::Musician);
        Value(Key::Slid, m->GetSLID());
        Value(Key::Forename, m->GetForeName());
        Value(Key::Surname, m->GetSurName());
        Value(Key::Fullname, m->GetFullName());
        // Four mood pictures are written by index. The loader takes index 3 as the happy picture
        // that the portrait's base name comes from.
        for (int mood = 0; mood < 4; ++mood)
            Value(Key::Portraits[mood], m->GetMoodPortrait(mood));
        Value(Key::Gender, static_cast<int>(m->GetGender()));
        Value(Key::Instrument, static_cast<int>(m->GetInstrument()));
        Value(Key::Ability, m->GetAbility());
        Value(Key::MaxAbility, m->GetMaxAbility());
        Value(Key::Resentment, m->GetResentment());
        Value(Key::Chemistry, m->GetChemistry());
        Value(Key::Boredom, m->GetBoredom());
        Value(Key::Innocence, m->GetInnocence());
        Value(Key::Cynicism, m->GetCynicism());
        Value(Key::DaysInBand, m->GetDaysInBand());
        Value(Key::IntentionToQuit, m->GetIntentionToQuit());
        // These four attribute blocks carry no names, and LoadMusicians matches them by position.
        // The order here must stay the same as its own[] array.
        SaveAttributeData(m->GetMotivationAttribute());
        SaveAttributeData(m->GetStress());
        SaveAttributeData(m->GetThirdAttribute());
        SaveAttributeData(m->GetLiveExperience());
        // NoneUpper marks a musician with no song element, and the loader compares the text
        // against the same constant.
        Value(Key::SongElement, m->GetSongElement() ? m->GetSongElement()->GetName() : std::string(NoneUpper));
        Value(Key::Active, m->IsActive());
        Open(Tag::Personalities);
        for (const SIM_Personality* p : m->GetPersonalities()) {
            Open(Tag::Personality);
            Value(Key::Name, p->GetName());
            Close(Tag::Personality);
        }
        Close(Tag::Personalities);
        Open(Tag::Possessions);
        for (const SIM_Asset* a : m->GetPossesions()) {
            Open(Tag::Possession);
            Value(Key::Name, a->GetName());
            Close(Tag::Possession);
        }
        Close(Tag::Possessions);
        // These four values come last. The loader checks for each of them, so a file without them
        // still loads.
        Value(Key::Ego, m->GetEgo());
        Value(Key::Motivation, m->GetMotivation());
        Value(Key::Expectation, m->GetExpectation());
        Value(Key::Desired, m->GetDesiredAsset() ? m->GetDesiredAsset()->GetName() : std::string(NoneLower));
        Close(Tag::Musician);
    }
    Close(Tag::Musicians);
}

// Members are written only as ids, so the musicians block must already hold them. Band attributes
// follow in SavedBandAttributes order, and LoadBand reads them back by that position.
void SIM_SaveGame::SaveBand()
{
    SIM_Band* band = SIM_GetBand();
    Open(Tag::Band);
    Value(Key::BandNameKey, band->GetName());
    Value(Key::SponsoredName, band->GetSponsoredName());
    Value(Key::YearCount, band->GetYearCount());
    Open(Tag::Members);
    for (const SIM_Musician* m : band->GetMembers()) {
        Open(Tag::Member);
        Value(Key::Slid, m->GetSLID());
        Close(Tag::Member);
    }
    Close(Tag::Members);
    for (const char* name : SavedBandAttributes)
        SaveAttributeData(dynamic_cast<const SIM_Attribute*>(band->GetAttributes().GetNamedValue(name)));
    Open(Tag::CommunalAssets);
    for (const SIM_Asset* a : band->GetCommunalAssets()) {
        Open(Tag::Asset);
        Value(Key::Name, a->GetName());
        Close(Tag::Asset);
    }
    Close(Tag::CommunalAssets);
    Close(Tag::Band);
}

// Each relationship is written as the ids of its two people and its value. LoadRelationships skips
// any pair whose ids match no loaded musician.
void SIM_SaveGame::SaveRelationships()
{
    Open(Tag::Relationships);
    for (const SIM_Relationship* r : SIM_Relationship::All) {
        Open(Tag::Relationship);
        Value(Key::P1, SLIDOf(r->GetP1()));
        Value(Key::P2, SLIDOf(r->GetP2()));
        Value(Key::Value, r->GetValue());
        Close(Tag::Relationship);
    }
    Close(Tag::Relationships);
}

// Rebuilds at most MaxMusicians musicians, each entered in `musicians` under its id. A repeated or
// out-of-range id fails ClaimId and that musician is left out, so the first block with a given id
// wins.
void SIM_LoadGame::LoadMusicians(const Record& r)
{
    std::vector<SIM_Musician*> faceless;
    for (const Record& item : Record::Capped(r.Blocks(Tag::Musician), MaxMusicians, "musicians")) {
        const int id = item.Int(Key::Slid);
        if (!ClaimId(id, "musician"))
            continue;
        auto* m = new SIM_Musician;
        m->SetSLID(id);
        musicians[id] = m;
        m->SetName(item.Str(Key::Forename), item.Str(Key::Surname));
        m->SetLoadedGender(static_cast<SIM_GENDER>(item.Int(Key::Gender, 0, 1)));
        // Each texture is stored even when unsafe. One unsafe texture among the four marks the
        // musician for a freshly chosen face once the loop ends.
        bool safe = true;
        for (int mood = 0; mood < 4; ++mood) {
            const std::string texture = item.Str(Key::Portraits[mood]);
            safe = safe && IsSafeTextureName(texture);
            m->SetMoodPortrait(mood, texture);
        }
        // Marking a saved face as used in the portrait database keeps later picks, including the
        // faceless musicians' new faces, from choosing it again.
        if (safe)
            SIM_GetPortraits()->MakeUsed(PortraitBase(m->GetMoodPortrait(3)));
        else
            faceless.push_back(m);
        // The instrument is read within 0 to INSTRUMENT_VOCALS, and the gender within 0 to 1,
        // before either is cast to its enum.
        m->SetInstrument(static_cast<INSTRUMENT>(item.Int(Key::Instrument, 0, INSTRUMENT_VOCALS)));
        const float ability = item.Float(Key::Ability);
        m->SetLoadedAbility(ability, item.Float(Key::MaxAbility));
        m->SetResentment(item.Float(Key::Resentment));
        // The value kept is what the setter holds after the file's figure is applied, not the raw
        // text.
        resentments[m] = m->GetResentment();
        m->SetChemistry(item.Float(Key::Chemistry));
        m->SetBoredom(item.Float(Key::Boredom));
        m->SetInnocence(item.Float(Key::Innocence));
        m->SetCynicism(item.Float(Key::Cynicism));
        // Days in the band and intention to quit are both held within careerDays.
        m->SetDaysInBand(item.Int(Key::DaysInBand, 0, careerDays));
        m->SetIntentionToQuit(item.Int(Key::IntentionToQuit, 0, careerDays));
        const std::vector<Record> attributes = item.Blocks(Tag::Attribute);
        SIM_Attribute* own[] = {m->GetMotivationAttribute(), m->GetStress(), m->GetThirdAttribute(),
                                m->GetLiveExperience()};
        // Blocks beyond the four are ignored. A file with fewer blocks leaves the remaining
        // attributes as the new musician made them.
        for (size_t i = 0; i < std::size(own) && i < attributes.size(); ++i)
            LoadAttributeData(attributes[i], own[i]);
        const std::string element = item.Str(Key::SongElement);
        // An unknown element leaves the musician with none, and the name is logged.
        m->SetSongElement(element == NoneUpper ? nullptr : FindElement(element));
        if (element != NoneUpper && !m->GetSongElement())
            Drop("song element", "unknown song element " + element);
        m->SetActive(item.Bool(Key::Active));
        for (const Record& p : item.Items(Tag::Personalities, Tag::Personality)) {
            const std::string name = p.Str(Key::Name);
            SIM_Personality* personality =
                FindByName(SIM_Personality::All, name, [](const SIM_Personality* x) { return x->GetName(); });
            // An unknown or repeated personality is logged and not added.
            if (personality && !m->HasPersonality(name))
                m->AddPersonality(personality);
            else
                Drop("personality", "personality skipped: " + name);
        }
        for (const Record& p : item.Items(Tag::Possessions, Tag::Possession)) {
            SIM_Asset* a = FindAsset(p.Str(Key::Name));
            const auto& owned = m->GetPossesions();
            // An unknown or repeated possession is logged and not added.
            if (a && std::find(owned.begin(), owned.end(), a) == owned.end())
                m->AddLoadedPossesion(a);
            else
                Drop("asset", "possession skipped: " + p.Str(Key::Name));
        }
        if (item.Has(Key::Ego))
            m->SetEgo(item.Float(Key::Ego));
        // Both values are kept aside only when both are present. RestoreFigures applies them after
        // the derived figures have been worked out.
        if (item.Has(Key::Motivation) && item.Has(Key::Expectation))
            derived[m] = {item.Float(Key::Motivation), item.Float(Key::Expectation)};
        // A file without the desired line is read as asking for nothing.
        const std::string wanted = item.Has(Key::Desired) ? item.Str(Key::Desired) : std::string(NoneLower);
        if (wanted != NoneLower) {
            if (SIM_Asset* a = FindAsset(wanted))
                desired[m] = a;
            else
                Drop("asset", "asset asked for skipped: " + wanted);
        }
    }
    // Once every saved face is taken: a face of the musician's gender, for every mood.
    for (SIM_Musician* m : faceless) {
        // Logged once for each musician whose face is replaced.
        Problem("unsafe portrait: a new one is chosen");
        SIM_PortraitDatabase* portraits = SIM_GetPortraits();
        const SIM_GENDER gender = m->GetGender();
        m->SetGender(gender, gender == SIM_GENDER_FEMALE ? portraits->GetFemalePortrait() : portraits->GetMalePortrait());
    }
}

// Clears the members and every relationship before reading. A member is found by his id among the
// musicians already loaded, so LoadMusicians has to have run first.
void SIM_LoadGame::LoadBand(const Record& r)
{
    SIM_Band* band = SIM_GetBand();
    band->ClearMembers();
    SIM_Relationship::Clear();
    band->SetName(std::string(r.Raw(Key::BandNameKey)));
    band->SetSponsoredname(std::string(r.Raw(Key::SponsoredName)));
    // The year count is held within 0 through careerYears.
    band->SetYearCount(r.Int(Key::YearCount, 0, careerYears));
    // At most MaxMembers entries are read. An entry is dropped when its id matches no musician, is
    // already a member, or belongs to an inactive musician.
    for (const Record& item : Record::Capped(r.Items(Tag::Members, Tag::Member), MaxMembers, "members")) {
        SIM_Musician* m = FindMusician(item.Int(Key::Slid));
        if (!m || band->IsMember(m) || !m->IsActive()) {
            // One who has left the band is a former member, never both.
            Drop("band member", "band member skipped");
            continue;
        }
        band->AddLoadedMember(m);
        // Each accepted member gets his band icon as he is added.
        SIM_GetScreens()->AddBandIcon(m);
    }
    const std::vector<Record> attributes = r.Blocks(Tag::Attribute);
    // Blocks are matched by position. Older files hold six, so band_stress keeps its current value
    // when a seventh block is missing.
    for (size_t i = 0; i < std::size(SavedBandAttributes) && i < attributes.size(); ++i)
        LoadAttributeData(attributes[i],
                          dynamic_cast<SIM_Attribute*>(band->GetAttributes().GetNamedValue(SavedBandAttributes[i])));
    // An unknown or repeated communal asset is logged and not added.
    for (const Record& item : r.Items(Tag::CommunalAssets, Tag::Asset)) {
        SIM_Asset* a = FindAsset(item.Str(Key::Name));
        const auto& shared = band->GetCommunalAssets();
        if (a && std::find(shared.begin(), shared.end(), a) == shared.end())
            band->AddCommunalAsset(a);
        else
            Drop("asset", "communal asset skipped");
    }
    // The figures for now; they are worked out again once everything they rest on is read.
    band->Refresh();
}

void SIM_LoadGame::LoadRelationships(const Record& r)
{
    // Both ids must name loaded musicians. A pair for which GetRelationship returns nothing is
    // also logged and skipped.
    for (const Record& item : r.Blocks(Tag::Relationship)) {
        SIM_Musician* a = FindMusician(item.Int(Key::P1));
        SIM_Musician* b = FindMusician(item.Int(Key::P2));
        SIM_Relationship* rel = a && b ? SIM_Relationship::GetRelationship(a, b) : nullptr;
        if (!rel) {
            Drop("relationship", "relationship skipped");
            continue;
        }
        rel->SetValue(item.Float(Key::Value));
    }
}
