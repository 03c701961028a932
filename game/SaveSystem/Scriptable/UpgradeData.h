#pragma once

#include <cstdint>
#include <string>

#include "SaveSystem/Scriptable/DisplayName.h"
#include "Types/PriceType.h"

// One upgrade; its row number is the upgrade number. Levels start at 1.
struct UpgradeData {
    PriceType priceType = PriceType::GOLD;
    bool hasInt = true;
    std::int32_t startUpgrade = 0;  // player grade needed first; 0 or less: none
    std::int32_t maxUpgrade = 0;    // highest level; 0: no limit
    DisplayName upgradeName;
    std::string upgradeSprite;
    std::string priceSprite;
    std::int32_t baseCost = 0;
    std::int32_t levelPerAddCost = 0;
    std::int32_t basePoint = 0;
    std::int32_t levelPerPoint = 0;
    float basePointFlot = 0.0f;
    float levelPerPointFloat = 0.0f;

    // Last results of the formulas; nothing reads them back.
    mutable std::int64_t cost = 0;
    mutable std::int64_t point = 0;
    mutable float extraFactor = 0.0f;
    mutable float pointf = 0.0f;

    // Price of buying the next level when at `level`. 64-bit and saturating, never negative for
    // non-negative table values (a wrapped 32-bit price once let a purchase add gold).
    std::int64_t GetLevelPerCost(std::int32_t level) const;
    // Whole-number value at `level` (hasInt rows); 64-bit, saturating.
    std::int64_t GetLevelPerPoint(std::int32_t level) const;
    // Float value at `level`, single precision.
    float GetLevelPerPointFloat(std::int32_t level) const;

    const std::string& Name(int language) const { return NameIn(upgradeName, language); }
};
