/*
 * Copies the player's balances, grade and tree gauge from the data singleton into HUD labels,
 * images and buttons. The balance, grade and tree displays fetch the singleton while their pointer
 * is null and draw nothing without it. Gold counts up through a tween; the other balances are
 * written at once. DisplayGoldTree announces a full gauge, and UseGoldTree spends it and blocks
 * the mode buttons. PinRewardEndPoints lines up the reward end points with their icons after a
 * layout pass.
 */
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "UI/UIManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

namespace {

constexpr float kCountUpSeconds = 0.5f;
// One point fills a thousandth of the gauge, so 250 points give a fillAmount of 0.25 and 1000
// points give 1.0.
constexpr float kGoldTreeGaugePerPoint = 0.001f;

}  // namespace

bool UIManager::GetUpgradePanelStatus() const {
    return upgradePanel != nullptr && upgradePanel->ActiveInHierarchy();
}

void UIManager::DisplayGold() {
    if (dmi == nullptr) {
        dmi = DM::inst;
    }
    if (dmi == nullptr) {
        return;
    }
    const int64_t to = dmi->GetTwig();
    if (gmi != nullptr && gmi->echoMode) {
        // The echo screen covers the HUD and shows its own gold; the HUD catches up at once.
        shownGold = to;
        SetText("GoldText", N0(to));
        return;
    }
    engine::Tweens* tweens = ctx().tweens;
    if (tweens == nullptr || TextOf("GoldText") == nullptr) {
        shownGold = to;
        SetText("GoldText", N0(to));
        return;
    }
    // The running count is stopped before a new one starts; otherwise two counters would write
    // different numbers into the same label.
    tweens->Kill(goldCounter);
    engine::TweenOptions options;
    options.target = Find("GoldText");
    options.key = &goldCounter;
    // Counts from beforeGold rather than from shownGold, so the data singleton decides where the
    // animation begins. From 100 to 150 the label passes through values between the two for half a
    // second, and shownGold follows each step.
    goldCounter = tweens->Counter(
        dmi->beforeGold, to, kCountUpSeconds,
        [this](int64_t value) {
            shownGold = value;
            SetText("GoldText", N0(value));
        },
        options);
}

// Redraws one balance, or all five when given ALL; gold is left to DisplayGold. The bounce flag
// counts only for a single balance, since ALL passes false for its labels.
void UIManager::DisplayExcludeGold(DisplayType egt, bool bounce) {
    if (dmi == nullptr) {
        dmi = DM::inst;
    }
    if (dmi == nullptr) {
        return;
    }
    const auto show = [this](const char* name, int64_t value, bool withBounce) {
        SetText(name, N0(value));
        if (withBounce) {
            BounceEffect(Find(name));
        }
    };
    switch (egt) {
        case DisplayType::DIAMOND:
            show("GemText", dmi->GetDiamond(), bounce);
            break;
        case DisplayType::DARKGEM:
            show("DarkGemText", dmi->GetDarkGem(), bounce);
            break;
        case DisplayType::APPLE:
            show("AppleText", dmi->GetApple(), bounce);
            break;
        case DisplayType::JUICE:
            show("JuiceText", dmi->GetJuice(), bounce);
            break;
        case DisplayType::COOKIE:
            show("CookieText", dmi->GetCookie(), bounce);
            break;
        case DisplayType::ALL:
            show("GemText", dmi->GetDiamond(), false);
            show("DarkGemText", dmi->GetDarkGem(), false);
            show("AppleText", dmi->GetApple(), false);
            show("JuiceText", dmi->GetJuice(), false);
            show("CookieText", dmi->GetCookie(), false);
            break;
    }
}

void UIManager::DisplayAllGold() {
    DisplayGold();
    DisplayExcludeGold(DisplayType::ALL, false);
    DisplayGoldTree();
}

void UIManager::DisplayGrade() {
    if (dmi == nullptr) {
        dmi = DM::inst;
    }
    if (dmi == nullptr) {
        return;
    }
    SetText("GradeText", N0(dmi->GetPlayerGrade()));
    BounceEffect(Find("GradeText"));
}

