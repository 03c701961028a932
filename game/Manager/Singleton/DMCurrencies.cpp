// Currencies, passes, scores, points, statistics, buff timers, settings and the daily tracks.
#include <algorithm>
#include <cstdint>

#include "Manager/Singleton/DM.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"

namespace {

// 32-bit counters never wrap: an add past the top stays at the top.
int32_t SatAdd32(int32_t a, int64_t b) {
    // Both terms are widened first, so the sum itself cannot overflow: callers pass only amounts
    // that came from 32 bits. For example 2,147,483,000 + 1,000 makes 2,147,484,000, which is then
    // clamped to 2,147,483,647.
    return engine::SatToInt32(static_cast<int64_t>(a) + b);
}

}  // namespace

// --- gold: never saved here, the autosave carries it ---

void DM::SetTwig(int64_t newTwig) {
    gameData.twig = std::min(newTwig, kMaxTwig);
    // Told after the store, so a listener that reads GetTwig sees the new amount. beforeGold is
    // left alone here; AddTwig and SubTwig set it before they call this.
    links.GoldChanged();
}

// The old amount goes into beforeGold before SetTwig tells the listeners. earnedGold grows by the
// full amount even when the balance is cut at kMaxTwig.
void DM::AddTwig(int64_t newTwig) {
    beforeGold = gameData.twig;
    gameData.earnedGold = engine::SatAdd(gameData.earnedGold, newTwig);
    // Two balances near kMaxTwig add up to more than 64 bits hold, so the sum saturates first and
    // SetTwig then cuts it to the cap.
    SetTwig(engine::SatAdd(gameData.twig, newTwig));
}

void DM::SubTwig(int64_t newTwig) {
    beforeGold = gameData.twig;
    SetTwig(engine::SatSub(gameData.twig, newTwig));
}

// --- the other currencies and passes: every change saves ---

void DM::SetApple(int64_t newApple) {
    gameData.apple = newApple;
    Save();
}

// Apples and dark gems are 64-bit counters, so they go through engine::SatAdd and engine::SatSub;
// SatAdd32 would clamp them to the 32-bit range.
void DM::AddApple(int32_t newApple) {
    gameData.apple = engine::SatAdd(gameData.apple, newApple);
    Save();
}

void DM::SubApple(int64_t newApple) {
    gameData.apple = engine::SatSub(gameData.apple, newApple);
    Save();
}

void DM::SetDiamond(int32_t newDiamond) {
    gameData.diamond = newDiamond;
    Save();
}

void DM::AddDiamond(int32_t newDiamond) {
    gameData.diamond = SatAdd32(gameData.diamond, newDiamond);
    Save();
}

void DM::SubDiamond(int32_t newDiamond) {
    // Widened before the minus sign, because the negative of the lowest 32-bit value does not fit
    // in 32 bits. The other 32-bit Sub methods do the same.
    gameData.diamond = SatAdd32(gameData.diamond, -static_cast<int64_t>(newDiamond));
    Save();
}

void DM::SetDarkGem(int64_t newDarkgem) {
    gameData.darkGem = newDarkgem;
    Save();
}

void DM::AddDarkGem(int32_t newDarkgem) {
    gameData.darkGem = engine::SatAdd(gameData.darkGem, newDarkgem);
    Save();
}

void DM::SubDarkGem(int64_t newDarkgem) {
    gameData.darkGem = engine::SatSub(gameData.darkGem, newDarkgem);
    Save();
}

void DM::SetJuice(int32_t newJuice) {
    gameData.juice = newJuice;
    Save();
}

void DM::AddJuice(int32_t newJuice) {
    gameData.juice = SatAdd32(gameData.juice, newJuice);
    Save();
}

void DM::SubJuice(int32_t newJuice) {
    gameData.juice = SatAdd32(gameData.juice, -static_cast<int64_t>(newJuice));
    Save();
}

void DM::SetCookie(int32_t newCookie) {
    gameData.cookie = newCookie;
    Save();
}

void DM::AddCookie(int32_t newCookie) {
    gameData.cookie = SatAdd32(gameData.cookie, newCookie);
    Save();
}

void DM::SubCookie(int32_t newCookie) {
    gameData.cookie = SatAdd32(gameData.cookie, -static_cast<int64_t>(newCookie));
    Save();
}

void DM::SetHuntingPass(int32_t newPass) {
    gameData.huntingPass = newPass;
    Save();
}

void DM::AddHuntingPass(int32_t newPass) {
    gameData.huntingPass = SatAdd32(gameData.huntingPass, newPass);
    Save();
}

