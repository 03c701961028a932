#include "UI/ChallengePanelUI.h"

#include <string>

#include "Manager/PlaceManager.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "UI/HudCounters.h"
#include "UI/ScreenScale.h"
#include "UI/UIManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiText.h"

namespace {

constexpr const char* kLayout = "ui/challenge.json";
constexpr std::array<const char*, 3> kEntryButtons{"ChallengeStartButton", "ChallengeFiveButton",
                                                   "ChallengeTenButton"};
constexpr std::array<const char*, 3> kGainLabels{"ChallengeOneGainText", "ChallengeFiveGainText",
                                                 "ChallengeTenGainText"};
constexpr std::array<const char*, 3> kCaptions{"ChallengeOneCaption", "ChallengeFiveCaption",
                                               "ChallengeTenCaption"};
constexpr float kClosedAlpha = 0.6f;
constexpr int32_t kGemGradeStep = 5;  // a +1 win onto grade 5k+1 drops gems

struct InnerArea {
    engine::Vec2 min;
    engine::Vec2 max;
    float gradeLineChange;
};

// The inner frame by screen type; NORMAL keeps the layout's own.
std::optional<InnerArea> InnerAreaFor(ScreenType type) {
    switch (type) {
        case ScreenType::RECT:
            return InnerArea{{0.2f, 0.3f}, {0.8f, 0.7f}, 0.0f};
        case ScreenType::SMALLRECT:
            return InnerArea{{0.15f, 0.3f}, {0.85f, 0.7f}, 0.0f};
        case ScreenType::LONG:
            return InnerArea{{0.13f, 0.33f}, {0.88f, 0.7f}, -2.0f};
        case ScreenType::LONGLONG:
            return InnerArea{{0.1f, 0.35f}, {0.9f, 0.7f}, -5.0f};
        case ScreenType::NORMAL:
            break;
    }
    return std::nullopt;
}

}  // namespace

void ChallengePanelUI::Awake() {
    if (ctx().ui == nullptr) {
        return;
    }
    auto built = engine::UiLayout::Instantiate(kLayout, node());
    if (!built) {
        engine::LogError("the challenge panel could not be built: {}", built.error());
        return;
    }
    root = *built;
    popPanel = root->FindDescendant("ChallengePopPanel");
    innerRt = root->FindDescendant("ChallengeInner");
    countTextGO = root->FindDescendant("ChallengeCountText");
    countText = countTextGO != nullptr ? countTextGO->GetComponent<engine::UiText>() : nullptr;
    gemIcon = root->FindDescendant("ChallengeGemIcon");
    for (size_t i = 0; i < kEntryButtons.size(); ++i) {
        EntryControls& e = entryControls[i];
        e.node = root->FindDescendant(kEntryButtons[i]);
        e.button = e.node != nullptr ? e.node->GetComponent<engine::UiButton>() : nullptr;
        e.group = e.node != nullptr ? e.node->GetComponent<engine::CanvasGroup>() : nullptr;
        if (e.button == nullptr) {
            engine::LogWarn("challenge panel: button {} is missing from {}", kEntryButtons[i], kLayout);
            continue;
        }
        e.button->onClick.Subscribe([this, i] { CounterTrigger(static_cast<int32_t>(i)); });
    }
    engine::Node* close = root->FindDescendant("ChallengeCloseButton");
    if (auto* b = close != nullptr ? close->GetComponent<engine::UiButton>() : nullptr) {
        b->onClick.Subscribe([this] { Close(); });
    } else {
        engine::LogWarn("challenge panel: button ChallengeCloseButton is missing from {}", kLayout);
    }
    if (popPanel == nullptr || countText == nullptr) {
        engine::LogError("challenge panel: {} lacks ChallengePopPanel or ChallengeCountText", kLayout);
        root = nullptr;
        return;
    }
    allTexts = root->GetComponentsInChildren<engine::UiText>(true);
}

void ChallengePanelUI::Start() {
    SetCache();
    if (links) {
        const std::filesystem::path file = ChallengeOffer::FilePath(links->gm.contentDir);
        ChallengeOfferLoad load = ChallengeOffer::Load(file, "tuning/challenge.json");
        ContentProblem::Report(load.problems, "the default is used");
        offer = load.offer;
        SetScreenResolution();
        SetTranslate();
        SetFont();
        DispalyGrade();
    }
    if (countTextGO != nullptr) {
        countTextGO->SetActive(false);
    }
    firstFlag = false;
    node().SetActive(false);
}

