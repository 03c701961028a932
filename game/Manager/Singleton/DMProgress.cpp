// Quests, upgrades, achievements, artifacts, caves, coupons, axes, the chance roll and the grade labels.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "Manager/Singleton/DM.h"
#include "SaveSystem/SaveSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/scene/Context.h"

namespace {

// The second operand is 64-bit so that MergeAxe can pass a negated 32-bit count without overflow;
// the sum is then clamped to the 32-bit range.
int32_t SatAdd32(int32_t a, int64_t b) {
    return engine::SatToInt32(static_cast<int64_t>(a) + b);
}

// The entry of an array that an index picks, or null (logged) when the index is outside it. Callers
// derive indices from the tables, so a miss is a bug elsewhere; it must not write past the array.
template <class T>
T* Entry(std::vector<T>& array, int32_t index, const char* what) {
    if (index < 0 || static_cast<std::size_t>(index) >= array.size()) {
        engine::LogError("data manager: {} index {} is outside 0..{}", what, index,
                         static_cast<int64_t>(array.size()) - 1);
        return nullptr;
    }
    return &array[static_cast<std::size_t>(index)];
}

// The silent lookup for const queries, chosen by leaving out the label. Here a miss is an ordinary
// answer, such as the quest index after the last quest, so it is not logged.
template <class T>
const T* Entry(const std::vector<T>& array, int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= array.size()) {
        return nullptr;
    }
    return &array[static_cast<std::size_t>(index)];
}

}  // namespace

// A missing row reads as level 0, which keeps the over-upgrade checks false instead of reading
// past the array.
int32_t DM::UpgradeLevel(std::size_t index) const {
    return index < gameData.upgradeLevels.size() ? gameData.upgradeLevels[index] : 0;
}

// --- quests ---

bool DM::hasQuest() const {
    return gameData.questIndex >= 0 && static_cast<std::size_t>(gameData.questIndex) < questDatas.size();
}

int32_t DM::GetCurrentQuestIndexComplateCount() const {
    const int32_t* progress = Entry(gameData.questComplateCount, gameData.questIndex);
    return progress != nullptr ? *progress : 0;
}

bool DM::ReadyQuestReward() const {
    // Must come first: it proves that the index fits questDatas before the row is read.
    if (!hasQuest()) {
        return false;
    }
    const QuestData& row = questDatas[static_cast<std::size_t>(gameData.questIndex)];
    return GetCurrentQuestIndexComplateCount() >= row.questCompleteCount;
}

void DM::AddQuestComplateCount(int32_t questTypeNum, int32_t count) {
    // Only the current quest counts, and nothing once every quest is done.
    if (questTypeNum != gameData.questIndex || !hasQuest()) {
        return;
    }
    int32_t* progress = Entry(gameData.questComplateCount, questTypeNum, "quest");
    if (progress == nullptr) {
        return;
    }
    *progress = SatAdd32(*progress, count);
    Save();
    links.QuestChanged();
}

void DM::AddQuestIndex() {
    // The row count already means every quest is done: the index never runs past it.
    if (!hasQuest()) {
        return;
    }
    gameData.questIndex = SatAdd32(gameData.questIndex, 1);
    Save();
}

// --- upgrades and achievements ---

void DM::AddUpgradeLevel(int32_t uIndex) {
    if (int32_t* level = Entry(gameData.upgradeLevels, uIndex, "upgrade")) {
        *level = SatAdd32(*level, 1);
        Save();
    }
}

void DM::AddUpgradeArchivement(int32_t nIndex, int32_t nCount) {
    ArchievementData* data = Entry(gameData.archievementDatas, nIndex, "achievement");
    if (data == nullptr) {
        return;
    }
    data->count = SatAdd32(data->count, nCount);
    Save();
    links.ArchievementChanged();
}

bool DM::CanUpgradeArchivements() const {
    return std::any_of(gameData.archievementDatas.begin(), gameData.archievementDatas.end(),
                       [](const ArchievementData& data) { return data.RewardState(); });
}

ArchievementData* DM::GetArchievementData(int32_t nIndex) {
    ArchievementData* data = Entry(gameData.archievementDatas, nIndex, "achievement");
    if (data != nullptr && data->rewardUnit < 1) {
        const ArchieveInitData* row = Entry(archieveInitDatas, nIndex);
        const int32_t unit = std::max(row != nullptr ? row->unitCount : 1, 1);
        engine::LogWarn("data manager: achievement {} held a reward unit of {}; it pays every {} from now on",
                        nIndex, data->rewardUnit, unit);
        data->rewardUnit = unit;
        Save();
    }
    return data;
}

// --- artifacts, caves and coupons ---

bool DM::HasArtifact(int32_t artifactNum) const {
    const int32_t* held = Entry(gameData.artifactCount, artifactNum);
    return held != nullptr && *held > 0;
}

bool DM::IsArtifactMax() const {
    // Looks at artifacts 0 to 3 only, and one copy of each is enough.
    return HasArtifact(0) && HasArtifact(1) && HasArtifact(2) && HasArtifact(3);
}

