/*
 * Builds the forest panel and carries out its three actions: entering a fight, clearing for
 * rewards and taking free passes. Awake fills `parts` from the layout and Start fills `links` with
 * the managers; either can stay empty, so the methods test the one they need before using it.
 * Entry is handed to the mode machine, which works through the TimedMode overrides here, while
 * clearing and the offer are settled within their own handlers. After a change the amounts are
 * read again from DM and GM by DispalyForestGrade, so the panel keeps no balance of its own.
 */
#include "UI/ForestPanelUI.h"

#include <string>

#include "Manager/PlaceManager.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "Types/CoinType.h"
#include "Types/QuestNumber.h"
#include "UI/LayoutParts.h"
#include "UI/ModePanelLook.h"
#include "UI/PanelLinks.h"
#include "UI/UIManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiText.h"

namespace {

constexpr const char* kLayout = "ui/forest.json";
constexpr float kClosedAlpha = 0.6f;

// Signed amounts passed to ModePanelLook::Resize; a negative one makes the text smaller.
struct ScreenNudge {
    float gradeChange;
    float darkGemChange;
    float countChange;  // the gem and apple counts
};

// The texts' size changes by screen type; NORMAL keeps the layout's own.
std::optional<ScreenNudge> NudgeFor(ScreenType type) {
    // SMALLRECT returns a set of zeros and still goes through Resize, while NORMAL returns nothing
    // and skips it. There is no default label, so a compiler that warns about switches can point
    // out a screen type added later.
    switch (type) {
        case ScreenType::RECT:
            return ScreenNudge{3.0f, 0.0f, 0.0f};
        case ScreenType::SMALLRECT:
            return ScreenNudge{0.0f, 0.0f, 0.0f};
        case ScreenType::LONG:
            return ScreenNudge{-2.0f, -4.0f, -2.0f};
        case ScreenType::LONGLONG:
            return ScreenNudge{-5.0f, -5.0f, -3.0f};
        case ScreenType::NORMAL:
            break;
    }
    return std::nullopt;
}

}  // namespace

void ForestPanelUI::Awake() {
    // Without a screen `parts` stays empty, but Start can still find the managers and load the
    // figures, so passes can be spent and earned with nothing drawn.
    if (ctx().ui == nullptr) {
        return;
    }
    auto built = engine::UiLayout::Instantiate(kLayout, node());
    if (!built) {
        engine::LogError("the forest panel could not be built: {}", built.error());
        return;
    }
    FindParts(**built);
}

void ForestPanelUI::FindParts(engine::Node& root) {
    // All lookups run before the single Complete() test below, and no pointer is dereferenced
    // until that test has passed. A new part belongs above the test.
    LayoutParts find(root, "forest panel", kLayout);
    engine::Node* popPanel = find.Node("ForestPopPanel");
    auto* inner = find.Get<engine::RectTransform>("ForestInner");
    engine::Node* countTextGO = find.Node("ForestCountText");
    auto* countText = find.Get<engine::UiText>("ForestCountText");
    auto* title = find.Get<engine::UiText>("ForestTitleText");
    auto* subTitle = find.Get<engine::UiText>("ForestSubTitleText");
    auto* grade = find.Get<engine::UiText>("ForestGradeText");
    auto* passCount = find.Get<engine::UiText>("ForestPassCountText");
    engine::Node* passCountGO = find.Node("ForestPassCountText");
    auto* gemCount = find.Get<engine::UiText>("ForestGemCountText");
    auto* darkGemCount = find.Get<engine::UiText>("ForestDarkGemCountText");
    auto* appleCount = find.Get<engine::UiText>("ForestAppleCountText");
    auto* sweep = find.Get<engine::UiText>("ForestClearText");
    auto* entrance = find.Get<engine::UiText>("ForestStartText");
    auto* closeText = find.Get<engine::UiText>("ForestCloseText");
    auto* offerText = find.Get<engine::UiText>("ForestPassOfferText");
    engine::Node* clearNode = find.Node("ForestClearButton");
    auto* clearButton = find.Get<engine::UiButton>("ForestClearButton");
    auto* cg = find.Get<engine::CanvasGroup>("ForestClearButton");
    engine::Node* startNode = find.Node("ForestStartButton");
    auto* startButton = find.Get<engine::UiButton>("ForestStartButton");
    engine::Node* offerNode = find.Node("ForestPassOfferButton");
    auto* offerButton = find.Get<engine::UiButton>("ForestPassOfferButton");
    auto* offerGroup = find.Get<engine::CanvasGroup>("ForestPassOfferButton");
    auto* closeButton = find.Get<engine::UiButton>("ForestCloseButton");
    engine::Node* appleIcon = find.Node("ForestAppleIcon");
    engine::Node* gemIcon = find.Node("ForestGemIcon");
    engine::Node* darkGemIcon = find.Node("ForestDarkGemIcon");
    // Leaving here keeps `parts` empty, subscribes no button and leaves allTexts empty, so a
    // half-found layout is never used.
    if (!find.Complete()) {
        return;
    }
    // The initialisers follow the declaration order of Parts. Many neighbours share the type
    // UiText, so two swapped entries would still compile and write into each other's text. The
    // start, offer and close buttons are not kept, as they are needed just for the subscriptions
    // below.
    parts.emplace(Parts{root,          *inner,       ModeCountdown(*popPanel, *countTextGO, *countText),
                        *title,        *subTitle,    *grade,
                        *passCount,    *passCountGO, *gemCount,
                        *darkGemCount, *appleCount,  *sweep,
                        *entrance,     *closeText,   *offerText,
                        *clearNode,    *clearButton, *cg,
                        *startNode,    *offerNode,   *offerGroup,
                        *appleIcon,    *gemIcon,     *darkGemIcon});
    startButton->onClick.Subscribe([this] { CounterTrigger(); });
    clearButton->onClick.Subscribe([this] { immediatePay(); });
    offerButton->onClick.Subscribe([this] { GetHuntingPassByAds(); });
    closeButton->onClick.Subscribe([this] { Close(); });
    allTexts = root.GetComponentsInChildren<engine::UiText>(true);
}

