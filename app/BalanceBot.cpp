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
#include "SaveSystem/Scriptable/TargetData.h"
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
// How often one visit claims a quest and works on the next one after its purchases.
constexpr int kQuestPassesPerVisit = 3;
// Passes kept for fights: a clearing spends only passes beyond these, so a level the damage will soon
// win is not cleared at its small rewards with the last passes.
constexpr std::int32_t kForestPassReserve = 3;
// The golem's stand and count (5 s), the clock's 12 s and the golem leaving, with room to spare.
constexpr std::int64_t kInfinitySeconds = 40;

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
        row.forestGrade = data.forestGrade;
        row.infinityGrade = data.infinityGrade;
        row.cavesCleared = static_cast<std::int32_t>(std::count_if(
            data.caveClear.begin(), data.caveClear.end(), [](std::int32_t c) { return c != 0; }));
        row.darkGems = data.darkGem;
    }
    row.questIndex = Data() != nullptr ? Data()->GetQuestIndex() : 0;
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
    if (IsActive("ReviewLaterButton")) {
        Press("ReviewLaterButton");
    }
    if (gm->p != nullptr && !gm->p->IsAutoRunning() && IsActive("AutoButton")) {
        Press("AutoButton");
    }
    // Quests first, so a claimed one's successor takes this visit's purchases; again after them.
    ClaimQuests();
    WorkOnQuest();
    MergeAxes();
    BuyUpgrades();
    for (int pass = 0; pass < kQuestPassesPerVisit && !Done(); ++pass) {
        ClaimQuests();
        WorkOnQuest();
    }
    ClaimQuests();
    ClaimAchievements();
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

// --- achievements ---