void ChallengePanelUI::OnEnable() {
    if (firstFlag || !links) {
        return;
    }
    DispalyGrade();
    if (popPanel != nullptr) {
        popPanel->SetActive(true);
    }
    if (countTextGO != nullptr) {
        countTextGO->SetActive(false);
    }
}

void ChallengePanelUI::SetCache() {
    links.reset();
    engine::Scene& scene = *ctx().scene;
    GM* gm = scene.FindComponent<GM>(true);
    DM* dm = scene.FindComponent<DM>(true);
    UIManager* ui = scene.FindComponent<UIManager>(true);
    TranslationManager* translations = scene.FindComponent<TranslationManager>(true);
    TweeningManager* tweening = scene.FindComponent<TweeningManager>(true);
    PlaceManager* place = scene.FindComponent<PlaceManager>(true);
    SpawnManager* spawner = scene.FindComponent<SpawnManager>(true);
    if (gm == nullptr || dm == nullptr || ui == nullptr || translations == nullptr || tweening == nullptr ||
        place == nullptr || spawner == nullptr) {
        engine::LogError(
            "challenge panel: the game, data, UI, translation, tweening, place or spawn manager is missing; "
            "the panel stays idle");
        return;
    }
    links.emplace(Links{*gm, *dm, *ui, *translations, *tweening, *place, *spawner});
    language = dm->GetLanguage();
}

// --- look ----------------------------------------------------------------------------------------

void ChallengePanelUI::SetScreenResolution() {
    if (root == nullptr || !links) {
        return;
    }
    MatchScreenScale(root, links->gm.screenType);
    const std::optional<InnerArea> area = InnerAreaFor(links->gm.screenType);
    if (area && innerRt != nullptr) {
        if (auto* rt = innerRt->GetComponent<engine::RectTransform>()) {
            rt->anchorMin = area->min;
            rt->anchorMax = area->max;
        }
    }
    if (engine::UiText* line = TextOf("ChallengeGradeText")) {
        const float change = area ? area->gradeLineChange : 0.0f;
        line->fontSize += change;
        line->maxSize += change;
    }
}

ChallengePanelUI::FontSizes ChallengePanelUI::SizesFor(int32_t language) {
    switch (language) {
        case 2:
            return {34.0f, 19.0f, 20.0f, 24.0f};
        case 3:
            return {36.0f, 18.0f, 20.0f, 24.0f};
        case 4:
            return {36.0f, 20.0f, 22.0f, 26.0f};
        default:
            return {34.0f, 20.0f, 22.0f, 26.0f};
    }
}

void ChallengePanelUI::SetTranslate() {
    if (root == nullptr || !links) {
        return;
    }
    links->translations.TranslateTexts(*root);
    const FontSizes sizes = SizesFor(language);
    auto size = [this](const char* name, float value) {
        if (engine::UiText* t = TextOf(name)) {
            t->fontSize = value;
            t->maxSize = value;
            t->minSize = value * 0.5f;
            t->bestFit = true;  // a long translation shrinks inside its box
        }
    };
    size("ChallengeTitleText", sizes.title);
    size("ChallengeInfoText", sizes.info);
    for (const char* caption : kCaptions) {
        size(caption, sizes.caption);
    }
    size("ChallengeCloseText", sizes.close);
    const std::string gradeWord = links->translations.FindNameData("challengegrade");
    static constexpr std::array<int, 3> kGains{1, 5, 10};
    for (size_t i = 0; i < kGainLabels.size(); ++i) {
        SetText(kGainLabels[i], "+" + std::to_string(kGains[i]) + " " + gradeWord);
    }
    for (size_t i = 1; i < 3; ++i) {
        const std::string price = std::to_string(offer.entries[i].gems);
        SetText(i == 1 ? "ChallengeFivePriceText" : "ChallengeTenPriceText", price);
    }
}

void ChallengePanelUI::SetFont() {
    if (!links) {
        return;
    }
    for (engine::UiText* t : allTexts) {
        links->translations.SetFont(*t);
    }
}

std::string ChallengePanelUI::GradeLine(int32_t grade, const std::string& gradeWord,
                                        const std::string& culture) {
    const int64_t next = static_cast<int64_t>(grade) + 1;
    return engine::FormatNumberN0(grade, culture) + " " + gradeWord + "   >>>   <color=#26B954>" +
           engine::FormatNumberN0(next, culture) + "</color> " + gradeWord;
}