void ForestPanelUI::Start() {
    // The managers come first: the content folder, the screen type, the translations and the level
    // are all read through `links`. The figures are loaded once, here, so an edited file takes
    // effect when the panel is next started.
    SetCache();
    if (links) {
        const std::filesystem::path file = ForestOffer::FilePath(links->gm.contentDir);
        ForestOfferLoad load = ForestOffer::Load(file, "tuning/forest.json");
        ContentProblem::Report(load.problems, "the default is used");
        offer = load.offer;
        SetScreenResolution();
        SetTranslate();
        SetFont();
        DispalyForestGrade();
    }
    if (parts) {
        parts->countdown.HideNumber();
    }
    // Cleared before the node is hidden, so the next showing passes the test in OnEnable and
    // redraws. Until then OnEnable does nothing, because the managers have not been looked up yet.
    firstFlag = false;
    node().SetActive(false);
}

void ForestPanelUI::OnEnable() {
    if (firstFlag || !links) {
        return;
    }
    // Passes and the level may have changed while the panel was hidden, so the texts are drawn
    // afresh on each later showing.
    DispalyForestGrade();
    if (parts) {
        parts->countdown.ShowOffer();
    }
}

void ForestPanelUI::SetCache() {
    // The links are all or nothing: they are emptied first and filled only when every manager is
    // found. A failed lookup thus leaves the panel idle and never holding some old references.
    links.reset();
    engine::Scene& scene = *ctx().scene;
    const std::optional<PanelLinks> panel = PanelLinks::Find(scene, "forest panel");
    if (!panel) {
        return;
    }
    TweeningManager* tweening = scene.FindComponent<TweeningManager>(true);
    SpawnManager* spawner = scene.FindComponent<SpawnManager>(true);
    if (tweening == nullptr || spawner == nullptr) {
        engine::LogError("forest panel: the tweening or spawn manager is missing; the panel stays idle");
        return;
    }
    // The inner braces fill the ModeLinks base and the last value is the spawner. The struct holds
    // references, which cannot be reseated, so it is built in place.
    links.emplace(Links{{panel->gm, panel->dm, panel->ui, panel->translations, *tweening}, *spawner});
    // SetTranslate sizes the texts by this copy, so after a language change SetCache has to run
    // before SetTranslate.
    language = panel->dm.GetLanguage();
}

// --- look ----------------------------------------------------------------------------------------

void ForestPanelUI::SetScreenResolution() {
    if (!parts || !links) {
        return;
    }
    const ScreenType type = links->gm.screenType;
    // Placement applies to every screen type; only the text changes below depend on a nudge being
    // listed.
    ModePanelLook::Place(parts->root, parts->inner, type, ModePanelLook::EntryArea(type));
    const std::optional<ScreenNudge> nudge = NudgeFor(type);
    if (!nudge) {
        return;
    }
    ModePanelLook::Resize(parts->grade, nudge->gradeChange);
    ModePanelLook::Resize(parts->darkGemCount, nudge->darkGemChange);
    ModePanelLook::Resize(parts->gemCount, nudge->countChange);
    ModePanelLook::Resize(parts->appleCount, nudge->countChange);
}

