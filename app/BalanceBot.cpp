#include "BalanceBot.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "GameApp.h"
#include "Manager/GradeCurves.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Object/Player.h"
#include "Object/Target.h"
#include "SaveSystem/SaveSystem.h"
#include "SaveSystem/Scriptable/HewlingData.h"
#include "SaveSystem/Scriptable/OtterData.h"
#include "SaveSystem/Scriptable/PlaceData.h"
#include "Types/PriceType.h"
#include "UI/UpgradeSlot.h"
#include "engine/core/Numbers.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Node.h"

namespace {

constexpr std::int64_t kFramesPerSecond = 60;
constexpr std::int64_t kFramesPerMinute = 60 * kFramesPerSecond;
// Ten taps a second: a touch begins on one frame of every six and ends on the next.
constexpr std::int64_t kTapPeriodFrames = kFramesPerSecond / 10;
// Where the tree stands on a portrait screen, as a player's thumb finds it.
constexpr float kTreeX = 0.5f;
constexpr float kTreeY = 0.6f;
constexpr std::int64_t kTapFinger = std::int64_t{1} << 40;
// How often each strategy looks at its purchases, in frames.
constexpr std::int64_t kTapperCheckInFrames = 10 * kFramesPerSecond;
constexpr std::int64_t kIdlerCheckInFrames = 3600 * kFramesPerSecond;
// A challenge is taken when the hero's recent damage fells its tree this much ahead of the clock.
constexpr double kChallengeMargin = 1.25;
// The countdown before a challenge tree stands, and a little for its walk in.
constexpr double kChallengeLeadSeconds = 1.0;
// After a lost challenge the damage must grow this much before the next try.
constexpr double kRetryGrowth = 1.2;
// One shopping visit buys at most this many levels, so a rich idler still plays on.
constexpr int kMaxPurchasesPerVisit = 3000;
constexpr int kMaxChallengesPerVisit = 200;
constexpr std::int64_t kChallengeSeconds = 30;

struct ChallengeEntry {
    const char* button;
    std::int32_t extra;  // grades above the player's the tree is made for
    std::int32_t gems;
};

// Biggest first: the bot takes the largest step its damage and gems allow.
constexpr std::array<ChallengeEntry, 3> kChallengeEntries{{
    {"ChallengeTenButton", 10, 50},
    {"ChallengeFiveButton", 5, 25},
    {"ChallengeStartButton", 0, 0},
}};

DM* Data() {
    return DM::inst;
}

GM* Manager() {
    return GM::inst;
}

}  // namespace

BalanceBot::BalanceBot(engine::Engine& game, const BalanceRunOptions& options)
    : game(game),
      options(options),
      endFrame(static_cast<std::int64_t>(std::llround(options.hours * 3600.0 * kFramesPerSecond))) {}

bool BalanceBot::Done() const {
    return frame >= endFrame || game.Stopped();
}

double BalanceBot::Seconds() const {
    return static_cast<double>(frame) / kFramesPerSecond;
}

bool BalanceBot::IsActive(const char* name) const {
    return game.GetInput().controls.IsActive(name);
}

// --- frames and what the bot sees in them ---

void BalanceBot::Frame() {
    game.Step();
    ++frame;
    Observe();
    if (frame % kFramesPerMinute == 0) {
        WriteRow();
    }
}

void BalanceBot::Observe() {
    const GM* gm = Manager();
    if (gm == nullptr || gm->spawnManager == nullptr) {
        return;
    }
    if (gm->stageHasOtter && !result.milestones.firstOtterVisit) {
        result.milestones.firstOtterVisit = Seconds();
    }
    const Target* target = gm->spawnManager->currentTarget;
    const std::int64_t hp = target != nullptr ? target->GetCurrentTargetHp() : 0;
    const bool dying = target != nullptr && target->inDying;
    const size_t second = static_cast<size_t>((frame / kFramesPerSecond) % kDamageWindowSeconds);
    if (frame % kFramesPerSecond == 0) {
        // A new second starts: its slot of the window, a minute old, is emptied before it fills.
        damageBySecond[second] = 0;
        standingFrames[second] = 0;
    }
    if (target != nullptr && target == lastTarget && !lastDying) {
        // Time a tree stood to be hit, and the full damage of each swing that landed (the last blow's
        // overkill counts too: a challenge tree is far bigger than the tree it fell on).
        ++standingFrames[second];
        if (hp < lastHp && gm->p != nullptr) {
            damageBySecond[second] = engine::SatAdd(damageBySecond[second], gm->p->GetDamage());
        }
    }
    if (dying && !(lastDying && target == lastTarget) && hp <= 0) {
        ++felled;
        ++felledThisMinute;
    }
    lastTarget = target;
    lastHp = hp;
    lastDying = dying;
}