void DM::AddArtifact(int32_t artifactNum) {
    int32_t* held = Entry(gameData.artifactCount, artifactNum, "artifact");
    if (held == nullptr) {
        return;
    }
    *held = SatAdd32(*held, 1);
    Save();
    links.ArtifactsChanged();
}

bool DM::HasClear(int32_t clearNum) const {
    const int32_t* clears = Entry(gameData.caveClear, clearNum);
    return clears != nullptr && *clears > 0;
}

void DM::ClearCave() {
    const std::optional<int32_t> cave = links.CaveNumber();
    if (!cave) {
        return;
    }
    if (int32_t* clears = Entry(gameData.caveClear, *cave, "cave map")) {
        *clears = SatAdd32(*clears, 1);
        Save();
    }
}

void DM::AddCaveCursor() {
    gameData.caveCursor = SatAdd32(gameData.caveCursor, 1);
    Save();
}

bool DM::CanCooponUnlock(int32_t index) const {
    const int32_t* redeemed = Entry(gameData.cooponUnlock, index);
    // An index outside the array also answers false, so an unknown coupon cannot be unlocked.
    return redeemed != nullptr && *redeemed < 1;
}

void DM::SetCooponUnlock(int32_t index) {
    if (int32_t* redeemed = Entry(gameData.cooponUnlock, index, "coupon")) {
        *redeemed = 1;
        Save();
    }
}

// --- axes ---

void DM::RecomputeMergeSize() {
    // Artifact 8 lowers the price of a merge from 5 axes to 3. The axe operations that use the
    // price call this first, so a newly gained artifact counts at once.
    requireMergeCnt = HasArtifact(8) ? 3 : 5;
}

void DM::AddAxe(int32_t axeIndex, int32_t count) {
    RecomputeMergeSize();
    if (int32_t* held = Entry(gameData.axeCounts, axeIndex, "axe grade")) {
        *held = SatAdd32(*held, count);
        Save();
    }
}

// Pays requireMergeCnt axes of one grade for one of the next. It does not check that enough are
// held, so the caller must; MergeAxeAll does so through its loop count.
void DM::MergeAxe(int32_t axeIndex) {
    RecomputeMergeSize();
    // The last grade has nowhere to merge to.
    if (axeIndex < 0 || static_cast<std::size_t>(axeIndex) + 1 >= gameData.axeCounts.size()) {
        engine::LogError("data manager: axe grade {} cannot be merged", axeIndex);
        return;
    }
    int32_t& held = gameData.axeCounts[static_cast<std::size_t>(axeIndex)];
    held = SatAdd32(held, -static_cast<int64_t>(requireMergeCnt));
    // AddAxe also saves, so the payment and the new axe go out together. The check above
    // guarantees that the next grade exists.
    AddAxe(axeIndex + 1, 1);
}

void DM::MergeAxeAll() {
    RecomputeMergeSize();
    // The whole batch is applied to the counts in memory and written once: a merge one at a time would
    // ask for a write per merge, and a game closed halfway would keep a half-merged record.
    const std::size_t grades = gameData.axeCounts.size();
    bool merged = false;
    for (std::size_t i = 0; i + 1 < grades; ++i) {
        if (gameData.axeCounts[i] > requireMergeCnt) {
            AddQuestComplateCount(QuestNumber::kAxeMerged, 1);
            loopCnt = (gameData.axeCounts[i] - 1) / requireMergeCnt;
            // Never below 1 axe here, so only the next grade can saturate.
            gameData.axeCounts[i] -= loopCnt * requireMergeCnt;
            gameData.axeCounts[i + 1] = SatAdd32(gameData.axeCounts[i + 1], loopCnt);
            merged = true;
        }
    }
    if (merged && tablesReady) {
        SaveSystem::SaveNow();
    }
}

bool DM::CanMergeAxe() {
    RecomputeMergeSize();
    const std::size_t grades = gameData.axeCounts.size();
    for (std::size_t i = 0; i + 1 < grades; ++i) {
        // The same strict test as MergeAxeAll, so exactly 5 axes at a price of 5 do not count as
        // mergeable.
        if (gameData.axeCounts[i] > requireMergeCnt) {
            return true;
        }
    }
    return false;
}

// Searches from the top grade down and stops at the first one held. The result is 0 both when only
// grade 0 is held and when there are no axes at all.
int32_t DM::GetHighestAxeLevel() {
    num = 0;
    for (std::size_t i = gameData.axeCounts.size(); i-- > 0;) {
        if (gameData.axeCounts[i] >= 1) {
            num = static_cast<int32_t>(i);
            break;
        }
    }
    return num;
}

// --- chance and labels ---

bool DM::OddsCalculator(float newMarkUpCount) {
    return odds.Draw(newMarkUpCount, ctx().random);
}

const std::string& DM::NumberToAlphabet(int32_t axeGrade) const {
    return labels.NumberToAlphabet(axeGrade);
}