ForestPanelUI::FontSizes ForestPanelUI::SizesFor(int32_t language) {
    // The values are title, subtitle, buttons and close, in that order: language 3 gives a title
    // of 32, a subtitle of 22, and 24 for both the buttons and the close text. Language 1 and any
    // number without a case take the default row.
    switch (language) {
        case 2:
            return {30.0f, 22.0f, 22.0f, 24.0f};
        case 3:
            return {32.0f, 22.0f, 24.0f, 24.0f};
        case 4:
            return {34.0f, 24.0f, 24.0f, 26.0f};
        default:
            return {32.0f, 24.0f, 24.0f, 26.0f};
    }
}

void ForestPanelUI::SetTranslate() {
    if (!parts || !links) {
        return;
    }
    // The whole tree is translated in one call, then the five texts with a size per language are
    // fitted. The clearing and entry labels share one size so that the two buttons match.
    links->translations.TranslateTexts(parts->root);
    const FontSizes sizes = SizesFor(language);
    ModePanelLook::FitSize(parts->title, sizes.title);
    ModePanelLook::FitSize(parts->subTitle, sizes.subTitle);
    ModePanelLook::FitSize(parts->sweep, sizes.buttons);
    ModePanelLook::FitSize(parts->entrance, sizes.buttons);
    ModePanelLook::FitSize(parts->close, sizes.close);
}

void ForestPanelUI::SetFont() {
    if (!links) {
        return;
    }
    ModePanelLook::SetFonts(links->translations, allTexts);
}

std::string ForestPanelUI::TitleLine(int32_t forestGrade, const std::string& title, const std::string& rank,
                                     const std::string& culture) {
    return title + " - " + engine::FormatNumberN0(forestGrade, culture) + " " + rank;
}

void ForestPanelUI::DispalyForestGrade() {
    if (!links) {
        return;
    }
    const int32_t f = links->dm.GetForestGrade();
    // Stored before the `parts` test, so the field follows the level even when nothing is drawn.
    forestGrade = f;
    if (!parts) {
        return;
    }
    const std::string culture = ModePanelLook::Culture(ctx().device);
    // At level 1 the clearing button is disabled and dimmed to 0.6; from level 2 it is live. The
    // pass count plays no part here: at level 5 with no passes the button still takes the press,
    // and immediatePay answers with the refusal.
    const bool clearing = f > 1;
    parts->clearButton.interactable = clearing;
    parts->cg.alpha = clearing ? 1.0f : kClosedAlpha;
    parts->passCount.text = engine::FormatNumberN0(links->dm.GetHuntingPass(), culture);
    parts->grade.text = engine::FormatNumberN0(f, culture);
    parts->title.text = TitleLine(f, links->translations.FindNameData("foresttitle"),
                                  links->translations.FindNameData("forestrank"), culture);
    parts->gemCount.text = std::to_string(links->gm.CalculateForestGemCount());
    parts->darkGemCount.text = engine::FormatNumberN0(links->gm.CalculateForestDarkgemCount(), culture);
    parts->appleCount.text = engine::FormatNumberN0(links->gm.CalculateForestAppleCount(), culture);
    const int32_t offersLeft = links->dm.GetHuntingPassAdsPerDayCount();
    std::string offerLine = links->translations.FindNameData("forestpassoffer");
    // A negative count from DM is shown as 0.
    const std::string count = engine::FormatNumberN0(offersLeft < 0 ? 0 : offersLeft, culture);
    // Replaces the first "{0}", three characters long, with the count: a text "Free ({0})" with 2
    // left reads "Free (2)". A translation without the placeholder is shown as it stands.
    if (const size_t at = offerLine.find("{0}"); at != std::string::npos) {
        offerLine.replace(at, 3, count);
    }
    parts->offerText.text = offerLine;
    // The spent offer is only dimmed, not disabled, so a press still reaches GetHuntingPassByAds
    // and gets its error sound and bounce.
    parts->offerGroup.alpha = offersLeft > 0 ? 1.0f : kClosedAlpha;
}

// --- entry, clearing and the pass offer ------------------------------------------------------------

void ForestPanelUI::CounterTrigger() {
    // A second press during the countdown is dropped here, before the mode machine could be asked
    // to enter and charge again.
    if (!links || CountingDown()) {
        return;
    }
    links->ui.Modes().Enter(*this);
}

bool ForestPanelUI::CountingDown() const {
    // False without managers, which lets Close fall through to hiding the node itself.
    return links && links->ui.Modes().CountingDown(this);
}

const ModeRules& ForestPanelUI::Rules() const {
    // Built on the first call and shared from then on. The entries are member pointers, not bound
    // to an object, so the table holds no reference to a manager that could go stale.
    static const ModeRules rules{.state = StageState::FOREST,
                                 .panel = "ForestPanel",
                                 .music = &GM::SwitchForestMusic,
                                 .switchTarget = &SpawnManager::SwitchForForest};
    return rules;
}

