/*
 * Advances and compares the game's calendar dates, where every comparison goes through DayCount, a
 * single count of days since day 0 of month 0 of year 0. The present day, the next year-end date
 * and the end-of-game date are statics. Reset sets all three from the career start and the
 * GAME_DURATION_YEARS global. AddDays moves the present day, then CheckForEndGame fires the end of
 * the game once and otherwise the yearly review. The names Describe and GetMonthName use are
 * filled by Open from the string table.
 */
#include "sim/SIM_Date.h"

#include "engine/GAssert.h"
#include "engine/IniLoader.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Calendar.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_SIM.h"
#include "sim/SIM_Screens.h"

#include <algorithm>
#include <climits>
#include <cmath>

// The present day is a heap object shared by pointer; Open and Reset overwrite it in place rather
// than replacing the pointer.
SIM_Date* SIM_Date::PPresentDay = new SIM_Date;
SIM_Date SIM_Date::EndYearDate;
SIM_Date SIM_Date::EndGameDate;
std::string SIM_Date::MonthNames[SIM_Date::MonthsPerYear];
std::string SIM_Date::DayNames[SIM_Date::DaysPerMonth];

// Components are clamped, not wrapped: SIM_Date(9, 13, -1) gives day 6, month 11, year 0.
SIM_Date::SIM_Date(int day_, int month_, int year_)
    : day(std::clamp(day_, 0, DaysPerMonth - 1)), month(std::clamp(month_, 0, MonthsPerYear - 1)),
      year(std::max(year_, 0))
{
}

void SIM_Date::Set(const SIM_Date* other)
{
    GAssert(other != nullptr, __FILE__, __LINE__);
    if (!other)
        return;
    day = other->day;
    month = other->month;
    year = other->year;
}

int SIM_Date::GetAge() const
{
    const SIM_Date* now = PPresentDay;
    int age = now->year - year - 1;
    // Example: born day 3 of month 6, 2000; on day 2 of month 6, 2007 the age is 2007-2000-1 = 6,
    // and on day 3 the birthday is reached and it becomes 7.
    if (now->month > month || (now->month == month && now->day >= day))
        ++age;
    return age;
}

void SIM_Date::IncrementDay()
{
    ++day;
    // The weekday wraps 0..6 on its own, apart from the day of the month.
    if (++dayofweek > 6)
        dayofweek = 0;
    // One subtraction suffices because each call adds a single day: day 6 becomes 7, then day 0 of
    // the next month; month 11 moving to 12 likewise becomes month 0 of the next year.
    if (day > DaysPerMonth - 1) {
        day -= DaysPerMonth;
        ++month;
    }
    if (month > MonthsPerYear - 1) {
        month -= MonthsPerYear;
        ++year;
    }
}

void SIM_Date::IncrementDays(int n)
{
    for (int i = 0; i < n; ++i)
        IncrementDay();
    // Only IncrementDays refreshes the read-out; AddDays instead steps the calendar and checks the
    // year end and the game's end.
    SIM_GetScreens()->RefreshDate();
}

void SIM_Date::AddDays(int n)
{
    // Stepping one day at a time keeps every component in range for any n, a week or more
    // included.
    GAssert(n >= 0, __FILE__, __LINE__);
    for (int i = 0; i < n; ++i)
        IncrementDay();
    SIM_SIM::LogStep("SIM_Calendar::NextDay");
    SIM_GetCalendar()->NextDay();
    CheckForEndGame();
}

int SIM_Date::DaysDifference(const SIM_Date* a, const SIM_Date* b)
{
    GAssert(a && b, __FILE__, __LINE__);
    if (!a || !b)
        return 0;
    // Example: a at day 0, month 0, year 1 (count 84) and b at day 3 of the same month (count 87)
    // give 3; swapped, -3.
    return b->DayCount() - a->DayCount();
}

bool SIM_Date::IsInThePast(const SIM_Date* date)
{
    GAssert(date != nullptr, __FILE__, __LINE__);
    if (!date)
        return false;
    return date->DayCount() < PPresentDay->DayCount();
}

