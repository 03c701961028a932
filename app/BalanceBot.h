#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

/// How the balance bot plays: `tapper` taps all the time, `idler` lets the automatic swings work and
/// looks in once an hour.
enum class BalanceStrategy { Tapper, Idler };

/// One simulated run of the balance bot.
struct BalanceRunOptions {
    double hours = 1.0;
    BalanceStrategy strategy = BalanceStrategy::Tapper;
    std::uint64_t seed = 1;
    /// Where the game keeps its save; empty = a fresh temporary folder, removed afterwards.
    std::filesystem::path dataDir;
    std::filesystem::path contentDir = LUMBRITH_CONTENT_DIR;
};

/// The player's standing at the end of one simulated minute, as the CSV has it.
struct BalanceRow {
    std::int32_t minute = 0;
    std::int32_t grade = 0;
    std::int64_t gold = 0;
    std::int32_t gems = 0;
    std::int64_t apples = 0;
    std::int32_t bestAxe = -1;  ///< the highest axe grade held, -1 with none
    std::int64_t upgradeLevelsSum = 0;
    std::int64_t treesFelled = 0;  ///< since the run began
    std::int32_t treesThisMinute = 0;
};

/// Simulated seconds from the run's start to the first time something happened; none when it never did.
struct BalanceMilestones {
    std::optional<double> firstChallengeTaken;
    std::optional<double> firstChallengeWon;
    std::optional<double> firstMerge;
    std::optional<double> firstOtterVisit;
};

/// What a run gives back.
struct BalanceRunResult {
    std::vector<BalanceRow> rows;
    BalanceMilestones milestones;
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
    std::int64_t challengesWon = 0;
    std::int64_t challengesLost = 0;
};

/// The balance bot: plays the real game headless, the scene and content of a player's run, through the
/// controls an input script reaches (presses by name, taps at fractions of the screen). It reads the record
/// and the stage to decide, and never changes them itself.
class BalanceBot {
public:
    /// The strategy of that name ("tapper", "idler"), or none.
    static std::optional<BalanceStrategy> StrategyNamed(std::string_view name);
    /// The strategy's name.
    static const char* NameOf(BalanceStrategy strategy);
    /// Plays the run; an error when the game could not start or its save could not be written.
    static tl::expected<BalanceRunResult, std::string> Run(const BalanceRunOptions& options);
    /// The CSV text of the rows, header first.
    static std::string CsvText(const std::vector<BalanceRow>& rows);
};
