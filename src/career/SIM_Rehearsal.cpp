/*
 * Runs a day's rehearsal and keeps each musician's readiness for every song. Making a rehearsal
 * pays for the room and draws whether lazy members stay away. It then either resolves the
 * cancellation or holds the rehearsal, recording in a RehearsalEffect what changed for each
 * member. SIM_RehearsalData holds a musician's readiness per song and the mean of those values.
 * Rehearsing raises it, each day decays it, and AddSongAll and RemoveSongAll keep it in step with
 * the songs. Deleting a musician's data clears that musician from every rehearsal's no-shows and
 * effects.
 */
#include "career/SIM_Rehearsal.h"

#include "career/SIM_RehearsalVenue.h"
#include "career/SIM_Song.h"
#include "career/SIM_SongElement.h"
#include "engine/GAssert.h"
#include "engine/GRandom.h"
#include "engine/GTranslation.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Commenter.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Message.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_NamedValue.h"
#include "sim/SIM_Relationship.h"
#include "sim/SIM_Screens.h"
#include "sim/SIM_Statistics.h"

#include <algorithm>
#include <unordered_map>

std::vector<SIM_Rehearsal*> SIM_Rehearsal::All;
std::vector<SIM_RehearsalData*> SIM_RehearsalData::All;

SIM_Rehearsal::SIM_Rehearsal(SIM_RehearsalVenue* room) : venue(room)
{
    // The room is paid for before the cancellation draw, so a cancelled rehearsal still costs
    // money; the cash sound plays only for a room that costs more than 0.
    All.push_back(this);
    GAssert(venue != nullptr, __FILE__, __LINE__);
    if (venue) {
        SIM_GetFinances()->SpendDiscountedCash(venue->GetCost(), SIM_Finances::REHEARSAL);
        if (venue->GetCost() > 0.0f)
            SIM_GetScreens()->PlaySound("data/sounds/cash.ogg");
    }
    CheckForCancellation();
    if (cancelled) {
        SIM_GetStatistics()->ChangeCounter(1, SIM_Statistics::REHEARSALS_CANCELLED);
        ResolveCancellation();
    } else {
        Hold();
    }
    // Runs after both branches, whether the rehearsal was held or cancelled.
    SIM_GetBand()->CalculateRehearsal();
}

SIM_Rehearsal::~SIM_Rehearsal()
{
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
}

SIM_Permit SIM_Rehearsal::MayRehearse()
{
    const SIM_Band* band = SIM_GetBand();
    if (band->Valid())
        return SIM_Permit::Yes();
    return SIM_Permit::No(band->ShortfallText("TOOLTIP_REHEARSAL_INVALIDBAND"));
}

SIM_Rehearsal* SIM_Rehearsal::Create(SIM_RehearsalVenue* room)
{
    GAssert(room != nullptr, __FILE__, __LINE__);
    return new SIM_Rehearsal(room);
}

void SIM_Rehearsal::Open()
{
    Close();
}

void SIM_Rehearsal::Close()
{
    // Each delete removes the rehearsal from All in its destructor, and that is what ends this
    // loop.
    while (!All.empty())
        delete All.front();
}

void SIM_Rehearsal::ForgetMusician(const SIM_Musician* musician)
{
    // Effects are kept but lose their musician, and GetEffect can then no longer find them.
    for (SIM_Rehearsal* r : All) {
        r->noShows.erase(std::remove(r->noShows.begin(), r->noShows.end(), musician), r->noShows.end());
        for (const auto& effect : r->effects)
            if (effect->musician == musician)
                effect->musician = nullptr;
    }
}

bool SIM_Rehearsal::ShowedUp(const SIM_Musician* musician) const
{
    return std::find(noShows.begin(), noShows.end(), musician) == noShows.end();
}

SIM_Rehearsal::RehearsalEffect* SIM_Rehearsal::GetEffect(const SIM_Musician* musician) const
{
    // A null musician matches nothing, so an effect whose musician was forgotten is never
    // returned.
    if (!musician)
        return nullptr;
    for (const auto& effect : effects)
        if (effect->musician == musician)
            return effect.get();
    return nullptr;
}

SIM_Rehearsal::RehearsalEffect* SIM_Rehearsal::AddEffect(SIM_Musician* musician)
{
    effects.push_back(std::make_unique<RehearsalEffect>());
    effects.back()->musician = musician;
    return effects.back().get();
}