double BalanceBot::RecentDamagePerSecond() const {
    // The slot of the second now filling is left out: it holds only part of its second.
    const size_t now = static_cast<size_t>((frame / kFramesPerSecond) % kDamageWindowSeconds);
    double damage = 0.0;
    std::int64_t frames = 0;
    for (size_t s = 0; s < kDamageWindowSeconds; ++s) {
        if (s != now) {
            damage += static_cast<double>(damageBySecond[s]);
            frames += standingFrames[s];
        }
    }
    return frames > 0 ? damage * kFramesPerSecond / static_cast<double>(frames) : 0.0;
}

void BalanceBot::WriteRow() {
    BalanceRow row;
    row.minute = static_cast<std::int32_t>(frame / kFramesPerMinute);
    if (const DM* dm = Data()) {
        const GameData& data = dm->gameData;
        row.grade = data.playerGrade;
        row.gold = data.twig;
        row.gems = data.diamond;
        row.apples = data.apple;
        for (size_t g = data.axeCounts.size(); g > 0; --g) {
            if (data.axeCounts[g - 1] > 0) {
                row.bestAxe = static_cast<std::int32_t>(g - 1);
                break;
            }
        }
        for (std::int32_t level : data.upgradeLevels) {
            row.upgradeLevelsSum += level;
        }
    }
    row.treesFelled = felled;
    row.treesThisMinute = felledThisMinute;
    felledThisMinute = 0;
    result.rows.push_back(row);
}

bool BalanceBot::Press(const char* name) {
    if (Done()) {
        return false;
    }
    bool pressed = false;
    const std::string control(name);
    game.InjectNextFrame([&pressed, control](engine::Input& in) { pressed = in.controls.Press(control); });
    Frame();
    return pressed;
}

void BalanceBot::PlayFrame(bool tapping) {
    if (tapping) {
        const engine::Vec2 at{kTreeX * static_cast<float>(game.GetInput().ScreenWidth()),
                              kTreeY * static_cast<float>(game.GetInput().ScreenHeight())};
        const std::int64_t phase = frame % kTapPeriodFrames;
        if (phase == 0) {
            game.InjectNextFrame(
                [at](engine::Input& in) { in.InjectTouch(kTapFinger, at, engine::TouchPhase::Began); });
        } else if (phase == 1) {
            game.InjectNextFrame(
                [at](engine::Input& in) { in.InjectTouch(kTapFinger, at, engine::TouchPhase::Ended); });
        }
    }
    Frame();
}

// --- what the bot does when it looks in ---

void BalanceBot::StartGame() {
    // A first run asks for the terms before anything else.
    if (IsActive("TermAgreeButton") || IsActive("TermServiceToggle")) {
        Press("TermServiceToggle");
        Press("TermPrivacyToggle");
        Press("TermAgreeButton");
    }
}

void BalanceBot::CheckIn() {
    const GM* gm = Manager();
    if (gm == nullptr || gm->stageState != StageState::NORMAL) {
        return;  // a mode is running: its clock is not paused for shopping
    }
    if (IsActive("GiftCloseButton")) {
        Press("GiftCloseButton");
    }
    if (gm->p != nullptr && !gm->p->IsAutoRunning() && IsActive("AutoButton")) {
        Press("AutoButton");
    }
    MergeAxes();
    BuyUpgrades();
    BuySkins();
}

UpgradeSlot* BalanceBot::Slot(int row) {
    UpgradeSlot*& slot = slots[static_cast<size_t>(row)];
    if (slot == nullptr) {
        if (engine::Node* button = game.GetScene().FindNode("UpgradeBuyButton" + std::to_string(row))) {
            slot = button->GetComponentInParent<UpgradeSlot>();
        }
    }
    return slot;
}

