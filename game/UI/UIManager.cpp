/*
 * Gives buttons and game code one place from which to drive the HUD. Awake builds the HUD layout,
 * finds the managers and creates `parts`, the helpers that do the detailed work; many methods here
 * just forward to one of them. Start sets the first state of the screen and leads through the
 * terms gate or straight to the loading bar, whose end spawns the first target. When a manager is
 * missing, `parts` stays empty and the component is disabled, so methods called by the running HUD
 * use it unchecked. `blockState` tells whether the mode buttons are blocked.
 */
#include "UI/UIManager.h"

#include "Manager/GiftDraws.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "Object/Player.h"
#include "Types/GiftType.h"
#include "UI/GiftPanelUI.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSlider.h"

namespace {

constexpr const char* kHudLayout = "ui/hud.json";
constexpr float kLoadingStep = 0.05f;
// The gauge is full at 1000 points; 250 points fill a quarter of it.
constexpr float kGoldTreeGaugePerPoint = 0.001f;

// A mode button and the lowest player grade that opens it. The name has to end in "Button",
// because UnblockModeByGlovalState cuts off those six letters to find the lock and label nodes.
struct ModeLock {
    const char* button;
    int32_t grade;
};

// The mode buttons in their order: challenge, gold tree, forest, infinity, cave.
constexpr const auto& kModeButtons = HudLayout::kModeButtons;
// Challenge and gold tree have no entry here, so no grade holds them back.
constexpr std::array<ModeLock, 3> kModeLocks{
    {{"ForestButton", 20}, {"InfinityButton", 200}, {"CaveButton", 500}}};

constexpr float kBlockedAlpha = 0.3f;
constexpr float kLockedAlpha = 0.8f;

}  // namespace

// Members are initialised in the order they are declared in the class, whatever the order of this
// list. The helpers are built from the members `links` and `view`, `modes` also needs `timeBar`
// and `buffs` needs `counters`, so each of those must be declared before its users.
UIManager::Parts::Parts(UiLinks found, engine::Node* hud, engine::Node& sceneRoot, engine::Context& context,
                        engine::RoutineRunner& routines, UIManager& ui)
    : links(found),
      view(hud, context.ui, sceneRoot),
      counters(links, view, links.device.Culture()),
      timeBar(links, view, routines, context.clock),
      modes(links, view, timeBar, ui),
      buffs(links, view, counters, routines),
      offers(view, links.translations),
      panels(links, view),
      layout(view, links.translations) {}

// All or nothing: the pointers are dereferenced only after every one has been checked, so whoever
// holds a UiLinks need not test its entries.
std::optional<UiLinks> UIManager::FindLinks(engine::Scene& scene) {
    GM* gm = scene.FindComponent<GM>(true);
    DM* dm = scene.FindComponent<DM>(true);
    SpawnManager* spawner = scene.FindComponent<SpawnManager>(true);
    TranslationManager* translations = scene.FindComponent<TranslationManager>(true);
    TweeningManager* tweening = scene.FindComponent<TweeningManager>(true);
    engine::Tweens* tweens = scene.GetContext().tweens;
    engine::Device* device = scene.GetContext().device;
    if (!gm || !dm || !spawner || !translations || !tweening || !tweens || !device) {
        return std::nullopt;
    }
    return UiLinks{*gm, *dm, *spawner, *translations, *tweening, *tweens, *device};
}

void UIManager::Awake() {
    engine::Scene& scene = *ctx().scene;
    if (ctx().ui) {  // a screen to build the HUD on
        auto built = engine::UiLayout::Instantiate(kHudLayout, node());
        if (built) {
            hudRoot = *built;
        } else {
            engine::LogError("the HUD could not be built: {}", built.error());
        }
    }
    std::optional<UiLinks> links = FindLinks(scene);
    if (!links) {
        // The game manager has not published it either, so nothing calls it: it stays idle.
        engine::LogError(
            "the UI manager needs the game, data, spawn, translation and tweening managers, the tweens "
            "and the device; the screen stays as built");
        // Start and Update dereference `parts` without a check, so the component must not run
        // while it is empty.
        SetEnabled(false);
        return;
    }
    parts.emplace(*links, hudRoot, scene.Root(), ctx(), routines, *this);
    if (!parts->view.HasHud()) {
        return;  // no screen: the displays keep their values only
    }
    // A panel that has already been assigned is kept; only an unset one is looked up by name.
    if (upgradePanel == nullptr) {
        upgradePanel = parts->view.Find("UpgradePanel");
    }
    if (reviewPanel == nullptr) {
        reviewPanel = parts->view.Find("ReviewPanel");
    }
    if (engine::Node* n = parts->view.Find("TargetSlider")) {
        targetBar = n->GetComponent<engine::UiSlider>();  // set on every blow: found once
    }
    WireButtons();
}

