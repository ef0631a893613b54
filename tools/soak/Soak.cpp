// Plays many whole careers headless with the scripted player and prints a line per career,
// then a table of what the careers came to, one column per strategy: reports, invariant
// breaks, crashes, deals signed and when, final fame and cash, fame reached, income by
// source, albums, helping events, resignations, the first year, sponsors and scouts, the
// verdicts, and per venue the share of careers that played it and whose biggest room it was;
// then a table of what moved the cash, by kind, as the game kept it.
//   amp_soak [careers=100] [years=0: the shipped length] [strategy=sensible|grinder|star|reckless|idle|all]
//            [first seed=1] [trace|days|jobs=1..3]
// With "trace", one career (the first seed) is played and its yearly figures printed;
// "days" adds each day's activity and every gig.
// AMP_SOAK_GAME, when set, is the runnable tree whose data the careers read.
#include "player/ScriptedPlayer.h"
#include "support/TestSupport.h"

#include "port/Paths.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_Finances.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// ---- a career's summary through a pipe ----

std::string Encode(const CareerSummary& s)
{
    // Each row starts with a one-letter tag and a blank, which Decode strips with substr(2). The
    // "L" row carries the career's printed line, which the parent echoes as the career finishes.
    std::ostringstream out;
    out << "L " << s.Line() << "\n";
    // The field order here must match the extraction order in Decode exactly. Only the count of
    // reports is sent here; the text of the first report follows in the "R" row.
    out << "N " << s.days << ' ' << s.stage << ' ' << s.stageDay[1] << ' ' << s.stageDay[2] << ' ' << s.stageDay[3] << ' '
        << s.isSigned << ' ' << s.gigs << ' ' << s.cash << ' ' << s.maxCash << ' ' << s.minCash << ' ' << s.fame << ' '
        << s.maxFame << ' ' << s.albums << ' ' << s.invariantBreakCount << ' ' << s.reports.size() << ' '
        << s.resignations << ' ' << s.gigsFirstYear << ' ' << s.fame10Day << ' ' << s.firstGigFame << ' '
        << s.albumsEarnedBack << ' ' << s.helpingEvents << ' ' << s.firstOfferDay << ' ' << s.firstScoutDay << ' '
        << s.firstWeekRepaid << ' ' << s.shopLeftYear3 << ' ' << s.fameVerdict << ' ' << s.fortuneVerdict << ' '
        << s.bestVenue << "\n";
    out << "G";
    // One count per venue, in the same order as the "V" rows below.
    for (int g : s.venueGigs)
        out << ' ' << g;
    out << "\n";
    // Display names hold blanks: one to a line.
    for (const std::string& name : s.venueNames)
        out << "V " << name << "\n";
    // One "I" row per year, so Decode rebuilds the number of years from the number of rows.
    for (const auto& year : s.income) {
        out << "I";
        for (float v : year)
            out << ' ' << v;
        out << "\n";
    }
    out << "M";
    for (double v : s.moved)
        out << ' ' << v;
    out << "\n";
    out << "C";
    for (float c : s.yearEndCash)
        out << ' ' << c;
    out << "\n";
    // Only the first report and the first invariant break travel. When there is none, the row is
    // just "R " or "B ", which Decode reads as an empty rest.
    out << "R " << (s.reports.empty() ? "" : s.reports.front()) << "\n";
    out << "B " << (s.invariantBreaks.empty() ? "" : s.invariantBreaks.front()) << "\n";
    return out.str();
}

