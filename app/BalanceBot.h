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
    std::int32_t forestGrade = 0;
    std::int32_t infinityGrade = 0;
    std::int32_t cavesCleared = 0;  ///< cave maps cleared for good
    std::int64_t darkGems = 0;
    std::int32_t questIndex = 0;  ///< the current quest; the quest-row count once all are claimed
};

/// Simulated seconds from the run's start to the first time something happened; none when it never did.
struct BalanceMilestones {
    std::optional<double> firstChallengeTaken;
    std::optional<double> firstChallengeWon;
    std::optional<double> firstMerge;
    std::optional<double> firstOtterVisit;
    std::optional<double> quest10Reached;  ///< quest 10 became the current quest
    std::optional<double> quest30Reached;
    std::optional<double> allQuestsClaimed;  ///< the last quest row was claimed
    std::optional<double> firstCaveCleared;
};

/// What a run gives back.
struct BalanceRunResult {
    std::vector<BalanceRow> rows;
    BalanceMilestones milestones;
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
    std::int64_t challengesWon = 0;
    std::int64_t challengesLost = 0;
    std::int64_t cavesWon = 0;
    std::int64_t cavesLost = 0;
    std::int64_t forestWon = 0;
    std::int64_t forestLost = 0;
    std::int64_t forestClearings = 0;
    std::int64_t infinityRuns = 0;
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
    void ClaimAchievements();
    void BuySkins();
    bool TakeChallenge();
    void RunChallenge(bool tapping);
    // Takes the day's free passes, then fights the forest level when the damage can win it, or clears
    // a level already won with the passes beyond a small reserve; true when a fight was entered.
    bool VisitForest();
    void RunForest(bool tapping);
    // Plays a taken mode to its end: the countdown, the fight, and the way back to the normal stage.
    void PlayModeToTheEnd(bool tapping);
    // --- quests ---
    void WorkOnQuest();
    void ClaimQuests();
    void ShopFor(const char* button);
    void UseBuff(const char* row, const char* button);
    void CloseGiftWhenDone();
    bool TakeInfinity();
    void RunInfinity(bool tapping);
    double RecentDamagePerSecond() const;
    // The cave: enters the next map when its grade lock is reached and the damage of the last minute
    // would fell its golem inside the clock; then plays the fight to its end.
    bool TakeCave();
    void RunCave(bool tapping);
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
    double caveNeedsDamage = 0.0;       // the same for the cave's next map
};