void DM::SubHuntingPass(int32_t newPass) {
    gameData.huntingPass = SatAdd32(gameData.huntingPass, -static_cast<int64_t>(newPass));
    Save();
}

void DM::SetGolemPass(int32_t newPass) {
    gameData.golemPass = newPass;
    Save();
}

void DM::AddGolemPass(int32_t newPass) {
    gameData.golemPass = SatAdd32(gameData.golemPass, newPass);
    Save();
}

void DM::SubGolemPass(int32_t newPass) {
    gameData.golemPass = SatAdd32(gameData.golemPass, -static_cast<int64_t>(newPass));
    Save();
}

// Stores the number as given; the limit of kMaxCardPass is applied in AddCardPass.
void DM::SetCardPass(int32_t newPass) {
    gameData.cardPass = newPass;
    Save();
}

void DM::AddCardPass(int32_t newPass) {
    // Summed in 64 bits and then capped: 97 passes plus 5 make 102, stored as 99.
    gameData.cardPass = static_cast<int32_t>(
        std::min<int64_t>(static_cast<int64_t>(gameData.cardPass) + newPass, kMaxCardPass));
    Save();
}

void DM::SubCardPass(int32_t newPass) {
    gameData.cardPass = SatAdd32(gameData.cardPass, -static_cast<int64_t>(newPass));
    Save();
}

// --- grades, scores and points ---

void DM::AddPlayerGrade(int32_t addGrade) {
    gameData.playerGrade = SatAdd32(gameData.playerGrade, addGrade);
    Save();
}

// True when the grade plus extraCnt goes past the rows of the target table. With 50 rows and grade
// 48, an extraCnt of 2 gives false (50 < 50) and 3 gives true (50 < 51).
bool DM::hasEmptyTargetPool(int32_t extraCnt) const {
    return static_cast<int64_t>(targetDatas.size()) <
           static_cast<int64_t>(gameData.playerGrade) + static_cast<int64_t>(extraCnt);
}

void DM::AddForestGrade() {
    gameData.forestGrade = SatAdd32(gameData.forestGrade, 1);
    Save();
    // First met when the grade goes from 3 to 4, then again at each later raise until SetDidReview
    // has set the flag.
    if (gameData.didReview == 0 && gameData.forestGrade > 3) {
        links.OpenReview();
    }
}

// Clears the working score only; the best score and its grade stay in the record.
void DM::ResetScore() {
    beforeScore = 0;
    score = 0;
}

// Adds to the working score and lifts the recorded best when it is passed. Nothing is saved here,
// so a new best reaches the disk with the autosave or any other save.
void DM::AddScore(int64_t newSocre) {
    beforeScore = score;
    // Read as unsigned, a negative or overflowing sum lands at or above the cap and is caught with it.
    const uint64_t sum = static_cast<uint64_t>(score) + static_cast<uint64_t>(newSocre);
    // With a score of 8.9e18, adding 0.5e18 gives 9.4e18: too big for a signed 64-bit number but
    // not for an unsigned one, so the comparison holds and the score becomes kMaxScore.
    score = sum >= static_cast<uint64_t>(kMaxScore) ? kMaxScore : static_cast<int64_t>(sum);
    if (score > gameData.infinityScore) {
        gameData.infinityScore = score;
        // One grade per full 10,000,000 points: 25,000,000 gives 2. At kMaxScore the quotient is
        // 900,000,000,000, beyond 32 bits, hence the saturating conversion.
        gameData.infinityGrade = engine::SatToInt32(score / 10'000'000);
    }
    links.InfinityScoreChanged();
}

void DM::AddGoldTreePoint() {
    // At the cap neither the count nor the display changes, so the notice is skipped too.
    if (gameData.goldTreePoint >= kMaxGoldTreePoint) {
        return;
    }
    ++gameData.goldTreePoint;
    links.GoldTreeChanged();
}

void DM::AddOtterAdventPoint() {
    gameData.otterAdventPoint = SatAdd32(gameData.otterAdventPoint, 1);
    // With the default limit of 580, the 580th point from zero reports the otter and restarts the
    // count. Testing with >= also catches a stored count already above a limit that the game
    // manager sets lower.
    if (gameData.otterAdventPoint >= maxOtterAdventPoint) {
        links.OtterDue();
        gameData.otterAdventPoint = 0;
    }
}

// Only a running total for this source: neither the balance nor earnedGold moves here, and no save
// is asked for. The other AddEarned methods below work the same way.
void DM::AddEarnedGoldByGoldtree(int64_t ngold) {
    gameData.earnedGoldByGoldtree = engine::SatAdd(gameData.earnedGoldByGoldtree, ngold);
}

