/*
 * Looks in the loaded content tables for values that are valid alone but lead to a reward or bonus
 * the player never gets as promised. Each check works on the tables in memory and reads the CSV
 * file again only once it has a fault to report, to find the line number. Rows and file lines are
 * paired by position, so both must be in the same order.
 */
#include "PayoutCheck.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SaveSystem/Scriptable/CsvTable.h"

namespace {

// The levels at which the data manager offers the over-limit reward.
constexpr int32_t kCriticalRewardLevel = 792;
constexpr int32_t kPowerSwingRewardLevel = 991;
// Zero-based row positions in the upgrade table, used for the loaded data and for the file lines
// alike.
constexpr std::size_t kCriticalChance = 1;
constexpr std::size_t kPowerSwingChance = 3;

// The file lines of a table's rows, for the report; 0 for a row the file lacks.
struct RowLines {
    std::string file;
    std::vector<int> lines;

    int Line(std::size_t row) const { return row < lines.size() ? lines[row] : 0; }
};

RowLines LinesOf(const std::filesystem::path& file) {
    // The table loader reports the syntax faults already.
    std::vector<ContentProblem> ignored;
    const CsvTable table = CsvTable::Read(file, ignored);
    RowLines rows{table.file, {}};
    for (const auto& record : table.records)
        rows.lines.push_back(record.line);
    return rows;
}

// Gives the shortest digits that read back as the same float, so 0.15 is reported as 0.15 and not
// with the extra digits of its stored value.
std::string Short(float v) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(v);
}

// A maxUpgrade of 0 counts as no limit. Otherwise the limit itself can be bought: 792 reaches
// level 792, 791 does not.
bool Reaches(const UpgradeData& row, int32_t level) {
    return row.maxUpgrade == 0 || row.maxUpgrade >= level;
}

}  // namespace

std::vector<ContentProblem> PayoutCheck::UnreachableOverLimitReward(const ContentTables& tables,
                                                                    const std::filesystem::path& contentDir) {
    std::vector<ContentProblem> problems;
    const auto& u = tables.upgradeDatas;
    if (u.size() <= kPowerSwingChance)
        return problems;  // missing rows are reported already
    const UpgradeData& critical = u[kCriticalChance];
    const UpgradeData& powerSwing = u[kPowerSwingChance];
    // Either upgrade is enough. Limits of 500 and 991 pass; 500 and 990 give one problem.
    if (Reaches(critical, kCriticalRewardLevel) || Reaches(powerSwing, kPowerSwingRewardLevel))
        return problems;
    const RowLines rows = LinesOf(contentDir / "tables" / "upgrades.csv");
    const std::string needs = "the over-limit reward needs critical chance level " +
                              std::to_string(kCriticalRewardLevel) + " or power-swing chance level " +
                              std::to_string(kPowerSwingRewardLevel);
    problems.push_back({rows.file, rows.Line(kCriticalChance),
                        needs + ": 'maxUpgrade' must reach one of them, not " +
                            std::to_string(critical.maxUpgrade) + " here and " +
                            std::to_string(powerSwing.maxUpgrade) + " for upgrade 3"});
    return problems;
}

std::vector<ContentProblem> PayoutCheck::RoundedPlaceGoldRates(const ContentTables& tables,
                                                               const std::filesystem::path& contentDir) {
    std::vector<ContentProblem> problems;
    std::optional<RowLines> rows;
    for (std::size_t i = 0; i < tables.placeDatas.size(); ++i) {
        const float rate = tables.placeDatas[i].addGoldRate;
        // A float multiple of 0.1 is a few ulps off a whole number of tenths; anything else is far off.
        const double tenths = static_cast<double>(rate) * 10.0;
        // 0.1 stored as a float gives about 1.00000001 tenths and passes; 0.15 gives about 1.5,
        // half a tenth from the nearest whole number, and is reported. A rate that is not finite
        // makes the difference NaN, which fails the comparison and is reported too.
        if (std::abs(tenths - std::round(tenths)) <= 1e-4)
            continue;
        // Read at the first bad rate and kept for the later ones, so the file is opened at most
        // once per call.
        if (!rows)
            rows = LinesOf(contentDir / "tables" / "places.csv");
        problems.push_back({rows->file, rows->Line(i),
                            "the hero's place gold bonus is rounded to one decimal: 'addGoldRate' must be a "
                            "multiple of 0.1, not " +
                                Short(rate)});
    }
    return problems;
}
