/*
 * Clamps the numbers of a record into fixed or caller-given ranges and writes a note for each
 * change. Apply wraps the caller's note list in a Ranger and passes it the fields with their names
 * and bounds; Keep does the clamping, and Each runs it over an array. No check depends on
 * another's result, so their order decides only the order of the notes.
 */
#include "SaveSystem/RecordRanges.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include <spdlog/fmt/fmt.h>

namespace {

// Keeps a reference to the caller's list, so it must not outlive that list.
class Ranger {
public:
    explicit Ranger(std::vector<std::string>& mended) : mended(mended) {}

    int changes = 0;

    template <class Int>
    void Keep(std::string_view name, Int& value, Int low, Int high = std::numeric_limits<Int>::max()) {
        const Int kept = value < low ? low : (value > high ? high : value);
        if (kept != value) {
            // Built before the assignment, while value still holds the old number: a 7 in isBGM
            // gives "isBGM 7 -> 1".
            mended.push_back(fmt::format("{} {} -> {}", name, value, kept));
            value = kept;
            ++changes;
        }
    }

    // Touches only the entries that exist: an empty array stays empty and gives no note.
    void Each(std::string_view name, std::vector<int32_t>& values, int32_t low,
              int32_t high = std::numeric_limits<int32_t>::max()) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            Keep(fmt::format("{}[{}]", name, i), values[i], low, high);
        }
    }

private:
    std::vector<std::string>& mended;
};

}  // namespace

int RecordRanges::Apply(GameData& record, const RecordLimits& limits, std::vector<std::string>& mended) {
    Ranger r(mended);
    GameData& g = record;

    // The type is spelled out because the literal 0 is an int, which would clash with the int64_t
    // field in deduction.
    r.Keep<int64_t>("twig", g.twig, 0, limits.maxTwig);
    // Without a high bound the type's maximum applies, so only a negative value changes.
    r.Keep<int64_t>("earnedGold", g.earnedGold, 0);
    r.Keep<int64_t>("apple", g.apple, 0);
    r.Keep<int64_t>("darkGem", g.darkGem, 0);
    r.Keep<int32_t>("diamond", g.diamond, 0);
    r.Keep<int32_t>("juice", g.juice, 0);
    r.Keep<int32_t>("cookie", g.cookie, 0);
    r.Keep<int32_t>("huntingPass", g.huntingPass, 0);
    r.Keep<int32_t>("golemPass", g.golemPass, 0);
    r.Keep<int32_t>("cardPass", g.cardPass, 0, limits.maxCardPass);

    // Day numbers count from 2022; a stored 0 already reads as "never".
    r.Keep<int32_t>("premiumRewardDay", g.premiumRewardDay, 0);
    r.Keep<int32_t>("rewardDay", g.rewardDay, 0);
    r.Keep<int32_t>("refreshHuntingPassAdsPerDay", g.refreshHuntingPassAdsPerDay, 0);
    r.Keep<int32_t>("huntingPassAdsPerDayCount", g.huntingPassAdsPerDayCount, 0);

    r.Keep<int32_t>("isEchoMode", g.isEchoMode, 0, 1);
    r.Keep<int32_t>("isBGM", g.isBGM, 0, 1);
    r.Keep<int32_t>("isSFX", g.isSFX, 0, 1);
    r.Keep<int32_t>("isShakeCam", g.isShakeCam, 0, 1);
    r.Keep<int32_t>("didReview", g.didReview, 0, 1);
    r.Keep<int32_t>("rateOverReward", g.rateOverReward, 0, 1);

    r.Keep<int32_t>("playerGrade", g.playerGrade, 1, limits.maxPlayerGrade);
    r.Keep<int32_t>("forestGrade", g.forestGrade, 1);
    r.Keep<int32_t>("infinityGrade", g.infinityGrade, 1);
    r.Keep<int64_t>("infinityScore", g.infinityScore, 0);

    r.Keep<int32_t>("goldTreePoint", g.goldTreePoint, 0, limits.maxGoldTreePoint);
    r.Keep<int32_t>("otterAdventPoint", g.otterAdventPoint, 0);
    r.Keep<int32_t>("juiceRemainingTime", g.juiceRemainingTime, 0);
    r.Keep<int32_t>("cookieRemainingTime", g.cookieRemainingTime, 0);
    r.Keep<int32_t>("speedRemainingTime", g.speedRemainingTime, 0);
    r.Keep<int64_t>("earnedGoldByGoldtree", g.earnedGoldByGoldtree, 0);
    r.Keep<int64_t>("earnedGoldByOtter", g.earnedGoldByOtter, 0);
    r.Keep<int32_t>("earnedAxeByOtter", g.earnedAxeByOtter, 0);
    r.Keep<int32_t>("earnedByArchievement", g.earnedByArchievement, 0);

    // Levels start at 1, unlike the counts below: a 0 at index 3 is noted as "upgradeLevels[3] 0
    // -> 1".
    r.Each("upgradeLevels", g.upgradeLevels, 1);
    r.Each("axeCounts", g.axeCounts, 0);
    r.Each("questComplateCount", g.questComplateCount, 0);
    r.Each("artifactCount", g.artifactCount, 0);
    r.Each("caveClear", g.caveClear, 0);
    r.Each("placeUnlock", g.placeUnlock, 0, 1);
    r.Each("hewlingUnlock", g.hewlingUnlock, 0, 1);
    r.Each("otterUnlock", g.otterUnlock, 0, 1);
    r.Each("cooponUnlock", g.cooponUnlock, 0, 1);
    // The third number, rewardUnit, is left alone here; RecordSanitizer raises it when it is below
    // 1.
    for (std::size_t i = 0; i < g.archievementDatas.size(); ++i) {
        ArchievementData& a = g.archievementDatas[i];
        r.Keep<int32_t>(fmt::format("archievementDatas[{}].count", i), a.count, 0);
        r.Keep<int32_t>(fmt::format("archievementDatas[{}].rewardedCount", i), a.rewardedCount, 0);
    }
    // Equals the number of notes added by this call; mended may already hold others.
    return r.changes;
}