void UIManager::DisplayGoldTree() {
    if (dmi == nullptr) {
        dmi = DM::inst;
    }
    if (dmi == nullptr) {
        return;
    }
    if (engine::Node* gauge = Find("GoldTreeGauge")) {
        if (auto* img = gauge->GetComponent<engine::UiImage>()) {
            img->fillAmount = static_cast<float>(dmi->GetGoldTreePoint()) * kGoldTreeGaugePerPoint;
        }
    }
    // Below the maximum the button and the ready text are left as they stand; UseGoldTree is what
    // takes them down.
    if (dmi->IsMaxGoldTree()) {
        // The gauge may fill while a mode holds the buttons, but this one must then stay closed.
        // UnblockModeByGlovalState checks the maximum again on release.
        if (!blockState) {
            SetButtonInteractable("GoldTreeButton", true);
        }
        // A hidden text marks the first draw at the maximum. Later redraws skip this block, so the
        // pulse does not start over each time.
        if (!IsShown("GoldTreeReadyText")) {
            SetActive("GoldTreeReadyText", true);
            MaxGoldTreeEffect();
        }
    }
}

void UIManager::MaxGoldTreeEffect() {
    engine::Tweens* tweens = ctx().tweens;
    engine::Node* ready = Find("GoldTreeReadyText");
    if (tweens == nullptr || ready == nullptr) {
        return;
    }
    tweens->Kill(readyTween);
    // A killed pulse can leave the text part way between 1.0 and 1.05; the reset gives the new one
    // the same starting size.
    ready->transform.localScale = {1.0f, 1.0f};
    engine::TweenOptions options;
    options.ease = engine::Ease::InOutSine;
    options.loops = 0;
    options.yoyo = true;
    readyTween = tweens->Scale(*ready, 1.05f, 0.5f, options);
}

// Starts the gold tree mode. The buttons are blocked first so that the redraw further down finds
// blockState set and cannot open the gold tree button again. The points are zeroed before that
// redraw too, so it shows an empty gauge.
void UIManager::UseGoldTree() {
    BlockModeByGlobalState();
    if (gmi != nullptr) {
        gmi->stageState = StageState::GOLDTREE;
    }
    if (ctx().tweens != nullptr) {
        ctx().tweens->Kill(readyTween);
    }
    SetActive("GoldTreeReadyText", false);
    if (dmi != nullptr) {
        dmi->gameData.goldTreePoint = 0;  // saved with the next save
    }
    SetButtonInteractable("GoldTreeButton", false);
    DisplayGoldTree();
    if (sm != nullptr) {
        sm->SwitchForGoldTree();
    }
    PlaySound(&GM::PlayGoldTreeSound);
}

void UIManager::DisplayAutoButton() {
    if (engine::Node* icon = Find("SpeedImage")) {
        if (auto* img = icon->GetComponent<engine::UiImage>()) {
            img->sprite = "sprites/ui/auto_hand.svg";
        }
    }
    // Stopping the earlier routine keeps a single one turning the ring; two would double its
    // speed.
    routines.Stop(autoRingRoutine);
    autoRingRoutine = routines.Start(AutoRingRoutine());
}

// Turns the ring by -2 times rotSpeed on each tick. At speed 0 it keeps ticking without moving
// anything, so the start and stop methods only change rotSpeed. The ring is looked up once, when
// the routine begins.
engine::Routine UIManager::AutoRingRoutine() {
    engine::Node* ring = Find("AutoRing");
    for (;;) {
        co_await engine::Seconds{kTimeTick};
        if (rotSpeed > 0.0f && ring != nullptr) {
            ring->transform.localRotation += rotSpeed * -2.0f;
        }
    }
}

void UIManager::AutoCircleStartRatate() {
    rotSpeed = 1.0f;
    autoCircleRotating = true;
    SetActive("AutoRing", true);
}

