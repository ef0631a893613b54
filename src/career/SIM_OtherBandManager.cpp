/*
 * Loads the rival bands from their table and deals out their gigs. Open first calls Close, then
 * checks the cell count of each row with the same reader that parses it, and turns each good row
 * into a band. That band goes into both the owning list and the draw bag. GenerateGigs draws from
 * the bag without replacement. RestoreGig and ReturnToBag take bands out of the bag and put them
 * back as their gigs come and go. Close clears the rival gigs before deleting the bands they point
 * to.
 */
#include "career/SIM_OtherBandManager.h"

#include "career/SIM_OtherGig.h"
#include "career/SIM_SongElement.h"
#include "engine/CSpreadsheet.h"
#include "engine/GAssert.h"
#include "engine/GRandom.h"
#include "engine/GTranslation.h"
#include "engine/ParseNumber.h"
#include "engine/Utilities.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Riza.h"

#include <algorithm>
#include <iterator>

// ---- a rival band ----

void SIM_OtherBand::Load(CSV* row)
{
    GAssert(row != nullptr, __FILE__, __LINE__);
    if (!row)
        return;
    // Every cell is trimmed at its end before use, and numbers are read from the leading part of
    // the trimmed text.
    auto text = [row] { return TrimEnd(row->GetNextToken()); };
    row->GetNextToken(); // the row marker
    extraNumber = LeadingFloat(text());
    cost = LeadingFloat(text());
    name = text();
    debugname = name;
    guiName = text();
    const std::string element = text();
    unlock = SIM_SongElement::GetByName(element);
    // A missing song element is only asserted: loading goes on with a null unlock, and SeeLive
    // checks for it.
    GAssert(unlock != nullptr, __FILE__, __LINE__);
    music = text();
    description = text();
    extraText = text();
    logo = text();
    inspiration = LeadingFloat(text());
}

void SIM_OtherBand::SeeLive()
{
    SIM_GetFinances()->SpendCash(cost, SIM_Finances::RIVAL_GIGS);
    if (unlock)
        unlock->UnlockElement(nullptr);
    SIM_GetRiza()->ApplyEffect("inspiration", inspiration,
                               SIM_GetGlobalVariables()->Get("RS_OTHERBAND_INSPIRE_DEGRADE"), name);
}

SIM_Permit SIM_OtherBand::MayWatch() const
{
    return SIM_Permit::When(cost <= SIM_GetFinances()->GetCash(),
                            GTranslation::GetString("DAILY_OPTION_TOODEAR_TOOLTIP"));
}

// ---- the manager ----

SIM_OtherBandManager* SIM_GetOtherBands()
{
    // The manager is created on the first call and kept for the rest of the run.
    static SIM_OtherBandManager* instance = new SIM_OtherBandManager;
    return instance;
}

namespace {
// The cells of a row, counted the way the cell reader splits it; 0 when a quote is left
// open (the reader would stop the program on such a row).
size_t CountCells(const std::string& row)
{
    // An odd number of quote characters means one is left open. The row is rejected here, before
    // the reader sees it.
    if (std::count(row.begin(), row.end(), '"') % 2 != 0)
        return 0;
    CSV csv;
    csv.Initialise(row, ',');
    size_t cells = 0;
    for (; !csv.Finished(); ++cells)
        csv.GetNextToken();
    return cells;
}
}

void SIM_OtherBandManager::Open()
{
    // Closing first means that opening again replaces the bands instead of adding a second copy of
    // each.
    Close();
    // Read again at every new game and load; the rows are kept while the file is unchanged.
    const std::shared_ptr<const CSpreadsheet> sheet = CSpreadsheet::Shared(File);
    for (size_t i = 0; i < sheet->size(); ++i) {
        const std::string& row = (*sheet)[i];
        const size_t cells = CountCells(row);
        // For example, a row of ten cells is reported as "too few cells", and a row with an open
        // quote counts 0 cells and is reported as "a quote is not closed".
        if (cells < SIM_OtherBand::Columns) {
            const std::string report = std::string(File) + " line " + std::to_string(sheet->GetLineNumber(i)) +
                                       (cells ? ": too few cells" : ": a quote is not closed") +
                                       "; the row is skipped";
            GWarning(report.c_str(), __FILE__, __LINE__);
            continue;
        }
        CSV csv;
        // The row is read again from the start, since counting used up the first reader.
        csv.Initialise(row, ',');
        auto* band = new SIM_OtherBand;
        band->Load(&csv);
        bands.push_back(band);
        bag.push_back(band);
    }
}

void SIM_OtherBandManager::Close()
{
    // Rival gigs hold pointers to bands, so they are deleted before the bands they refer to.
    SIM_OtherGig::Clear();
    bag.clear();
    for (SIM_OtherBand* band : bands)
        delete band;
    bands.clear();
}

SIM_OtherBand* SIM_OtherBandManager::GetByName(const std::string& name) const
{
    // Matches the key name, not the display name.
    for (SIM_OtherBand* band : bands)
        if (band->GetName() == name)
            return band;
    GWarning("Failed to find other band", __FILE__, __LINE__);
    return nullptr;
}

void SIM_OtherBandManager::GenerateGigs()
{
    if (!GRandom::IsChance(SIM_GetGlobalVariables()->Get("RS_OTHER_BAND_CHANCE")))
        return;
    // A rival never carries the player's own band name (a player may type any name).
    const std::string own = LowerCase(TrimEnd(SIM_GetBand()->GetName()));
    // The comparison ignores case and trailing spaces, so a display name of "Rats " matches a band
    // the player named "rats".
    auto isOwnName = [&own](const SIM_OtherBand* band) { return LowerCase(TrimEnd(band->GetGUIName())) == own; };
    // Bands matching the player's name are dropped from the bag for good, until a refill.
    bag.erase(std::remove_if(bag.begin(), bag.end(), isOwnName), bag.end());
    // Only an empty bag is refilled, so every band comes up once before any band repeats.
    if (bag.empty())
        std::copy_if(bands.begin(), bands.end(), std::back_inserter(bag),
                     [&isOwnName](const SIM_OtherBand* band) { return !isOwnName(band); });
    if (bag.empty()) {
        GWarning("No available bands", __FILE__, __LINE__);
        return;
    }
    const size_t index = GRandom::RandIndex(bag.size());
    SIM_OtherBand* band = bag[index];
    // The drawn band stays out of the bag until its gig is over or the bag is refilled.
    bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(index));
    SIM_OtherGig::Create(band);
}

SIM_OtherGig* SIM_OtherBandManager::RestoreGig(const std::string& name, int day, int month, int year)
{
    SIM_OtherBand* band = GetByName(name);
    if (!band)
        return nullptr;
    // The default constructor neither dates the gig nor adds it to the calendar, so the saved date
    // is set here before the entry is added.
    auto* gig = new SIM_OtherGig;
    gig->SetBand(band);
    gig->GetDate() = SIM_Date(day, month, year);
    gig->AddCalendarEntry();
    // A restored band is kept out of the draw while its gig is still to come.
    TakeFromBag(band);
    return gig;
}

void SIM_OtherBandManager::ReturnToBag(SIM_OtherBand* band)
{
    // Skipping duplicates keeps each band's chance in the draw equal.
    if (band && std::find(bag.begin(), bag.end(), band) == bag.end())
        bag.push_back(band);
}

void SIM_OtherBandManager::TakeFromBag(SIM_OtherBand* band)
{
    bag.erase(std::remove(bag.begin(), bag.end(), band), bag.end());
}
