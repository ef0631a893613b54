/*
 * Loads quotes from a spreadsheet into a static list that owns them and hands one out at random.
 * Retired quotes leave the list, and once it is empty GetRandomQuote reads the file again. Before
 * a quote shows its band, the band name is compared with the player's and rival bands' names
 * through a case-folded key.
 */
#include "sim/SIM_Quote.h"

#include "career/SIM_OtherBandManager.h"
#include "engine/CSpreadsheet.h"
#include "engine/GAssert.h"
#include "engine/GRandom.h"
#include "sim/SIM_Band.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {

// A band's name as two names are told apart: trimmed, without a leading "The ", letters
// in lower case.
std::string NameKey(const std::string& name)
{
    const size_t first = name.find_first_not_of(' ');
    const size_t last = name.find_last_not_of(' ');
    std::string key = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // This runs after lower-casing, so "THE   Band" becomes "band"; a lone "the" with no blank
    // after it is kept.
    if (key.rfind("the ", 0) == 0)
        key.erase(0, key.find_first_not_of(' ', 4));
    return key;
}

} // namespace

std::list<std::unique_ptr<SIM_Quote>> SIM_Quote::All;

SIM_Quote::SIM_Quote(std::string artist, std::string band, std::string quote)
    : artist_(std::move(artist)), band_(std::move(band)), quote_(std::move(quote))
{
}

bool SIM_Quote::TakenBandName(const std::string& band)
{
    const std::string key = NameKey(band);
    // A name made only of blanks matches nothing, not even another blank name.
    if (key.empty())
        return false;
    const SIM_Band* own = SIM_GetBand();
    if (key == NameKey(own->GetName()) || key == NameKey(own->GetSponsoredName()))
        return true;
    const std::vector<SIM_OtherBand*>& rivals = SIM_GetOtherBands()->GetBands();
    return std::any_of(rivals.begin(), rivals.end(),
                       [&key](const SIM_OtherBand* b) { return b && key == NameKey(b->GetGUIName()); });
}

std::string SIM_Quote::Line() const
{
    std::string line = quote_ + " - " + artist_;
    if (!band_.empty() && !TakenBandName(band_))
        line += " (" + band_ + ")";
    return line;
}

void SIM_Quote::Load()
{
    CSpreadsheet sheet(File);
    // Each row is a marker token, then artist, band and quote. Load appends without clearing, and
    // GetRandomQuote calls it only when All is empty.
    for (const std::string& row : sheet) {
        CSV csv;
        csv.Initialise(row, ',');
        csv.GetNextToken();
        std::string artist = csv.GetNextString();
        std::string band = csv.GetNextString();
        std::string quote = csv.GetNextString();
        All.push_back(std::make_unique<SIM_Quote>(std::move(artist), std::move(band), std::move(quote)));
    }
}

void SIM_Quote::Close()
{
    All.clear();
}

const SIM_Quote* SIM_Quote::GetRandomQuote()
{
    if (All.empty())
        Load();
    if (All.empty()) {
        GWarning("No quotes found", __FILE__, __LINE__);
        return nullptr;
    }
    // Walks the list to a uniformly drawn position, since a std::list has no index access.
    return std::next(All.begin(), long(GRandom::RandIndex(All.size())))->get();
}

bool SIM_Quote::Retire(const SIM_Quote* quote)
{
    auto it = std::find_if(All.begin(), All.end(), [quote](const auto& q) { return q.get() == quote; });
    if (quote == nullptr || it == All.end())
        return false;
    // Erasing destroys the quote, so the caller's pointer must not be used afterwards.
    All.erase(it);
    return true;
}
