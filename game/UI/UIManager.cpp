/*
 * Builds the HUD from a layout, finds its parts by name and drives the start-up. Awake builds and
 * wires the buttons; Start caches the managers, then shows the terms gate or starts the loading
 * bar, and EndLoading asks the spawn manager for the first target. Accepting the terms comes back
 * through UserAgree, which joins the same loading path. Screen type and language then adjust sizes
 * and texts, while Update watches the safe area and the back key. The small lookup helpers accept
 * a missing HUD or node, so the displays can call them freely.
 */
#include "UI/UIManager.h"

#include <optional>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "Object/Player.h"
#include "UI/ScreenScale.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

namespace {

constexpr const char* kHudLayout = "ui/hud.json";
constexpr float kLoadingStep = 0.05f;

// Compares without tolerance, so even the smallest change of the safe area makes Update pin the
// reward end points again.
bool SameRect(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

void UIManager::Awake() {
    if (ctx().ui == nullptr) {
        return;  // no screen: the displays keep their values only
    }
    auto built = engine::UiLayout::Instantiate(kHudLayout, node());
    if (!built) {
        engine::LogError("the HUD could not be built: {}", built.error());
        return;
    }
    hudRoot = *built;
    // A panel that was already set is kept; the HUD is searched only for a null one.
    if (upgradePanel == nullptr) {
        upgradePanel = Find("UpgradePanel");
    }
    if (reviewPanel == nullptr) {
        reviewPanel = Find("ReviewPanel");
    }
    WireButtons();
}

void UIManager::Start() {
    gmi = GM::inst;
    dmi = DM::inst;
    // The managers are cached before anything below runs, since the terms check, the sounds, the
    // sizes and the translations read these pointers. Each may stay null, and its default then
    // remains.
    if (gmi != nullptr) {
        p = gmi->p;
        sm = gmi->spawnManager;
        screenType = gmi->screenType;
    }
    if (ctx().scene != nullptr) {
        trm = ctx().scene->FindComponent<TranslationManager>(true);
    }
    if (dmi != nullptr) {
        lang = dmi->GetLanguage();
    }
    if (ctx().device != nullptr) {
        culture = ctx().device->Culture();
    }
    backupBottomBtnIndex = kNoBottomPanel;

    // Three ways in: no HUD ends loading at once, a data manager without a recorded acceptance
    // shows the terms, and anything else starts the loading bar. With no data manager there is no
    // acceptance to ask for, so loading starts.
    if (hudRoot == nullptr) {
        // No loading screen to show: loading ends as the run starts.
        EndLoading();
    } else if (dmi != nullptr && !dmi->GetTermAgreement()) {
        ShowTermsPanel();
    } else {
        StartLoading();
    }

    DeactiveAxeBoxAdsGO();
    DeactiveAxeUpBoxAdsGO();
    DeactiveRouletteAdsGO();
    // The gold tree starts out unavailable, with its button off and its ready text hidden. These
    // helpers do nothing when the HUD is missing, so no check is needed here.
    SetButtonInteractable("GoldTreeButton", false);
    SetActive("GoldTreeReadyText", false);
    SetActive("TimeSlider", false);
    SetActive("InfinityScore", false);

    DisplayAutoButton();
    DisplayAllGold();
    DisplayGrade();
    InitJuiceClock();
    InitCookieClock();
    InitSpeedClock();
    SetScreenResolution();
    UnblockModeByGlovalState();
    RedrawCardButton();
    DisplayDiamonValueOnce();
    PinRewardEndPoints();
}

void UIManager::Update() {
    if (hudRoot != nullptr && ctx().ui != nullptr && !SameRect(ctx().ui->SafeArea(), pinnedSafeArea)) {
        PinRewardEndPoints();  // the safe area changed (a resized window): the HUD moved
    }
    const engine::Input* input = ctx().input;
    if (input != nullptr && input->BackKeyDown() && hudRoot != nullptr) {
        AllClosePanels();
    }
}

// ---------------------------------------------------------------------------------------------------
// Start-up: terms gate, loading bar

void UIManager::ShowTermsPanel() {
    // The terms panel is its own layout and class; it calls UserAgree when both boxes are ticked.
    engine::Node* terms = ctx().scene != nullptr ? ctx().scene->Root().FindDescendant("TermsPanel") : nullptr;
    // UserAgree is what continues to loading after the gate. With no panel to call it, waiting
    // would leave the loading unstarted, so it starts here.
    if (terms == nullptr) {
        engine::LogWarn("first run, but there is no terms panel in the scene; loading goes on");
        StartLoading();
        return;
    }
    // The gate stands over the stage itself, dimmed: the hero and the HUD are already there, and the
    // loading screen comes only once the terms are accepted. The first tree waits for the loading's end.
    SetActive("LoadingPanel", false);
    terms->SetActive(true);
}

void UIManager::UserAgree() {
    if (dmi != nullptr) {
        dmi->SetTermAgreement();
    }
    // Searched from the scene root because the gate has a layout of its own, while Find looks only
    // below hudRoot.
    if (engine::Node* terms =
            ctx().scene != nullptr ? ctx().scene->Root().FindDescendant("TermsPanel") : nullptr) {
        terms->SetActive(false);
    }
    StartLoading();
    PlaySound(&GM::PlayUpgradeSound);
}

void UIManager::StartLoading() {
    SetActive("LoadingPanel", true);
    // Stops an earlier run first. Two routines at once would both write the bar and each reach
    // EndLoading, which would ask for the first target twice.
    routines.Stop(loadingRoutine);
    loadingRoutine = routines.Start(LoadingRoutine());
}

engine::Routine UIManager::LoadingRoutine() {
    engine::UiImage* bar = nullptr;
    if (engine::Node* n = Find("LoadingBar")) {
        bar = n->GetComponent<engine::UiImage>();
    }
    float fill = 0.0f;
    if (bar != nullptr) {
        bar->fillAmount = 0.0f;
    }
    // Twenty steps of 0.05: counted, so single-precision sums cannot leave it one step short of 1.
    for (int step = 1; step <= 20; ++step) {
        // The waits run even when the HUD has no bar. Twenty steps of 0.05 s take 1 s and the
        // finished message stays for another, so EndLoading comes about 2 s after the start.
        co_await engine::Seconds{kLoadingStep};
        // Computed from the step number, not summed: step 7 gives 0.35.
        fill = static_cast<float>(step) * kLoadingStep;
        if (bar != nullptr) {
            bar->fillAmount = fill;
        }
    }
    PlaySound(&GM::PlayGoldTreeSound);
    SetText("LoadingText", "Loading is complete.");
    co_await engine::Seconds{1.0f};
    if (gmi != nullptr) {
        gmi->ToggleBackgroundMusic();
    }
    // The screen is hidden before EndLoading, so the first target is requested only once the stage
    // is uncovered.
    SetActive("LoadingPanel", false);
    EndLoading();
}

void UIManager::EndLoading() {
    // Set before the spawn manager is looked up, so loading counts as done even when there is
    // none.
    loadingDone = true;
    SpawnManager* spawnManager = GM::inst != nullptr ? GM::inst->spawnManager : nullptr;
    if (spawnManager == nullptr) {
        engine::LogError("no spawn manager in the scene; no tree stands");
        return;
    }
    spawnManager->SpawnTarget();
}

// ---------------------------------------------------------------------------------------------------
// Layout, texts, fonts

void UIManager::SetScreenResolution() {
    // The first four values are added to the current text sizes. goldMax replaces the maximum size
    // of GoldText, and 0 leaves it alone. The last two are anchor edges.
    struct Sizes {
        float ready, darkGem, gems, grade, goldMax;
        float topLowerY, bottomUpperY;
    };
    // Stays empty for the types not listed, and the designed sizes and anchors are then kept.
    std::optional<Sizes> s;
    switch (screenType) {
        case ScreenType::LONGLONG:
            s = Sizes{-4, -4, -3, -2, 24, 0.2f, 0.85f};
            break;
        case ScreenType::LONG:
            s = Sizes{-3, -2, -1, -1, 23, 0.1f, 0.92f};
            break;
        case ScreenType::RECT:
            s = Sizes{3, 2, 2, 1, 0, -0.2f, 1.12f};
            break;
        default:
            break;
    }
    MatchScreenScale(hudRoot, screenType);
    if (s && hudRoot != nullptr) {
        // Adds to the sizes already there, so each call shifts them again: on LONG, GemText loses
        // 1 point per call. It should run once for a built HUD. ApplyFontSizes sets none of the
        // texts named here, so the two do not overwrite each other.
        const auto grow = [this](std::string_view name, float by) {
            if (engine::UiText* t = TextOf(name)) {
                t->fontSize += by;
                t->maxSize += by;
            }
        };
        grow("GoldTreeReadyText", s->ready);
        grow("DarkGemText", s->darkGem);
        for (const char* name : {"GemText", "AppleText", "JuiceText", "CookieText"}) {
            grow(name, s->gems);
        }
        grow("GradeText", s->grade);
        if (s->goldMax > 0.0f) {
            if (engine::UiText* t = TextOf("GoldText")) {
                t->maxSize = s->goldMax;
            }
        }
        // Anchors are fractions of the parent. On LONGLONG the lower edge of HudTop sits at 0.2
        // and the upper edge of HudBottom at 0.85; on RECT, -0.2 and 1.12 carry them beyond the
        // parent's box.
        if (engine::Node* top = Find("HudTop")) {
            if (auto* r = top->GetComponent<engine::RectTransform>()) {
                r->anchorMin = {0.0f, s->topLowerY};
            }
        }
        if (engine::Node* bottom = Find("HudBottom")) {
            if (auto* r = bottom->GetComponent<engine::RectTransform>()) {
                r->anchorMax = {1.0f, s->bottomUpperY};
            }
        }
    }
    // Outside the block above, so every screen type gets its translation and fonts.
    SetTranslate();
    SetFont();
}

void UIManager::SetTranslate() {
    if (hudRoot == nullptr) {
        return;
    }
    if (trm != nullptr) {
        trm->TranslateTexts(*hudRoot);
    }
    ApplyFontSizes();
}

void UIManager::ApplyFontSizes() {
    struct LangSizes {
        float offer, mode, goldTree, bottom, upgrade;
    };
    LangSizes s{};
    switch (lang) {
        case 2:
            s = {13, 13, 15, 20, 20};
            break;
        case 3:
            // The 0 means no size for the offer labels: the helper below skips it and they keep
            // the designed size in language 3.
            s = {0, 15, 17, 22, 16};
            break;
        case 4:
            s = {19, 17, 16, 26, 26};
            break;
        default:
            return;  // Korean keeps the designed sizes
    }
    const auto size = [this](std::string_view name, float value) {
        if (value <= 0.0f) {
            return;
        }
        if (engine::UiText* t = TextOf(name)) {
            // Assigned, not added, so calling SetTranslate again gives the same sizes.
            t->fontSize = value;
            t->maxSize = value;
        }
    };
    for (const char* name : {"AxeBoxAdsLabel", "AxeUpBoxAdsLabel", "RouletteAdsLabel"}) {
        size(name, s.offer);
    }
    for (const char* name : {"ChallengeLabel", "ForestLabel", "InfinityLabel", "CaveLabel"}) {
        size(name, s.mode);
    }
    size("GoldTreeLabel", s.goldTree);
    for (const char* name : {"StatusLabel", "AxeLabel", "SkinLabel", "ShopLabel"}) {
        size(name, s.bottom);
    }
    size("UpgradeLabel", s.upgrade);
}

void UIManager::SetFont() {
    if (hudRoot == nullptr || trm == nullptr) {
        return;
    }
    // The texts are collected anew on each call, so ones added under the HUD since the last call
    // are included.
    for (engine::UiText* t : hudRoot->GetComponentsInChildren<engine::UiText>(true)) {
        trm->SetFont(*t);
    }
}

// ---------------------------------------------------------------------------------------------------
// Lookups and small helpers

engine::Node* UIManager::Find(std::string_view name) const {
    // Searches the tree on every call and keeps no cache. The result is null when the HUD or the
    // name is missing, and callers must check it.
    return hudRoot != nullptr ? hudRoot->FindDescendant(name) : nullptr;
}

engine::UiText* UIManager::TextOf(std::string_view name) const {
    engine::Node* n = Find(name);
    return n != nullptr ? n->GetComponent<engine::UiText>() : nullptr;
}

void UIManager::SetText(std::string_view name, const std::string& text) {
    if (engine::UiText* t = TextOf(name)) {
        t->text = text;
    }
}

void UIManager::SetActive(std::string_view name, bool on) {
    if (engine::Node* n = Find(name)) {
        n->SetActive(on);
    }
}

bool UIManager::IsShown(std::string_view name) const {
    engine::Node* n = Find(name);
    return n != nullptr && n->ActiveInHierarchy();
}

void UIManager::SetGroup(std::string_view name, float alpha, bool interactable) {
    engine::Node* n = Find(name);
    if (n == nullptr) {
        return;
    }
    if (auto* g = n->GetComponent<engine::CanvasGroup>()) {
        g->alpha = alpha;
        g->interactable = interactable;
        // A visible group still catches touches when it is not interactable, so at alpha 0.5 they
        // do not reach what lies behind. Only at alpha 0 and not interactable does it let them
        // through.
        g->blocksRaycasts = interactable || alpha > 0.0f;
    }
    // The node's own button is switched too, which also covers a node that has a button but no
    // group.
    if (auto* b = n->GetComponent<engine::UiButton>()) {
        b->interactable = interactable;
    }
}

void UIManager::SetButtonInteractable(std::string_view name, bool on) {
    if (engine::Node* n = Find(name)) {
        if (auto* b = n->GetComponent<engine::UiButton>()) {
            b->interactable = on;
        }
    }
}

std::string UIManager::N0(int64_t value) const {
    return engine::FormatNumberN0(value, culture);
}

std::string UIManager::Translate(std::string_view key) {
    // Without a translation manager the key itself is shown instead of an empty text.
    return trm != nullptr ? trm->FindNameData(key) : std::string(key);
}

void UIManager::PlaySound(void (GM::*sound)()) {
    // Taking the sound as a member pointer keeps the null check in this one place, so callers can
    // ask for a sound without a game manager.
    if (gmi != nullptr) {
        (gmi->*sound)();
    }
}

void UIManager::BounceEffect(engine::Node* ntr) {
    if (ntr == nullptr) {
        return;
    }
    TweeningManager* tm =
        ctx().scene != nullptr ? ctx().scene->FindComponent<TweeningManager>(true) : nullptr;
    if (tm != nullptr) {
        tm->BounceEffect(*ntr);
    }
}

void UIManager::OnButton(std::string_view name, std::function<void()> action) {
    engine::Node* n = Find(name);
    if (n == nullptr) {
        engine::LogWarn("HUD button {} is missing from {}", name, kHudLayout);
        return;
    }
    if (auto* b = n->GetComponent<engine::UiButton>()) {
        b->onClick.Subscribe(std::move(action));
    }
}

void UIManager::WireButtons() {
    // Wiring happens in Awake, before Start fills p. The handler therefore reads p when pressed
    // and checks it then, instead of capturing its value here.
    OnButton("AutoButton", [this] {
        if (p != nullptr) {
            p->AutoTrigger();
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
    // The two arrays share the button index. Button 1 uses 10 juices or 10 cookies, while the
    // speed button of the same index passes 50 gems.
    static constexpr std::array<int, 3> kItems{1, 10, 50};
    static constexpr std::array<int, 3> kGems{5, 50, 250};
    for (int i = 0; i < 3; ++i) {
        const int item = kItems[static_cast<size_t>(i)];
        const int gems = kGems[static_cast<size_t>(i)];
        // item and gems are captured by value, because they end with each pass of the loop while
        // the handlers live on.
        OnButton("JuiceButton" + std::to_string(i), [this, item] { UseJuice(item); });
        OnButton("CookieButton" + std::to_string(i), [this, item] { UseCookie(item); });
        OnButton("SpeedButton" + std::to_string(i), [this, gems] { UseSpeed(gems); });
    }
    for (int i = 0; i < 5; ++i) {
        // i is copied into the handler, so each of the five buttons keeps the index of its own
        // panel.
        OnButton("BottomButton" + std::to_string(i), [this, i] { OpenBottomPanels(i); });
    }
    OnButton("CardButton", [this] { OpenCardPanel(); });
}