void BalanceBot::BuyUpgrades() {
    const DM* dm = Data();
    if (dm == nullptr || !IsActive("BottomButton1")) {
        return;
    }
    if (!Press("BottomButton1")) {
        return;
    }
    std::array<bool, kUpgradeRows> refused{};
    for (int bought = 0; bought < kMaxPurchasesPerVisit && !Done();) {
        // The cheapest level the purse can pay for now, in whichever currency the row asks.
        int best = -1;
        std::int64_t bestPrice = 0;
        for (int row = 0; row < kUpgradeRows; ++row) {
            UpgradeSlot* slot = refused[static_cast<size_t>(row)] ? nullptr : Slot(row);
            if (slot == nullptr || static_cast<size_t>(row) >= dm->gameData.upgradeLevels.size() ||
                !slot->CanUpgrade()) {
                continue;
            }
            const std::int64_t price = slot->PriceAt(dm->gameData.upgradeLevels[static_cast<size_t>(row)]);
            std::int64_t purse = 0;
            switch (dm->upgradeDatas[static_cast<size_t>(row)].priceType) {
                case PriceType::GOLD:
                    purse = dm->GetTwig();
                    break;
                case PriceType::APPLE:
                    purse = dm->GetApple();
                    break;
                case PriceType::DARKGEM:
                    purse = dm->GetDarkGem();
                    break;
                default:
                    continue;
            }
            if (price <= purse && (best < 0 || price < bestPrice)) {
                best = row;
                bestPrice = price;
            }
        }
        if (best < 0) {
            break;
        }
        const std::int32_t before = dm->gameData.upgradeLevels[static_cast<size_t>(best)];
        const std::string name = "UpgradeBuyButton" + std::to_string(best);
        if (!Press(name.c_str()) || dm->gameData.upgradeLevels[static_cast<size_t>(best)] == before) {
            refused[static_cast<size_t>(best)] = true;
            continue;
        }
        ++bought;
    }
    if (IsActive("UpgradeRewardButton")) {
        Press("UpgradeRewardButton");
    }
    Press("UpgradeCloseButton");
}

void BalanceBot::MergeAxes() {
    DM* dm = Data();
    if (dm == nullptr || !IsActive("BottomButton2")) {
        return;
    }
    const bool canMerge = dm->CanMergeAxe();
    std::int32_t best = -1;
    for (size_t g = dm->gameData.axeCounts.size(); g > 0; --g) {
        if (dm->gameData.axeCounts[g - 1] > 0) {
            best = static_cast<std::int32_t>(g - 1);
            break;
        }
    }
    if (!canMerge && best == dm->gameData.selectedAxeNumber) {
        return;
    }
    if (!Press("BottomButton2")) {
        return;
    }
    if (canMerge && Press("AxeMergeAllButton") && !result.milestones.firstMerge) {
        result.milestones.firstMerge = Seconds();
    }
    for (size_t g = dm->gameData.axeCounts.size(); g > 0; --g) {
        if (dm->gameData.axeCounts[g - 1] > 0) {
            best = static_cast<std::int32_t>(g - 1);
            break;
        }
    }
    if (best >= 0 && best != dm->gameData.selectedAxeNumber) {
        Press(("AxeEquipButton" + std::to_string(best)).c_str());
    }
    Press("AxeCloseButton");
}

// --- skins: each visit buys the cheapest looks the gems pay for, and wears each one bought (a kind's later
// rows cost more and give more) ---