// Rebuilds the summary from Encode's rows. It returns true only when the "N" row was present and
// every field in it parsed; WaitOne counts a false result as a crash.
bool Decode(const std::string& text, CareerSummary& s, std::string& line)
{
    std::istringstream in(text);
    bool numbers = false;
    for (std::string row; std::getline(in, row);) {
        // Blank rows, such as the one after the final newline, are skipped.
        if (row.size() < 1)
            continue;
        // For a row of only its tag, such as "G" with no venues, rest is empty and the loop that
        // reads cells adds nothing.
        const std::string rest = row.size() > 2 ? row.substr(2) : "";
        std::istringstream cells(rest);
        switch (row[0]) {
        case 'L':
            line = rest;
            break;
        case 'N': {
            size_t reports = 0;
            cells >> s.days >> s.stage >> s.stageDay[1] >> s.stageDay[2] >> s.stageDay[3] >> s.isSigned >> s.gigs >> s.cash >>
                s.maxCash >> s.minCash >> s.fame >> s.maxFame >> s.albums >> s.invariantBreakCount >> reports >>
                s.resignations >> s.gigsFirstYear >> s.fame10Day >> s.firstGigFame >> s.albumsEarnedBack >> s.helpingEvents >>
                s.firstOfferDay >> s.firstScoutDay >> s.firstWeekRepaid >> s.shopLeftYear3 >> s.fameVerdict >>
                s.fortuneVerdict >> s.bestVenue;
            // A missing or short field sets the stream's fail bit, so numbers turns false.
            numbers = !cells.fail();
            // These are placeholders so the report count survives the pipe. Because "N" comes
            // before "R" in Encode, the "R" row finds them and fills in the first one.
            s.reports.assign(reports, "");
            break;
        }
        case 'I': {
            // Zero-initialised, so a year row with fewer values keeps zeros for the rest.
            std::array<float, NUM_INCOME> year {};
            for (float& v : year)
                cells >> v;
            s.income.push_back(year);
            break;
        }
        case 'M':
            // Fills the elements that s.moved already has, in order, rather than appending, so the
            // number of kinds comes from the default summary.
            for (double& v : s.moved)
                cells >> v;
            break;
        case 'C':
            // Reads until extraction fails, so the number of year-end values follows the row.
            for (float c; cells >> c;)
                s.yearEndCash.push_back(c);
            break;
        case 'G':
            for (int g; cells >> g;)
                s.venueGigs.push_back(g);
            break;
        case 'V':
            // The whole rest is kept, since display names hold blanks.
            s.venueNames.push_back(rest);
            break;
        case 'R':
            if (!s.reports.empty())
                s.reports.front() = rest;
            break;
        case 'B':
            // An empty "B " row adds nothing, so a career without breaks keeps an empty list.
            if (!rest.empty())
                s.invariantBreaks.push_back(rest);
            break;
        }
    }
    return numbers;
}

// Careers in child processes, at most `jobs` at a time, so that a crash is counted rather
// than ending the soak; each summary comes back through a pipe.
class Pool {
public:
    // Fewer than 1 becomes 1 and more than 3 becomes 3, so jobs=8 runs three children at a time.
    explicit Pool(int jobs) : jobs_(std::clamp(jobs, 1, 3)) {}

    // Starts the career, first waiting for a free place; finished careers go to `done`.
    void Start(const CareerOptions& options)
    {
        // Blocks until enough children have been reaped to leave a free place.
        while (static_cast<int>(running_.size()) >= jobs_)
            WaitOne();
        int fds[2];
        // If no pipe can be made, the career is counted as crashed without being played, and no
        // line is printed for it.
        if (pipe(fds) != 0) {
            crashed.push_back(options);
            return;
        }
        const pid_t child = fork();
        // Child branch: it plays the career, writes the encoded summary and ends. The parent only
        // ever sees the text.
        if (child == 0) {
            close(fds[0]);
            const std::string text = Encode(PlayCareer(options));
            // Loops over partial writes, since a write to a pipe can take fewer bytes than asked.
            // On an error it stops and sends what it has.
            for (size_t off = 0; off < text.size();) {
                const ssize_t n = write(fds[1], text.data() + off, text.size() - off);
                if (n <= 0)
                    break;
                off += static_cast<size_t>(n);
            }
            close(fds[1]);
            // _exit ends the child without running exit handlers or flushing the stdio buffers it
            // inherited from the parent.
            _exit(0);
        }
        // The parent closes its copy of the write end, so that reads see end-of-file once the
        // child has closed its own.
        close(fds[1]);
        running_.push_back({child, fds[0], options, {}});
    }
    void Finish()
    {
        while (!running_.empty())
            WaitOne();
    }

