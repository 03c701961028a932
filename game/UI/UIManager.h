#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "Types/ScreenType.h"
#include "Types/StageState.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class CanvasGroup;
class Node;
class UiButton;
class UiImage;
class UiSlider;
class UiText;
}  // namespace engine

class DM;
class GM;
class Player;
class SpawnManager;
class TranslationManager;

// Which HUD counter to redraw.
enum class DisplayType : int32_t { DIAMOND = 0, DARKGEM = 1, APPLE = 2, JUICE = 3, COOKIE = 4, ALL = 5 };
// Which buff-button row.
enum class FlagType : int32_t { JUICE = 0, COOKIE = 1, SPEED = 2 };

// The game's fixed screen: the loading bar and the terms gate at start, the HUD (currencies, grade,
// gold-tree gauge, target HP, the timed modes' clock, the infinity score), the mode buttons and their
// locks, the three buff rows with their clocks, the bottom bar, and which panel the back key closes.
// The HUD is built from content/ui/hud.json under this node when the scene has a UI system; without one
// (play-loop tests) every display keeps only its values.
class UIManager : public engine::Component {
public:
    // After the stage's own starts (the spawner's included), so the first tree finds them ready.
    int ExecutionOrder() const override { return 50; }
    void Awake() override;
    void Start() override;
    void Update() override;

    // The end of the loading bar: the first target of the run stands.
    void EndLoading();
    // The terms panel's accept control: records the acceptance and starts the loading bar.
    void UserAgree();
    void SetScreenResolution();
    void SetTranslate();
    void SetFont();

    // True while the upgrade panel is shown (the data manager then redraws its prices on gold changes).
    bool GetUpgradePanelStatus() const;

    // --- HUD ---
    // Counts the gold text from DM.beforeGold up to the gold now over 0.5 s.
    void DisplayGold();
    // One counter in "{0:N0}" (ALL: the five without bounce).
    void DisplayExcludeGold(DisplayType egt, bool bounce);
    // The coin links' form: the counter's number and a non-zero bounce flag.
    void DisplayExcludeGold(int32_t kind, int32_t bounce) {
        DisplayExcludeGold(static_cast<DisplayType>(kind), bounce != 0);
    }
    void DisplayAllGold();
    void DisplayGrade();
    // Redraws the gold-tree gauge from the data manager's points.
    void DisplayGoldTree();
    void MaxGoldTreeEffect();
    void UseGoldTree();
    void DisplayAutoButton();
    void AutoCircleStartRatate();
    void AutoCircleStopRatate();
    void BounceEffect(engine::Node* ntr);
    void DisplayCardGameButton();
    void DisplayCardPassCnt();
    void ShowRankingButton();

    // Puts every flying reward's end point on the centre of its counter's icon, as the HUD is laid out
    // now (the HUD's shape differs by screen type and safe area).
    void PinRewardEndPoints();
    // Each end point the links fly to (named as the game manager finds them) and the HUD icon it sits on.
    struct RewardEndIcon {
        const char* endPoint;
        const char* icon;
    };
    static constexpr std::array<RewardEndIcon, 9> kRewardEndIcons{{
        {"goldEndTransform", "GoldPillIcon"},
        {"coinEndTransform0", "DarkGemPillIcon"},
        {"coinEndTransform1", "GemPillIcon"},
        {"coinEndTransform2", "ApplePillIcon"},
        {"coinEndTransform3", "JuiceClockIcon"},
        {"coinEndTransform4", "CookieClockIcon"},
        {"coinEndTransform5", "ForestIcon"},    // hunting passes: the forest mode's button
        {"coinEndTransform6", "InfinityIcon"},  // golem passes: the infinity mode's button
        {"artifactEndTransform", "BottomIcon0"},
    }};

    // --- mode buttons under the global state ---
    void BlockModeByGlobalState();
    void UnblockModeByGlovalState();

