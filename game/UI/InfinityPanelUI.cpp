/*
 * Builds the infinity mode's entry panel, fills in its numbers and supplies the steps of entering
 * the mode. Awake builds the layout and binds its parts; Start finds the managers, sets sizes,
 * texts and fonts, then hides the panel until it is opened. The start button passes this panel to
 * the UI manager's Modes, and the methods from Rules to ShowCount hold what is particular to this
 * mode: its check, refusal, payment, place and countdown. Parts and links can each be absent, so
 * the display methods check for them.
 */
#include "UI/InfinityPanelUI.h"

#include <array>
#include <string>

#include "Manager/PlaceManager.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "UI/InfinityCheckpointMarks.h"
#include "UI/LayoutParts.h"
#include "UI/ModePanelLook.h"
#include "UI/UIManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiText.h"

namespace {

constexpr const char* kLayout = "ui/infinity.json";

// The grade text's size change by screen type.
float GradeChange(ScreenType type) {
    // The types that keep their size are listed by name instead of under a default, so a compiler
    // that warns about unhandled values can point out a newly added screen type.
    switch (type) {
        case ScreenType::RECT:
            return 3.0f;
        case ScreenType::LONG:
            return -2.0f;
        case ScreenType::LONGLONG:
            return -5.0f;
        case ScreenType::SMALLRECT:
        case ScreenType::NORMAL:
            break;
    }
    return 0.0f;
}

}  // namespace

void InfinityPanelUI::Awake() {
    // Without a UI system nothing is built and parts stays empty; the entry steps still work, just
    // without a display.
    if (ctx().ui == nullptr) {
        return;
    }
    auto built = engine::UiLayout::Instantiate(kLayout, node());
    if (!built) {
        engine::LogError("the infinity panel could not be built: {}", built.error());
        return;
    }
    FindParts(**built);
}

void InfinityPanelUI::FindParts(engine::Node& root) {
    LayoutParts find(root, "infinity panel", kLayout);
    engine::Node* popPanel = find.Node("InfinityPopPanel");
    auto* inner = find.Get<engine::RectTransform>("InfinityInner");
    engine::Node* countTextGO = find.Node("InfinityCountText");
    auto* countText = find.Get<engine::UiText>("InfinityCountText");
    auto* title = find.Get<engine::UiText>("InfinityTitleText");
    auto* subTitle = find.Get<engine::UiText>("InfinitySubTitleText");
    auto* grade = find.Get<engine::UiText>("InfinityGradeText");
    auto* passCount = find.Get<engine::UiText>("InfinityPassCountText");
    engine::Node* passCountNode = find.Node("InfinityPass");
    auto* score = find.Get<engine::UiText>("InfinityBestScoreText");
    auto* entrance = find.Get<engine::UiText>("InfinityEntranceText");
    auto* closeText = find.Get<engine::UiText>("InfinityCloseText");
    engine::Node* startNode = find.Node("InfinityStartButton");
    auto* startButton = find.Get<engine::UiButton>("InfinityStartButton");
    auto* closeButton = find.Get<engine::UiButton>("InfinityCloseButton");
    // The pointers above are dereferenced only after this check. One missing part leaves parts
    // empty and both buttons without a handler, so the panel is bound whole or not at all.
    if (!find.Complete()) {
        return;
    }
    // The values are matched by position and many share the text type, so swapping two of them
    // would still compile but fill the wrong label.
    parts.emplace(Parts{root, *inner, ModeCountdown(*popPanel, *countTextGO, *countText), *title, *subTitle,
                        *grade, *passCount, *score, *entrance, *closeText, *startNode, *passCountNode});
    // Both handlers capture this, so the panel must outlive the buttons' subscriptions; the
    // buttons sit in the layout built under the panel's own node.
    startButton->onClick.Subscribe([this] { CounterTrigger(); });
    closeButton->onClick.Subscribe([this] { Close(); });
    allTexts = root.GetComponentsInChildren<engine::UiText>(true);
}

void InfinityPanelUI::Start() {
    // Comes first because the look and number methods below return at once without links, and the
    // label sizes need the language it stores.
    SetCache();
    if (links) {
        SetScreenResolution();
        SetTranslate();
        SetFont();
        DispalyInfinityGrade();
        // The blue cores' moments marked on the HUD's clock, shown while a run holds the stage.
        if (engine::Node* bar = ctx().scene->Root().FindDescendant("TimeSlider")) {
            bar->AddChild("InfinityCheckpoints").AddComponent<InfinityCheckpointMarks>();
        }
    }
    if (parts) {
        parts->countdown.HideNumber();
    }
    // OnEnable does nothing while this flag is set. Clearing it once the setup is done lets each
    // later opening refresh the numbers and show the offer.
    firstFlag = false;
    node().SetActive(false);
}

void InfinityPanelUI::OnEnable() {
    if (firstFlag || !links) {
        return;
    }
    DispalyInfinityGrade();
    if (parts) {
        parts->countdown.ShowOffer();
    }
}

void InfinityPanelUI::SetCache() {
    // Emptied before the search, so a failed one leaves no links instead of old ones; language
    // then keeps its earlier value.
    links.reset();
    if (const std::optional<ModeLinks> found = ModeLinks::Find(*ctx().scene, "infinity panel")) {
        links.emplace(*found);
        language = found->dm.GetLanguage();
    }
}

