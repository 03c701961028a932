/*
 * Turns the command line into one job: printing a table of grades, forest grades or upgrades as
 * CSV on stdout, or running the bot and writing its CSV and optional plot. RunBalance looks for
 * --simulate first and then leaves all arguments to ParseSimulate and Simulate; otherwise it
 * settles on one mode before it reads the grade list. Arguments are checked in full before a table
 * is printed or a run starts. The exit code is 0 on success, 1 when the content tables have
 * problems and 2 for whatever goes through Fail.
 */
#include "BalanceTool.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <tl/expected.hpp>

#include "BalanceBot.h"
#include "BalancePlot.h"
#include "Manager/GradeCurves.h"
#include "SaveSystem/Scriptable/ContentTables.h"

namespace {

// A list this long is a typing slip (1-10000000000), not a table a designer reads.
constexpr size_t kMaxRows = 1'000'000;

// The upgrade levels a designer checks: the first ones, the hundred-level cost steps and the late game.
constexpr int32_t kUpgradeLevels[] = {1, 2, 10, 50, 99, 100, 101, 500, 1000};

constexpr const char* kUsage =
    "usage: lumbrith balance --grades LIST | --forest-grades LIST | --upgrades [--content DIR] "
    "(LIST: numbers and ranges A-B, e.g. 1-10,50,1000) | --simulate HOURS [--strategy tapper|idler] "
    "[--seed N] --csv FILE [--plot FILE.png] [--data-dir DIR]";

// A day of play is what designers look at; a month is already a typing slip.
constexpr double kMaxSimulatedHours = 24.0 * 31.0;

// Reads one number of a list entry. `text` is the number alone and `item` the whole entry, so that
// a bad end such as the x in "5-x" is reported with its range.
tl::expected<int32_t, std::string> ParseGrade(std::string_view text, std::string_view item) {
    // Digits only: a sign would be ambiguous with the "-" of a range.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return tl::unexpected("\"" + std::string(item) + "\" is not a grade or a range A-B");
    }
    // Parsed in 64 bits so that 2147483648 can be read and then refused by the comparison. A
    // number too long even for 64 bits shows up in parsed.ec.
    int64_t value = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    if (parsed.ec != std::errc{} || value > std::numeric_limits<int32_t>::max()) {
        return tl::unexpected("grade " + std::string(text) + " is beyond the highest grade 2147483647");
    }
    // With digits only, the one value that gets here is zero, however many zeros were typed.
    if (value < 1) {
        return tl::unexpected("grade " + std::string(text) + " is below the first grade 1");
    }
    return static_cast<int32_t>(value);
}

