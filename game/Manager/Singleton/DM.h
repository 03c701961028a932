#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "Manager/Singleton/DMLinks.h"
#include "Manager/Singleton/GradeLabels.h"
#include "Manager/Singleton/TicketLottery.h"
#include "SaveSystem/Scriptable/ContentTables.h"
#include "SaveSystem/Serialized/GameData.h"
#include "Types/QuestNumber.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/scene/Component.h"

class PopNumberUI;

// The data manager: owns the one live GameData record and the designers' tables. Every change to the
// game state goes through one of its small operations; most save at once (coalesced to one write per
// frame by SaveSystem), the ones that run many times a second leave it to the 1.5-second autosave.
// Its parts, each in its file: the tables it inherits (GameTables, read as DM::inst->upgradeDatas), who
// it tells of changes (DMLinks), the chance roll (TicketLottery), the axe grade labels (GradeLabels), what a
// new game holds (NewGameSetup) and how a stored record is carried over and mended (RecordTakeover);
// its operations are split over DM.cpp (life and loading), DMCurrencies.cpp and DMProgress.cpp.
class DM : public engine::Component, public GameTables {
public:
    static constexpr int64_t kMaxTwig = 7'777'777'777'777'777'777;
    static constexpr int64_t kMaxScore = 9'000'000'000'000'000'000;
    static constexpr int32_t kMaxCardPass = 99;
    static constexpr int32_t kMaxGoldTreePoint = 1000;
    static constexpr int32_t kArtifactSlots = 12;
    static constexpr int32_t kCaveMaps = 35;
    static constexpr int32_t kUnsetNetworkDay = 260;  // what a stored day of 0 reads as
    static constexpr int32_t kTicketCount = TicketLottery::kTicketCount;
    static constexpr int32_t kAlphabetCount = GradeLabels::kAlphabetCount;
    static constexpr float kRestartStepSeconds = 1.2f;

    // Published when the manager wakes; null before and after.
    static DM* inst;

    DM();
    ~DM() override;

    // --- life ---
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    int ExecutionOrder() const override { return -100; }

    // Gives the tables before the manager wakes instead of reading them from contentDir (tests, tools).
    void UseTables(ContentTables tables);
    // True when the tables are loaded and sound; when false the manager neither loads nor saves.
    bool TablesReady() const { return tablesReady; }

    void LoadAllGameDataFromJson();
    void InitGameData();
    void MoveToArrayDataFromJson(const std::vector<int32_t>& placeData,
                                 const std::vector<int32_t>& hewlingData,
                                 const std::vector<int32_t>& otterData, const std::vector<int32_t>& axeCount,
                                 const std::vector<int32_t>& cooponUnlock,
                                 const std::vector<int32_t>& upgradeLevels,
                                 const std::vector<ArchievementData>& archData,
                                 const std::vector<int32_t>& questComplateCount);
    // Takes over a record parsed from the cloud save; nothing happens when it is absent.
    void LoadAllGameDataFromCloud(std::optional<GameData> gdFromJson);
    // The restart after a cloud load: notice, device language back, save, first scene reloaded.
    engine::Routine QuitGame();
    // Saves every saveInterval seconds for as long as the manager lives.
    engine::Routine AutoSavePerTwoSecond();
    // Hands the selected place to the place manager and shows its day background.
    void InitSetPlace();

    // The language number of a two-letter language code: ko 1, en 2, ja 3, zh 4, anything else 2.
    static int32_t LanguageNumberOf(std::string_view languageCode);
    // The device's language number, read now (2 when there is no device).
    int32_t DeviceLanguage() const;

    // --- currencies and passes ---
    int64_t GetTwig() const { return gameData.twig; }
    void SetTwig(int64_t newTwig);
    void AddTwig(int64_t newTwig);
    void SubTwig(int64_t newTwig);
    int64_t GetApple() const { return gameData.apple; }
    void SetApple(int64_t newApple);
    void AddApple(int32_t newApple);
    void SubApple(int64_t newApple);
    int32_t GetDiamond() const { return gameData.diamond; }
    void SetDiamond(int32_t newDiamond);
    void AddDiamond(int32_t newDiamond);
    void SubDiamond(int32_t newDiamond);
    int64_t GetDarkGem() const { return gameData.darkGem; }
    void SetDarkGem(int64_t newDarkgem);
    void AddDarkGem(int32_t newDarkgem);
    void SubDarkGem(int64_t newDarkgem);
    int32_t GetJuice() const { return gameData.juice; }
    void SetJuice(int32_t newJuice);
    void AddJuice(int32_t newJuice);
    void SubJuice(int32_t newJuice);
    int32_t GetCookie() const { return gameData.cookie; }
    void SetCookie(int32_t newCookie);
    void AddCookie(int32_t newCookie);
    void SubCookie(int32_t newCookie);
    int32_t GetHuntingPass() const { return gameData.huntingPass; }
    void SetHuntingPass(int32_t newPass);
    void AddHuntingPass(int32_t newPass);
    void SubHuntingPass(int32_t newPass);
    int32_t GetGolemPass() const { return gameData.golemPass; }
    void SetGolemPass(int32_t newPass);
    void AddGolemPass(int32_t newPass);
    void SubGolemPass(int32_t newPass);
    int32_t GetCardPass() const { return gameData.cardPass; }
    void SetCardPass(int32_t newPass);
    void AddCardPass(int32_t newPass);
    void SubCardPass(int32_t newPass);