    // Filled in the order the careers finish, which with more than one job need not be seed order.
    std::vector<std::pair<CareerSummary, std::string>> done; // the summary and its line
    std::vector<CareerOptions> crashed;

private:
    struct Running {
        pid_t pid;
        int fd;
        CareerOptions options;
        std::string text;
    };

    // Reaps exactly one child from running_ and records it in done or crashed.
    void WaitOne()
    {
        // Drain every pipe while waiting, so that no child blocks on a full one.
        for (;;) {
            for (Running& r : running_) {
                char buffer[4096];
                // Takes at most one chunk per pipe per round. Anything left is read on a later
                // round or after the child exits.
                const ssize_t n = read(r.fd, buffer, sizeof buffer);
                if (n > 0)
                    r.text.append(buffer, static_cast<size_t>(n));
            }
            int status = 0;
            // WNOHANG makes this return 0 while no child has ended, and the loop then sleeps 2 ms
            // and drains the pipes again.
            const pid_t pid = waitpid(-1, &status, WNOHANG);
            if (pid <= 0) {
                usleep(2000);
                continue;
            }
            auto it = std::find_if(running_.begin(), running_.end(), [pid](const Running& r) { return r.pid == pid; });
            // A reaped child that is not in running_ is ignored, and the wait goes on.
            if (it == running_.end())
                continue;
            char buffer[4096];
            // Reads until read returns 0, which is end-of-file once the child has exited and the
            // parent's write end is closed.
            for (ssize_t n; (n = read(it->fd, buffer, sizeof buffer)) > 0;)
                it->text.append(buffer, static_cast<size_t>(n));
            close(it->fd);
            CareerSummary s;
            // Seed and strategy are not in the encoded text, so they are set here from the options
            // the child was started with.
            s.seed = it->options.seed;
            s.strategy = it->options.strategy;
            std::string line;
            // A career counts as done only if the child exited normally with status 0 and its text
            // decoded. A signal, a nonzero exit or a short text all land in crashed.
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && Decode(it->text, s, line)) {
                std::printf("%s\n", line.c_str());
                done.push_back({s, line});
            } else {
                std::printf("seed %5u %-8s CRASHED\n", it->options.seed, StrategyName(it->options.strategy));
                crashed.push_back(it->options);
            }
            // Flushed at once, so each career's line appears as soon as it finishes, even when
            // stdout goes to a file or pipe.
            std::fflush(stdout);
            running_.erase(it);
            return;
        }
    }

    int jobs_;
    std::vector<Running> running_;
};

// ---- the table ----

// One strategy's figures, as the table's cells in row order.
struct Column {
    // Cells are matched to row names only by position, so Summarise's order of add calls must
    // follow RowNames.
    std::string name;
    std::vector<std::string> cells;
};

// For example, Fixed(12.5f, 1) gives "12.5", and with the default of no decimals Fixed(7.6f) gives
// "8".
std::string Fixed(float v, int decimals = 0)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(v));
    return buffer;
}

std::string Percent(float share)
{
    // Takes a share from 0 to 1; Percent(0.125f) gives "12.5".
    return Fixed(100.0f * share, 1);
}