void SIM_Rehearsal::CheckForCancellation()
{
    const float chance = GV("RS_LAZY_REHEARSAL_CHANCE");
    // Each lazy member draws separately, so one success cancels the rehearsal and several members
    // can be absent. With a chance of 0.1 and two lazy members, the rehearsal is cancelled with
    // probability 0.19.
    for (SIM_Musician* m : SIM_GetBand()->GetMembers())
        if (m->HasPersonality("lazy") && GRandom::IsChance(chance)) {
            noShows.push_back(m);
            cancelled = true;
        }
}

void SIM_Rehearsal::ResolveCancellation()
{
    SIM_Message::ClearMessages();
    const std::vector<SIM_Musician*> members = SIM_GetBand()->GetMembers();
    for (SIM_Musician* m : members) {
        // Only the members who came are demotivated and commented on; the absent ones suffer only
        // through their relationships.
        if (!ShowedUp(m))
            continue;
        RehearsalEffect* effect = AddEffect(m);
        effect->motivationChange =
            m->ChangeMotivation(GV("REHEARSAL_CANCELLED_DEMOTIVATION"), GV("RS_MOTIVATION_DEGRADE"), "cancelled rehearsal");
        SIM_Message::AddMessage(GTranslation::GetRandomString("REHEARSAL_COMMENT_CANCELLED", GTranslation::StringsFile), m);
        for (SIM_Musician* absent : noShows) {
            SIM_Relationship* r = SIM_Relationship::GetRelationship(absent, m);
            GAssert(r != nullptr, __FILE__, __LINE__);
            // Each relationship between an absent and a present member is listed once, so it is
            // damaged only once.
            if (r && std::find(damagedRelationships.begin(), damagedRelationships.end(), r) == damagedRelationships.end())
                damagedRelationships.push_back(r);
        }
    }
    const float damage = GV("RS_REHEARSAL_NOSHOW_RELATE_DAMAGE");
    for (SIM_Relationship* r : damagedRelationships)
        r->ChangeValue(GRandom::RandReal(0.9f, 1.1f) * damage);
    damagedRelationships.clear();
}

void SIM_Rehearsal::Hold()
{
    SIM_Message::ClearMessages();
    SIM_GetStatistics()->ChangeCounter(1, SIM_Statistics::REHEARSALS);
    SIM_GetBand()->ApplyToAttribute("band_boredom", GV("RS_BOREDOM_REDUCT_REHEARSAL"), 0.0f, "rehearsal");
    SIM_Relationship::ResolveMeeting(GV("RS_MEETSCALAR_REHEARSE"));
    // Read before the members rehearse below, so it holds the band's band_rehearsal value from
    // before this rehearsal.
    rehearsalHeard = SIM_GetBand()->GetValue("band_rehearsal");

    const std::vector<SIM_Musician*> members = SIM_GetBand()->GetMembers();
    for (SIM_Musician* m : members) {
        m->GetCommenter()->GenerateRehearsalComments(venue);
        RehearsalEffect* effect = AddEffect(m);
        // Of the room's modifiers, only band_rehearsal and band_stress act on each member;
        // band_rehearsal changes the readiness of every song by its value.
        if (venue)
            for (const SIM_Modifier& modifier : venue->GetModifiers()) {
                if (modifier.GetName() == "band_rehearsal") {
                    m->GetRehearsalData()->Rehearse(modifier.GetValue());
                    effect->rehearsalValue = modifier.GetValue();
                } else if (modifier.GetName() == "band_stress") {
                    effect->stressChange =
                        m->ChangeStress(modifier.GetValue(), modifier.GetDegrade(), modifier.GetDebugName());
                }
            }
        const float motivation = venue ? venue->GetMotivation(m) : 0.0f;
        effect->motivationChange = m->ChangeMotivation(motivation, GV("RS_MOTIVATION_DEGRADE"), "rehersal");
    }
}

SIM_RehearsalData::SIM_RehearsalData(SIM_Musician* m) : musician(m)
{
    All.push_back(this);
}

SIM_RehearsalData::~SIM_RehearsalData()
{
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
    // Clears the musician from every rehearsal and song element, so none of them keeps a pointer
    // to it.
    SIM_Rehearsal::ForgetMusician(musician);
    SIM_SongElement::ForgetUnlocker(musician);
}