    // --- grades, scores and points ---
    int32_t GetPlayerGrade() const { return gameData.playerGrade; }
    void AddPlayerGrade(int32_t addGrade);
    bool hasEmptyTargetPool(int32_t extraCnt) const;
    int32_t GetForestGrade() const { return gameData.forestGrade; }
    void AddForestGrade();
    int32_t GetInfinityGrade() const { return gameData.infinityGrade; }
    int64_t GetInfinityScore() const { return gameData.infinityScore; }
    void ResetScore();
    int64_t GetScore() const { return score; }
    void AddScore(int64_t newSocre);
    int32_t GetGoldTreePoint() const { return gameData.goldTreePoint; }
    bool IsMaxGoldTree() const { return gameData.goldTreePoint >= kMaxGoldTreePoint; }
    void AddGoldTreePoint();
    void AddOtterAdventPoint();
    void AddEarnedGoldByGoldtree(int64_t ngold);
    int64_t GetEarnedGoldByGoldtree() const { return gameData.earnedGoldByGoldtree; }
    void AddEarnedGoldByOtter(int64_t ngold);
    int64_t GetEarnedGoldByOtter() const { return gameData.earnedGoldByOtter; }
    void AddEarnedAxeByOtter();
    int32_t GetEarnedAxeByOtter() const { return gameData.earnedAxeByOtter; }
    void AddEarnedGemByArchievement(int32_t ngem);
    int32_t GetEarnedGemByArchievement() const { return gameData.earnedByArchievement; }
    int64_t GetEarnedGold() const { return gameData.earnedGold; }

    // --- buff timers (seconds) ---
    bool HasJuiceTime() const { return gameData.juiceRemainingTime > 0; }
    int32_t GetJuiceTime() const { return gameData.juiceRemainingTime; }
    void AddJuiceTime(int32_t nTime);
    void SubJuiceTime();
    bool HasCookieTime() const { return gameData.cookieRemainingTime > 0; }
    int32_t GetCookieTime() const { return gameData.cookieRemainingTime; }
    void AddCookieTime(int32_t nTime);
    void SubCookieTime();
    bool HasSpeedTime() const { return gameData.speedRemainingTime > 0; }
    int32_t GetSpeedTime() const { return gameData.speedRemainingTime; }
    void AddSpeedtime(int32_t nTime);
    void SubSpeedTime();

    // --- settings and one-time flags ---
    int32_t GetLanguage() const { return gameData.language; }
    void SetLanguage(int32_t newLanguage);
    bool GetIsBGM() const { return gameData.isBGM != 0; }
    void SetIsBGM(bool boolset);
    bool GetIsSFX() const { return gameData.isSFX != 0; }
    void SetIsSFX(bool boolset);
    bool GetIsShakeCam() const { return gameData.isShakeCam != 0; }
    void SetIsShakeCam(bool boolset);
    bool GetTermAgreement() const { return gameData.termAgreement; }
    void SetTermAgreement();
    bool GetDidReview() const { return gameData.didReview != 0; }
    void SetDidReview();
    bool GetRateOverReward() const { return gameData.rateOverReward != 0; }
    void SetRateOverReward();

    // --- daily reward tracks and free hunting passes ---
    int32_t GetRewardIndex() const { return gameData.rewardIndex; }
    void AddRewardIndex();
    void InitRewardIndex();
    int32_t GetPremiumRewardIndex() const { return gameData.premiumRewardIndex; }
    void AddPremiumRewardIndex();
    void InitPremiumRewardIndex();
    int32_t GetRewardDateDay() const { return DayOrUnset(gameData.rewardDay); }
    void SetRewardDateDay(int32_t newInt);
    int32_t GetPremiumRewardDateDay() const { return DayOrUnset(gameData.premiumRewardDay); }
    void SetPremiumRewardDateDay(int32_t newInt);
    int32_t GetRefreshHuntingpassAdsPerDay() const {
        return DayOrUnset(gameData.refreshHuntingPassAdsPerDay);
    }
    void SetRefreshHuntingpassAdsPerDay(int32_t newInt);
    int32_t GetHuntingPassAdsPerDayCount() const { return gameData.huntingPassAdsPerDayCount; }
    void SubHuntingPassAdsPerDayCount();
    void AddHuntingPassAdsPerDayCount();