// The row list is 8 fixed rows, one per fame threshold, 2 cap rows, one per income source, 19
// further rows, then two rows per venue. Its order must match Summarise's cells.
std::vector<std::string> RowNames(const std::vector<std::string>& venues)
{
    std::vector<std::string> rows = {"careers", "crashes / reports / breaks", "signed %", "median day signed",
                                     "final fame p50 (p10..p90)", "final cash p50 (p10..p90)", "final cash p5",
                                     "lowest cash"};
    for (float t : kFameThresholds)
        rows.push_back("fame reached " + Fixed(t) + " %");
    rows.push_back("at the fame cap %");
    rows.push_back("at the fame cap at the end %");
    for (int src = 0; src < NUM_INCOME; ++src)
        rows.push_back(std::string("income: ") + IncomeName(src) + " %");
    for (const char* r : {"income/career p50", "albums/career", "albums earned back %", "signed: albums % of income y3-5",
                          "helping event %", "helping events/career", "resignations/career", "y1 gigs p50 (p10)",
                          "y1 >= 8 gigs %", "fame 10 by day 60 %", "first gig fame p50", "cash growth y4 p50",
                          "cash growth y5 p50", "y1 album first week / cost, max", "y3 cash p50 / shop left p50",
                          "sponsor offer by y2 %", "scouted by day 120 %", "verdict: fame rungs 0..5 %",
                          "verdict: fortune rungs 0..5 %"})
        rows.push_back(r);
    for (const std::string& v : venues)
        rows.push_back("played " + v + " %");
    for (const std::string& v : venues)
        rows.push_back("best venue " + v + " %");
    return rows;
}

// Joins the six shares as whole percents with slashes; {0.1, 0.2, 0.3, 0.4, 0, 0} gives
// "10/20/30/40/0/0".
std::string Rungs(const float (&shares)[6])
{
    std::string text;
    for (float share : shares)
        text += (text.empty() ? "" : "/") + Fixed(100.0f * share);
    return text;
}

Column Summarise(PlayerStrategy strategy, const std::vector<CareerSummary>& careers, int crashes, size_t venues)
{
    const StrategyFigures f = Figures(careers);
    Column c;
    c.name = StrategyName(strategy);
    auto add = [&c](const std::string& cell) { c.cells.push_back(cell); };
    add(std::to_string(f.careers));
    add(std::to_string(crashes) + " / " + std::to_string(f.reports) + " / " + std::to_string(f.breaks));
    add(Percent(f.signedShare));
    // A negative median stands for no career having signed, and is shown as "-".
    add(f.medianDaySigned < 0.0f ? "-" : Fixed(f.medianDaySigned));
    add(Fixed(f.fame[1]) + " (" + Fixed(f.fame[0]) + ".." + Fixed(f.fame[2]) + ")");
    // Per the row names, cash[0..3] hold p5, p10, p50 and p90, while fame[0..2] hold p10, p50 and
    // p90.
    add(Fixed(f.cash[2]) + " (" + Fixed(f.cash[1]) + ".." + Fixed(f.cash[3]) + ")");
    add(Fixed(f.cash[0]));
    add(Fixed(f.lowestCash));
    for (float r : f.reached)
        add(Percent(r));
    add(Percent(f.atCap));
    add(Percent(f.atCapAtEnd));
    for (float share : f.incomeShare)
        add(Percent(share));
    add(Fixed(f.medianIncome));
    add(Fixed(f.albumsPerCareer, 2));
    add(Percent(f.albumsEarnedBack));
    add(f.signedAlbumShare < 0.0f ? "-" : Percent(f.signedAlbumShare));
    add(Percent(f.helpedShare));
    add(Fixed(f.helpingPerCareer, 2));
    add(Fixed(f.resignationsPerCareer, 2));
    add(Fixed(f.firstYearGigs[1]) + " (" + Fixed(f.firstYearGigs[0]) + ")");
    add(Percent(f.eightGigsFirstYear));
    add(Percent(f.fame10By60));
    add(Fixed(f.firstGigFame, 2));
    add(Fixed(f.growth[0]));
    add(Fixed(f.growth[1]));
    add(Fixed(f.firstWeekRepaidMax, 2));
    add(Fixed(f.cashYear3) + " / " + Fixed(f.shopLeftYear3));
    add(Percent(f.offerByYear2));
    add(Percent(f.scoutBy120));
    add(Rungs(f.fameVerdicts));
    add(Rungs(f.fortuneVerdicts));
    // Venues past the end of this strategy's figures count as 0 %, so every column gets the same
    // number of venue cells.
    for (size_t v = 0; v < venues; ++v)
        add(Percent(v < f.venuePlayed.size() ? f.venuePlayed[v] : 0.0f));
    for (size_t v = 0; v < venues; ++v)
        add(Percent(v < f.bestVenue.size() ? f.bestVenue[v] : 0.0f));
    return c;
}