// "1-10,50,1000" -> 1, 2, ..., 10, 50, 1000, in the order given.
tl::expected<std::vector<int32_t>, std::string> ParseGradeList(std::string_view list) {
    if (list.empty()) {
        return tl::unexpected(std::string("the list is empty"));
    }
    std::vector<int32_t> grades;
    size_t start = 0;
    while (true) {
        // In "1-10,50" the comma at 4 gives the item "1-10" and the next start 5; no further comma
        // is found, so substr gets npos as its length and takes the rest, "50".
        const size_t comma = list.find(',', start);
        const std::string_view item =
            list.substr(start, comma == std::string_view::npos ? comma : comma - start);
        // A comma at the end is caught here too: in "5," the next start equals the list's length,
        // which substr allows, and the item comes out empty.
        if (item.empty()) {
            return tl::unexpected(std::string("an empty entry (two commas in a row, or one at an end)"));
        }
        // The search skips the first character, so "-5" is not split and fails the digit check as
        // a whole. In "5-" the second half is empty and fails there.
        const size_t dash = item.find('-', 1);
        const auto first = ParseGrade(item.substr(0, dash), item);
        if (!first) {
            return tl::unexpected(first.error());
        }
        int32_t last = *first;
        if (dash != std::string_view::npos) {
            const auto to = ParseGrade(item.substr(dash + 1), item);
            if (!to) {
                return tl::unexpected(to.error());
            }
            if (*to < *first) {
                return tl::unexpected("the range " + std::string(item) + " runs backwards");
            }
            last = *to;
        }
        // Checked before the range is expanded, so a huge range costs no memory. The limit covers
        // the whole list: "1-600000,1-600000" is refused at its second entry, with 1,200,000
        // grades.
        if (grades.size() + static_cast<size_t>(int64_t{last} - *first + 1) > kMaxRows) {
            return tl::unexpected("more than " + std::to_string(kMaxRows) + " grades");
        }
        // The counter is 64 bits wide because a range may end at 2147483647, where a 32-bit
        // counter would overflow on its last increment. Duplicates are kept.
        for (int64_t g = *first; g <= last; ++g) {
            grades.push_back(static_cast<int32_t>(g));
        }
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    return grades;
}

// Uses the shortest text that reads back as the same float, so 0.1f prints as 0.1 without the
// extra digits of its exact value.
std::string FloatText(float value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("nan");
}

// Prints a line per grade in the order given. The casts make the arguments match %lld whatever
// type the platform uses for 64-bit integers.
void PrintGrades(const std::vector<int32_t>& grades) {
    std::printf("grade,hp,price\n");
    for (int32_t g : grades) {
        std::printf("%d,%lld,%lld\n", g, static_cast<long long>(GradeCurves::NormalHp(g).baseHP),
                    static_cast<long long>(GradeCurves::NormalPrice(g).price));
    }
}

// The same for forest levels: hit points and price are printed as 64-bit values, the three reward
// counts as plain ints.
void PrintForestGrades(const std::vector<int32_t>& grades) {
    std::printf("forest_grade,hp,price,dark_gems,gems,apples\n");
    for (int32_t f : grades) {
        std::printf("%d,%lld,%lld,%d,%d,%d\n", f, static_cast<long long>(GradeCurves::ForestHp(f).baseHP),
                    static_cast<long long>(GradeCurves::ForestPrice(f).price),
                    GradeCurves::ForestDarkgemCount(f), GradeCurves::ForestGemCount(f),
                    GradeCurves::ForestAppleCount(f));
    }
}

// The levels shown for one upgrade: the usual checkpoints up to its highest level, and that level itself.
std::vector<int32_t> LevelsOf(const UpgradeData& row) {
    std::vector<int32_t> levels;
    // A maxUpgrade of zero or less means no limit, and then all the checkpoints are listed.
    const bool capped = row.maxUpgrade > 0;
    for (int32_t level : kUpgradeLevels) {
        if (!capped || level <= row.maxUpgrade) {
            levels.push_back(level);
        }
    }
    // Past the last checkpoint too: a limit such as 99,990 is where a designer most needs the cost.
    if (capped && (levels.empty() || levels.back() != row.maxUpgrade)) {
        // A limit of 60 gives 1, 2, 10, 50 and then 60. A limit of 100 is already the last
        // checkpoint kept, so it isn't listed twice.
        levels.push_back(row.maxUpgrade);
    }
    return levels;
}

// Prints cost and value for the chosen levels of each upgrade. If the tables have problems, they
// all go to stderr and stdout stays empty, without even the header.
int PrintUpgrades(const std::filesystem::path& contentDir) {
    const ContentTables tables = ContentTables::Load(contentDir);
    if (!tables.Ok()) {
        for (const auto& problem : tables.problems) {
            std::fprintf(stderr, "%s\n", problem.ToString().c_str());
        }
        return 1;
    }
    std::printf("upgrade,level,cost,value\n");
    for (size_t i = 0; i < tables.upgradeDatas.size(); ++i) {
        const UpgradeData& row = tables.upgradeDatas[i];
        for (int32_t level : LevelsOf(row)) {
            // hasInt decides which of the row's two value curves is meant; both are turned into
            // text here so that one printf format serves them.
            const std::string value = row.hasInt ? std::to_string(row.GetLevelPerPoint(level))
                                                 : FloatText(row.GetLevelPerPointFloat(level));
            // The upgrade column is the row's position in the table, counted from 0.
            std::printf("%zu,%d,%lld,%s\n", i, level, static_cast<long long>(row.GetLevelPerCost(level)),
                        value.c_str());
        }
    }
    return 0;
}

// Returns the exit code, so callers can report and leave in one statement. The 2 sets these
// failures apart from the 1 for content problems.
int Fail(const std::string& message) {
    std::fprintf(stderr, "balance: %s\n", message.c_str());
    return 2;
}

// The --simulate options, checked before the long run starts.
struct SimulateRequest {
    BalanceRunOptions run;
    // Empty until --csv is read; ParseSimulate refuses a request that leaves it so.
    std::filesystem::path csv;
    // Without a value no picture is drawn.
    std::optional<std::filesystem::path> plot;
};

// Milestones are kept in seconds and shown in minutes: 90 seconds print as 1.5.
void PrintMilestone(const char* what, const std::optional<double>& seconds) {
    if (seconds) {
        std::printf("%s: %.1f simulated minutes\n", what, *seconds / 60.0);
    } else {
        std::printf("%s: not in this run\n", what);
    }
}

int Simulate(const SimulateRequest& request) {
    // Written before the run as well, so a folder that cannot take the file fails at once.
    std::FILE* out = std::fopen(request.csv.string().c_str(), "wb");
    // Opening with "wb" has already emptied an existing file, so its old rows are gone even if the
    // run then fails.
    if (out == nullptr) {
        return Fail("cannot write the CSV file " + request.csv.string());
    }
    const auto result = BalanceBot::Run(request.run);
    if (!result) {
        std::fclose(out);
        return Fail(result.error());
    }
    const std::string csv = BalanceBot::CsvText(result->rows);
    const bool written = std::fwrite(csv.data(), 1, csv.size(), out) == csv.size();
    // fclose stands first in the condition so that the file is closed even after a short write.
    // Its result counts as well, since buffered bytes may reach the disk only now.
    if (std::fclose(out) != 0 || !written) {
        return Fail("could not finish the CSV file " + request.csv.string());
    }
    const char* strategy = BalanceBot::NameOf(request.run.strategy);
    // The CSV is complete and closed by now, so a failed plot changes the exit code but leaves the
    // rows on disk.
    if (request.plot) {
        char title[128];
        // snprintf cuts a title that would not fit the buffer.
        std::snprintf(title, sizeof title, "%s, seed %llu: grade and gold over %g simulated hours", strategy,
                      static_cast<unsigned long long>(request.run.seed), request.run.hours);
        if (auto drawn = BalancePlot::Write(result->rows, title, *request.plot); !drawn) {
            return Fail("could not write the plot " + request.plot->string() + ": " + drawn.error());
        }
    }
    const BalanceMilestones& m = result->milestones;
    PrintMilestone("first challenge taken", m.firstChallengeTaken);
    PrintMilestone("first challenge won", m.firstChallengeWon);
    PrintMilestone("first merge", m.firstMerge);
    PrintMilestone("first otter visit", m.firstOtterVisit);
    PrintMilestone("quest 10 reached", m.quest10Reached);
    PrintMilestone("quest 30 reached", m.quest30Reached);
    PrintMilestone("every quest claimed", m.allQuestsClaimed);
    // back() needs at least one row.
    if (!result->rows.empty()) {
        std::printf("grade at the end: %d\n", result->rows.back().grade);
    }
    std::printf("challenges won %lld, lost %lld\n", static_cast<long long>(result->challengesWon),
                static_cast<long long>(result->challengesLost));
    // Guards the division when no wall time was measured. 3600 simulated seconds in 4 wall seconds
    // give 900.
    const double speed = result->wallSeconds > 0.0 ? result->simulatedSeconds / result->wallSeconds : 0.0;
    std::printf("%s: %.0f simulated seconds in %.1f wall seconds (%.0f simulated seconds per wall second)\n",
                strategy, result->simulatedSeconds, result->wallSeconds, speed);
    return 0;
}

// Parses the arguments of a --simulate run (argv[0] is "balance").
tl::expected<SimulateRequest, std::string> ParseSimulate(int argc, char** argv) {
    SimulateRequest request;
    bool hoursGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Every option here takes a value, so one check serves them all. It comes before the name
        // is looked at: an unknown word in last place is reported as needing a value.
        if (i + 1 >= argc) {
            return tl::unexpected(std::string(arg) + " needs a value");
        }
        // Moves past the value, so the loop's own step lands on the next option. When an option is
        // repeated, the later value wins.
        const std::string value = argv[++i];
        if (arg == "--simulate") {
            double hours = 0.0;
            const auto parsed = std::from_chars(value.data(), value.data() + value.size(), hours);
            // The end pointer must reach the end of the text, which refuses "2h". Writing !(hours
            // > 0.0) instead of hours <= 0.0 also refuses "nan", for which both comparisons are
            // false.
            if (parsed.ec != std::errc{} || parsed.ptr != value.data() + value.size() || !(hours > 0.0) ||
                hours > kMaxSimulatedHours) {
                return tl::unexpected("--simulate takes hours above 0 and up to " +
                                      std::to_string(static_cast<int>(kMaxSimulatedHours)) + ", not \"" +
                                      value + "\"");
            }
            request.run.hours = hours;
            hoursGiven = true;
        } else if (arg == "--strategy") {
            const auto strategy = BalanceBot::StrategyNamed(value);
            if (!strategy) {
                return tl::unexpected("unknown strategy \"" + value + "\" (tapper or idler)");
            }
            request.run.strategy = *strategy;
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            const auto parsed = std::from_chars(value.data(), value.data() + value.size(), seed);
            // from_chars takes no minus sign for an unsigned type, so "-1" fails, and "1.5" fails
            // because parsing stops at the point.
            if (parsed.ec != std::errc{} || parsed.ptr != value.data() + value.size()) {
                return tl::unexpected("--seed takes a whole number, not \"" + value + "\"");
            }
            request.run.seed = seed;
        } else if (arg == "--csv") {
            request.csv = value;
        } else if (arg == "--plot") {
            request.plot = value;
        } else if (arg == "--data-dir") {
            request.run.dataDir = value;
        } else if (arg == "--content") {
            request.run.contentDir = value;
        } else {
            return tl::unexpected("unknown argument \"" + std::string(arg) + "\"");
        }
    }
    // Checked after the loop because the options may come in any order.
    if (!hoursGiven) {
        return tl::unexpected(std::string("--simulate needs its hours"));
    }
    if (request.csv.empty()) {
        return tl::unexpected(std::string("--simulate needs --csv FILE"));
    }
    return request;
}

}  // namespace

