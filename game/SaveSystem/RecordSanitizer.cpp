#include "SaveSystem/RecordSanitizer.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include <spdlog/fmt/fmt.h>

namespace {

class Fixer {
public:
    explicit Fixer(std::vector<std::string>& mended) : mended(mended) {}

    int changes = 0;
    std::vector<std::string>& mended;

    void Note(std::string text) {
        mended.push_back(std::move(text));
        ++changes;
    }

    void Set(std::string_view name, int32_t& field, int32_t value) {
        if (field != value) {
            Note(fmt::format("{} {} -> {}", name, field, value));
            field = value;
        }
    }

    // Keeps a value in [low, high], else puts it at `otherwise`.
    void InRangeOr(std::string_view name, int32_t& field, int32_t low, int32_t high, int32_t otherwise) {
        if (field < low || field > high) {
            Set(name, field, otherwise);
        }
    }

    void Clamp(std::string_view name, int32_t& field, int32_t low, int32_t high) {
        Set(name, field, std::clamp(field, low, std::max(low, high)));
    }

    void AtMost(std::string_view name, int64_t& field, int64_t cap) {
        if (field > cap) {
            Note(fmt::format("{} {} -> {}", name, field, cap));
            field = cap;
        }
    }

    template <class T>
    void Cut(std::string_view name, std::vector<T>& array, int32_t rows) {
        const auto limit = static_cast<std::size_t>(std::max(rows, 0));
        if (array.size() > limit) {
            Note(fmt::format("{} cut from {} entries to {}", name, array.size(), limit));
            array.resize(limit);
        }
    }

    // A selected look must be owned; row 0 is owned from the start.
    void Owned(std::string_view name, int32_t& selected, std::vector<int32_t>& unlock, int32_t rows) {
        InRangeOr(name, selected, 0, rows - 1, 0);
        if (!unlock.empty() && unlock[0] == 0) {
            Note(fmt::format("row 0 of {} owned", name));
            unlock[0] = 1;
        }
        const auto index = static_cast<std::size_t>(selected);
        if (selected != 0 && (index >= unlock.size() || unlock[index] == 0)) {
            Note(fmt::format("{} {} (not owned) -> 0", name, selected));
            selected = 0;
        }
    }
};

}  // namespace

int RecordSanitizer::Sanitize(GameData& record, const RecordLimits& limits) {
    std::vector<std::string> ignored;
    return Sanitize(record, limits, ignored);
}

int RecordSanitizer::Sanitize(GameData& record, const RecordLimits& limits,
                              std::vector<std::string>& mended) {
    Fixer fix(mended);

    fix.Cut("upgradeLevels", record.upgradeLevels, limits.upgradeRows);
    fix.Cut("archievementDatas", record.archievementDatas,
            static_cast<int32_t>(limits.archievementUnitCounts.size()));
    fix.Cut("placeUnlock", record.placeUnlock, limits.placeRows);
    fix.Cut("hewlingUnlock", record.hewlingUnlock, limits.hewlingRows);
    fix.Cut("otterUnlock", record.otterUnlock, limits.otterRows);
    fix.Cut("axeCounts", record.axeCounts, limits.axeRows);
    fix.Cut("cooponUnlock", record.cooponUnlock, limits.cooponRows);
    fix.Cut("questComplateCount", record.questComplateCount, limits.questRows);
    fix.Cut("artifactCount", record.artifactCount, limits.artifactSlots);
    fix.Cut("caveClear", record.caveClear, limits.caveMaps);

    // 0 (a record saved before it was set up, or one without the field) takes the device language like
    // any other number outside 1 to 4: left at 0, the new-game set-up would overwrite the whole record.
    fix.InRangeOr("language", record.language, 1, 4, limits.fallbackLanguage);
    if (record.playerGrade < 1) {
        fix.Set("playerGrade", record.playerGrade, 1);
    }

    fix.Owned("placeSkinNumber", record.placeSkinNumber, record.placeUnlock, limits.placeRows);
    fix.Owned("hewlingSkinNumber", record.hewlingSkinNumber, record.hewlingUnlock, limits.hewlingRows);
    fix.Owned("otterSkinNumber", record.otterSkinNumber, record.otterUnlock, limits.otterRows);

    // The equipped grade keeps the nearest grade the table has: a shrunken table should not cost the
    // player more than it must.
    fix.Clamp("selectedAxeNumber", record.selectedAxeNumber, 0, limits.axeRows - 1);
    // n shows the look of grade n - 1; 0 is the equipped axe's own look.
    fix.InRangeOr("selectedAxeSkinNumber", record.selectedAxeSkinNumber, 0, limits.axeRows, 0);
    // Equal to the row count once every quest is done.
    fix.Clamp("questIndex", record.questIndex, 0, limits.questRows);
    // Equal to the map count once every map is cleared.
    fix.Clamp("caveCursor", record.caveCursor, 0, limits.caveMaps);
    // Equal to the slot count after a round's last claim, until the track restarts.
    fix.Clamp("rewardIndex", record.rewardIndex, 0, limits.dailyTrackSlots);
    fix.Clamp("premiumRewardIndex", record.premiumRewardIndex, 0, limits.dailyTrackSlots);

    // Capped as every gold change caps it; earnedGold has no cap.
    fix.AtMost("twig", record.twig, limits.maxTwig);

    // A unit below 1 would stop the reward thresholds from growing and a claim would never end.
    const std::size_t rows = std::min(record.archievementDatas.size(), limits.archievementUnitCounts.size());
    for (std::size_t i = 0; i < rows; ++i) {
        ArchievementData& data = record.archievementDatas[i];
        if (data.rewardUnit < 1) {
            const int32_t unit = std::max(limits.archievementUnitCounts[i], 1);
            fix.Note(fmt::format("archievementDatas[{}].rewardUnit {} -> {}", i, data.rewardUnit, unit));
            data.rewardUnit = unit;
        }
    }
    return fix.changes;
}