// Runs once `parts` exists. The screen type and language are read first because
// SetScreenResolution below hands them to the layout.
void UIManager::Start() {
    const UiLinks& links = parts->links;
    const HudView& view = parts->view;
    screenType = links.gm.screenType;
    lang = links.dm.GetLanguage();

    if (!view.HasHud()) {
        // No loading screen to show: loading ends as the run starts.
        EndLoading();
    } else if (!links.dm.GetTermAgreement()) {
        ShowTermsPanel();
    } else {
        StartLoading();
    }

    // The three free offers begin hidden; the matching Active methods bring them up later.
    DeactiveAxeBoxAdsGO();
    DeactiveAxeUpBoxAdsGO();
    DeactiveRouletteAdsGO();
    // Button and ready text are switched off before DisplayAllGold, which turns them on again if
    // the saved gauge is full. DisplayGoldTree starts the pulse only when it finds the text
    // hidden, so a text left visible here would never pulse.
    view.SetButtonInteractable("GoldTreeButton", false);
    view.SetActive("GoldTreeReadyText", false);
    view.SetActive("TimeSlider", false);
    view.SetActive("InfinityScore", false);

    DisplayAutoButton();
    DisplayAllGold();
    DisplayGrade();
    InitJuiceClock();
    InitCookieClock();
    InitSpeedClock();
    SetScreenResolution();
    // Applies the grade locks for the loaded player and clears the block, so the mode buttons are
    // right before the first press.
    UnblockModeByGlovalState();
    RedrawCardButton();
    DisplayDiamonValueOnce();
    // Pinned after the layout for this screen type has been applied, so the end points match where
    // the HUD now stands.
    PinRewardEndPoints();
}

void UIManager::Update() {
    if (parts->layout.SafeAreaMoved()) {
        PinRewardEndPoints();  // the safe area changed (a resized window): the HUD moved
    }
    // The back key is read only where there is a screen to close panels on.
    const engine::Input* input = ctx().input;
    if (input && parts->view.HasHud() && input->BackKeyDown()) {
        AllClosePanels();
    }
}

// ---------------------------------------------------------------------------------------------------
// Start-up: terms gate, loading bar

void UIManager::ShowTermsPanel() {
    // The terms panel is its own layout and class; it calls UserAgree when both boxes are ticked.
    engine::Node* terms = parts->view.SceneRoot().FindDescendant("TermsPanel");
    if (terms == nullptr) {
        // Without the panel nobody could accept, and the game would wait at the gate for good.
        // Loading goes on, but the acceptance is not recorded here.
        engine::LogWarn("first run, but there is no terms panel in the scene; loading goes on");
        StartLoading();
        return;
    }
    // The gate stands over the stage itself, dimmed: the hero and the HUD are already there, and the
    // loading screen comes only once the terms are accepted. The first tree waits for the loading's end.
    parts->view.SetActive("LoadingPanel", false);
    terms->SetActive(true);
}

// Called by the terms panel's Agree. The loading panel was hidden while the gate stood, and
// StartLoading shows it again.
void UIManager::UserAgree() {
    parts->links.dm.SetTermAgreement();
    if (engine::Node* terms = parts->view.SceneRoot().FindDescendant("TermsPanel")) {
        terms->SetActive(false);
    }
    StartLoading();
    parts->links.gm.PlayUpgradeSound();
}

void UIManager::StartLoading() {
    parts->view.SetActive("LoadingPanel", true);
    // A loading already under way is stopped first; two running side by side would both reach
    // EndLoading and each spawn a target.
    routines.Stop(loadingRoutine);
    loadingRoutine = routines.Start(LoadingRoutine());
}

// A timed show that measures no real work: twenty waits of 0.05 s and one of 1 s, so a little over
// two seconds pass before EndLoading. A missing bar skips the drawing but not the waits.
engine::Routine UIManager::LoadingRoutine() {
    engine::UiImage* bar = nullptr;
    if (engine::Node* n = parts->view.Find("LoadingBar")) {
        bar = n->GetComponent<engine::UiImage>();
    }
    if (bar != nullptr) {
        bar->fillAmount = 0.0f;
    }
    // Twenty steps of 0.05: counted, so single-precision sums cannot leave it one step short of 1.
    for (int step = 1; step <= 20; ++step) {
        co_await engine::Seconds{kLoadingStep};
        if (bar != nullptr) {
            bar->fillAmount = static_cast<float>(step) * kLoadingStep;
        }
    }
    parts->links.gm.PlayGoldTreeSound();
    parts->view.SetText("LoadingText", parts->links.translations.FindNameData("uimanagerloadingdone"));
    co_await engine::Seconds{1.0f};
    parts->links.gm.ToggleBackgroundMusic();
    parts->view.SetActive("LoadingPanel", false);
    EndLoading();
}

