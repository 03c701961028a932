/*
 * Merges a stored record into the live one and reports what had to be mended. Apply runs the steps
 * in a fixed order: note the arrays that are too long, copy the scalars, refit the arrays to
 * today's sizes, then hand the live record to RecordRanges and RecordSanitizer. One list of notes
 * passes through the steps and is returned. Table-driven arrays take their length from GameTables,
 * while the artifact and cave arrays take theirs from constants in DM.
 */
#include "Manager/Singleton/RecordTakeover.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include <spdlog/fmt/fmt.h>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/NewGameSetup.h"
#include "SaveSystem/RecordRanges.h"

namespace {

// Copies the stored entries from the start, up to the live length; the rest take `fill`.
template <class T>
void CarryOver(std::vector<T>& live, std::size_t rows, const std::vector<T>& stored, const T& fill) {
    // Built aside first: `stored` may be the live array itself.
    std::vector<T> carried(rows, fill);
    // The vector already has its final length, so the copy only overwrites elements. With 5 rows
    // and 3 stored entries, the last two keep `fill`; with 8 stored entries, only the first 5 are
    // copied.
    std::copy_n(stored.begin(), std::min(rows, stored.size()), carried.begin());
    live = std::move(carried);
}

// Entries past today's table are dropped by the carry-over: named, so the copy kept aside holds them.
template <class T>
void NoteCut(std::vector<std::string>& mended, const char* name, const std::vector<T>& stored,
             std::size_t rows) {
    // Only a longer stored array is noted. A shorter one loses nothing, as CarryOver just extends
    // it.
    if (stored.size() > rows) {
        mended.push_back(fmt::format("{} cut from {} entries to {}", name, stored.size(), rows));
    }
}

}  // namespace

// Uses the same table sizes that CarryArrays gives the arrays, so an index that fits these limits
// also fits the live record. A new table-sized array needs its size in both places.
RecordLimits RecordTakeover::Limits(const GameTables& tables, int32_t fallbackLanguage) {
    RecordLimits limits;
    limits.upgradeRows = static_cast<int32_t>(tables.upgradeDatas.size());
    limits.placeRows = static_cast<int32_t>(tables.placeDatas.size());
    limits.hewlingRows = static_cast<int32_t>(tables.HewlingDatas.size());
    limits.otterRows = static_cast<int32_t>(tables.otterDatas.size());
    limits.axeRows = static_cast<int32_t>(tables.axeDatas.size());
    limits.cooponRows = static_cast<int32_t>(tables.codeDatas.size());
    limits.questRows = static_cast<int32_t>(tables.questDatas.size());
    limits.caveMaps = DM::kCaveMaps;
    limits.artifactSlots = DM::kArtifactSlots;
    // One entry per achievement row in table order, so a position in this list is also the row
    // number.
    for (const ArchieveInitData& row : tables.archieveInitDatas) {
        limits.archievementUnitCounts.push_back(row.unitCount);
    }
    limits.fallbackLanguage = fallbackLanguage;
    limits.maxTwig = DM::kMaxTwig;
    limits.maxCardPass = DM::kMaxCardPass;
    limits.maxGoldTreePoint = DM::kMaxGoldTreePoint;
    return limits;
}

// Copies field by field and leaves the arrays out, because those must first be fitted to the
// tables. A scalar missing from this list would keep the live record's value after a load. Apart
// from the two grades at the end, values pass through as stored; Apply has their ranges checked
// afterwards.
void RecordTakeover::CopyScalars(GameData& live, const GameData& stored) {
    GameData& d = live;
    d.termAgreement = stored.termAgreement;
    d.twig = stored.twig;
    d.earnedGold = stored.earnedGold;
    d.apple = stored.apple;
    d.darkGem = stored.darkGem;
    d.diamond = stored.diamond;
    d.juice = stored.juice;
    d.cookie = stored.cookie;
    d.premiumRewardIndex = stored.premiumRewardIndex;
    d.premiumRewardDay = stored.premiumRewardDay;
    d.rewardIndex = stored.rewardIndex;
    d.rewardDay = stored.rewardDay;
    d.language = stored.language;
    d.isEchoMode = stored.isEchoMode;
    d.isBGM = stored.isBGM;
    d.isSFX = stored.isSFX;
    d.isShakeCam = stored.isShakeCam;
    d.didReview = stored.didReview;
    d.placeSkinNumber = stored.placeSkinNumber;
    d.hewlingSkinNumber = stored.hewlingSkinNumber;
    d.otterSkinNumber = stored.otterSkinNumber;
    d.playerGrade = stored.playerGrade;
    d.selectedAxeNumber = stored.selectedAxeNumber;
    d.AdditionalTwigRate = stored.AdditionalTwigRate;
    d.goldTreePoint = stored.goldTreePoint;
    d.otterAdventPoint = stored.otterAdventPoint;
    d.juiceRemainingTime = stored.juiceRemainingTime;
    d.cookieRemainingTime = stored.cookieRemainingTime;
    d.speedRemainingTime = stored.speedRemainingTime;
    d.earnedGoldByGoldtree = stored.earnedGoldByGoldtree;
    d.earnedGoldByOtter = stored.earnedGoldByOtter;
    d.earnedAxeByOtter = stored.earnedAxeByOtter;
    d.earnedByArchievement = stored.earnedByArchievement;
    d.questIndex = stored.questIndex;
    d.id = stored.id;
    d.infinityScore = stored.infinityScore;
    d.huntingPass = stored.huntingPass;
    d.selectedAxeSkinNumber = stored.selectedAxeSkinNumber;
    d.huntingPassAdsPerDayCount = stored.huntingPassAdsPerDayCount;
    d.refreshHuntingPassAdsPerDay = stored.refreshHuntingPassAdsPerDay;
    d.rateOverReward = stored.rateOverReward;
    d.golemPass = stored.golemPass;
    d.caveCursor = stored.caveCursor;
    d.cardPass = stored.cardPass;
    // Grades start at 1; a stored 0 is a record from before these modes existed.
    d.forestGrade = stored.forestGrade == 0 ? 1 : stored.forestGrade;
    // Only an exact 0 is replaced; any other value is left for the later range pass.
    d.infinityGrade = stored.infinityGrade == 0 ? 1 : stored.infinityGrade;
}