// What moved, by kind: the mean per career of each strategy, income positive, costs
// negative, and their sum, the mean change of the cash.
Column SummariseMoved(PlayerStrategy strategy, const std::vector<CareerSummary>& careers)
{
    const StrategyFigures f = Figures(careers);
    Column c;
    c.name = StrategyName(strategy);
    double net = 0.0;
    // Each kind's mean per career, in the order of SIM_Finances kinds. The final cell is their
    // sum, the mean change of the cash.
    for (double v : f.movedPerCareer) {
        c.cells.push_back(Fixed(static_cast<float>(v)));
        net += v;
    }
    c.cells.push_back(Fixed(static_cast<float>(net)));
    return c;
}

// One row per finance kind, then the total, matching the cells SummariseMoved makes.
std::vector<std::string> MovedRowNames()
{
    std::vector<std::string> rows;
    for (int k = 0; k < SIM_Finances::NUM_KINDS; ++k)
        rows.push_back(std::string("moved/career: ") + SIM_Finances::KindName(static_cast<SIM_Finances::Kind>(k)));
    rows.push_back("moved/career: all (cash change)");
    return rows;
}

// Names take 34 characters and each column 24, left-aligned; printf does not cut longer text, it
// only widens that line. A column with fewer cells than rows shows "-".
void PrintTable(const std::vector<Column>& columns, const std::vector<std::string>& rows)
{
    std::printf("\n%-34s", "");
    for (const Column& c : columns)
        std::printf(" | %-24s", c.name.c_str());
    std::printf("\n");
    for (size_t r = 0; r < rows.size(); ++r) {
        std::printf("%-34s", rows[r].c_str());
        for (const Column& c : columns)
            std::printf(" | %-24s", r < c.cells.size() ? c.cells[r].c_str() : "-");
        std::printf("\n");
    }
}

// Any other word, including "all" and typos, gives Sensible.
PlayerStrategy ParseStrategy(const std::string& word)
{
    if (word == "reckless")
        return PlayerStrategy::Reckless;
    if (word == "idle")
        return PlayerStrategy::Idle;
    if (word == "grinder")
        return PlayerStrategy::Grinder;
    if (word == "star")
        return PlayerStrategy::Star;
    return PlayerStrategy::Sensible;
}

} // namespace