void DM::AddEarnedGoldByOtter(int64_t ngold) {
    gameData.earnedGoldByOtter = engine::SatAdd(gameData.earnedGoldByOtter, ngold);
}

void DM::AddEarnedAxeByOtter() {
    gameData.earnedAxeByOtter = SatAdd32(gameData.earnedAxeByOtter, 1);
}

void DM::AddEarnedGemByArchievement(int32_t ngem) {
    gameData.earnedByArchievement = SatAdd32(gameData.earnedByArchievement, ngem);
}

// --- buff timers: adding saves, the clocks' per-second ticks do not ---

void DM::AddJuiceTime(int32_t nTime) {
    gameData.juiceRemainingTime = SatAdd32(gameData.juiceRemainingTime, nTime);
    Save();
}

// HasJuiceTime tests for more than 0, so the buff ends with the tick that brings the count from 1
// to 0. The cookie and speed timers follow the same rule.
void DM::SubJuiceTime() {
    gameData.juiceRemainingTime = SatAdd32(gameData.juiceRemainingTime, -1);
}

void DM::AddCookieTime(int32_t nTime) {
    gameData.cookieRemainingTime = SatAdd32(gameData.cookieRemainingTime, nTime);
    Save();
}

void DM::SubCookieTime() {
    gameData.cookieRemainingTime = SatAdd32(gameData.cookieRemainingTime, -1);
}

void DM::AddSpeedtime(int32_t nTime) {
    gameData.speedRemainingTime = SatAdd32(gameData.speedRemainingTime, nTime);
    Save();
}

void DM::SubSpeedTime() {
    gameData.speedRemainingTime = SatAdd32(gameData.speedRemainingTime, -1);
}

// --- settings and one-time flags ---

void DM::SetLanguage(int32_t newLanguage) {
    // Texts are read at language - 1; any other number would show keys, and a saved 0 a new game.
    if (newLanguage < 1 || newLanguage > 4) {
        engine::LogWarn("data manager: language {} is none of 1 to 4; the language stays {}", newLanguage,
                        gameData.language);
        return;
    }
    gameData.language = newLanguage;
    Save();
}

void DM::SetIsBGM(bool boolset) {
    // The record holds these switches as 0 or 1, and the getters read any nonzero number as on.
    gameData.isBGM = boolset ? 1 : 0;
    Save();
}

void DM::SetIsSFX(bool boolset) {
    gameData.isSFX = boolset ? 1 : 0;
    Save();
}

void DM::SetIsShakeCam(bool boolset) {
    gameData.isShakeCam = boolset ? 1 : 0;
    Save();
}

void DM::SetTermAgreement() {
    gameData.termAgreement = true;
    Save();
}

// Ends the review prompts that AddForestGrade raises.
void DM::SetDidReview() {
    gameData.didReview = 1;
    Save();
}

void DM::SetRateOverReward() {
    gameData.rateOverReward = 1;
    Save();
}

// --- daily reward tracks and free hunting passes ---

void DM::AddRewardIndex() {
    gameData.rewardIndex = SatAdd32(gameData.rewardIndex, 1);
    Save();
}

void DM::InitRewardIndex() {
    gameData.rewardIndex = 0;
    Save();
}

void DM::AddPremiumRewardIndex() {
    gameData.premiumRewardIndex = SatAdd32(gameData.premiumRewardIndex, 1);
    Save();
}

void DM::InitPremiumRewardIndex() {
    gameData.premiumRewardIndex = 0;
    Save();
}

// A day of 0 means unset: the getter gives kUnsetNetworkDay for it. The same holds for the two day
// setters below.
void DM::SetRewardDateDay(int32_t newInt) {
    gameData.rewardDay = newInt;
    Save();
}

void DM::SetPremiumRewardDateDay(int32_t newInt) {
    gameData.premiumRewardDay = newInt;
    Save();
}

void DM::SetRefreshHuntingpassAdsPerDay(int32_t newInt) {
    gameData.refreshHuntingPassAdsPerDay = newInt;
    Save();
}

void DM::SubHuntingPassAdsPerDayCount() {
    gameData.huntingPassAdsPerDayCount = SatAdd32(gameData.huntingPassAdsPerDayCount, -1);
    Save();
}

// One call covers three calls of SubHuntingPassAdsPerDayCount. It adds to what is left, so 1
// becomes 4.
void DM::AddHuntingPassAdsPerDayCount() {
    gameData.huntingPassAdsPerDayCount = SatAdd32(gameData.huntingPassAdsPerDayCount, 3);
    Save();
}