bool ForestPanelUI::CanEnter() const {
    // Uses `links` without a test: CounterTrigger has already checked it before passing this panel
    // on. PayEntry relies on the same precondition.
    return links->dm.GetHuntingPass() >= offer.entryPasses;
}

void ForestPanelUI::Refuse() {
    if (parts) {
        // The bounces point at the pressed button and at the pass count, the figure that fell
        // short; the redraw then brings that count up to date.
        links->tweening.BounceEffect(parts->startNode);
        links->tweening.BounceEffect(parts->passCountGO);
    }
    DispalyForestGrade();
}

void ForestPanelUI::PayEntry() {
    // Takes the same figure that CanEnter compared, so the two must change together or the balance
    // could be overdrawn. Only the pass text is rewritten, since paying does not alter the level
    // or the rewards.
    links->dm.SubHuntingPass(offer.entryPasses);
    links->gm.PlayChangeAxeSound();
    if (parts) {
        parts->passCount.text =
            engine::FormatNumberN0(links->dm.GetHuntingPass(), ModePanelLook::Culture(ctx().device));
    }
}

void ForestPanelUI::SwitchPlace(PlaceManager& place) {
    place.SetForestPlace();
}

void ForestPanelUI::ShowCountdown() {
    if (parts) {  // a scene without a screen runs the same steps unseen
        parts->countdown.Begin(true);
    }
}

void ForestPanelUI::ShowCount(int32_t n) {
    // Kept even without a screen, so the running number can be read from the field when nothing is
    // drawn.
    waitTime = n;
    if (parts) {
        parts->countdown.Show(n, links->tweening);
    }
}

void ForestPanelUI::immediatePay() {
    if (!links || CountingDown()) {
        return;
    }
    // The level's rewards are fixed before the pass is taken: what the panel showed is what flies.
    const int32_t f = links->dm.GetForestGrade();
    // Both refusals return before anything is spent. The level is tested again although the button
    // is disabled at level 1, because this method is public and can be called without the button.
    if (f <= 1 || links->dm.GetHuntingPass() < offer.clearingPasses) {
        links->gm.PlayErrorSound();
        if (parts) {
            links->tweening.BounceEffect(parts->clearNode);
        }
        return;
    }
    const int32_t apples = links->gm.CalculateForestAppleCount();
    const int32_t gems = links->gm.CalculateForestGemCount();
    const int32_t darkGems = links->gm.CalculateForestDarkgemCount();
    links->dm.SubHuntingPass(offer.clearingPasses);
    links->gm.PlayCrystalTreeSound();
    links->gm.PlayGemSound();
    // The rewards fly from their icons on the panel; without a screen the GM's gem spawn node
    // stands in for all three.
    engine::Node* appleFrom = parts ? &parts->appleIcon : links->gm.gemSpawnTransform;
    engine::Node* gemFrom = parts ? &parts->gemIcon : links->gm.gemSpawnTransform;
    engine::Node* darkGemFrom = parts ? &parts->darkGemIcon : links->gm.gemSpawnTransform;
    links->spawner.SpawnCoinLink(CoinType::UIAPPLE, appleFrom, apples);
    links->spawner.SpawnCoinLink(CoinType::ARCHIVEMENTGEM, gemFrom, gems);
    links->spawner.SpawnCoinLink(CoinType::DARKGEM, darkGemFrom, darkGems);
    links->dm.AddQuestComplateCount(QuestNumber::kForestCleared, 1);
    // Redrawn after the passes are taken, so the count shows what is left.
    DispalyForestGrade();
    if (parts) {
        links->tweening.BounceEffect(parts->clearNode);
    }
}

void ForestPanelUI::GetHuntingPassByAds() {
    if (!links || CountingDown()) {
        return;
    }
    // The day's offers are counted: none left is a refusal, never a negative count.
    if (links->dm.GetHuntingPassAdsPerDayCount() <= 0) {
        links->gm.PlayErrorSound();
        if (parts) {
            links->tweening.BounceEffect(parts->offerNode);
        }
        return;
    }
    // The day's offer is used up and the passes are added in the same call, with no return between
    // them. With the default figure of 3, a player holding 5 passes and 2 offers ends with 8
    // passes and 1 offer.
    links->dm.SubHuntingPassAdsPerDayCount();
    links->dm.AddHuntingPass(offer.passesPerOffer);
    links->gm.PlayConfirmSound();
    DispalyForestGrade();
    if (parts) {
        links->tweening.BounceEffect(parts->passCountGO);
    }
}

void ForestPanelUI::Close() {
    if (CountingDown()) {
        return;  // the pass is spent: the countdown runs on to the fight
    }
    if (links) {
        // With managers present the UI manager does the closing, as it owns the showing and hiding
        // of this node; the direct hide below serves a panel that never found them.
        links->ui.CloseForestPanel();
        return;
    }
    node().SetActive(false);
}