// Reached from the end of the loading routine or, without a HUD, directly from Start. The flag is
// set before the spawn, so code run by the spawn already finds loading finished.
void UIManager::EndLoading() {
    loadingDone = true;
    parts->links.spawner.SpawnTarget();
}

// ---------------------------------------------------------------------------------------------------
// Layout, texts, fonts

void UIManager::SetScreenResolution() {
    parts->layout.SetScreenResolution(screenType, lang);
}

void UIManager::SetTranslate() {
    parts->layout.SetTranslate(lang);
}

void UIManager::SetFont() {
    parts->layout.SetFont();
}

void UIManager::PinRewardEndPoints() {
    parts->layout.PinRewardEndPoints();
}

std::optional<float> UIManager::ModeColumnLeft() const {
    return parts->layout.ModeColumnLeft();
}

// Null is accepted, so the result of a failed node lookup can be passed straight in.
void UIManager::BounceEffect(engine::Node* ntr) {
    if (ntr != nullptr) {
        parts->links.tweening.BounceEffect(*ntr);
    }
}

// A missing node is logged and skipped, so one gap in the layout does not stop the other buttons
// from being wired. A node that has no button component is passed over without a message.
void UIManager::OnButton(std::string_view name, std::function<void()> action) {
    engine::Node* n = parts->view.Find(name);
    if (n == nullptr) {
        engine::LogWarn("HUD button {} is missing from {}", name, kHudLayout);
        return;
    }
    if (auto* b = n->GetComponent<engine::UiButton>()) {
        b->onClick.Subscribe(std::move(action));
    }
}

void UIManager::WireButtons() {
    OnButton("AutoButton", [this] {
        // The player is looked up at each press and not when wiring, so one that appears or
        // changes later is still the one addressed.
        if (Player* hero = parts->links.gm.p) {
            hero->AutoTrigger();
        }
    });
    OnButton("GoldTreeButton", [this] { UseGoldTree(); });
    OnButton("ChallengeButton", [this] { OpenChallengePanel(); });
    OnButton("ForestButton", [this] { OpenForestPanel(); });
    OnButton("InfinityButton", [this] { OpenInfinityPanel(); });
    OnButton("CaveButton", [this] { OpenCavePanel(); });
    OnButton("JuiceOpenButton", [this] { OpenJuiceButtons(); });
    OnButton("CookieOpenButton", [this] { OpenCookieButtons(); });
    OnButton("SpeedOpenButton", [this] { OpenSpeedButtons(); });
    // Both arrays are read with the same index: button 1 of a row stands for 10 juices or cookies,
    // and for 50 gems in the speed row.
    static constexpr std::array<int, 3> kItems{1, 10, 50};
    static constexpr std::array<int, 3> kGems{5, 50, 250};
    for (int i = 0; i < 3; ++i) {
        // Captured by value below, because the handlers run long after the loop's locals are gone.
        const int item = kItems[static_cast<size_t>(i)];
        const int gems = kGems[static_cast<size_t>(i)];
        OnButton("JuiceButton" + std::to_string(i), [this, item] { UseJuice(item); });
        OnButton("CookieButton" + std::to_string(i), [this, item] { UseCookie(item); });
        OnButton("SpeedButton" + std::to_string(i), [this, gems] { UseSpeed(gems); });
    }
    for (int i = 0; i < 5; ++i) {
        // The indices 0 to 4 stand for status, upgrade, axe, skin and shop, the same numbers the
        // Close methods further down pass on.
        OnButton("BottomButton" + std::to_string(i), [this, i] { OpenBottomPanels(i); });
    }
    OnButton("CardButton", [this] { OpenCardPanel(); });
    OnButton("ArchievementButton", [this] { OpenArchievementPanel(); });
}

// ---------------------------------------------------------------------------------------------------
// HUD

bool UIManager::GetUpgradePanelStatus() const {
    return upgradePanel != nullptr && upgradePanel->ActiveInHierarchy();
}

void UIManager::DisplayGold() {
    parts->counters.DisplayGold();
}