    // --- timed modes ---
    void StartChallenge();
    void StartForest();
    void StartInfinity();
    void StartCave();
    void WaitTimeSlider(float seconds);
    void StartTimeSlider(float seconds);
    void EndTimeSlider();
    void ReductionTime(float seconds);
    void InitTimeBar(int newMaxTime);
    void SetTimeBar(int newTime);
    void ShowTargetSlider();
    void HideTargetSlider();
    void InitTargetHealthBar(int64_t maxHp);
    void SetTargetHealthBar(int64_t hp);
    void ShowInfinityText();
    void HideInfinityText();
    // Counts the infinity score text up from DM's beforeScore to its score.
    void DisplayInfinityScore();
    void BounceInifinityText();

    // --- buffs ---
    void OpenJuiceButtons();
    void OpenCookieButtons();
    void OpenSpeedButtons();
    void CloseJuiceButtons();
    void CloseCookieButtons();
    void CloseSpeedButtons();
    void AutoCloseByTouch();
    void UseJuice(int32_t newJuiceCount);
    void UseCookie(int32_t newCookieCount);
    void UseSpeed(int32_t newDiamond);
    void InitJuiceClock();
    void InitCookieClock();
    void InitSpeedClock();
    void StartJuiceClock();
    void StartCookieClock();
    void StartSpeedClock();
    void DisplayJuiceTime();
    void DisplayCookieTime();
    void DisplaySpeedTime();
    void DisplaySpeedBuffTitle();
    void DisplayDiamonValueOnce();
    // Seconds a spend of 1, 10 or 50 juice or cookies adds (0 for any other count).
    int GetMinuteByJuiceCookieCount(int32_t nItemCount) const;
    // Seconds a spend of 5, 50 or 250 gems adds (0 for any other price).
    int GetMinuteByDiamonCount(int32_t nItemCount) const;

    // --- free offers ---
    void ActiveAxeBoxAdsGO();
    void DeactiveAxeBoxAdsGO();
    void ActiveAxeUpBoxAdsGO();
    void DeactiveAxeUpBoxAdsGO();
    void ActiveRouletteAdsGO();
    void DeactiveRouletteAdsGO();

    // --- panels ---
    void OpenBottomPanels(int index);
    void CloseBottomPanel(int n);
    void CloseStatusPanel();
    void CloseUpgradePanel();
    void CloseAxePanel();
    void CloseSkinPanel();
    void CloseShopPanel();
    void OpenRewardPanel();
    void CloseRewardPanel();
    void OpenArchievementPanel();
    void CloseArchievementPanel();
    void OpenOptionPanel();
    void CloseOptionPanel();
    void OpenChallengePanel();
    void CloseChallengePanel();
    void OpenForestPanel();
    void CloseForestPanel();
    void OpenInfinityPanel();
    void CloseInfinityPanel();
    void OpenCavePanel();
    void CloseCavePanel();
    void OpenCooponPanel();
    void CloseCooponPanel();
    void OpenArtifactPanel();
    void CloseArtifactPanel();
    void OpenQuitPanel();
    void CloseQuitPanel();
    void OpenCardPanel();
    void QuitGame();
    // Asks for the review request one second from now.
    void OpenReview();
    // Records that the review was offered and shows the review panel.
    void OpenReviewPanel();
    void OpenStoreReview();
    void CloseReviewPanel();
    void OpenUpdatePanel();
    void CloseUpdatePanel();
    void OpenHUDPanel();
    void CloseHUDPanel();
    void CloseRoulettePanel();
    void EnableGiftColoseButtonGO();
    void CloseGiftPanelForOtterGift();
    void BlurActivate();
    void BlurDeactivate();
    // The back key's step: the quit panel, then the first open panel that applies, else the quit panel.
    void AllClosePanels();
    bool isAllClose() const;
    bool allPanelsState() const;
    bool isOpenBottomPanel() const;
    bool isOpenCloundPanel() const;
    bool isOpenCouponPanel() const;
    bool isOpenLangSetPanel() const;
    bool isOpenEchoPanel() const;

    // Values the displays keep, so the play loop can be watched without a HUD.
    int64_t targetMaxHp = 0;
    int64_t targetHp = 0;
    float timeSliderSeconds = 0.0f;  // the clock's remaining seconds as last set
    bool timeSliderRunning = false;
    bool modeButtonsBlocked = false;  // mirrors blockState
    bool autoCircleRotating = false;
    bool infinityTextShown = false;
    bool cardGameButtonShown = false;