void UIManager::AutoCircleStopRatate() {
    rotSpeed = 0.0f;
    autoCircleRotating = false;
}

void UIManager::DisplayCardGameButton() {
    cardGameButtonShown = true;
    RedrawCardButton();
}

// The card button opens at grade 30, and a null dmi counts as locked. At grade 29 the lock shows
// and the pass count is blank; at 30 the lock goes and the count appears.
void UIManager::RedrawCardButton() {
    const bool open = dmi != nullptr && dmi->GetPlayerGrade() >= 30;
    SetActive("CardLock", !open);
    DisplayCardPassCnt();
}

void UIManager::DisplayCardPassCnt() {
    if (dmi == nullptr || dmi->GetPlayerGrade() < 30) {
        SetText("CardPassText", "");
        return;
    }
    SetText("CardPassText", std::to_string(dmi->GetCardPass()));
}

// Spends one pass for each opening. The panel lookup comes before SubCardPass, so no pass is taken
// when there is nothing to show.
void UIManager::OpenCardPanel() {
    if (dmi == nullptr || dmi->GetCardPass() < 1 || dmi->GetPlayerGrade() < 30) {
        return;
    }
    if (engine::Node* panel = Find("CardPanel"); panel == nullptr) {
        return;  // the card game is not in this build: the button stays disabled
    }
    dmi->SubCardPass(1);
    DisplayCardPassCnt();
    ShowPanel("CardPanel", true);
}

void UIManager::ShowRankingButton() {
    SetActive("RankingButton", true);
}

// --- free offers ---------------------------------------------------------------------------------

void UIManager::ActiveAxeBoxAdsGO() {
    SetGroup("AxeBoxAdsButton", 1.0f, true);
    SetText("AxeBoxAdsLabel", Translate("uimanagernbox"));
}

void UIManager::DeactiveAxeBoxAdsGO() {
    SetGroup("AxeBoxAdsButton", 0.0f, false);
}

void UIManager::ActiveAxeUpBoxAdsGO() {
    SetGroup("AxeUpBoxAdsButton", 1.0f, true);
    SetText("AxeUpBoxAdsLabel", Translate("uimanagerabox"));
}

void UIManager::DeactiveAxeUpBoxAdsGO() {
    SetGroup("AxeUpBoxAdsButton", 0.0f, false);
}

void UIManager::ActiveRouletteAdsGO() {
    SetGroup("RouletteAdsButton", 1.0f, true);
    SetText("RouletteAdsLabel", Translate("uimanagerluckroullete"));
}

void UIManager::DeactiveRouletteAdsGO() {
    SetGroup("RouletteAdsButton", 0.0f, false);
}

// Moves each reward end point onto the centre of its HUD icon, in screen coordinates. An icon at x
// 10 with width 48 gives 34. A pair with a node or rect not found is logged and skipped, and the
// rest are still placed.
void UIManager::PinRewardEndPoints() {
    engine::UiSystem* ui = ctx().ui;
    if (hudRoot == nullptr || ui == nullptr || ctx().scene == nullptr) {
        return;
    }
    pinnedSafeArea = ui->SafeArea();
    ui->UpdateLayout();  // the icons where they stand now
    engine::Node& root = ctx().scene->Root();
    bool moved = false;
    for (const RewardEndIcon& pair : kRewardEndIcons) {
        engine::Node* end = root.FindDescendant(pair.endPoint);
        engine::Node* icon = Find(pair.icon);
        auto* endRect = end != nullptr ? end->GetComponent<engine::RectTransform>() : nullptr;
        auto* iconRect = icon != nullptr ? icon->GetComponent<engine::RectTransform>() : nullptr;
        if (endRect == nullptr || iconRect == nullptr) {
            engine::LogWarn("reward end point {} or its icon {} is missing", pair.endPoint, pair.icon);
            continue;
        }
        const engine::ScreenRect r = iconRect->ScreenRectangle();
        endRect->SetScreenPosition({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
        moved = true;
    }
    if (moved) {
        ui->UpdateLayout();  // the links read the end points' last layout
    }
}