int RunBalance(int argc, char** argv) {
    enum class Mode { None, Grades, ForestGrades, Upgrades };
    Mode mode = Mode::None;
    std::string list;
    std::filesystem::path contentDir = LUMBRITH_CONTENT_DIR;
    // A separate pass, so --simulate is found wherever it stands and the loop below never meets
    // its options.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--simulate") {
            const auto request = ParseSimulate(argc, argv);
            if (!request) {
                return Fail(request.error() + "; " + kUsage);
            }
            return Simulate(*request);
        }
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        Mode next = Mode::None;
        if (arg == "--grades") {
            next = Mode::Grades;
        } else if (arg == "--forest-grades") {
            next = Mode::ForestGrades;
        } else if (arg == "--upgrades") {
            next = Mode::Upgrades;
        } else if (arg == "--content") {
            if (i + 1 >= argc) {
                return Fail("--content needs a folder");
            }
            contentDir = argv[++i];
            // Skips the mode check below: --content is not a mode and may stand before or after
            // one. Only PrintUpgrades uses the folder.
            continue;
        } else if (arg == "--help" || arg == "-h") {
            std::printf("%s\n", kUsage);
            return 0;
        } else {
            return Fail("unknown argument \"" + std::string(arg) + "\"; " + kUsage);
        }
        // Naming the same mode twice is refused as well, so `list` is filled at most once.
        if (mode != Mode::None) {
            return Fail("give only one of --grades, --forest-grades and --upgrades");
        }
        mode = next;
        // --upgrades is the one mode without a list; for the others the next argument is taken as
        // it is and checked after the loop.
        if (mode != Mode::Upgrades) {
            if (i + 1 >= argc) {
                return Fail(std::string(arg) + " needs a list of grades, e.g. 1-10,50,1000");
            }
            list = argv[++i];
        }
    }
    // The modes with a list leave the switch and share the parsing below. No mode at all counts as
    // an error, so the usage goes to stderr, unlike with --help.
    switch (mode) {
        case Mode::None:
            return Fail(kUsage);
        case Mode::Upgrades:
            return PrintUpgrades(contentDir);
        case Mode::Grades:
        case Mode::ForestGrades:
            break;
    }
    // The whole list is parsed before the first line is printed, so a bad entry at its end leaves
    // no half table on stdout.
    const auto grades = ParseGradeList(list);
    if (!grades) {
        return Fail("bad grade list \"" + list + "\": " + grades.error());
    }
    if (mode == Mode::Grades) {
        PrintGrades(*grades);
    } else {
        PrintForestGrades(*grades);
    }
    return 0;
}
