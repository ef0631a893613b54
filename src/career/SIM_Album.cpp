/*
 * Keeps the band's albums in the shared list All: the constructor adds each one and the destructor
 * removes it and unlinks its songs. An album is in development while mode is 0 and released once
 * mode is 1. Songs link both ways (tracks here, the song's album there), and songQuality caps how
 * far studio days can raise productionQuality. CalculateAllRoyalties is the weekly step: each
 * released album ages a week, sells copies and books the income to finances.
 */
#include "career/SIM_Album.h"

#include "career/SIM_RecordingStudio.h"
#include "career/SIM_Song.h"
#include "engine/GAssert.h"
#include "engine/GRandom.h"
#include "engine/GTranslation.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Screens.h"

#include <algorithm>
#include <climits>
#include <cmath>

std::vector<SIM_Album*> SIM_Album::All;

namespace {
// A song may be deleted before its album (a new game frees the songs first): only songs
// still alive are touched.
bool Alive(const SIM_Song* song)
{
    // Searches both lists linearly on each call, so CalcSongQuality costs tracks times songs.
    for (const std::vector<SIM_Song*>* list : {&SIM_Song::All, &SIM_Song::Retired})
        if (std::find(list->begin(), list->end(), song) != list->end())
            return true;
    return false;
}
} // namespace

void SIM_Album::UnlinkTracks()
{
    // A song now on another album keeps that link.
    for (SIM_Song* song : tracks)
        if (Alive(song) && song->GetAlbum() == this)
            song->SetAlbum(nullptr);
    tracks.clear();
}

SIM_Album::SIM_Album() : albumId(SIM_SLIDBase::CreateSLID())
{
    All.push_back(this);
}

SIM_Album::~SIM_Album()
{
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
    UnlinkTracks();
}

SIM_Album* SIM_Album::Create()
{
    return new SIM_Album;
}

void SIM_Album::Open()
{
    Close();
}

void SIM_Album::Close()
{
    // Each delete removes the front album from All in its destructor, so the loop shrinks All
    // until it is empty.
    while (!All.empty())
        delete All.front();
}

void SIM_Album::CalculateAllRoyalties()
{
    // Works on a copy, so an album added to or removed from All during a call does not disturb the
    // loop.
    const std::vector<SIM_Album*> albums = All;
    for (SIM_Album* album : albums)
        album->CalculateRoyalties();
}

SIM_Album* SIM_Album::GetNewestAlbum()
{
    SIM_Album* newest = nullptr;
    // Null when no album is released; on a tie the first in All is kept, as the test is strict.
    int fewest = 9000;
    for (SIM_Album* album : All)
        if (album->mode == 1 && album->weeksSinceRelease < fewest) {
            fewest = album->weeksSinceRelease;
            newest = album;
        }
    return newest;
}

SIM_Album* SIM_Album::GetAlbumInDevelopment()
{
    // The first album in All still in development, or null.
    for (SIM_Album* album : All)
        if (album->mode == 0)
            return album;
    return nullptr;
}

void SIM_Album::AddTrack(SIM_Song* song)
{
    GAssert(song != nullptr, __FILE__, __LINE__);
    if (!song)
        return;
    tracks.push_back(song);
    song->SetAlbum(this);
    CalcSongQuality();
}

void SIM_Album::RemoveTrack(SIM_Song* song)
{
    GAssert(song != nullptr, __FILE__, __LINE__);
    if (!song)
        return;
    // Removes every copy of the song from tracks.
    tracks.erase(std::remove(tracks.begin(), tracks.end(), song), tracks.end());
    song->SetAlbum(nullptr);
    CalcSongQuality();
}

bool SIM_Album::CanAddTrack(const SIM_Song* song) const
{
    // IsValid is true once tracks reach TracksForAlbum, so a full album takes no more songs.
    return song && !song->GetAlbum() && !IsValid();
}

bool SIM_Album::IsValid() const
{
    return tracks.size() >= size_t(TracksForAlbum);
}

SIM_Permit SIM_Album::MayStartAlbum()
{
    if (SIM_Song::BSongsForStudio)
        return SIM_Permit::Yes();
    return SIM_Permit::No(GTranslation::GetString("TOOLTIP_STUDIO_NOTENOUGHSONGS"));
}

SIM_Permit SIM_Album::MayRecord() const
{
    std::string why;
    const auto lacks = [&why](const std::string& part) { why += (why.empty() ? "" : " ") + part; };
    if (const SIM_Permit studio = SIM_RecordingStudio::MayRecordInCurrent(); !studio.ok)
        lacks(studio.why);
    if (!IsValid()) {
        std::string tracksWhy = GTranslation::GetString("NEWALBUM_FINISH_TRACKS_TOOLTIP");
        // With 5 tracks of 8 needed, <COUNT> becomes 3.
        GTranslation::ReplaceToken(tracksWhy, "<COUNT>", TracksForAlbum - int(tracks.size()));
        lacks(tracksWhy);
    }
    // A title of only spaces and tabs counts as no title.
    if (title.find_first_not_of(" \t") == std::string::npos)
        lacks(GTranslation::GetString("NEWALBUM_FINISH_NOTITLE_TOOLTIP"));
    return why.empty() ? SIM_Permit::Yes() : SIM_Permit::No(why);
}

void SIM_Album::CalcSongQuality()
{
    // Dead songs are dropped first, so the average is over live tracks; no tracks gives 0.
    tracks.erase(std::remove_if(tracks.begin(), tracks.end(), [](SIM_Song* s) { return !Alive(s); }), tracks.end());
    float sum = 0.0f;
    for (const SIM_Song* song : tracks)
        sum += song->GetQuality();
    songQuality = tracks.empty() ? 0.0f : sum / static_cast<float>(tracks.size());
}