void BalanceBot::BuySkins() {
    const DM* dm = Data();
    if (dm == nullptr || !IsActive("BottomButton3")) {
        return;
    }
    const GameData& data = dm->gameData;
    struct Kind {
        int tab;
        std::vector<std::int32_t> prices;
        const std::vector<std::int32_t>& unlock;
    };
    std::array<Kind, 3> kinds{
        {{0, {}, data.placeUnlock}, {1, {}, data.hewlingUnlock}, {2, {}, data.otterUnlock}}};
    for (const PlaceData& row : dm->placeDatas) {
        kinds[0].prices.push_back(row.PlacePrice);
    }
    for (const HewlingData& row : dm->HewlingDatas) {
        kinds[1].prices.push_back(row.SkinPrice);
    }
    for (const OtterData& row : dm->otterDatas) {
        kinds[2].prices.push_back(row.SkinPrice);
    }
    auto owned = [](const Kind& kind, size_t row) {
        return row < kind.unlock.size() && kind.unlock[row] != 0;
    };
    bool opened = false;
    std::array<bool, 3> refused{};
    while (!Done()) {
        const Kind* best = nullptr;
        size_t bestRow = 0;
        for (const Kind& kind : kinds) {
            for (size_t row = 1; row < kind.prices.size() && !refused[static_cast<size_t>(kind.tab)]; ++row) {
                const std::int32_t price = kind.prices[row];
                if (!owned(kind, row) && price <= dm->GetDiamond() &&
                    (best == nullptr || price < best->prices[bestRow])) {
                    best = &kind;
                    bestRow = row;
                }
            }
        }
        if (best == nullptr) {
            break;
        }
        if (!opened && !(opened = Press("BottomButton3"))) {
            return;
        }
        const std::string tab = "SkinTabButton" + std::to_string(best->tab);
        if (IsActive(tab.c_str())) {
            Press(tab.c_str());  // the tab shown cannot be pressed
        }
        const std::string row = std::to_string(bestRow);
        if (!Press(("SkinBuyButton" + row).c_str()) || !owned(*best, bestRow)) {
            refused[static_cast<size_t>(best->tab)] = true;
            continue;
        }
        Press(("SkinSelectButton" + row).c_str());
    }
    if (opened) {
        Press("SkinCloseButton");
    }
}

bool BalanceBot::TakeChallenge() {
    const DM* dm = Data();
    const GM* gm = Manager();
    if (dm == nullptr || gm == nullptr || gm->stageState != StageState::NORMAL ||
        !IsActive("ChallengeButton")) {
        return false;
    }
    const double rate = RecentDamagePerSecond();
    if (rate <= 0.0 || rate < challengeNeedsDamage) {
        return false;
    }
    const double window = static_cast<double>(gm->baseChallengeTreeTime) - kChallengeLeadSeconds;
    auto winnable = [&](const ChallengeEntry& entry) {
        if (dm->GetDiamond() < entry.gems) {
            return false;
        }
        const std::int32_t grade = GradeCurves::GradeOf(dm->GetPlayerGrade(), entry.extra);
        const std::int64_t scale = gm->spawnManager != nullptr ? gm->spawnManager->ChallengeTreeHpScale : 10;
        const std::int64_t hp = engine::SatMul(GradeCurves::NormalHp(grade).baseHP,
                                               scale + GradeCurves::AdderForChallengeScale(grade));
        return rate * window >= static_cast<double>(hp) * kChallengeMargin;
    };
    bool opened = false;
    bool taken = false;
    for (const ChallengeEntry& entry : kChallengeEntries) {
        if (!winnable(entry)) {
            continue;
        }
        if (!opened && !(opened = Press("ChallengeButton"))) {
            return false;
        }
        // A taken entry hides the offer's close control; a locked one is refused and leaves the offer.
        if (Press(entry.button) && !IsActive("ChallengeCloseButton")) {
            taken = true;
            break;
        }
    }
    if (!taken) {
        if (opened && IsActive("ChallengeCloseButton")) {
            Press("ChallengeCloseButton");
        }
        return false;
    }
    if (!result.milestones.firstChallengeTaken) {
        result.milestones.firstChallengeTaken = Seconds();
    }
    challengeNeedsDamage = 0.0;
    return true;
}

// Plays a taken challenge to its end: the countdown, the tree, and the way back to the normal stage.
void BalanceBot::RunChallenge(bool tapping) {
    const DM* dm = Data();
    const std::int32_t before = dm != nullptr ? dm->GetPlayerGrade() : 0;
    const double rate = RecentDamagePerSecond();
    bool started = false;
    const std::int64_t until = frame + kChallengeSeconds * kFramesPerSecond;
    while (!Done() && frame < until) {
        PlayFrame(tapping);
        const bool normal = Manager() == nullptr || Manager()->stageState == StageState::NORMAL;
        started = started || !normal;
        if (started && normal) {
            break;
        }
    }
    if (dm != nullptr && dm->GetPlayerGrade() > before) {
        ++result.challengesWon;
        if (!result.milestones.firstChallengeWon) {
            result.milestones.firstChallengeWon = Seconds();
        }
    } else {
        ++result.challengesLost;
        // Try again only once the damage has grown past what lost.
        challengeNeedsDamage = rate * kRetryGrowth;
    }
}