// --- look ----------------------------------------------------------------------------------------

void InfinityPanelUI::SetScreenResolution() {
    if (!parts || !links) {
        return;
    }
    const ScreenType type = links->gm.screenType;
    ModePanelLook::Place(parts->root, parts->inner, type, ModePanelLook::EntryArea(type));
    ModePanelLook::Resize(parts->grade, GradeChange(type));
}

// Languages 2, 3 and 4 have their own sizes and any other number takes the default set, so an
// unknown language still gets usable labels.
InfinityPanelUI::FontSizes InfinityPanelUI::SizesFor(int32_t language) {
    switch (language) {
        case 2:
            return {30.0f, 19.0f, 24.0f, 24.0f};
        case 3:
            return {32.0f, 18.0f, 24.0f, 24.0f};
        case 4:
            return {36.0f, 19.0f, 26.0f, 26.0f};
        default:
            return {34.0f, 20.0f, 26.0f, 26.0f};
    }
}

void InfinityPanelUI::SetTranslate() {
    if (!parts || !links) {
        return;
    }
    links->translations.TranslateTexts(parts->root);
    // Uses the stored language, not a fresh reading, so SetCache has to run before this for the
    // sizes to match the player's choice.
    const FontSizes sizes = SizesFor(language);
    ModePanelLook::FitSize(parts->title, sizes.title);
    ModePanelLook::FitSize(parts->subTitle, sizes.subTitle);
    ModePanelLook::FitSize(parts->entrance, sizes.entrance);
    ModePanelLook::FitSize(parts->close, sizes.close);
}

void InfinityPanelUI::SetFont() {
    if (!links) {
        return;
    }
    ModePanelLook::SetFonts(links->translations, allTexts);
}

void InfinityPanelUI::DispalyInfinityGrade() {
    if (!links || !parts) {
        return;
    }
    // One culture serves all three numbers, so their digit grouping agrees: 1234 reads 1,234 in a
    // culture that groups with commas.
    const std::string culture = ModePanelLook::Culture(ctx().device);
    parts->huntingPassCount.text = engine::FormatNumberN0(links->dm.GetGolemPass(), culture);
    parts->infinityScore.text = engine::FormatNumberN0(links->dm.GetInfinityScore(), culture);
    // The grade is the number, a space and the translated word, so it has to be rebuilt after a
    // change of language as well as of grade.
    parts->grade.text = engine::FormatNumberN0(links->dm.GetInfinityGrade(), culture) + " " +
                        links->translations.FindNameData("challengegrade");
}

// --- entry and countdown -------------------------------------------------------------------------

void InfinityPanelUI::CounterTrigger() {
    if (!links) {
        return;
    }
    links->ui.Modes().Enter(*this);
}

bool InfinityPanelUI::CountingDown() const {
    // False without links, which lets Close go on to hide the panel in a scene that lacks the
    // managers.
    return links && links->ui.Modes().CountingDown(this);
}

const ModeRules& InfinityPanelUI::Rules() const {
    // Built at the first call and shared from then on, so the returned reference stays valid after
    // the call. The music and target entries are pointers to member functions, which need a
    // manager object to be called on.
    static const ModeRules rules{.state = StageState::INFINITY,
                                 .panel = "InfinityPanel",
                                 .music = &GM::SwitchInfinityMusic,
                                 .switchTarget = &SpawnManager::SwitchForInfinity,
                                 .waitBeforeCount = kStandSeconds,
                                 .hideTargetBar = true};
    return rules;
}

// Reads links without a check, as Refuse and PayEntry do. The start button's path guarantees them:
// CounterTrigger returns before Enter when there are none.
bool InfinityPanelUI::CanEnter() const {
    // Before the loading bar ends the stage's first tree is still to come: it would stand in the run's
    // place and the run would never end.
    return links->ui.loadingDone && links->dm.GetGolemPass() > 0;
}

void InfinityPanelUI::Refuse() {
    if (parts) {
        links->tweening.BounceEffect(parts->startInfinityBtn);
        links->tweening.BounceEffect(parts->passCountNode);
    }
    // Redraws the numbers even without a bounce, so the pass count on the panel matches the data;
    // no pass is taken here.
    DispalyInfinityGrade();
}

void InfinityPanelUI::PayEntry() {
    links->dm.SubGolemPass(1);
    links->gm.PlayChangeAxeSound();
    // Must follow the subtraction, or the panel would go on showing the spent pass: with 3 passes
    // it now shows 2.
    DispalyInfinityGrade();
}

void InfinityPanelUI::SwitchPlace(PlaceManager& place) {
    place.SetInfinityPlace();
}

void InfinityPanelUI::ShowCountdown() {
    if (parts) {  // a scene without a screen runs the same steps unseen
        parts->countdown.Begin(false);
    }
}

void InfinityPanelUI::ShowCount(int32_t n) {
    // Stored before the check for parts, so the count is kept up to date in a scene without a
    // screen too.
    waitTime = n;
    if (parts) {
        parts->countdown.Show(n, links->tweening);
    }
}

void InfinityPanelUI::Close() {
    if (CountingDown()) {
        return;  // the pass is spent: the countdown runs on to the run
    }
    if (links) {
        // With managers present the UI manager does the closing; the direct hide below is only the
        // fallback without them.
        links->ui.CloseInfinityPanel();
        return;
    }
    node().SetActive(false);
}