void ChallengePanelUI::DispalyGrade() {
    if (!links) {
        return;
    }
    const int32_t g = links->dm.GetPlayerGrade();
    const int32_t gems = links->dm.GetDiamond();
    playerGrade = g;
    const std::string culture = ctx().device != nullptr ? ctx().device->Culture() : "en-US";
    SetText("ChallengeGradeText", GradeLine(g, links->translations.FindNameData("challengegrade"), culture));
    SetText("ChallengeGradeCountText", engine::FormatNumberN0(g, culture));
    if (gemIcon != nullptr) {
        gemIcon->SetActive(g % kGemGradeStep == 0);
    }
    for (size_t i = 0; i < entryControls.size(); ++i) {
        SetEntry(i, offer.CanEnter(static_cast<ChallengeType>(i), g, gems));
    }
}

void ChallengePanelUI::SetEntry(size_t i, bool on) const {
    const EntryControls& e = entryControls[i];
    if (e.button != nullptr) {
        e.button->interactable = on;
    }
    if (e.group != nullptr) {
        e.group->alpha = on ? 1.0f : kClosedAlpha;
    }
}

// --- entries and countdown -----------------------------------------------------------------------

void ChallengePanelUI::CounterTrigger(int32_t challengeType) {
    if (!links || challengeType < 0 || challengeType > 2 || CountingDown()) {
        return;
    }
    const auto type = static_cast<ChallengeType>(challengeType);
    const ChallengeOffer::Entry& entry = offer.Of(type);
    // Another mode that started while the offer stood (the gold tree) holds the stage until it ends.
    const bool stageFree = !links->ui.blockState;
    if (!stageFree || !offer.CanEnter(type, links->dm.GetPlayerGrade(), links->dm.GetDiamond())) {
        links->gm.PlayErrorSound();
        if (engine::Node* n = entryControls[static_cast<size_t>(challengeType)].node) {
            links->tweening.BounceEffect(*n);
        }
        DispalyGrade();  // the offer drawn earlier no longer holds
        return;
    }
    if (entry.gems > 0) {
        links->dm.SubDiamond(entry.gems);
        links->gm.PlayBuySound();
        links->ui.DisplayExcludeGold(DisplayType::DIAMOND, true);
    }
    routines.Stop(countdown);
    countdown = routines.Start(CountdownRoutine(type));
}

engine::Routine ChallengePanelUI::CountdownRoutine(ChallengeType type) {
    Links& l = *links;
    l.gm.SetChallengeState(static_cast<int32_t>(type));
    if (root != nullptr) {  // a scene without a screen runs the same steps unseen
        popPanel->SetActive(false);
        countTextGO->SetActive(true);
    }
    l.gm.SwitchChallengeMusic();
    l.place.SetChallengePlace();
    l.ui.BlockModeByGlobalState();
    l.gm.SetGlobalState(StageState::CHALLENGE);
    l.spawner.SwitchForChallenge();
    for (int32_t n = 3; n >= 0; --n) {
        ShowCount(n);
        if (n == 0) {
            break;
        }
        l.gm.PlayNumberSound(n - 1);
        co_await engine::Seconds(1.0f);
    }
    // Hides this panel, which ends this routine: nothing may follow.
    l.ui.StartChallenge();
}

void ChallengePanelUI::ShowCount(int32_t n) {
    waitTime = n;
    if (root != nullptr) {
        countText->text = std::to_string(n);
        links->tweening.BounceEffect(*countTextGO);
    }
}

void ChallengePanelUI::Close() {
    if (CountingDown()) {
        return;  // the entry is paid: the countdown runs on to the challenge
    }
    if (links) {
        links->ui.CloseChallengePanel();
        return;
    }
    node().SetActive(false);
}

// --- helpers -------------------------------------------------------------------------------------

engine::UiText* ChallengePanelUI::TextOf(const char* name) const {
    engine::Node* n = root != nullptr ? root->FindDescendant(name) : nullptr;
    return n != nullptr ? n->GetComponent<engine::UiText>() : nullptr;
}

void ChallengePanelUI::SetText(const char* name, const std::string& text) const {
    if (engine::UiText* t = TextOf(name)) {
        t->text = text;
    }
}