void UIManager::DisplayExcludeGold(DisplayType egt, bool bounce) {
    parts->counters.DisplayExcludeGold(egt, bounce);
}

void UIManager::DisplayAllGold() {
    DisplayGold();
    DisplayExcludeGold(DisplayType::ALL, false);
    DisplayGoldTree();
}

void UIManager::DisplayGrade() {
    parts->counters.DisplayGrade();
}

// Draws the gauge and switches the button and ready text on when it is full, but never off;
// UseGoldTree and Start do that.
void UIManager::DisplayGoldTree() {
    const HudView& view = parts->view;
    const DM& dm = parts->links.dm;
    if (engine::Node* gauge = view.Find("GoldTreeGauge")) {
        if (auto* img = gauge->GetComponent<engine::UiImage>()) {
            img->fillAmount = static_cast<float>(dm.GetGoldTreePoint()) * kGoldTreeGaugePerPoint;
        }
    }
    if (dm.IsMaxGoldTree()) {
        // While a mode blocks the buttons this one stays disabled, although the ready text may
        // already appear. UnblockModeByGlovalState enables it afterwards if the gauge is still
        // full.
        if (!blockState) {
            view.SetButtonInteractable("GoldTreeButton", true);
        }
        // The effect starts only when the text goes from hidden to shown, so the many redraws with
        // a full gauge do not restart the pulse.
        if (!view.IsShown("GoldTreeReadyText")) {
            view.SetActive("GoldTreeReadyText", true);
            MaxGoldTreeEffect();
        }
    }
}

void UIManager::MaxGoldTreeEffect() {
    engine::Tweens& tweens = parts->links.tweens;
    engine::Node* ready = parts->view.Find("GoldTreeReadyText");
    if (ready == nullptr) {
        return;  // no HUD
    }
    // A killed pulse can leave the text anywhere between 1 and 1.05, so the scale is put back to 1
    // before the new one starts from it.
    tweens.Kill(readyTween);
    ready->transform.localScale = {1.0f, 1.0f};
    engine::TweenOptions options;
    options.ease = engine::Ease::InOutSine;
    options.loops = 0;
    options.yoyo = true;
    readyTween = tweens.Scale(*ready, 1.05f, 0.5f, options);
}

// The order matters: blocking comes first because DisplayGoldTree enables the button only while
// `blockState` is false, and the points are set to 0 before that redraw so that it draws an empty
// gauge. The stage state is changed before the spawner switches targets.
void UIManager::UseGoldTree() {
    BlockModeByGlobalState();
    parts->links.gm.stageState = StageState::GOLDTREE;
    parts->links.tweens.Kill(readyTween);
    parts->view.SetActive("GoldTreeReadyText", false);
    parts->links.dm.gameData.goldTreePoint = 0;  // saved with the next save
    parts->view.SetButtonInteractable("GoldTreeButton", false);
    DisplayGoldTree();
    parts->links.spawner.SwitchForGoldTree();
    parts->links.gm.PlayGoldTreeSound();
}

void UIManager::DisplayAutoButton() {
    if (engine::Node* icon = parts->view.Find("SpeedImage")) {
        if (auto* img = icon->GetComponent<engine::UiImage>()) {
            img->sprite = "sprites/ui/auto_hand.svg";
        }
    }
    // The old routine is stopped first, since a second one would turn the same ring again in every
    // frame and double its speed.
    routines.Stop(autoRingRoutine);
    autoRingRoutine = routines.Start(AutoRingRoutine());
}

// Two degrees per 0.02 s tick, turned by each frame's own length: a 0.02 s wait lasts whole frames, so a
// fixed two degrees per wait turned the ring at about 60 degrees a second instead of 100.
engine::Routine UIManager::AutoRingRoutine() {
    engine::Node* ring = parts->view.Find("AutoRing");
    for (;;) {
        co_await engine::Frames{1};
        if (rotSpeed > 0.0f && ring != nullptr) {
            // At speed 1 a frame of 0.01 s turns the ring by 2 * 0.01 / 0.02 = 1 degree, and one
            // of 0.02 s by 2, so the pace does not depend on the frame rate.
            ring->transform.localRotation -=
                rotSpeed * kAutoRingDegreesPerTick * ctx().clock.DeltaTime() / kTimeTick;
        }
    }
}

// The ring routine keeps running all the time; starting and stopping only change the speed it
// reads each frame.
void UIManager::AutoCircleStartRatate() {
    rotSpeed = 1.0f;
    autoCircleRotating = true;
    parts->view.SetActive("AutoRing", true);
    parts->view.SetActive("AutoOnGlow", true);  // "on" in a still picture too, not only by turning
}