void BalanceBot::ClaimAchievements() {
    // Whenever the trophy's mark says a reward is ready: every ready reward at once, then back to play.
    const DM* dm = Data();
    if (dm == nullptr || !dm->CanUpgradeArchivements() || !IsActive("ArchievementButton")) {
        return;
    }
    if (!Press("ArchievementButton")) {
        return;
    }
    Press("AchievementClaimAllButton");
    Press("AchievementCloseButton");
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

void BalanceBot::PlayModeToTheEnd(bool tapping) {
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
}

// Plays a taken challenge to its end: the countdown, the tree, and the way back to the normal stage.
void BalanceBot::RunChallenge(bool tapping) {
    const DM* dm = Data();
    const std::int32_t before = dm != nullptr ? dm->GetPlayerGrade() : 0;
    const double rate = RecentDamagePerSecond();
    PlayModeToTheEnd(tapping);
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

// --- quests: what the current quest asks that the rest of a visit does not, and the claims ---

namespace {

// The quests that count gems paid for axe boxes, and the quests a shop trade or a buff use counts.
constexpr std::array<std::int32_t, 5> kBoxQuests{10, 18, 66, 69, 70};
constexpr std::int32_t kJuiceBoughtQuest = 4;
constexpr std::int32_t kJuiceUsedQuest = 5;
constexpr std::int32_t kCookieBoughtQuest = 7;
constexpr std::int32_t kCookieUsedQuest = 8;
constexpr std::array<std::int32_t, 2> kGoldTreeQuests{14, 45};
// The box the bot buys for a box quest: the biggest its gems pay for, normal boxes first.
constexpr std::array<const char*, 3> kBoxButtons{"ShopBoxButton2", "ShopBoxButton1", "ShopBoxButton0"};
constexpr std::array<std::int32_t, 3> kBoxPrices{500, 100, 10};
constexpr std::int32_t kBoxGrade = 500;
constexpr int kMaxClaimsPerVisit = 20;
constexpr std::int64_t kGiftWaitFrames = 10 * kFramesPerSecond;

bool Among(std::int32_t quest, const auto& list) {
    return std::find(list.begin(), list.end(), quest) != list.end();
}

}  // namespace

void BalanceBot::ShopFor(const char* button) {
    if (!Press("BottomButton4")) {
        return;
    }
    Press(button);
    Press("ShopCloseButton");
}

void BalanceBot::UseBuff(const char* row, const char* button) {
    if (!Press(row)) {
        return;
    }
    // The row shows its buttons one after another, 0.05 s apart.
    for (int i = 0; i < 6 && !Done(); ++i) {
        Frame();
    }
    Press(button);
}

void BalanceBot::CloseGiftWhenDone() {
    for (std::int64_t waited = 0; waited < kGiftWaitFrames && !Done() && !IsActive("GiftCloseButton");
         ++waited) {
        Frame();
    }
    if (IsActive("GiftCloseButton")) {
        Press("GiftCloseButton");
    }
}

void BalanceBot::WorkOnQuest() {
    const DM* dm = Data();
    const GM* gm = Manager();
    if (dm == nullptr || gm == nullptr || !dm->hasQuest() || dm->ReadyQuestReward()) {
        return;
    }
    const std::int32_t quest = dm->GetQuestIndex();
    if (quest == kJuiceBoughtQuest && dm->GetApple() >= gm->baseJuiceExchangeFactor) {
        ShopFor("ShopJuiceButton0");
    } else if (quest == kCookieBoughtQuest && dm->GetApple() >= gm->baseCookieExchangeFactor) {
        ShopFor("ShopCookieButton0");
    } else if (quest == kJuiceUsedQuest && dm->GetJuice() > 0) {
        UseBuff("JuiceOpenButton", "JuiceButton0");
    } else if (quest == kCookieUsedQuest && dm->GetCookie() > 0) {
        UseBuff("CookieOpenButton", "CookieButton0");
    } else if (Among(quest, kGoldTreeQuests) && IsActive("GoldTreeButton")) {
        Press("GoldTreeButton");
    } else if (Among(quest, kBoxQuests) && dm->GetPlayerGrade() >= kBoxGrade) {
        for (size_t i = 0; i < kBoxButtons.size(); ++i) {
            if (dm->GetDiamond() >= kBoxPrices[i]) {
                if (Press("BottomButton4") && Press(kBoxButtons[i])) {
                    CloseGiftWhenDone();
                }
                if (IsActive("ShopCloseButton")) {
                    Press("ShopCloseButton");
                }
                break;
            }
        }
    }
}

void BalanceBot::ClaimQuests() {
    const DM* dm = Data();
    for (int claims = 0; dm != nullptr && claims < kMaxClaimsPerVisit && !Done() && dm->ReadyQuestReward() &&
                         IsActive("QuestClaimButton");
         ++claims) {
        const bool box =
            dm->questDatas[static_cast<size_t>(dm->GetQuestIndex())].priceType == PriceType::BOX ||
            dm->questDatas[static_cast<size_t>(dm->GetQuestIndex())].priceType == PriceType::UPBOX;
        if (!Press("QuestClaimButton")) {
            break;
        }
        if (box) {
            CloseGiftWhenDone();
        }
        BalanceMilestones& m = result.milestones;
        const std::int32_t now = dm->GetQuestIndex();
        for (auto [at, reached] : {std::pair{10, &m.quest10Reached}, std::pair{30, &m.quest30Reached}}) {
            if (now >= at && !*reached) {
                *reached = Seconds();
            }
        }
        if (!dm->hasQuest() && !m.allQuestsClaimed) {
            m.allQuestsClaimed = Seconds();
        }
    }
}

bool BalanceBot::VisitForest() {
    DM* dm = Data();
    const GM* gm = Manager();
    if (dm == nullptr || gm == nullptr || gm->stageState != StageState::NORMAL || !IsActive("ForestButton") ||
        dm->forestTargetDatas.empty()) {
        return false;
    }
    const std::int32_t f = dm->GetForestGrade();
    const auto rows = static_cast<std::int32_t>(dm->forestTargetDatas.size());
    const TargetData& row = dm->forestTargetDatas[static_cast<size_t>(f < 1 ? 0 : (f - 1) % rows)];
    // The monster's blows take time off the clock: count those it lands in the fight.
    const double clock = static_cast<double>(gm->baseChallengeTreeTime);
    double blows = 0.0;
    if (row.attackLoopTimeTime > 0.0f && clock > row.waitTime) {
        blows = std::floor((clock - row.waitTime) / row.attackLoopTimeTime) + 1.0;
    }
    const double window = clock - kChallengeLeadSeconds - blows * row.attackPowerTime;
    const std::int64_t scale = gm->spawnManager != nullptr ? gm->spawnManager->ChallengeTreeHpScale : 10;
    const std::int64_t hp = engine::SatMul(GradeCurves::ForestHp(f).baseHP, scale);
    const double rate = RecentDamagePerSecond();
    const bool winnable = rate > 0.0 && rate * window >= static_cast<double>(hp) * kChallengeMargin;
    const bool offersLeft = dm->GetHuntingPassAdsPerDayCount() > 0;
    const bool canFight = winnable && dm->GetHuntingPass() >= 1;
    const bool canClear = f > 1 && dm->GetHuntingPass() > kForestPassReserve;
    if (!offersLeft && !canFight && !canClear) {
        return false;  // nothing to do there: the panel stays shut
    }
    if (!Press("ForestButton")) {
        return false;
    }
    while (!Done() && dm->GetHuntingPassAdsPerDayCount() > 0) {
        const std::int32_t before = dm->GetHuntingPassAdsPerDayCount();
        if (!Press("ForestPassOfferButton") || dm->GetHuntingPassAdsPerDayCount() == before) {
            break;
        }
    }
    bool entered = false;
    if (winnable && dm->GetHuntingPass() >= 1) {
        entered = Press("ForestStartButton") && !IsActive("ForestCloseButton");
    } else if (f > 1 && dm->GetHuntingPass() > kForestPassReserve && IsActive("ForestClearButton")) {
        const std::int32_t before = dm->GetHuntingPass();
        if (Press("ForestClearButton") && dm->GetHuntingPass() < before) {
            ++result.forestClearings;
        }
    }
    if (!entered && IsActive("ForestCloseButton")) {
        Press("ForestCloseButton");
    }
    return entered;
}

void BalanceBot::RunForest(bool tapping) {
    const DM* dm = Data();
    const std::int32_t before = dm != nullptr ? dm->GetForestGrade() : 0;
    PlayModeToTheEnd(tapping);
    if (dm != nullptr && dm->GetForestGrade() > before) {
        ++result.forestWon;
    } else {
        ++result.forestLost;
    }
}

// --- infinity ---

// The tower is entered whenever a golem pass is held and its button is open: a run cannot be lost, and
// its cores pay dark gems and gems.
bool BalanceBot::TakeInfinity() {
    const DM* dm = Data();
    const GM* gm = Manager();
    if (dm == nullptr || gm == nullptr || gm->stageState != StageState::NORMAL || dm->GetGolemPass() <= 0 ||
        !IsActive("InfinityButton") || !Press("InfinityButton")) {
        return false;
    }
    // A start taken hides the panel's close control; a refused one leaves the panel to close.
    if (Press("InfinityStartButton") && !IsActive("InfinityCloseButton")) {
        return true;
    }
    if (IsActive("InfinityCloseButton")) {
        Press("InfinityCloseButton");
    }
    return false;
}

// Plays a taken run to its end: the golem standing, the count, the clock, and the way back.
void BalanceBot::RunInfinity(bool tapping) {
    bool started = false;
    const std::int64_t until = frame + kInfinitySeconds * kFramesPerSecond;
    while (!Done() && frame < until) {
        PlayFrame(tapping);
        const bool normal = Manager() == nullptr || Manager()->stageState == StageState::NORMAL;
        started = started || !normal;
        if (started && normal) {
            break;
        }
    }
    ++result.infinityRuns;
}

// --- the cave ---

bool BalanceBot::TakeCave() {
    const DM* dm = Data();
    const GM* gm = Manager();
    if (dm == nullptr || gm == nullptr || gm->stageState != StageState::NORMAL || !IsActive("CaveButton")) {
        return false;
    }
    const std::int32_t map = dm->GetCaveCursor();
    if (map < 0 || map >= DM::kCaveMaps || dm->HasClear(map) ||
        static_cast<std::size_t>(map) >= dm->caveMapDatas.size() ||
        static_cast<std::size_t>(map) >= dm->caveTargetDatas.size() ||
        dm->GetPlayerGrade() < dm->caveMapDatas[static_cast<std::size_t>(map)].gradeNeeded) {
        return false;
    }
    const double rate = RecentDamagePerSecond();
    if (rate <= 0.0 || rate < caveNeedsDamage) {
        return false;
    }
    // The clock loses the golem's blows; once its shield is up every blow does half.
    const TargetData& golem = dm->caveTargetDatas[static_cast<std::size_t>(map)];
    double window = static_cast<double>(gm->baseChallengeTreeTime) - kChallengeLeadSeconds;
    if (golem.attackLoopTimeTime > 0.0f && window > golem.waitTime) {
        const double blows = std::floor((window - golem.waitTime) / golem.attackLoopTimeTime) + 1.0;
        window -= blows * golem.attackPowerTime;
    }
    const double open = std::clamp(static_cast<double>(golem.shieldTime), 0.0, std::max(window, 0.0));
    const double damage = rate * open + rate * 0.5 * std::max(window - open, 0.0);
    if (damage < static_cast<double>(golem.MaxHp) * kChallengeMargin) {
        return false;
    }
    if (!Press("CaveButton")) {
        return false;
    }
    // An entered map hides the panel's close control; a refused one leaves the panel open.
    if (!Press("CaveStartButton") || IsActive("CaveCloseButton")) {
        if (IsActive("CaveCloseButton")) {
            Press("CaveCloseButton");
        }
        return false;
    }
    caveNeedsDamage = 0.0;
    return true;
}

// Plays an entered cave map to its end: the countdown, the golem, the prize and the way back.
void BalanceBot::RunCave(bool tapping) {
    const DM* dm = Data();
    const std::int32_t map = dm != nullptr ? dm->GetCaveCursor() : 0;
    const double rate = RecentDamagePerSecond();
    PlayModeToTheEnd(tapping);
    if (dm != nullptr && dm->HasClear(map)) {
        ++result.cavesWon;
        if (!result.milestones.firstCaveCleared) {
            result.milestones.firstCaveCleared = Seconds();
        }
    } else {
        ++result.cavesLost;
        caveNeedsDamage = rate * kRetryGrowth;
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
            if (VisitForest()) {
                RunForest(tapper);
            }
            while (!Done() && TakeInfinity()) {
                RunInfinity(tapper);
            }
            if (!Done() && TakeCave()) {
                RunCave(tapper);
            }
            continue;
        }
        // A box that opened by itself is closed when its last item shows (the tapper is watching).
        if (tapper && frame % kFramesPerSecond == 0 && IsActive("GiftCloseButton")) {
            Press("GiftCloseButton");
            continue;
        }
        // The rating request covers the stage until it is answered.
        if (tapper && frame % kFramesPerSecond == 0 && IsActive("ReviewLaterButton")) {
            Press("ReviewLaterButton");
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
        "minute,grade,gold,gems,apples,best_axe,upgrade_levels_sum,trees_felled,seconds_per_tree,"
        "forest_grade,infinity_grade,caves_cleared,dark_gems,quest_index\n";
    char line[256];
    for (const BalanceRow& r : rows) {
        // The mean time a tree took this minute; empty when none fell.
        char perTree[32] = "";
        if (r.treesThisMinute > 0) {
            std::snprintf(perTree, sizeof perTree, "%.2f", 60.0 / r.treesThisMinute);
        }
        std::snprintf(line, sizeof line, "%d,%d,%lld,%d,%lld,%d,%lld,%lld,%s,%d,%d,%d,%lld,%d\n", r.minute,
                      r.grade, static_cast<long long>(r.gold), r.gems, static_cast<long long>(r.apples),
                      r.bestAxe, static_cast<long long>(r.upgradeLevelsSum),
                      static_cast<long long>(r.treesFelled), perTree, r.forestGrade, r.infinityGrade,
                      r.cavesCleared, static_cast<long long>(r.darkGems), r.questIndex);
        text += line;
    }
    return text;
}
