#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

namespace engine {
class Engine;
}

class Target;
class UpgradeSlot;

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

private:
    static constexpr int kDamageWindowSeconds = 60;
    static constexpr int kUpgradeRows = 11;

    BalanceBot(engine::Engine& game, const BalanceRunOptions& options);
    BalanceRunResult Play();

    bool Done() const;
    double Seconds() const;
    void Frame();
    void Observe();
    void WriteRow();
    bool Press(const char* name);
    bool IsActive(const char* name) const;
    void PlayFrame(bool tapping);
    void CheckIn();
    void StartGame();
    void BuyUpgrades();
    void MergeAxes();
    void BuySkins();
    bool TakeChallenge();
    void RunChallenge(bool tapping);
    double RecentDamagePerSecond() const;
    UpgradeSlot* Slot(int row);

    engine::Engine& game;
    const BalanceRunOptions& options;
    const std::int64_t endFrame;
    std::int64_t frame = 0;
    BalanceRunResult result;

    // What the stage showed last frame, to see fellings and hits.
    const Target* lastTarget = nullptr;
    std::int64_t lastHp = 0;
    bool lastDying = false;
    std::int64_t felled = 0;
    std::int32_t felledThisMinute = 0;
    // The last minute, second by second: damage landed, and frames a tree stood to be hit.
    std::array<std::int64_t, kDamageWindowSeconds> damageBySecond{};
    std::array<std::int32_t, kDamageWindowSeconds> standingFrames{};
    std::array<UpgradeSlot*, kUpgradeRows> slots{};
    double challengeNeedsDamage = 0.0;  // after a loss: the damage rate to reach before trying again
};
