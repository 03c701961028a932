/*
 * Builds the records and the temporary folder that the save tests share. NewGameRecord gives a
 * small valid starting point that tests damage or save, while FullRecord fills the fields with
 * unusual values to show that nothing is lost on the way to disk and back. TempDir owns a real
 * directory for as long as the object lives. The functions are inline, so several test files can
 * include this header.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include "SaveSystem/Serialized/GameData.h"

namespace savetest {

// Sets the four fields directly, so tests can build combinations that ordinary play would not
// produce, such as a rewardedCount far below zero.
inline ArchievementData Achievement(int32_t count, int32_t rewardedCount, int32_t rewardUnit,
                                    bool hasWeight) {
    ArchievementData a;
    a.count = count;
    a.rewardedCount = rewardedCount;
    a.rewardUnit = rewardUnit;
    a.hasWeight = hasWeight;
    return a;
}

// A new game as the data manager sets one up, on small tables: 3 upgrades, 2 achievements (units 10
// weighted and 5 plain), 2 places, 2 hero skins, 2 otters, 3 axes, 2 coupons, 3 quests.
inline GameData NewGameRecord(int32_t language) {
    // A language of 0 marks a record that was never set up. SaveFile refuses to read such a record
    // back, so tests that save and load need another value.
    GameData g;
    g.language = language;
    g.playerGrade = 1;
    g.isShakeCam = g.isBGM = g.isSFX = 1;
    g.premiumRewardDay = g.rewardDay = g.refreshHuntingPassAdsPerDay = 260;
    g.upgradeLevels = {1, 1, 1};
    g.archievementDatas.resize(2);
    g.archievementDatas[0].SetArchievementData(10, true);
    g.archievementDatas[1].SetArchievementData(5, false);
    // In this and the next two arrays only entry 0 is owned. That leaves one owned and one locked
    // choice in each for the sanitizer tests.
    g.placeUnlock = {1, 0};
    g.hewlingUnlock = {1, 0};
    g.otterUnlock = {1, 0};
    g.axeCounts = {1, 0, 0};
    g.cooponUnlock = {0, 0};
    g.questComplateCount = {0, 0, 0};
    g.id = std::string("0");  // (assigning the literal itself trips a false -Wrestrict in GCC 12 at -O3)
    g.forestGrade = 1;
    g.infinityGrade = 1;
    g.huntingPassAdsPerDayCount = 3;
    g.artifactCount.assign(12, 0);
    g.caveClear.assign(35, 0);
    return g;
}

// A record with a distinct, non-default value in every stored field, 64-bit extremes included.
inline GameData FullRecord() {
    constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
    constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
    GameData g;
    g.termAgreement = true;
    g.twig = 7'777'777'777'777'777'777;
    g.earnedGold = kMax64;
    g.apple = kMin64;
    // One more than 2 to the power of 53. A reader that passes numbers through a double would
    // return 9007199254740992, and the comparison would fail.
    g.darkGem = 9'007'199'254'740'993;  // not representable as a double
    g.diamond = kMax32;
    g.juice = kMin32;
    g.cookie = 8;
    g.premiumRewardIndex = 9;
    g.premiumRewardDay = 1010;
    g.rewardIndex = 11;
    g.rewardDay = 1012;
    g.language = 4;
    g.isEchoMode = 1;
    g.isBGM = 0;
    g.isSFX = 1;
    g.isShakeCam = 0;
    g.didReview = 1;
    // The array lengths here differ on purpose from those of NewGameRecord, with four levels and
    // three achievements, so limits made for the small tables have something to cut.
    g.upgradeLevels = {1000, 2, 3, kMax32};
    g.archievementDatas.resize(3);
    g.archievementDatas[0] = Achievement(123, 100, 10, true);
    g.archievementDatas[1] = Achievement(kMax32, kMin32, 1, false);
    g.archievementDatas[2] = Achievement(0, 0, 25, true);
    g.placeSkinNumber = 2;
    g.placeUnlock = {1, 0, 1};
    g.hewlingSkinNumber = 1;
    g.hewlingUnlock = {1, 1};
    g.otterSkinNumber = 3;
    g.otterUnlock = {1, 0, 0, 1};
    g.playerGrade = 777;
    g.selectedAxeNumber = 41;
    g.axeCounts = {0, 5, 0, 2};
    g.cooponUnlock = {1, 0, 1, 1, 0};
    // 0.1 has no exact binary form, so the text must carry enough digits for the same float to
    // come back.
    g.AdditionalTwigRate = 0.1f;
    g.goldTreePoint = 999;
    g.otterAdventPoint = 33;
    g.juiceRemainingTime = 34;
    g.cookieRemainingTime = 35;
    g.speedRemainingTime = 36;
    g.earnedGoldByGoldtree = kMax64 - 1;
    g.earnedGoldByOtter = kMin64 + 1;
    g.earnedAxeByOtter = 39;
    g.earnedByArchievement = 40;
    g.questIndex = 41;
    g.questComplateCount = {42, 0, -43};
    // Mixes a quote, a backslash, a slash, a control character and letters outside ASCII, so both
    // the JSON escaping and the UTF-8 handling are put to use.
    g.id = "p\"l\\a/y\u00e9r\x01\u6728";
    g.score = 44;
    g.forestGrade = 45;
    g.infinityGrade = 46;
    g.infinityScore = 470'000'000'000;
    g.huntingPass = 48;
    g.selectedAxeSkinNumber = 49;
    g.huntingPassAdsPerDayCount = 50;
    g.refreshHuntingPassAdsPerDay = 51;
    g.rateOverReward = 1;
    g.golemPass = 53;
    g.artifactCount = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    g.caveClear.assign(35, 0);
    g.caveClear[0] = 1;
    // Index 34 is the last of the 35 entries, and 2 shows that the stored value is a number and
    // not merely a flag.
    g.caveClear[34] = 2;
    g.caveCursor = 35;
    g.cardPass = 99;
    return g;
}

// A fresh, empty folder under the system's temporary folder, removed at the end of the test.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumbrith-save-XXXXXX").string();
        // mkdtemp replaces the X characters inside the string it is given, so the pattern must be
        // writable and path can be taken from it only afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path = pattern;
    }
    // A copy would name the same directory, and whichever object was destroyed first would delete
    // it under the other.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ec;
        // The overload taking an error code does not report failures by throwing, which matters in
        // a destructor. A directory that cannot be removed is simply left behind.
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

}  // namespace savetest