// Each array is rebuilt in a separate vector and then moved into place, which is what lets a
// caller pass the live arrays as the source. The artifact and cave arrays are not handled here;
// Apply carries those itself.
void RecordTakeover::CarryArrays(GameData& live, const GameTables& tables,
                                 const std::vector<int32_t>& placeData,
                                 const std::vector<int32_t>& hewlingData,
                                 const std::vector<int32_t>& otterData, const std::vector<int32_t>& axeCount,
                                 const std::vector<int32_t>& cooponUnlock,
                                 const std::vector<int32_t>& upgradeLevels,
                                 const std::vector<ArchievementData>& archData,
                                 const std::vector<int32_t>& questComplateCount) {
    GameData& d = live;
    CarryOver(d.placeUnlock, tables.placeDatas.size(), placeData, 0);
    CarryOver(d.hewlingUnlock, tables.HewlingDatas.size(), hewlingData, 0);
    CarryOver(d.otterUnlock, tables.otterDatas.size(), otterData, 0);
    CarryOver(d.axeCounts, tables.axeDatas.size(), axeCount, 0);
    CarryOver(d.cooponUnlock, tables.codeDatas.size(), cooponUnlock, 0);
    CarryOver(d.questComplateCount, tables.questDatas.size(), questComplateCount, 0);
    // An upgrade new since the save starts at the new-game level.
    CarryOver(d.upgradeLevels, tables.upgradeDatas.size(), upgradeLevels, 1);
    // Stored achievement records are kept whole (their own unit and weight); new rows get fresh ones.
    const std::size_t rows = tables.archieveInitDatas.size();
    // CarryOver has a single fill value for all new rows, but a fresh achievement depends on its
    // row's table data, so this array gets its own loop. It is also built aside, since `archData`
    // may be the live array.
    std::vector<ArchievementData> records;
    records.reserve(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        // With 10 rows and 7 stored records, rows 0 to 6 keep theirs and rows 7 to 9 start fresh.
        records.push_back(i < archData.size() ? archData[i] : NewGameSetup::FreshArchievement(tables, i));
    }
    d.archievementDatas = std::move(records);
}

std::vector<std::string> RecordTakeover::Apply(GameData& live, const GameData& stored,
                                               const GameTables& tables, int32_t fallbackLanguage) {
    std::vector<std::string> mended;
    // Lengths are compared before anything is carried over. If `stored` were the live record
    // itself, its arrays would already be cut afterwards and the loss would go unnoticed. An array
    // added to the record needs a line here as well as its carry-over.
    NoteCut(mended, "upgradeLevels", stored.upgradeLevels, tables.upgradeDatas.size());
    NoteCut(mended, "archievementDatas", stored.archievementDatas, tables.archieveInitDatas.size());
    NoteCut(mended, "placeUnlock", stored.placeUnlock, tables.placeDatas.size());
    NoteCut(mended, "hewlingUnlock", stored.hewlingUnlock, tables.HewlingDatas.size());
    NoteCut(mended, "otterUnlock", stored.otterUnlock, tables.otterDatas.size());
    NoteCut(mended, "axeCounts", stored.axeCounts, tables.axeDatas.size());
    NoteCut(mended, "cooponUnlock", stored.cooponUnlock, tables.codeDatas.size());
    NoteCut(mended, "questComplateCount", stored.questComplateCount, tables.questDatas.size());
    NoteCut(mended, "artifactCount", stored.artifactCount, static_cast<std::size_t>(DM::kArtifactSlots));
    NoteCut(mended, "caveClear", stored.caveClear, static_cast<std::size_t>(DM::kCaveMaps));

    CopyScalars(live, stored);
    CarryArrays(live, tables, stored.placeUnlock, stored.hewlingUnlock, stored.otterUnlock, stored.axeCounts,
                stored.cooponUnlock, stored.upgradeLevels, stored.archievementDatas,
                stored.questComplateCount);
    // These two have a fixed number of slots, so their length comes from DM instead of a table;
    // slots a save lacks start at 0.
    CarryOver(live.artifactCount, static_cast<std::size_t>(DM::kArtifactSlots), stored.artifactCount, 0);
    CarryOver(live.caveClear, static_cast<std::size_t>(DM::kCaveMaps), stored.caveClear, 0);

    // The limits are applied only after the carry-over, when the live arrays have the lengths
    // these limits describe. Run earlier, the mending would work on values that the copy then
    // overwrites.
    const RecordLimits limits = Limits(tables, fallbackLanguage);
    RecordRanges::Apply(live, limits, mended);
    // A record from outside may point past the tables; bring every index back onto a row.
    RecordSanitizer::Sanitize(live, limits, mended);
    return mended;
}
