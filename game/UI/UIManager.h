#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Types/ScreenType.h"
#include "UI/BuffRows.h"
#include "UI/HudCounters.h"
#include "UI/HudLayout.h"
#include "UI/HudView.h"
#include "UI/ModeMachine.h"
#include "UI/ModeTimeBar.h"
#include "UI/NumberLanes.h"
#include "UI/OfferButtons.h"
#include "UI/PanelStack.h"
#include "UI/UiLinks.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Node;
class Scene;
class UiSlider;
struct Context;
}  // namespace engine

// The game's fixed screen: the loading bar and the terms gate at start, the HUD (currencies, grade,
// gold-tree gauge, target HP, the timed modes' clock, the infinity score), the mode buttons and their
// locks, the three buff rows with their clocks, the bottom bar, and which panel the back key closes.
// The HUD is built from content/ui/hud.json under this node when the scene has a UI system; without one
// (play-loop tests) every display keeps only its values. The work is done by its parts, one job each
// (the counters, the buff rows, the mode clock, the offers, the panels, the layout); this class wakes
// them with the managers they work with and keeps the operations the rest of the game calls.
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
    // The left edge of the mode buttons' column as laid out now, in screen pixels; none without a HUD.
    std::optional<float> ModeColumnLeft() const;
    // The lanes this scene's floating numbers take in turn.
    NumberLanes& Lanes() { return numberLanes; }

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
    // Seconds a spend of 1, 10 or 50 juice or cookies adds (0 for any other count, or before waking).
    int GetMinuteByJuiceCookieCount(int32_t nItemCount) const;
    // Seconds a spend of 5, 50 or 250 gems adds (0 for any other price, or before waking).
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
    // Shows the gift panel and opens a box of kind `giftnum` (already paid for by the caller).
    void OpenGiftPanel(int32_t giftnum);
    // The free box offer's box (with its quest counts) and the free up-box offer's box.
    void OpenAdsGiftPanel();
    void OpenAdsUpGiftPanel();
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

    // The managers the screen works with, when the scene holds them all. The game manager publishes a
    // UI manager only then, so whoever reaches one reaches it woken with its parts.
    static std::optional<UiLinks> FindLinks(engine::Scene& scene);

    // The parts, for watching the play loop without a HUD (only once the manager woke with its links).
    const HudCounters& Counters() const { return parts.value().counters; }
    const ModeTimeBar& TimeBar() const { return parts.value().timeBar; }
    const BuffRows& Buffs() const { return parts.value().buffs; }
    const PanelStack& Panels() const { return parts.value().panels; }
    // The timed modes' way in and out (only once the manager woke with its links).
    ModeMachine& Modes() { return parts.value().modes; }
    const ModeMachine& Modes() const { return parts.value().modes; }

    // Values the displays keep, so the play loop can be watched without a HUD.
    int64_t targetMaxHp = 0;
    int64_t targetHp = 0;
    bool modeButtonsBlocked = false;  // mirrors blockState
    bool autoCircleRotating = false;
    bool infinityTextShown = false;
    bool cardGameButtonShown = false;

    // The running state the manager keeps (not saved).
    bool blockState = false;
    float rotSpeed = 0.0f;
    int32_t lang = 1;
    ScreenType screenType = ScreenType::NORMAL;
    bool loadingDone = false;  // the loading bar ran to its end

    // The panels' nodes (set by the scene or found by name; null until a panel exists).
    engine::Node* upgradePanel = nullptr;
    engine::Node* reviewPanel = nullptr;

    // The HUD's root, null without a UI system.
    engine::Node* hudRoot = nullptr;

    // The auto ring turns this many degrees in each tick of this many seconds (100 degrees a second).
    static constexpr float kTimeTick = 0.02f;
    static constexpr float kAutoRingDegreesPerTick = 2.0f;

private:
    // The parts, built once the managers are found; they live as long as the manager.
    struct Parts {
        Parts(UiLinks found, engine::Node* hud, engine::Node& sceneRoot, engine::Context& context,
              engine::RoutineRunner& routines, UIManager& ui);
        UiLinks links;
        HudView view;
        HudCounters counters;
        ModeTimeBar timeBar;
        ModeMachine modes;
        BuffRows buffs;
        OfferButtons offers;
        PanelStack panels;
        HudLayout layout;
    };

    void WireButtons();
    void OnButton(std::string_view name, std::function<void()> action);
    void RedrawCardButton();
    void OpenModePanel(const char* panel, const char* button);
    void StartMode(const char* panel);
    void ShowTermsPanel();
    void StartLoading();

    engine::Routine LoadingRoutine();
    engine::Routine OpenReviewLater();
    engine::Routine AutoRingRoutine();

    std::optional<Parts> parts;
    NumberLanes numberLanes;
    engine::UiSlider* targetBar = nullptr;  // the target's HP bar, null without a HUD
    engine::RoutineId loadingRoutine;
    engine::RoutineId openReviewRoutine;
    engine::RoutineId autoRingRoutine;
    engine::TweenHandle readyTween{};
};