    // The running state the manager keeps (not saved).
    int backupBottomBtnIndex = 100;
    bool blockState = false;
    StageState stageState = StageState::NORMAL;
    float limitWaitTime = 0.0f;  // hundredths of a second
    float rotSpeed = 0.0f;
    bool isOpenRoulettePanel = false;
    bool isOpenGiftAxePanel = false;
    bool openJuiceBtnFlag = false;
    bool openCookieBtnFlag = false;
    bool openSpeedBtnFlag = false;
    int openBtnCnt = 0;
    int juiceCnt = 0;
    int cookieCnt = 0;
    int gemCnt = 0;
    int32_t lang = 1;
    ScreenType screenType = ScreenType::NORMAL;
    bool loadingDone = false;  // the loading bar ran to its end
    int blueRewardsGiven = 0;  // infinity checkpoints passed in this run
    int64_t shownGold = 0;     // the number the gold text shows now
    int64_t shownScore = 0;    // the number the infinity score text shows now

    // The panels' nodes (set by the scene or found by name; null until a panel exists).
    engine::Node* upgradePanel = nullptr;
    engine::Node* reviewPanel = nullptr;

    // The HUD's root, null without a UI system.
    engine::Node* hudRoot = nullptr;

    // Wait between two ticks of the time bar, and the checkpoints of the infinity clock (hundredths).
    static constexpr float kTimeTick = 0.02f;
    static constexpr std::array<float, 4> kInfinityCheckpoints{1000.0f, 750.0f, 500.0f, 250.0f};
    static constexpr int kNoBottomPanel = 100;

private:
    struct BuffRow {
        FlagType type = FlagType::JUICE;
        engine::RoutineId reveal;
        engine::RoutineId clock;
    };

    // The collaborators, cached at start.
    GM* gmi = nullptr;
    DM* dmi = nullptr;
    Player* p = nullptr;
    SpawnManager* sm = nullptr;
    TranslationManager* trm = nullptr;

    engine::Node* Find(std::string_view name) const;
    engine::UiText* TextOf(std::string_view name) const;
    void SetText(std::string_view name, const std::string& text);
    void SetActive(std::string_view name, bool on);
    bool IsShown(std::string_view name) const;
    void SetGroup(std::string_view name, float alpha, bool interactable);
    void SetButtonInteractable(std::string_view name, bool on);
    std::string N0(int64_t value) const;
    std::string Translate(std::string_view key);
    void WireButtons();
    void OnButton(std::string_view name, std::function<void()> action);
    void PlaySound(void (GM::*sound)());
    void ShowPanel(std::string_view name, bool on);
    engine::Node* PanelNode(std::string_view name) const;
    bool PanelShown(std::string_view name) const;
    void DisablePanelButtons();
    void RedrawCardButton();
    void OpenModePanel(const char* panel, const char* button);
    void StartMode(const char* panel);
    void ShowTermsPanel();
    void StartLoading();
    void ApplyFontSizes();

    BuffRow& Row(FlagType type);
    void OpenRow(FlagType type, int amount, const std::array<int, 3>& thresholds);
    void CloseRow(FlagType type);
    bool& RowFlag(FlagType type);
    int32_t BuffTime(FlagType type) const;
    void SubBuffTime(FlagType type);
    void StartClock(FlagType type);
    void InitClock(FlagType type);
    void DisplayTime(FlagType type);

    engine::Routine LoadingRoutine();
    engine::Routine OpenReviewLater();
    engine::Routine TimeLimitRoutine(bool checkpoints);
    engine::Routine RevealRoutine(FlagType type, int count);
    engine::Routine ClockRoutine(FlagType type);
    engine::Routine AutoRingRoutine();
    void StartTimeLimit(bool checkpoints);
    void CheckInfinityCheckpoints(float before, float after);

    engine::RoutineId loadingRoutine;
    engine::RoutineId openReviewRoutine;
    engine::RoutineId timeLimitRoutine;
    engine::RoutineId autoRingRoutine;
    engine::TweenHandle readyTween{};
    engine::TweenHandle goldCounter{};
    engine::TweenHandle scoreCounter{};
    std::array<BuffRow, 3> rows{};
    // The safe area the end points were last pinned for.
    engine::ScreenRect pinnedSafeArea{};
    std::string culture = "en-US";
};