// Only the glow goes out. The ring stays visible, standing at the angle it had reached.
void UIManager::AutoCircleStopRatate() {
    rotSpeed = 0.0f;
    autoCircleRotating = false;
    parts->view.SetActive("AutoOnGlow", false);
}

void UIManager::DisplayCardGameButton() {
    cardGameButtonShown = true;
    RedrawCardButton();
}

// Grade 30 opens the card game. The lock here, the pass count and OpenCardPanel each test that
// number themselves, so a change has to be made in all three.
void UIManager::RedrawCardButton() {
    parts->view.SetActive("CardLock", parts->links.dm.GetPlayerGrade() < 30);
    DisplayCardPassCnt();
}

void UIManager::DisplayCardPassCnt() {
    const DM& dm = parts->links.dm;
    // Below the opening grade the count is blank, even if the player already owns passes.
    parts->view.SetText("CardPassText", dm.GetPlayerGrade() < 30 ? "" : std::to_string(dm.GetCardPass()));
}

void UIManager::OpenCardPanel() {
    DM& dm = parts->links.dm;
    if (dm.GetCardPass() < 1 || dm.GetPlayerGrade() < 30) {
        return;
    }
    // Tested before the pass is taken, so a press without a panel costs nothing.
    if (parts->view.Find("CardPanel") == nullptr) {
        return;  // the card game is not in this build: the button stays disabled
    }
    dm.SubCardPass(1);
    DisplayCardPassCnt();
    parts->view.ShowPanel("CardPanel", true);
}

void UIManager::ShowRankingButton() {
    parts->view.SetActive("RankingButton", true);
}

// --- free offers ---------------------------------------------------------------------------------

void UIManager::ActiveAxeBoxAdsGO() {
    parts->offers.Show(Offer::AxeBox);
}

void UIManager::DeactiveAxeBoxAdsGO() {
    parts->offers.Hide(Offer::AxeBox);
}

void UIManager::ActiveAxeUpBoxAdsGO() {
    parts->offers.Show(Offer::AxeUpBox);
}

void UIManager::DeactiveAxeUpBoxAdsGO() {
    parts->offers.Hide(Offer::AxeUpBox);
}

void UIManager::ActiveRouletteAdsGO() {
    parts->offers.Show(Offer::Roulette);
}

void UIManager::DeactiveRouletteAdsGO() {
    parts->offers.Hide(Offer::Roulette);
}

// ---------------------------------------------------------------------------------------------------
// Mode buttons and the timed modes

void UIManager::BlockModeByGlobalState() {
    // Both flags change together here and in UnblockModeByGlovalState. `blockState` is the one
    // DisplayGoldTree and AllClosePanels go by.
    blockState = true;
    modeButtonsBlocked = true;
    for (const char* name : kModeButtons) {
        parts->view.SetGroup(name, kBlockedAlpha, false);
    }
}

// Works in two passes: all mode buttons are opened first, then the grade locks close some of them
// again. With the order reversed the first pass would undo the locks.
void UIManager::UnblockModeByGlovalState() {
    const HudView& view = parts->view;
    for (const char* name : kModeButtons) {
        view.SetGroup(name, 1.0f, true);
    }
    const int32_t grade = parts->links.dm.GetPlayerGrade();
    for (const ModeLock& lock : kModeLocks) {
        // The limit itself already opens the mode: at grade 200 forest and infinity are open,
        // while the cave stays locked at 0.8 opacity.
        const bool open = grade >= lock.grade;
        view.SetGroup(lock.button, open ? 1.0f : kLockedAlpha, open);
        // Keeps all but the last six characters: "ForestButton" has twelve, which leaves "Forest"
        // and so the nodes "ForestLock" and "ForestLabel".
        const std::string base(lock.button, std::string_view(lock.button).size() - 6);  // "Forest"...
        view.SetActive(base + "Lock", !open);
        view.SetActive(base + "Label", open);
    }
    // The first loop enabled this button along with the others, but it may be pressed only with a
    // full gauge.
    view.SetButtonInteractable("GoldTreeButton", parts->links.dm.IsMaxGoldTree());
    blockState = false;
    modeButtonsBlocked = false;
    // Has to come last, because the steps above switch buttons on without asking whether their
    // panel exists.
    parts->panels.DisableMissingPanelButtons();
}

// The panel's node name is all that tells the mode machine which fight to start, so the four
// methods below must pass the names exactly as the layout has them.
void UIManager::StartMode(const char* panel) {
    parts->modes.StartFight(panel);
}

void UIManager::StartChallenge() {
    StartMode("ChallengePanel");
}

