#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "SaveSystem/Scriptable/ContentProblem.h"
#include "engine/core/Vec2.h"

struct GMTuningLoad;

// The designers' tuning values held by GM. The member defaults are the values the game starts from when the
// tuning file leaves a value out.
class GMTuning {
public:
    int32_t indexPerAxeDamage = 10;
    float baseNotUsedSkinFactor = 0.3f;
    float baseJuicePowerFactor = 1.0f;
    float baseCookieAddCiriticalFactor = 10.0f;
    int32_t baseJuiceExchangeFactor = 5;
    int32_t baseCookieExchangeFactor = 5;
    int32_t baseGoldTreeCutScale = 100;
    int32_t baseGoldTreeHPScale = 17;
    float baseGoldTreeTime = 10.0f;
    int32_t baseChallengeTreeCutScale = 10;
    int32_t baseChallengeTreeHPScale = 10;
    float baseChallengeTreeTime = 10.0f;
    int32_t baseCrystalTreeHPScale = 7;
    float baseEshockDamageFactor = 0.1f;
    float otterGiftGoldChance = 100.0f;
    float otterGiftJuiceChance = 90.0f;
    float otterGiftCookieChance = 70.0f;
    float otterGiftAxeChance = 40.0f;
    float adsGiftAxeChance = 45.0f;
    float diaAxeGradeUpChance = 55.0f;
    int32_t otterBoxGoldMinScale = 15;
    int32_t otterBoxGoldMaxScale = 30;
    int32_t maxOtterAdventPoint = 580;
    float defaultApplDropRate = 1.5f;
    engine::Vec2 rectTypeInnerMaxVec{0.87f, 0.8f};
    engine::Vec2 rectTypeInnerMinVec{0.13f, 0.16f};

    // The shipped tuning file under the content folder.
    static std::filesystem::path FilePath(const std::filesystem::path& contentDir);
    // Reads a tuning text (a JSON object of the fields above); `fileName` names it in problem reports.
    // Values with a problem keep their defaults.
    static GMTuningLoad Parse(std::string_view text, const std::string& fileName);
    // Reads a tuning file; a missing or unreadable file is one problem and leaves every default.
    static GMTuningLoad Load(const std::filesystem::path& file, const std::string& fileName);
};

struct GMTuningLoad {
    GMTuning tuning;
    std::vector<ContentProblem> problems;  // line 0: about the whole file

    bool Ok() const { return problems.empty(); }
};
