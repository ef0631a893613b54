// The session's own sections: the header and the load menu's summary, the dates, the
// day's activities and id counter, the events, globals, statistics, the play balancer and
// the practice room.
#include "savegame/SIM_LoadGame.h"

#include "career/SIM_Venue.h"
#include "engine/ParseNumber.h"
#include "savegame/SIM_SaveGame.h"
#include "savegame/SaveChecks.h"
#include "savegame/SaveDomains.h"
#include "savegame/SaveFormat.h"
#include "sim/GAM_PlayBalancer.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_Events.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_GameConfig.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_Practice.h"
#include "sim/SIM_Riza.h"
#include "sim/SIM_SIM.h"
#include "sim/SIM_SLIDBase.h"
#include "sim/SIM_Screens.h"
#include "sim/SIM_Statistics.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <set>

using namespace SaveFormat;
using namespace SaveDomains;

namespace {
// "9/12/2026 (DD-MM-YYYY) - 20:5": the local wall-clock time, nothing zero-padded.
std::string WallClockDate()
{
    // If the conversion fails, the zeroed struct is printed instead, which reads as day 0 month 1
    // year 1900 at 0:0.
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char buffer[64];
    // tm_mon counts from 0 and tm_year from 1900, hence the +1 and +1900. For example, 9 December
    // 2026 at 20:05 prints "9/12/2026 (DD-MM-YYYY) - 20:5", since %d pads nothing. snprintf
    // truncates to the 64-byte buffer rather than writing past it.
    std::snprintf(buffer, sizeof buffer, "%d/%d/%d (DD-MM-YYYY) - %d:%d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900, local.tm_hour, local.tm_min);
    return buffer;
}

// A date as the log names it: "day 3 month 6 year 2007".
std::string DateText(const SIM_Date& d)
{
    // The numbers come straight from the date's getters, unpadded. DateIn uses this text in its
    // correction messages.
    return "day " + std::to_string(d.GetDay()) + " month " + std::to_string(d.GetMonth()) + " year " +
           std::to_string(d.GetYear());
}
}

namespace SaveDomains {

// Each row names a block, a key and the lowest and highest value allowed there. The table is a
// static constexpr array, so the returned span stays valid after the function returns and nothing
// is copied.
std::span<const SaveChecks::Field> SessionRanges()
{
    static constexpr SaveChecks::Field fields[] = {
        {"load_data", "fame", {0.0f, SaveChecks::kMaxFame}},
        {"load_data", "cash", {SIM_Finances::MinCash, SIM_Finances::MaxCash}},
        {"entry", "worth", {-SaveChecks::kCash, SaveChecks::kCash}},
        {"global", "value", {-1.0e6f, 1.0e6f}},
    };
    return fields;
}

}

// Writes two blocks in order. The header holds the version string and the layout number that
// ReadableFormat compares against. LoadData holds the summary that the load menu shows.
void SIM_SaveGame::SaveHeader()
{
    Open(Tag::Header);
    Value(Key::Version, SIM_GetSim()->GetVersionString());
    // ReadableFormat refuses a file that declares a number higher than this one.
    Value(Key::Format, SaveFormat::Format);
    Close(Tag::Header);
    Open(Tag::LoadData);
    Value(Key::AvatarTexture, SIM_GetRiza()->GetPortraitTexture());
    Value(Key::BandName, SIM_GetBand()->GetName());
    Value(Key::Fame, SIM_GetFame()->GetFame());
    Value(Key::Cash, SIM_GetFinances()->GetCash());
    // This is the real wall-clock time of writing, not the in-game day, which SaveDate writes.
    Value(Key::Date, WallClockDate());
    Close(Tag::LoadData);
}

// Each date is written as separate day, month and year keys. LoadDate reads them back through
// DateIn, which checks each date against the career's range.
void SIM_SaveGame::SaveDate()
{
    const SIM_Date* today = SIM_Date::PPresentDay;
    Open(Tag::Date);
    Value(Key::Day, today->GetDay());
    Value(Key::DayOfWeek, today->GetDayOfWeek());
    Value(Key::Month, today->GetMonth());
    Value(Key::Year, today->GetYear());
    Value(Key::YearEndDay, SIM_Date::EndYearDate.GetDay());
    Value(Key::YearEndMonth, SIM_Date::EndYearDate.GetMonth());
    Value(Key::YearEndYear, SIM_Date::EndYearDate.GetYear());
    Value(Key::GameEndDay, SIM_Date::EndGameDate.GetDay());
    Value(Key::GameEndMonth, SIM_Date::EndGameDate.GetMonth());
    Value(Key::GameEndYear, SIM_Date::EndGameDate.GetYear());
    // LoadDate uses this flag to choose the range the present day must fall in: before the game
    // end, or up to PlayOnYears after it.
    Value(Key::TenYearsUp, SIM_GetSim()->IsTenYearsUp());
    Close(Tag::Date);
}

void SIM_SaveGame::SaveEvents()
{
    const SIM_Events* events = SIM_GetEvents();
    Open(Tag::Events);
    Value(Key::DaysSinceLastEvent, events->GetDaysSinceLastEvent());
    // There is one boolean per event, keyed by its index as text ("0", "1", ...). LoadEvents reads
    // the same keys, so an event keeps its index only while the event order stays the same.
    for (int i = 0; i < SIM_Events::NumEvents; ++i)
        Value(std::to_string(i).c_str(), events->GetFired(i));
    Close(Tag::Events);
}

void SIM_SaveGame::SaveGlobals()
{
    Open(Tag::Globals);
    // Globals are written in list order, and LoadGlobals rebuilds the list in that same order.
    for (const SIM_NamedValue* v : SIM_NamedValueList::Globals().GetRawList()) {
        Open(Tag::Global);
        Value(Key::Name, v->GetName());
        Value(Key::GuiName, v->GetGUIName());
        Value(Key::Value, v->GetValue());
        Close(Tag::Global);
    }
    Close(Tag::Globals);
}

void SIM_SaveGame::SaveStatistics()
{
    SIM_Statistics* stats = SIM_GetStatistics();
    Open(Tag::Statistics);
    std::string ints;
    for (int i = 0; i < SIM_Statistics::NUM_COUNTERS; ++i)
        ints += FormatInt(stats->GetIntCounter(static_cast<SIM_Statistics::COUNTERS>(i))) + ",";
    Value(Key::Ints, ints);
    std::string floats;
    for (int i = 0; i < SIM_Statistics::NUM_FLOATCOUNTERS; ++i)
        floats += FormatFloat2(stats->GetFloatCounter(static_cast<SIM_Statistics::FLOATCOUNTERS>(i))) + ",";
    Value(Key::Floats, floats);
    // The timer is updated first so that the elapsed time includes play since its last update.
    // LoadStatistics bounds this value by 86400000 per career day, which makes it milliseconds.
    stats->GetTimer().Update();
    Value(Key::Elapsed, static_cast<float>(stats->GetTimer().GetElapsed()));
    Close(Tag::Statistics);
}

void SIM_SaveGame::SaveBalance()
{
    const GAM_PlayBalancer* balancer = GAM_GetBalancer();
    Open(Tag::Balance);
    // The history is written as one Entry per item in order, and LoadBalance re-adds them in that
    // order.
    Value(Key::Status, balancer->GetStatus());
    for (const auto& entry : balancer->GetHistory()) {
        Open(Tag::Entry);
        Value(Key::Worth, entry.worth);
        Close(Tag::Entry);
    }
    Close(Tag::Balance);
}

void SIM_SaveGame::SavePractice()
{
    const SIM_Practice* practice = SIM_GetPractice();
    Open(Tag::Practice);
    std::string bpm;
    for (int i = 0; i < SIM_Practice::NumInstruments; ++i)
        bpm += (i ? "," : "") + FormatInt(practice->GetBPM(i));
    Value(Key::Bpm, bpm);
    // LoadPractice clamps this index to 0..NumInstruments-1.
    Value(Key::Inst, practice->GetInstrument());
    // The melody blocks are nested inside Practice, after the tempos and the instrument.
    SavePracticeMelodies();
    Close(Tag::Practice);
}

// One block per practice instrument, in order: the melodies beaten, each followed by ",".
void SIM_SaveGame::SavePracticeMelodies()
{
    const SIM_Practice* practice = SIM_GetPractice();
    // Every instrument gets a block, even one with nothing beaten, because LoadPractice matches
    // block i to instrument i by position.
    for (int i = 0; i < SIM_Practice::NumInstruments; ++i) {
        Open(Tag::Melody);
        std::string ids;
        for (int id : practice->GetBeaten(i))
            ids += FormatInt(id) + ",";
        // Beaten melodies 3 and 7 give "3,7,", and none gives an empty value.
        Value(Key::Ids, ids);
        Close(Tag::Melody);
    }
}

void SIM_SaveGame::SaveMisc()
{
    const SIM_SIM* sim = SIM_GetSim();
    Open(Tag::Sim);
    // On load, LoadSim holds the maximum to 1 and the activities taken to 0..maximum.
    Value(Key::MaxActs, sim->GetMaxActivities());
    Value(Key::Acts, sim->GetActivities());
    Value(Key::TurnCount, sim->GetTurnCount());
    Close(Tag::Sim);
    Open(Tag::Misc);
    // This is the highest id handed out. LoadMisc reads it into savedTopSLID, bounded by
    // 0..MaxSLID-1.
    Value(Key::TopSLID, SIM_SLIDBase::GetTopSLID());
    Value(Key::Skin, SIM_GetGameConfig()->GetSkin());
    Close(Tag::Misc);
}

// Decides from the raw text alone whether the file may be read. A file that declares no format
// gets None. A value that fails to parse as a number, or is below 1, gets Damaged. A number above
// SaveFormat::Format gets Newer. why is written only for the two refusals.
SaveFormat::Refusal SaveDomains::ReadableFormat(std::string_view file, std::string& why)
{
    const std::optional<std::string> declared = DeclaredFormat(file);
    if (!declared)
        return Refusal::None; // written before the layout was numbered
    const std::string_view text = TrimmedEnd(*declared);
    int format = 0;
    if (!ParseNumber(text, format) || format < 1) {
        // Only the first 24 characters of the bad text are quoted, so a long damaged value cannot
        // swell the message.
        why = "unreadable save format \"" + std::string(text.substr(0, 24)) + "\"";
        return Refusal::Damaged;
    }
    // A file declaring format 5 to a game that writes 4 is refused as Newer, and the message names
    // both numbers.
    if (format > SaveFormat::Format) {
        why = "newer save format " + std::to_string(format) + " (this game reads up to " +
              std::to_string(SaveFormat::Format) + ")";
        return Refusal::Newer;
    }
    return Refusal::None;
}

void SIM_LoadGame::LoadHeader(const Record& r)
{
    // The number after the name ("Final 1.13", "Amplivance 0.1"); nothing compares it.
    const std::string text = r.Str(Key::Version);
    // The text after the first blank is parsed, so "Final 1.13" gives 1.13. A version string with
    // no blank leaves 0.
    const size_t blank = text.find(' ');
    float v = 0.0f;
    if (blank != std::string::npos)
        ParseNumber(text.substr(blank + 1), v);
    version = v;
}

// Accepts the file's date only if its day and month lie within their own ranges and its day count
// lies within earliest..latest. Otherwise it keeps fallback if fallback lies in the range, else
// the count clamped into it, and reports the correction. For example, with range 100..200 and
// fallback 300, a count of 250 becomes 200.
SIM_Date SIM_LoadGame::DateIn(const Record& r, const char* dayKey, const char* monthKey, const char* yearKey,
                               long long earliest, long long latest, const char* what, long long fallback) const
{
    const int day = r.Count(dayKey);
    const int month = r.Count(monthKey);
    const int year = r.Count(yearKey);
    // Day and month count from zero. A day equal to DaysPerMonth is therefore refused even when
    // the total count would fit.
    const bool parts = day >= 0 && day < SIM_Date::DaysPerMonth && month >= 0 && month < SIM_Date::MonthsPerYear;
    // long long keeps year times DaysPerYear from overflowing int on a huge year value.
    const long long count = static_cast<long long>(year) * SIM_Date::DaysPerYear +
                            static_cast<long long>(month) * SIM_Date::DaysPerMonth + day;
    if (parts && count >= earliest && count <= latest)
        return SIM_Date(day, month, year);
    const bool fits = fallback >= earliest && fallback <= latest;
    // fallback is checked against the range too. The default fallback may lie outside the range,
    // and then the clamped count is used instead.
    const SIM_Date kept = SIM_Date::FromDayCount(fits ? fallback : std::clamp(count, earliest, latest));
    // The message quotes the numbers as read, the allowed range and the date that was kept.
    Corrected("<" + std::string(r.BlockTag()) + "> " + what + " day " + std::to_string(day) + " month " +
              std::to_string(month) + " year " + std::to_string(year) + " lies outside " +
              DateText(SIM_Date::FromDayCount(earliest)) + " to " + DateText(SIM_Date::FromDayCount(latest)) +
              ": set to " + DateText(kept));
    return kept;
}

void SIM_LoadGame::LoadDate(const Record& r, const Record& sim)
{
    // The dates of the career this game would make: its first day and (from the game's
    // length) its last; the file's dates are held within them. A career's present day is
    // its first plus the days it has played, which rebuilds a date that lies outside.
    SIM_Date::Reset();
    // The career's first day after Reset. Every later bound in this method is measured from it.
    const long long first = SIM_Date::CareerStart().DayCount();
    int played = 0;
    // A missing or non-whole turn count gives 0. This value is used only to rebuild the present
    // day when the saved date is refused.
    if (const std::string_view* text = sim.Find(Key::TurnCount); !text || !Record::Whole(*text, played))
        played = 0;
    // EndGameDate after Reset, read before it is overwritten, is the latest game end that the file
    // may set.
    const long long longest = SIM_Date::EndGameDate.DayCount();
    const bool over = r.Bool(Key::TenYearsUp);
    SIM_Date::EndGameDate =
        DateIn(r, Key::GameEndDay, Key::GameEndMonth, Key::GameEndYear, first + 1, longest, "game end");
    // The game end is held to at least first + 1, so the present-day range first..end-1 is never
    // empty.
    const long long end = SIM_Date::EndGameDate.DayCount();
    // Before the end while the career runs; after the verdict the player may play on.
    const long long playOn = static_cast<long long>(PlayOnYears) * SIM_Date::DaysPerYear;
    *SIM_Date::PPresentDay = over ? DateIn(r, Key::Day, Key::Month, Key::Year, end, end + playOn, "present day", end)
                                  : DateIn(r, Key::Day, Key::Month, Key::Year, first, end - 1, "present day",
                                           first + std::max(played, 0));
    // The weekday is read on its own, 0..6, and is not compared with the date.
    SIM_Date::PPresentDay->SetDayOfWeek(r.Int(Key::DayOfWeek, 0, 6));
    // The next year's end: a year from the verdict on after it, else the career's next
    // anniversary.
    const long long today = SIM_Date::PPresentDay->DayCount();
    // This is the next whole-year mark after today counted from the first day: with a year of Y
    // days, today - first = Y + 10 gives first + 2Y. Since today is never before first, it always
    // lies in today+1..today+Y, so DateIn can keep it.
    const long long anniversary = first + ((today - first) / SIM_Date::DaysPerYear + 1) * SIM_Date::DaysPerYear;
    SIM_Date::EndYearDate = DateIn(r, Key::YearEndDay, Key::YearEndMonth, Key::YearEndYear, today + 1,
                                   today + SIM_Date::DaysPerYear, "year end",
                                   over ? today + SIM_Date::DaysPerYear : anniversary);
    // The flag is set after the dates it selected the ranges for.
    SIM_GetSim()->SetTenYearsUp(over);
}

void SIM_LoadGame::LoadEvents(const Record& r)
{
    SIM_Events* events = SIM_GetEvents();
    // Reset runs first so that events absent from the file do not keep state from the game played
    // before loading.
    events->Reset();
    // Days since the last event are held to 0..careerDays.
    events->SetDaysSinceLastEvent(r.Int(Key::DaysSinceLastEvent, 0, careerDays));
    for (int i = 0; i < SIM_Events::NumEvents; ++i)
        events->SetFired(i, r.Bool(std::to_string(i).c_str()));
}

void SIM_LoadGame::LoadGlobals(const Record& r)
{
    // The file's globals are the whole list, in the file's order: flags raised while the
    // assets were restored are in it too when they were set.
    SIM_NamedValueList& globals = SIM_NamedValueList::Globals();
    // The list is cleared first so that afterwards it holds exactly the file's globals.
    globals.Clear();
    std::set<std::string> seen;
    for (const Record& g : r.Blocks(Tag::Global)) {
        const std::string name = g.Str(Key::Name);
        // Empty names are skipped, and for a repeated name only the first entry counts, because
        // the later insert into seen fails.
        if (name.empty() || !seen.insert(name).second)
            continue;
        globals.AddValue(new SIM_NamedValue(name, g.Str(Key::GuiName), g.Float(Key::Value)));
    }
}

void SIM_LoadGame::LoadStatistics(const Record& r)
{
    SIM_Statistics* stats = SIM_GetStatistics();
    // What a career can count: a gig, song or rehearsal a day at most, every seat of the
    // biggest room every night, clicks beyond counting.
    int seats = 0;
    // The largest capacity over all venues. With no venues, std::max(seats, 1) below still gives a
    // bound of one seat a night.
    for (const SIM_Venue* v : SIM_Venue::All)
        seats = std::max(seats, v->GetCapacity());
    const long long days = careerDays;
    // The last bound is days times the largest capacity, capped at 2000000000 so it fits in an
    // int: 3650 days at 500 seats gives 1825000.
    const long long mostInts[SIM_Statistics::NUM_COUNTERS] = {1000000000LL, days, days, days, days, days,
                                                              std::min(days * std::max(seats, 1), 2000000000LL)};
    const std::vector<std::string> ints = SplitCommaList(r.Str(Key::Ints));
    // Reads the smaller of the listed values and NUM_COUNTERS. Counters beyond the list are not
    // set here.
    for (size_t i = 0; i < ints.size() && i < SIM_Statistics::NUM_COUNTERS; ++i) {
        int v = 0;
        const bool number = Record::Whole(ints[i], v);
        // Every value is clamped into 0..bound and stored. A value that fails to parse is reported
        // as not a count, and a parsed value outside the range, such as -5 kept as 0, is reported
        // as outside.
        const int kept = std::clamp(v, 0, static_cast<int>(mostInts[i]));
        if (!number)
            Corrected("statistics counter " + std::to_string(i) + " \"" + ints[i].substr(0, 24) +
                      "\" is not a count: set to " + std::to_string(kept));
        else if (kept != v)
            Corrected("statistics counter " + std::to_string(i) + " " + ints[i].substr(0, 24) + " is outside 0.." +
                      std::to_string(mostInts[i]) + ": set to " + std::to_string(kept));
        stats->SetIntCounter(static_cast<SIM_Statistics::COUNTERS>(i), kept);
    }
    // Damage of at most a few hundred a night, income no career comes near, the most cash
    // the game holds.
    const float mostFloats[SIM_Statistics::NUM_FLOATCOUNTERS] = {static_cast<float>(days) * 300.0f, 1.0e9f,
                                                                 SIM_Finances::MaxCash};
    // The float sums follow the same rule: each is parsed, clamped into 0..bound, reported if
    // changed and stored.
    const std::vector<std::string> floats = SplitCommaList(r.Str(Key::Floats));
    for (size_t i = 0; i < floats.size() && i < SIM_Statistics::NUM_FLOATCOUNTERS; ++i) {
        float v = 0.0f;
        const bool number = Record::Real(floats[i], v);
        const float kept = std::clamp(v, 0.0f, mostFloats[i]);
        if (!number)
            Corrected("statistics sum " + std::to_string(i) + " \"" + floats[i].substr(0, 24) +
                      "\" is not a number: set to " + FormatFloat(kept));
        else if (kept != v)
            Corrected("statistics sum " + std::to_string(i) + " " + floats[i].substr(0, 24) + " is outside 0.." +
                      FormatFloat(mostFloats[i]) + ": set to " + FormatFloat(kept));
        stats->SetFloatCounter(static_cast<SIM_Statistics::FLOATCOUNTERS>(i), kept);
    }
    // Play time: no more than the career's days, every hour of them.
    stats->GetTimer().ForceMilliseconds(r.FloatIn(Key::Elapsed, 0.0f, static_cast<float>(days) * 86400000.0f));
}

void SIM_LoadGame::LoadBalance(const Record& r)
{
    GAM_PlayBalancer* balancer = GAM_GetBalancer();
    // Reset clears the old history. Status is held between STATUS_NORMAL and STATUS_STUCK, and the
    // entries are re-added in file order.
    balancer->Reset();
    balancer->SetStatus(r.Int(Key::Status, GAM_PlayBalancer::STATUS_NORMAL, GAM_PlayBalancer::STATUS_STUCK));
    for (const Record& e : r.Blocks(Tag::Entry))
        balancer->AddEntry(e.Float(Key::Worth));
}

void SIM_LoadGame::LoadPractice(const Record& r)
{
    SIM_Practice* practice = SIM_GetPractice();
    // For a missing value, v stays StartBPM, so instruments beyond a short list start at StartBPM.
    // Each tempo is then clamped into StartBPM..MaxBPM, so 300 above the maximum becomes MaxBPM.
    practice->Clear();
    const std::vector<std::string> bpm = SplitCommaList(r.Str(Key::Bpm));
    for (int i = 0; i < SIM_Practice::NumInstruments; ++i) {
        int v = SIM_Practice::StartBPM;
        if (static_cast<size_t>(i) >= bpm.size() || !ParseNumber(bpm[static_cast<size_t>(i)], v))
            Problem("practice tempo missing");
        practice->SetBPM(i, std::clamp(v, SIM_Practice::StartBPM, SIM_Practice::MaxBPM));
    }
    // The selected instrument is held to a valid index.
    practice->SetInstrument(r.Int(Key::Inst, 0, SIM_Practice::NumInstruments - 1));
    const std::vector<Record> melodies = r.Blocks(Tag::Melody);
    // Blocks are matched to instruments by position. Extra blocks are ignored, and an instrument
    // without a block gets no beaten melodies added.
    for (int i = 0; i < SIM_Practice::NumInstruments && static_cast<size_t>(i) < melodies.size(); ++i)
        LoadPracticeMelody(i, melodies[static_cast<size_t>(i)]);
}

// One instrument's block: its "ids" join that instrument's beaten melodies.
void SIM_LoadGame::LoadPracticeMelody(int instrument, const Record& r)
{
    for (const std::string& token : SplitCommaList(r.Str(Key::Ids))) {
        int id = 0;
        // Ids from 0 to 99999 are accepted. Each other token is skipped with its own problem
        // report.
        if (ParseNumber(token, id) && id >= 0 && id < 100000)
            SIM_GetPractice()->AddBeaten(instrument, id);
        else
            Problem("melody id skipped");
    }
}

void SIM_LoadGame::LoadMisc(const Record& r)
{
    // The id is kept in savedTopSLID rather than given to SIM_SLIDBase here.
    savedTopSLID = r.Int(Key::TopSLID, 0, SIM_SLIDBase::MaxSLID - 1);
    const std::string skin = r.Str(Key::Skin);
    // The skin is applied only when its name passes IsSafeTextureName.
    if (IsSafeTextureName(skin))
        SIM_GetGameConfig()->SetSkin(skin);
    else
        Problem("unsafe skin name: the skin is left as it was");
}

void SIM_LoadGame::LoadSim(const Record& sim)
{
    // One activity a day is the game's rule.
    savedMaxActs = sim.Int(Key::MaxActs, 1, 1);
    // Activities taken are bounded by the just-read maximum, so they are 0 or 1.
    savedActs = sim.Int(Key::Acts, 0, savedMaxActs);
    // The turn count is held to 0..careerDays.
    SIM_GetSim()->SetTurnCount(sim.Int(Key::TurnCount, 0, careerDays));
}