void UIManager::StartForest() {
    StartMode("ForestPanel");
}

void UIManager::StartInfinity() {
    StartMode("InfinityPanel");
}

void UIManager::StartCave() {
    StartMode("CavePanel");
}

// These calls act on the same time bar that the mode machine was given in the constructor of
// Parts, so both work on one countdown.
void UIManager::WaitTimeSlider(float seconds) {
    parts->timeBar.Wait(seconds);
}

void UIManager::StartTimeSlider(float seconds) {
    parts->timeBar.Start(seconds);
}

void UIManager::EndTimeSlider() {
    parts->timeBar.End();
}

void UIManager::ReductionTime(float seconds) {
    parts->timeBar.Reduce(seconds);
}

void UIManager::InitTimeBar(int newMaxTime) {
    parts->timeBar.InitBar(newMaxTime);
}

void UIManager::SetTimeBar(int newTime) {
    parts->timeBar.SetBar(newTime);
}

// --- target HP and the infinity score -------------------------------------------------------------

void UIManager::ShowTargetSlider() {
    parts->view.SetActive("TargetSlider", true);
}

void UIManager::HideTargetSlider() {
    parts->view.SetActive("TargetSlider", false);
}

// The hit points are kept here as whole numbers even without a bar. The slider takes floats, which
// above 16,777,216 no longer hold every integer, but that affects only the drawing.
void UIManager::InitTargetHealthBar(int64_t maxHp) {
    targetMaxHp = maxHp;
    targetHp = maxHp;
    if (targetBar != nullptr) {
        // The maximum is set before the value, so a stronger new target is not measured against
        // the old one's limit.
        targetBar->maxValue = static_cast<float>(maxHp);
        targetBar->SetValueWithoutNotify(static_cast<float>(maxHp));
    }
}

void UIManager::SetTargetHealthBar(int64_t hp) {
    targetHp = hp;
    if (targetBar != nullptr) {
        targetBar->SetValueWithoutNotify(static_cast<float>(hp));
    }
}

// The score node is made visible before the score is reset, so the reset works on a shown text.
void UIManager::ShowInfinityText() {
    infinityTextShown = true;
    parts->view.SetActive("InfinityScore", true);
    parts->counters.ResetInfinityScore();
}

// Also brings the target bar back, as the score and the bar belong to different kinds of fight.
void UIManager::HideInfinityText() {
    infinityTextShown = false;
    parts->view.SetActive("InfinityScore", false);
    ShowTargetSlider();
}

void UIManager::DisplayInfinityScore() {
    parts->counters.DisplayInfinityScore();
}

void UIManager::BounceInifinityText() {
    parts->counters.BounceInfinityScore();
}

// ---------------------------------------------------------------------------------------------------
// Buffs

void UIManager::OpenJuiceButtons() {
    parts->buffs.Open(FlagType::JUICE);
}

void UIManager::OpenCookieButtons() {
    parts->buffs.Open(FlagType::COOKIE);
}

void UIManager::OpenSpeedButtons() {
    parts->buffs.Open(FlagType::SPEED);
}

void UIManager::CloseJuiceButtons() {
    parts->buffs.Close(FlagType::JUICE);
}

void UIManager::CloseCookieButtons() {
    parts->buffs.Close(FlagType::COOKIE);
}

void UIManager::CloseSpeedButtons() {
    parts->buffs.Close(FlagType::SPEED);
}

void UIManager::AutoCloseByTouch() {
    parts->buffs.CloseAll();
}

// The number is a count of juices, and UseCookie counts cookies in the same way; UseSpeed instead
// takes an amount of gems.
void UIManager::UseJuice(int32_t newJuiceCount) {
    parts->buffs.Use(FlagType::JUICE, newJuiceCount);
}

void UIManager::UseCookie(int32_t newCookieCount) {
    parts->buffs.Use(FlagType::COOKIE, newCookieCount);
}

void UIManager::UseSpeed(int32_t newDiamond) {
    parts->buffs.Use(FlagType::SPEED, newDiamond);
}

void UIManager::InitJuiceClock() {
    parts->buffs.InitClock(FlagType::JUICE);
}

void UIManager::InitCookieClock() {
    parts->buffs.InitClock(FlagType::COOKIE);
}

// Unlike the other two clocks, the speed clock also has a title to draw when it is set up.
void UIManager::InitSpeedClock() {
    parts->buffs.InitClock(FlagType::SPEED);
    parts->buffs.DisplaySpeedBuffTitle();
}

void UIManager::StartJuiceClock() {
    parts->buffs.StartClock(FlagType::JUICE);
}