bool SIM_Date::IsToday(const SIM_Date* date)
{
    GAssert(date != nullptr, __FILE__, __LINE__);
    if (!date)
        return false;
    return date->IsIdentical(PPresentDay->day, PPresentDay->month, PPresentDay->year);
}

void SIM_Date::CheckForEndGame()
{
    SIM_SIM* sim = SIM_GetSim();
    const int today = PPresentDay->DayCount();
    // The IsTenYearsUp flag lets the end fire only once, and the return skips the yearly review on
    // that day.
    if (!sim->IsTenYearsUp() && today >= EndGameDate.DayCount()) {
        sim->SetTenYearsUp(true);
        // The verdict stands in for this year's review: the next one is a year away, not
        // tomorrow for a player who plays on.
        EndYearDate = SIM_Date(PPresentDay->day, PPresentDay->month, PPresentDay->year + 1);
        SIM_SIM::LogStep("GUI_EndGame::Activate");
        sim->ActivateEndGame();
        return;
    }
    // The next year end is set a year from today, not from the old year end, so a date passed late
    // does not bring several reviews in a row.
    if (today >= EndYearDate.DayCount()) {
        EndYearDate = SIM_Date(PPresentDay->day, PPresentDay->month, PPresentDay->year + 1);
        SIM_SIM::LogStep("SIM_Band::IncrementYearCount");
        SIM_GetBand()->IncrementYearCount();
        SIM_SIM::LogStep("GUI_YearlyReview::Activate");
        SIM_GetScreens()->ActivateYearlyReview();
    }
}

void SIM_Date::Open()
{
    *PPresentDay = SIM_Date(29, 9, 2005);
    LoadMonthNames();
}

SIM_Date SIM_Date::FromDayCount(long long count)
{
    // The clamp keeps the results in int range; e.g. 95 gives day 95%7 = 4, month 95/7%12 = 13%12
    // = 1, year 95/84 = 1.
    count = std::clamp(count, 0LL, static_cast<long long>(INT_MAX));
    return SIM_Date(static_cast<int>(count % DaysPerMonth), static_cast<int>(count / DaysPerMonth % MonthsPerYear),
                    static_cast<int>(count / DaysPerYear));
}

void SIM_Date::Reset()
{
    const SIM_Date start = CareerStart();
    *PPresentDay = start;
    EndYearDate = SIM_Date(start.day, start.month, start.year + 1);
    float years = SIM_GetGlobalVariables()->Get("GAME_DURATION_YEARS");
    float endYear = static_cast<float>(start.year) + years;
    // A duration that is no number, or absurdly long, must not overflow the year.
    if (!std::isfinite(endYear))
        endYear = 2007.0f;
    // The clamp keeps the conversion to int defined.
    endYear = std::clamp(endYear, 0.0f, 1000000.0f);
    EndGameDate = SIM_Date(start.day, start.month, static_cast<int>(endYear));
}

std::string SIM_Date::GetMonthName(int m)
{
    return m >= 0 && m < MonthsPerYear ? MonthNames[m] : std::string();
}

void SIM_Date::LoadMonthNames()
{
    IniLoader names;
    names.LoadSection("MonthNames", "data/strings.ini");
    for (int i = 0; i < MonthsPerYear; ++i)
        MonthNames[i] = names.GetValue(std::to_string(i));
    IniLoader days;
    days.LoadSection("days", "data/strings.ini");
    for (int i = 0; i < DaysPerMonth; ++i)
        DayNames[i] = days.GetValue(std::to_string(i));
}

std::string SIM_Date::Describe(const SIM_Date& date)
{
    const int ahead = DaysDifference(PPresentDay, &date);
    // Adding 7 after the first % keeps the weekday non-negative for past dates, where C++ % can
    // give a negative remainder: today weekday 2 and a date 10 days back give (2-10)%7 = -1, then
    // (-1+7)%7 = 6.
    const int weekday = ((PPresentDay->GetDayOfWeek() + ahead) % 7 + 7) % 7;
    return DayNames[weekday] + " " + GetMonthName(date.GetMonth()) + " " + std::to_string(date.GetYear());
}