float SIM_Album::GetMaximumQuality() const
{
    return std::clamp(0.4f + songQuality * GV("RS_SONGQUALITY_ALBUM_MULTIPLIER"), 0.0f, 1.0f);
}

void SIM_Album::AddStudioTime(const SIM_RecordingStudio* studio, float factor)
{
    if (!studio) {
        GError("No recording studio set", __FILE__, __LINE__);
        return;
    }
    // The gain is a share of the gap to the maximum, so quality nears the cap ever more slowly:
    // per-day 0.1, maximum 0.8, quality 0.4 and a studio of quality 1 give 0.04; a studio of
    // quality 0 halves it.
    float gain = GV("RS_STUDIO_QUALITY_PERDAY") * (GetMaximumQuality() - productionQuality);
    gain *= 0.5f + 0.5f * studio->GetQuality();
    gain *= factor;
    if (SIM_RecordingStudio::BandIsDemotivated())
        gain *= GV("RS_STUDIO_LOW_MOTIVATION_EFFECT");
    if (SIM_RecordingStudio::BandIsStressed())
        gain *= GV("RS_STUDIO_TIREDNESS_EFFECT");
    SetProductionQuality(productionQuality + gain);
}

void SIM_Album::SetMixQuality(float mix)
{
    const SIM_RecordingStudio* studio = SIM_RecordingStudio::GetCurrentStudio();
    if (!studio) {
        GError("No recording studio set", __FILE__, __LINE__);
        return;
    }
    // Sets the quality outright from the mix, capped by the studio and the songs.
    productionQuality = std::min(studio->GetQuality() * mix, GetMaximumQuality());
}

void SIM_Album::SetProductionQuality(float q)
{
    productionQuality = std::isnan(q) ? 0.0f : std::clamp(q, 0.0f, 1.0f);
}

void SIM_Album::Restore(const SavedState& s)
{
    // Non-finite saved figures become 0, and counts below zero become 0.
    const auto finite = [](float v) { return std::isfinite(v) ? v : 0.0f; };
    albumId = s.albumId;
    // Any saved mode but 1 loads as in development.
    mode = s.mode == 1 ? 1 : 0;
    SetWeeksSinceRelease(s.weeksSinceRelease);
    songQuality = finite(s.songQuality);
    SetProductionQuality(finite(s.productionQuality));
    productionCost = finite(s.productionCost);
    daysInStudio = std::max(0, s.daysInStudio);
    coverTexture = s.coverTexture;
    royaltiesEarned = finite(s.royaltiesEarned);
    totalEarned = finite(s.totalEarned);
    copiesSold = std::max(0, s.copiesSold);
}

void SIM_Album::SetWeeksSinceRelease(int weeks)
{
    weeksSinceRelease = std::clamp(weeks, 0, MaxWeeks);
}

void SIM_Album::Release()
{
    mode = 1;
    weeksSinceRelease = 0;
    SIM_GetScreens()->AddAlbumIcon(this);
}

void SIM_Album::Cancel()
{
    // Only an album in development can be cancelled; after the call the pointer is freed.
    if (mode != 0)
        return;
    UnlinkTracks();
    delete this;
}

void SIM_Album::CalculateRoyalties()
{
    if (mode != 1)
        return;
    // The week is counted first, so the first week's sales already carry one power of the sustain.
    SetWeeksSinceRelease(weeksSinceRelease + 1);
    float x = productionQuality * SIM_GetFame()->GetFame() * GV("RS_ALBUM_ROYALTY_ADJUSTER");
    // One power instead of one multiplication per week.
    x *= std::pow(GV("RS_ALBUM_ROYALTY_SUSTAIN"), static_cast<float>(weeksSinceRelease));
    x *= SIM_GetBand()->GetValue("band_hype");
    x *= GRandom::RandReal(0.9f, 1.1f);
    // Clamped before the cast to int: a NaN or a huge figure would not fit.
    const float copies = std::isnan(x) ? 0.0f : std::clamp(x, 0.0f, 1.0e9f);
    SellCopies(static_cast<int>(copies));
}

float SIM_Album::SellCopies(int copies)
{
    if (copies <= 0)
        return 0.0f;
    // Copies sold stop at INT_MAX instead of overflowing.
    copiesSold = copiesSold > INT_MAX - copies ? INT_MAX : copiesSold + copies;
    const float share = static_cast<float>(copies) * GV("RS_ALBUM_PRICE") * GV("RS_ALBUM_ARTIST_SHARE");
    float income = share;
    SIM_RecordCompany* company = SIM_GetRecordCompany();
    if (company->IsSigned()) {
        // Compares what was earned before this sale: once costs are paid back the label pays its
        // royalty on the whole share, before that only on the part past the cost; cost 1000,
        // earned 900, share 300 gives the royalty of 200.
        if (totalEarned > productionCost)
            income = company->GetRoyalty() * share;
        else
            income = company->GetRoyalty() * std::max(0.0f, totalEarned + share - productionCost);
    }
    totalEarned += share;
    royaltiesEarned += income;
    SIM_GetFinances()->AddCash(income, SIM_Finances::ALBUMS);
    return income;
}

std::string SIM_Album::EarningsNote() const
{
    if (!SIM_GetRecordCompany()->IsSigned())
        return GTranslation::GetString("ALBUM_EARNINGS_NODEAL");
    return GTranslation::GetString(totalEarned > productionCost ? "ALBUM_EARNINGS_ROYALTY" : "ALBUM_EARNINGS_PAYBACK");
}