void UIManager::StartCookieClock() {
    parts->buffs.StartClock(FlagType::COOKIE);
}

void UIManager::StartSpeedClock() {
    parts->buffs.StartClock(FlagType::SPEED);
}

void UIManager::DisplayJuiceTime() {
    parts->buffs.DisplayTime(FlagType::JUICE);
}

void UIManager::DisplayCookieTime() {
    parts->buffs.DisplayTime(FlagType::COOKIE);
}

void UIManager::DisplaySpeedTime() {
    parts->buffs.DisplayTime(FlagType::SPEED);
}

void UIManager::DisplaySpeedBuffTitle() {
    parts->buffs.DisplaySpeedBuffTitle();
}

void UIManager::DisplayDiamonValueOnce() {
    parts->buffs.DisplayDiamonValueOnce();
}

int UIManager::GetMinuteByJuiceCookieCount(int32_t nItemCount) const {
    return parts->buffs.GetMinuteByJuiceCookieCount(nItemCount);
}

int UIManager::GetMinuteByDiamonCount(int32_t nItemCount) const {
    return parts->buffs.GetMinuteByDiamonCount(nItemCount);
}

// ---------------------------------------------------------------------------------------------------
// Panels

void UIManager::OpenBottomPanels(int index) {
    parts->panels.OpenBottom(index);
}

void UIManager::CloseBottomPanel(int n) {
    parts->panels.CloseBottom(n);
}

void UIManager::CloseStatusPanel() {
    parts->panels.CloseBottomPanel(0);
}

void UIManager::CloseUpgradePanel() {
    parts->panels.CloseBottomPanel(1);
}

// The axe skin panel is a node of its own, so it is hidden as well; otherwise it could stay on
// screen after the axe panel has gone.
void UIManager::CloseAxePanel() {
    parts->view.ShowPanel("AxeSkinPanel", false);
    parts->panels.CloseBottomPanel(2);
}

void UIManager::CloseSkinPanel() {
    parts->panels.CloseBottomPanel(3);
}

void UIManager::CloseShopPanel() {
    parts->panels.CloseBottomPanel(4);
}

void UIManager::OpenRewardPanel() {
    parts->panels.Open("RewardPanel", "RewardButton", true);
}

void UIManager::CloseRewardPanel() {
    parts->panels.Close("RewardPanel", true);
}

void UIManager::OpenArchievementPanel() {
    parts->panels.Open("ArchievementPanel", "ArchievementButton", true);
}

void UIManager::CloseArchievementPanel() {
    parts->panels.Close("ArchievementPanel", true);
}

void UIManager::OpenOptionPanel() {
    parts->panels.Open("OptionPanel", "OptionButton", false);
}

void UIManager::CloseOptionPanel() {
    parts->panels.Close("OptionPanel", true);
}

void UIManager::OpenModePanel(const char* panel, const char* button) {
    parts->panels.Open(panel, button, false);
}

// The mode panels open through OpenModePanel with the panel and its HUD button named as a pair, so
// a renamed node has to be changed here as well as in the layout.
void UIManager::OpenChallengePanel() {
    OpenModePanel("ChallengePanel", "ChallengeButton");
}

void UIManager::CloseChallengePanel() {
    parts->panels.Close("ChallengePanel", false);
}

void UIManager::OpenForestPanel() {
    OpenModePanel("ForestPanel", "ForestButton");
}

void UIManager::CloseForestPanel() {
    parts->panels.Close("ForestPanel", false);
}

void UIManager::OpenInfinityPanel() {
    OpenModePanel("InfinityPanel", "InfinityButton");
}

void UIManager::CloseInfinityPanel() {
    parts->panels.Close("InfinityPanel", false);
}

void UIManager::OpenCavePanel() {
    OpenModePanel("CavePanel", "CaveButton");
}

void UIManager::CloseCavePanel() {
    parts->panels.Close("CavePanel", false);
}

void UIManager::OpenCooponPanel() {
    parts->panels.Open("CooponPanel", "", false);
}

void UIManager::CloseCooponPanel() {
    parts->panels.Close("CooponPanel", false);
}

void UIManager::OpenArtifactPanel() {
    parts->panels.Open("ArtifactPanel", "", false);
}

void UIManager::CloseArtifactPanel() {
    parts->panels.Close("ArtifactPanel", false);
}

void UIManager::OpenQuitPanel() {
    parts->panels.Open("QuitPanel", "", false);
}

void UIManager::CloseQuitPanel() {
    parts->panels.Close("QuitPanel", false);
}