BalanceRunResult BalanceBot::Play() {
    const auto wallStart = std::chrono::steady_clock::now();
    const bool tapper = options.strategy == BalanceStrategy::Tapper;
    const std::int64_t checkInFrames = tapper ? kTapperCheckInFrames : kIdlerCheckInFrames;
    // The title and the first target need a moment before the stage takes taps.
    while (!Done() && frame < kFramesPerSecond) {
        Frame();
    }
    StartGame();
    std::int64_t nextCheckIn = frame;
    while (!Done()) {
        if (frame >= nextCheckIn) {
            nextCheckIn = frame + checkInFrames;
            CheckIn();
            for (int taken = 0; taken < kMaxChallengesPerVisit && !Done() && TakeChallenge(); ++taken) {
                RunChallenge(tapper);
                if (tapper) {
                    break;  // the tapper looks in again soon anyway
                }
            }
            continue;
        }
        // A box that opened by itself is closed when its last item shows (the tapper is watching).
        if (tapper && frame % kFramesPerSecond == 0 && IsActive("GiftCloseButton")) {
            Press("GiftCloseButton");
            continue;
        }
        PlayFrame(tapper);
    }
    result.simulatedSeconds = Seconds();
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return std::move(result);
}

std::optional<BalanceStrategy> BalanceBot::StrategyNamed(std::string_view name) {
    if (name == "tapper") {
        return BalanceStrategy::Tapper;
    }
    if (name == "idler") {
        return BalanceStrategy::Idler;
    }
    return std::nullopt;
}

const char* BalanceBot::NameOf(BalanceStrategy strategy) {
    return strategy == BalanceStrategy::Tapper ? "tapper" : "idler";
}

tl::expected<BalanceRunResult, std::string> BalanceBot::Run(const BalanceRunOptions& options) {
    std::filesystem::path dataDir = options.dataDir;
    bool temporary = false;
    std::error_code ec;
    if (dataDir.empty()) {
        dataDir = std::filesystem::temp_directory_path(ec) /
                  ("lumbrith-balance-" + std::to_string(options.seed) + "-" +
                   std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        temporary = true;
    }
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        return tl::unexpected("cannot make the data folder " + dataDir.string() + ": " + ec.message());
    }
    engine::EngineConfig config;
    config.headless = true;
    config.dataDir = dataDir;
    config.seed = options.seed;
    config.locale = "en-US";
    config.contentDir = options.contentDir;
    ConfigureGame(config);
    // As a headless game does: only the newest save is written, a few times a second.
    SaveSystem::SetWritePace(SaveWriter::Pace::Paced);
    tl::expected<BalanceRunResult, std::string> outcome;
    {
        auto made = engine::Engine::Create(std::move(config));
        if (!made) {
            outcome = tl::unexpected("the game did not start: " + made.error());
        } else {
            BalanceBot bot(**made, options);
            outcome = bot.Play();
        }
    }
    if (outcome) {
        if (std::optional<std::string> reason = SaveSystem::UnsavedReason()) {
            outcome = tl::unexpected("the last save failed: " + *reason);
        }
    }
    if (temporary) {
        std::filesystem::remove_all(dataDir, ec);
    }
    return outcome;
}

std::string BalanceBot::CsvText(const std::vector<BalanceRow>& rows) {
    std::string text =
        "minute,grade,gold,gems,apples,best_axe,upgrade_levels_sum,trees_felled,seconds_per_tree\n";
    char line[256];
    for (const BalanceRow& r : rows) {
        // The mean time a tree took this minute; empty when none fell.
        char perTree[32] = "";
        if (r.treesThisMinute > 0) {
            std::snprintf(perTree, sizeof perTree, "%.2f", 60.0 / r.treesThisMinute);
        }
        std::snprintf(line, sizeof line, "%d,%d,%lld,%d,%lld,%d,%lld,%lld,%s\n", r.minute, r.grade,
                      static_cast<long long>(r.gold), r.gems, static_cast<long long>(r.apples), r.bestAxe,
                      static_cast<long long>(r.upgradeLevelsSum), static_cast<long long>(r.treesFelled),
                      perTree);
        text += line;
    }
    return text;
}
