/*
 * Appends one line per turn to a balance log in the user folder. The line holds the turn count,
 * fame, cash and the band's average motivation, resentment, ability and stress as percentages.
 * CalculateData stores those averages in members that LogTurn reads. LogTurn reads the whole file,
 * adds the line and writes it all back.
 */
#include "sim/GAM_Logger.h"

#include "engine/GAssert.h"
#include "port/AtomicFile.h"
#include "port/Paths.h"
#include "sim/SIM_Attribute.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_SIM.h"

#include <cmath>
#include <cstdio>

namespace {

// A figure as a whole number: truncated, a value beyond the int range held at its edge,
// not-a-number as 0 (the log must never hold a conversion the language leaves undefined).
long long Truncate(float value)
{
    if (std::isnan(value))
        return 0;
    const double limit = 2147483647.0;
    // The clamp is done in double, where both int limits are exact: 3.9 gives 3, -3.9 gives -3,
    // and 1e10 gives 2147483647.
    return static_cast<long long>(std::fmax(-limit - 1.0, std::fmin(limit, std::trunc(double(value)))));
}

} // namespace

std::string GAM_Logger::GetPath()
{
    return GetUserFolder() + "/balance_log.txt";
}

void GAM_Logger::CalculateData()
{
    const auto& members = SIM_GetBand()->GetMembers();
    // With no members the averages keep their previous values instead of dividing by zero.
    if (members.empty())
        return;
    float sums[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (SIM_Musician* musician : members) {
        sums[0] += musician->GetMotivation();
        sums[1] += musician->GetResentment();
        sums[2] += musician->GetAbility();
        sums[3] += musician->GetStress()->GetValue();
    }
    const float count = float(members.size());
    motivation = sums[0] / count;
    resentment = sums[1] / count;
    ability = sums[2] / count;
    stress = sums[3] / count;
}

void GAM_Logger::LogTurn()
{
    char line[128];
    // Averages are scaled by 100 before truncation, so 0.456 is logged as 45.
    std::snprintf(line, sizeof line, "%lld,%lld,%lld,%lld,%lld,%lld,%lld\n",
                  static_cast<long long>(SIM_GetSim()->GetTurnCount()), Truncate(SIM_GetFame()->GetFame()),
                  Truncate(SIM_GetFinances()->GetCash()), Truncate(100.0f * motivation),
                  Truncate(100.0f * resentment), Truncate(100.0f * ability), Truncate(100.0f * stress));
    CalculateData();

    const std::string path = GetPath();
    std::string text;
    // A missing file reads as empty, so the first write starts a new log.
    if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            text.append(buffer, got);
        std::fclose(in);
    }
    text += line;
    if (!WriteFileAtomically(path, text))
        GWarning(("Failed to write the balance log " + path).c_str(), __FILE__, __LINE__);
}