int main(int argc, char** argv)
{
    // atoi and atof give 0 for non-numbers, so a bad careers argument runs no careers, and a bad
    // years argument means the shipped length.
    const int careers = argc > 1 ? std::atoi(argv[1]) : 100;
    const float years = argc > 2 ? static_cast<float>(std::atof(argv[2])) : 0.0f;
    const std::string which = argc > 3 ? argv[3] : "sensible";
    const unsigned firstSeed = argc > 4 ? static_cast<unsigned>(std::atoi(argv[4])) : 1u;
    const std::string fifth = argc > 5 ? argv[5] : "";

    // The game's data from the build tree; user files in a throw-away folder.
    const std::filesystem::path userHome = std::filesystem::temp_directory_path() / "amp-soak-config";
    std::filesystem::create_directories(userHome);
    // Overwrites any existing value, so the careers' user files go only to the temporary folder.
    setenv("XDG_CONFIG_HOME", userHome.c_str(), 1);
    // Files are looked for in the working folder first: work where no data folder shadows
    // the runnable tree's.
    std::filesystem::current_path(userHome);
    // AMP_SOAK_GAME names another copy of the runnable tree, to weigh data under change.
    const char* game = std::getenv("AMP_SOAK_GAME");
    // An empty AMP_SOAK_GAME counts as unset.
    SetResourcesFolder(game && *game ? game : GameDir());

    // "trace": one career in this process, with its yearly lines.
    if (fifth == "trace" || fifth == "days") {
        // In trace mode "all" is parsed as Sensible, and one career runs in this process without a
        // Pool, so a crash ends the program.
        CareerOptions options {firstSeed, ParseStrategy(which), years};
        options.traceDays = fifth == "days";
        const CareerSummary s = PlayCareer(options);
        for (const std::string& line : s.yearly)
            std::printf("%s\n", line.c_str());
        for (size_t y = 0; y < s.income.size(); ++y) {
            std::printf("year %zu income:", y + 1);
            for (int src = 0; src < NUM_INCOME; ++src)
                std::printf(" %s %.0f", IncomeName(src), static_cast<double>(s.income[y][static_cast<size_t>(src)]));
            std::printf("\n");
        }
        std::printf("%s\n", s.Line().c_str());
        for (const std::string& r : s.reports)
            std::printf("  %s\n", r.c_str());
        for (const std::string& b : s.invariantBreaks)
            std::printf("  %s\n", b.c_str());
        // The exit status is 1 when the traced career has reports or invariant breaks.
        return s.Clean() ? 0 : 1;
    }
    // rfind(…, 0) == 0 tests for the prefix "jobs=". Any other fifth word, or none, runs one job;
    // Pool clamps the number to 1..3.
    const int jobs = fifth.rfind("jobs=", 0) == 0 ? std::atoi(fifth.c_str() + 5) : 1;

    std::vector<PlayerStrategy> strategies;
    if (which == "all")
        strategies = {PlayerStrategy::Sensible, PlayerStrategy::Grinder, PlayerStrategy::Star, PlayerStrategy::Reckless,
                      PlayerStrategy::Idle};
    else
        strategies = {ParseStrategy(which)};

    const auto start = std::chrono::steady_clock::now();
    bool clean = true;
    std::vector<Column> columns;
    std::vector<Column> moved;
    std::vector<std::string> problems;
    std::vector<std::string> venues; // the venue table's names, as the careers read it
    for (PlayerStrategy strategy : strategies) {
        // A fresh Pool per strategy: all careers of one strategy finish before the next strategy
        // starts, and done and crashed hold only that strategy's careers.
        Pool pool(jobs);
        // Every strategy plays the same seeds; with seed 1 and 100 careers, those are seeds 1 to
        // 100.
        for (int i = 0; i < careers; ++i)
            pool.Start({firstSeed + static_cast<unsigned>(i), strategy, years});
        pool.Finish();
        std::vector<CareerSummary> summaries;
        for (const auto& [s, line] : pool.done) {
            summaries.push_back(s);
            // The venue names come from the first career that decoded, and are then kept for all
            // strategies.
            if (venues.empty())
                venues = s.venueNames;
            // At most five problems are kept. Each shows the career's line and its first report,
            // or the first invariant break when there is no report.
            if (problems.size() < 5 && !s.Clean())
                problems.push_back(line + "\n    " + (s.reports.empty() ? s.invariantBreaks.front() : s.reports.front()));
        }
        const int crashes = static_cast<int>(pool.crashed.size());
        // If no career of an earlier strategy decoded, venues may still be empty here. That column
        // then has no venue cells, and PrintTable shows "-" for them.
        columns.push_back(Summarise(strategy, summaries, crashes, venues.size()));
        moved.push_back(SummariseMoved(strategy, summaries));
        for (const CareerSummary& s : summaries)
            clean = clean && s.Clean();
        // Crashes make the run unclean as well, giving exit status 1.
        clean = clean && crashes == 0;
    }
    PrintTable(columns, RowNames(venues));
    PrintTable(moved, MovedRowNames());
    for (const std::string& p : problems)
        std::printf("problem: %s\n", p.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d careers of %s per strategy in %.1f s\n", careers,
                years > 0.0f ? (Fixed(years, 1) + " years").c_str() : "the shipped length", seconds);
    return clean ? 0 : 1;
}