void UIManager::QuitGame() {
    parts->links.device.Quit();
}

void UIManager::OpenReview() {
    // A second request within the delay replaces the first and restarts the wait, so the panel
    // opens once.
    routines.Stop(openReviewRoutine);
    openReviewRoutine = routines.Start(OpenReviewLater());
}

engine::Routine UIManager::OpenReviewLater() {
    co_await engine::Seconds{1.0f};
    OpenReviewPanel();
}

void UIManager::OpenReviewPanel() {
    // Recorded as soon as the panel is shown and not when the store is visited, so a player who
    // just closes it counts as asked too.
    parts->links.dm.SetDidReview();
    // Uses the node found in Awake, or one assigned earlier, and falls back to a search by name.
    if (reviewPanel != nullptr) {
        reviewPanel->SetActive(true);
    } else {
        parts->view.ShowPanel("ReviewPanel", true);
    }
}

// The panel closes whether or not the device could open the page.
void UIManager::OpenStoreReview() {
    parts->links.device.OpenLink("https://lumbrith.example/store");
    parts->panels.Close("ReviewPanel", false);
}

void UIManager::CloseReviewPanel() {
    parts->panels.Close("ReviewPanel", false);
}

void UIManager::OpenUpdatePanel() {
    parts->view.ShowPanel("UpdatePanel", true);
}

void UIManager::CloseUpdatePanel() {
    parts->view.ShowPanel("UpdatePanel", false);
}

void UIManager::OpenHUDPanel() {
    parts->view.SetActive("HudPanel", true);
}

void UIManager::CloseHUDPanel() {
    parts->view.SetActive("HudPanel", false);
}

void UIManager::CloseRoulettePanel() {
    parts->panels.CloseRoulette();
}

void UIManager::EnableGiftColoseButtonGO() {
    parts->panels.EnableGiftCloseButton();
}

void UIManager::CloseGiftPanelForOtterGift() {
    parts->panels.CloseGiftForOtterGift();
}

void UIManager::OpenGiftPanel(int32_t giftnum) {
    // Tested here because the box may be requested while the manager is idle for want of its
    // links.
    if (!parts) {
        return;
    }
    GiftPanelUI* gift = parts->links.gm.giftPanelUI;
    if (!GiftDraws::IsBox(giftnum)) {
        // Shown empty, the panel would never get its close control.
        engine::LogError("UI manager: there is no box of kind {}; the gift panel stays closed", giftnum);
        return;
    }
    // Both refusals come before ShowPanel, so a bad number or a missing gift panel leaves the
    // screen as it was.
    if (gift == nullptr) {
        engine::LogError("UI manager: there is no gift panel; the box of kind {} is not opened", giftnum);
        return;
    }
    // The panel is already active when its box number reaches it.
    parts->view.ShowPanel("GiftPanel", true);
    gift->SetGiftNumber(giftnum);
}

void UIManager::OpenAdsGiftPanel() {
    OpenGiftPanel(static_cast<int32_t>(GiftType::ADS));
    // OpenGiftPanel returns quietly without `parts`, so they are tested again before the data
    // manager is used. The three quests each get a count of 3.
    if (parts) {
        for (const int32_t quest : {10, 18, 66}) {
            parts->links.dm.AddQuestComplateCount(quest, 3);
        }
    }
}

// Opens its box through the same checks as the other one, but counts towards no quest.
void UIManager::OpenAdsUpGiftPanel() {
    OpenGiftPanel(static_cast<int32_t>(GiftType::UPADS));
}

void UIManager::BlurActivate() {
    parts->panels.BlurActivate();
}

void UIManager::BlurDeactivate() {
    parts->panels.BlurDeactivate();
}

void UIManager::AllClosePanels() {
    // The block state is passed along, so the panel helper can tell a running mode from an idle
    // stage.
    parts->panels.AllClosePanels(blockState);
}

bool UIManager::isAllClose() const {
    return parts->panels.isAllClose();
}

bool UIManager::allPanelsState() const {
    return parts->panels.allPanelsState();
}

bool UIManager::isOpenBottomPanel() const {
    return parts->panels.isOpenBottomPanel();
}

bool UIManager::isOpenCloundPanel() const {
    return parts->panels.isOpenCloundPanel();
}

bool UIManager::isOpenCouponPanel() const {
    return parts->panels.isOpenCouponPanel();
}

bool UIManager::isOpenLangSetPanel() const {
    return parts->panels.isOpenLangSetPanel();
}

bool UIManager::isOpenEchoPanel() const {
    return parts->panels.isOpenEchoPanel();
}
