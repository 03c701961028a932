/*
 * Keeps the saved state as plain public fields and pairs them with one static walk that hands each
 * field to a visitor under its save key. A caller passes one state to write or fill it, or two to
 * compare them, and a const state yields const references that can only be read. Fields start at
 * zero, false or empty, so other starting values must come from outside this class.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SaveSystem/Serialized/ArchievementData.h"

// The whole saved game state. The field order is the order of the save's JSON text: do not reorder.
// Flags are 32-bit 0/1 values; only termAgreement (and hasWeight in the achievement records) are booleans.
class GameData {
public:
    // A visitor gets a bool here but an int32_t for the 0/1 flags further down, so changing this
    // type changes what the writer and reader are handed.
    bool termAgreement = false;
    int64_t twig = 0;
    int64_t earnedGold = 0;
    int64_t apple = 0;
    int64_t darkGem = 0;
    // This and the next two amounts are 32-bit, unlike the four above: they end at 2,147,483,647,
    // so a 64-bit amount must be narrowed with care before it is added.
    int32_t diamond = 0;
    int32_t juice = 0;
    int32_t cookie = 0;
    int32_t premiumRewardIndex = 0;
    int32_t premiumRewardDay = 0;
    int32_t rewardIndex = 0;
    int32_t rewardDay = 0;
    int32_t language = 0;
    int32_t isEchoMode = 0;
    int32_t isBGM = 0;
    int32_t isSFX = 0;
    int32_t isShakeCam = 0;
    int32_t didReview = 0;
    // Starts empty, as do the other vectors here, so it must be sized before it is indexed. Two
    // states whose vectors differ in length compare as different even if the shared part matches.
    std::vector<int32_t> upgradeLevels;
    std::vector<ArchievementData> archievementDatas;
    int32_t placeSkinNumber = 0;
    std::vector<int32_t> placeUnlock;
    int32_t hewlingSkinNumber = 0;
    std::vector<int32_t> hewlingUnlock;
    int32_t otterSkinNumber = 0;
    std::vector<int32_t> otterUnlock;
    // Normal trees are looked up at playerGrade - 1, so grade 1 is entry 0 and the default 0 has
    // no entry; set a grade of at least 1 before such a lookup.
    int32_t playerGrade = 0;
    int32_t selectedAxeNumber = 0;
    std::vector<int32_t> axeCounts;
    std::vector<int32_t> cooponUnlock;
    float AdditionalTwigRate = 0.0f;
    int32_t goldTreePoint = 0;
    int32_t otterAdventPoint = 0;
    int32_t juiceRemainingTime = 0;
    int32_t cookieRemainingTime = 0;
    int32_t speedRemainingTime = 0;
    int64_t earnedGoldByGoldtree = 0;
    int64_t earnedGoldByOtter = 0;
    int32_t earnedAxeByOtter = 0;
    int32_t earnedByArchievement = 0;
    int32_t questIndex = 0;
    std::vector<int32_t> questComplateCount;
    std::string id;
    int32_t score = 0;
    int32_t forestGrade = 0;
    int32_t infinityGrade = 0;
    int64_t infinityScore = 0;
    int32_t huntingPass = 0;
    int32_t selectedAxeSkinNumber = 0;
    int32_t huntingPassAdsPerDayCount = 0;
    int32_t refreshHuntingPassAdsPerDay = 0;
    int32_t rateOverReward = 0;
    int32_t golemPass = 0;
    std::vector<int32_t> artifactCount;
    std::vector<int32_t> caveClear;
    int32_t caveCursor = 0;
    int32_t cardPass = 0;

    // Calls visit(name, field) for every stored field, in save order. One list serves the writer, the reader
    // and the comparison, so they cannot disagree about names or order.
    // With several records, visit(name, a.field, b.field, ...) walks them in step.
    template <class Visit, class... Records>
    static void VisitStoredFields(Visit&& visit, Records&... records) {
        // The text is the key and the pack expansion supplies the values: one state gives
        // visit("twig", a.twig), two give visit("twig", a.twig, b.twig). A visitor must accept
        // bool, int32_t, int64_t, float, string and both vector types, or the walk does not
        // compile.
        visit("termAgreement", records.termAgreement...);
        visit("twig", records.twig...);
        visit("earnedGold", records.earnedGold...);
        visit("apple", records.apple...);
        visit("darkGem", records.darkGem...);
        visit("diamond", records.diamond...);
        visit("juice", records.juice...);
        visit("cookie", records.cookie...);
        visit("premiumRewardIndex", records.premiumRewardIndex...);
        visit("premiumRewardDay", records.premiumRewardDay...);
        visit("rewardIndex", records.rewardIndex...);
        visit("rewardDay", records.rewardDay...);
        visit("language", records.language...);
        visit("isEchoMode", records.isEchoMode...);
        visit("isBGM", records.isBGM...);
        visit("isSFX", records.isSFX...);
        visit("isShakeCam", records.isShakeCam...);
        visit("didReview", records.didReview...);
        visit("upgradeLevels", records.upgradeLevels...);
        // The one list of records instead of numbers, so a visitor needs a case of its own for it,
        // as the comparison has. Walking each element with ArchievementData::VisitStoredFields
        // keeps the working values out.
        visit("archievementDatas", records.archievementDatas...);
        visit("placeSkinNumber", records.placeSkinNumber...);
        visit("placeUnlock", records.placeUnlock...);
        visit("hewlingSkinNumber", records.hewlingSkinNumber...);
        visit("hewlingUnlock", records.hewlingUnlock...);
        visit("otterSkinNumber", records.otterSkinNumber...);
        visit("otterUnlock", records.otterUnlock...);
        visit("playerGrade", records.playerGrade...);
        visit("selectedAxeNumber", records.selectedAxeNumber...);
        visit("axeCounts", records.axeCounts...);
        visit("cooponUnlock", records.cooponUnlock...);
        // The only float in the list, and so the only value that takes the bitwise branch of the
        // comparison.
        visit("AdditionalTwigRate", records.AdditionalTwigRate...);
        visit("goldTreePoint", records.goldTreePoint...);
        visit("otterAdventPoint", records.otterAdventPoint...);
        visit("juiceRemainingTime", records.juiceRemainingTime...);
        visit("cookieRemainingTime", records.cookieRemainingTime...);
        visit("speedRemainingTime", records.speedRemainingTime...);
        visit("earnedGoldByGoldtree", records.earnedGoldByGoldtree...);
        visit("earnedGoldByOtter", records.earnedGoldByOtter...);
        visit("earnedAxeByOtter", records.earnedAxeByOtter...);
        visit("earnedByArchievement", records.earnedByArchievement...);
        visit("questIndex", records.questIndex...);
        visit("questComplateCount", records.questComplateCount...);
        visit("id", records.id...);
        visit("score", records.score...);
        visit("forestGrade", records.forestGrade...);
        visit("infinityGrade", records.infinityGrade...);
        visit("infinityScore", records.infinityScore...);
        visit("huntingPass", records.huntingPass...);
        visit("selectedAxeSkinNumber", records.selectedAxeSkinNumber...);
        visit("huntingPassAdsPerDayCount", records.huntingPassAdsPerDayCount...);
        visit("refreshHuntingPassAdsPerDay", records.refreshHuntingPassAdsPerDay...);
        visit("rateOverReward", records.rateOverReward...);
        visit("golemPass", records.golemPass...);
        visit("artifactCount", records.artifactCount...);
        visit("caveClear", records.caveClear...);
        visit("caveCursor", records.caveCursor...);
        // A new member needs a line here too. Without one the code still compiles, but the walk
        // skips the field and two states that differ only in it compare as equal.
        visit("cardPass", records.cardPass...);
    }

    // Equality over the stored fields only (the achievement records' working values are ignored).
    bool SameStoredFields(const GameData& other) const;
};