    // --- quests ---
    int32_t GetQuestIndex() const { return gameData.questIndex; }
    bool hasQuest() const;
    int32_t GetCurrentQuestIndexComplateCount() const;
    bool ReadyQuestReward() const;
    void AddQuestComplateCount(int32_t questTypeNum, int32_t count);
    void AddQuestIndex();
    bool IsOverupgradeCritical() const { return UpgradeLevel(1) > 790; }
    bool IsOverupgradePowerswing() const { return UpgradeLevel(3) >= 990; }
    bool IsOverupgradeEnhancedLightning() const { return UpgradeLevel(9) > 30; }
    bool IsOverupgradeCriticalMutiplier() const { return UpgradeLevel(2) > 99'989; }

    // --- upgrades and achievements ---
    void AddUpgradeLevel(int32_t uIndex);
    bool TargetedOverRateReward() const { return UpgradeLevel(1) >= 792 || UpgradeLevel(3) > 990; }
    void AddUpgradeArchivement(int32_t nIndex, int32_t nCount);
    bool CanUpgradeArchivements() const;
    // Achievement record `nIndex` for the panel, a reward unit below 1 first replaced by its row's unitCount
    // (at least 1) so that its thresholds always grow; null (logged) outside the records.
    ArchievementData* GetArchievementData(int32_t nIndex);

    // --- artifacts, caves and coupons ---
    bool HasArtifact(int32_t artifactNum) const;
    bool IsArtifactMax() const;
    void AddArtifact(int32_t artifactNum);
    bool HasClear(int32_t clearNum) const;
    void ClearCave();
    int32_t GetCaveCursor() const { return gameData.caveCursor; }
    void AddCaveCursor();
    bool CanCooponUnlock(int32_t index) const;
    void SetCooponUnlock(int32_t index);

    // --- axes ---
    void AddAxe(int32_t axeIndex, int32_t count);
    void MergeAxe(int32_t axeIndex);
    void MergeAxeAll();
    bool CanMergeAxe();
    int32_t GetHighestAxeLevel();

    // --- chance and labels ---
    // True with probability trunc(min(percent, 100) * 10) / 1000, drawn as a 1000-ticket lottery.
    bool OddsCalculator(float newMarkUpCount);
    // The label of axe grade num: "a" .. "z", "aa" .. "cz"; empty outside 0..103.
    const std::string& NumberToAlphabet(int32_t axeGrade) const;

    // --- the record (the tables are the inherited GameTables lists, read as DM::inst->upgradeDatas) ---
    GameData gameData;

    // Where the tables are read from at wake-up.
    std::filesystem::path contentDir = LUMBRITH_CONTENT_DIR;
    // The font every language but Korean uses.
    std::string otherFont = "WenQuanYi Micro Hei";
    // Raised when the restart notice should show (the settings panel turns its information text magenta,
    // 40 points smaller, with the "restart" translation).
    engine::Event<> onCloudRestartNotice;

    // Taken at wake-up.
    int32_t maxOtterAdventPoint = 580;
    std::string langInfo;
    std::string countryCode;
    int32_t backupLang = 2;
    float saveInterval = 1.5f;

    // Working state, not saved.
    int64_t beforeGold = 0;
    int64_t beforeScore = 0;
    int64_t score = 0;
    int32_t num = 0;
    int32_t loopCnt = 0;
    int32_t requireMergeCnt = 5;
    // The chance roll (the last roll's tickets stay in it) and the axe grade labels.
    TicketLottery odds;
    GradeLabels labels;
    // The strong-hit number whose outline is on now; never more than one (the newest), so a run of
    // critical hits outlines only the last. Holds pooled numbers, which take themselves out when reused.
    std::queue<PopNumberUI*> strongNumber;

private:
    static int32_t DayOrUnset(int32_t day) { return day == 0 ? kUnsetNetworkDay : day; }
    int32_t UpgradeLevel(std::size_t index) const;
    bool LoadTables();
    void Attach();
    void Save();
    void RecomputeMergeSize();

    // Who hears of the record's changes (the displays, the spawner, the panels).
    DMLinks links;
    bool tablesGiven = false;
    bool tablesReady = false;
    engine::RoutineId autoSaveRoutine;
    engine::RoutineId quitRoutine;
    engine::SubscriptionId frameEndSubscription;
};