void SIM_RehearsalData::CalculateValue()
{
    if (songData.empty()) {
        value = 0.0f;
        return;
    }
    float sum = 0.0f;
    for (const SongData& d : songData)
        sum += d.readiness;
    // The mean readiness: 0.2 and 0.6 give 0.4, and no songs give 0.
    value = sum / static_cast<float>(songData.size());
}

void SIM_RehearsalData::NextDay()
{
    const float keep = GV("_REHEARSAL_DEGRADE");
    for (SongData& d : songData)
        d.readiness *= keep;
    CalculateValue();
}

void SIM_RehearsalData::Rehearse(float amount)
{
    // One look-up per song, so a rehearsal costs in proportion to the songs.
    std::unordered_map<const SIM_Song*, std::vector<size_t>> entries;
    // Entries are grouped by song, so a song listed twice has every one of its entries changed.
    for (size_t i = 0; i < songData.size(); ++i)
        entries[songData[i].song].push_back(i);
    for (SIM_Song* song : SIM_Song::All) {
        const auto it = entries.find(song);
        if (it == entries.end()) {
            // A song not tracked yet starts at the amount clamped to 0..1, and a tracked song
            // missing from SIM_Song::All is left alone. Example: 0.9 plus 0.3 clamps to 1, and a
            // new song rehearsed with 0.3 starts at 0.3.
            songData.push_back({song, SIM_ClampValue(amount, 0.0f, 1.0f)});
            continue;
        }
        for (size_t i : it->second)
            songData[i].readiness = SIM_ClampValue(songData[i].readiness + amount, 0.0f, 1.0f);
    }
    CalculateValue();
}

void SIM_RehearsalData::AddSong(SIM_Song* song, float readiness)
{
    // Appends without checking whether the song is already tracked and without clamping the
    // readiness.
    songData.push_back({song, readiness});
    CalculateValue();
}

void SIM_RehearsalData::RemoveSong(SIM_Song* song)
{
    // Removes only the first entry for the song; an untracked song changes nothing.
    auto it = std::find_if(songData.begin(), songData.end(), [song](const SongData& d) { return d.song == song; });
    if (it == songData.end())
        return;
    songData.erase(it);
    CalculateValue();
}

void SIM_RehearsalData::Clear()
{
    songData.clear();
}

bool SIM_RehearsalData::HasSong(const SIM_Song* song) const
{
    return std::any_of(songData.begin(), songData.end(), [song](const SongData& d) { return d.song == song; });
}

float SIM_RehearsalData::GetReadiness(const SIM_Song* song) const
{
    for (const SongData& d : songData)
        if (d.song == song)
            return d.readiness;
    // An untracked song reads as readiness 0.
    return 0.0f;
}

void SIM_RehearsalData::AddSongAll(SIM_Song* song)
{
    // Every musician's data gets the song, at readiness 0.
    for (SIM_RehearsalData* data : All)
        data->AddSong(song, 0.0f);
}

void SIM_RehearsalData::RemoveSongAll(SIM_Song* song)
{
    for (SIM_RehearsalData* data : All)
        data->RemoveSong(song);
}

std::string SIM_Rehearsal::SummaryKey(float motivation, float rehearsal)
{
    // Low motivation wins over every rehearsal level; motivation exactly equal to
    // RS_REHEARSAL_LOWMOTIV does not count as low.
    if (GV("RS_REHEARSAL_LOWMOTIV") > motivation)
        return "REHEARSAL_SUMMARY_LOWMOTIVATION";
    const bool high = motivation > GV("RS_REHEARSAL_HIGHMOTIV");
    if (rehearsal < GV("RS_REHEARSAL_NOTENOUGH"))
        return high ? "REHEARSAL_SUMMARY_HIGHMOTIVATION_UNREHEARSED" : "REHEARSAL_SUMMARY_MEDMOTIVATION_UNREHEARSED";
    // Once low motivation is ruled out, too much rehearsal is reported whatever the motivation; a
    // value equal to RS_REHEARSAL_TOOMUCH counts as too much.
    if (rehearsal >= GV("RS_REHEARSAL_TOOMUCH"))
        return "REHEARSAL_SUMMARY_OVERREHEARSED";
    return high ? "REHEARSAL_SUMMARY_HIGHMOTIVATION" : "REHEARSAL_SUMMARY_MEDMOTIVATION";
}
