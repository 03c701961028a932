/*
 * Draws the challenge offer, turns taps on its three entries into requests to the mode machine,
 * and supplies the steps that machine calls back. Awake builds the layout and fills parts; Start
 * finds the managers, fills links, loads the offer and then hides the panel. Either may be absent:
 * without links taps on the entries are ignored, and without parts the entry steps run unseen. A
 * tap goes through CounterTrigger, which stores the entry in pending; CanEnter, Refuse and
 * PayEntry all work from that field.
 */
#include "UI/ChallengePanelUI.h"

#include <string>

#include "Manager/PlaceManager.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "UI/HudCounters.h"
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

constexpr const char* kLayout = "ui/challenge.json";
// Index i means the same entry in this table, the two below, the offer's entries and
// ChallengeType, so all of them must keep the order +1, +5, +10.
constexpr std::array<const char*, 3> kEntryButtons{"ChallengeStartButton", "ChallengeFiveButton",
                                                   "ChallengeTenButton"};
constexpr std::array<const char*, 3> kGainLabels{"ChallengeOneGainText", "ChallengeFiveGainText",
                                                 "ChallengeTenGainText"};
constexpr std::array<const char*, 3> kCaptions{"ChallengeOneCaption", "ChallengeFiveCaption",
                                               "ChallengeTenCaption"};
constexpr float kClosedAlpha = 0.6f;
constexpr int32_t kGemGradeStep = 5;  // a +1 win onto grade 5k+1 drops gems

struct ScreenLook {
    ModePanelLook::InnerArea area;
    float gradeLineChange;
};

// The inner frame by screen type; NORMAL keeps the layout's own.
std::optional<ScreenLook> ScreenLookFor(ScreenType type) {
    switch (type) {
        case ScreenType::RECT:
            return ScreenLook{{{0.2f, 0.3f}, {0.8f, 0.7f}}, 0.0f};
        case ScreenType::SMALLRECT:
            return ScreenLook{{{0.15f, 0.3f}, {0.85f, 0.7f}}, 0.0f};
        case ScreenType::LONG:
            return ScreenLook{{{0.13f, 0.33f}, {0.88f, 0.7f}}, -2.0f};
        case ScreenType::LONGLONG:
            return ScreenLook{{{0.1f, 0.35f}, {0.9f, 0.7f}}, -5.0f};
        case ScreenType::NORMAL:
            break;
    }
    return std::nullopt;
}

}  // namespace

void ChallengePanelUI::Awake() {
    // Without a screen nothing is built and parts stays empty, yet Start still looks for the
    // managers, so entries can be taken.
    if (ctx().ui == nullptr) {
        return;
    }
    auto built = engine::UiLayout::Instantiate(kLayout, node());
    if (!built) {
        engine::LogError("the challenge panel could not be built: {}", built.error());
        return;
    }
    FindParts(**built);
}

void ChallengePanelUI::FindParts(engine::Node& root) {
    LayoutParts find(root, "challenge panel", kLayout);
    engine::Node* popPanel = find.Node("ChallengePopPanel");
    auto* inner = find.Get<engine::RectTransform>("ChallengeInner");
    engine::Node* countTextGO = find.Node("ChallengeCountText");
    auto* countText = find.Get<engine::UiText>("ChallengeCountText");
    engine::Node* gemIcon = find.Node("ChallengeGemIcon");
    auto* gradeLine = find.Get<engine::UiText>("ChallengeGradeText");
    auto* gradeCount = find.Get<engine::UiText>("ChallengeGradeCountText");
    auto* title = find.Get<engine::UiText>("ChallengeTitleText");
    auto* info = find.Get<engine::UiText>("ChallengeInfoText");
    auto* closeText = find.Get<engine::UiText>("ChallengeCloseText");
    auto* fivePrice = find.Get<engine::UiText>("ChallengeFivePriceText");
    auto* tenPrice = find.Get<engine::UiText>("ChallengeTenPriceText");
    std::array<engine::UiText*, 3> captions{};
    std::array<engine::UiText*, 3> gains{};
    std::array<engine::Node*, 3> entryNodes{};
    std::array<engine::UiButton*, 3> entryButtons{};
    std::array<engine::CanvasGroup*, 3> entryGroups{};
    for (size_t i = 0; i < kEntryButtons.size(); ++i) {
        captions[i] = find.Get<engine::UiText>(kCaptions[i]);
        gains[i] = find.Get<engine::UiText>(kGainLabels[i]);
        entryNodes[i] = find.Node(kEntryButtons[i]);
        entryButtons[i] = find.Get<engine::UiButton>(kEntryButtons[i]);
        entryGroups[i] = find.Get<engine::CanvasGroup>(kEntryButtons[i]);
    }
    auto* closeButton = find.Get<engine::UiButton>("ChallengeCloseButton");
    // Every lookup must have succeeded before the pointers are dereferenced below; one missing
    // node leaves parts empty and no button subscribed.
    if (!find.Complete()) {
        return;
    }
    auto entry = [&](size_t i) { return EntryControls{*entryNodes[i], *entryButtons[i], *entryGroups[i]}; };
    parts.emplace(Parts{root, *inner, ModeCountdown(*popPanel, *countTextGO, *countText), *gemIcon,
                        *gradeLine, *gradeCount, *title, *info, *closeText, *fivePrice, *tenPrice, captions,
                        gains, std::array<EntryControls, 3>{entry(0), entry(1), entry(2)}});
    for (size_t i = 0; i < kEntryButtons.size(); ++i) {
        // i is captured by value, so each button keeps its own entry number after the loop ends.
        entryButtons[i]->onClick.Subscribe([this, i] { CounterTrigger(static_cast<int32_t>(i)); });
    }
    closeButton->onClick.Subscribe([this] { Close(); });
    allTexts = root.GetComponentsInChildren<engine::UiText>(true);
}

void ChallengePanelUI::Start() {
    SetCache();
    if (links) {
        const std::filesystem::path file = ChallengeOffer::FilePath(links->gm.contentDir);
        ChallengeOfferLoad load = ChallengeOffer::Load(file, "tuning/challenge.json");
        ContentProblem::Report(load.problems, "the default is used");
        // The offer must be in place before SetTranslate writes its prices and DispalyGrade tests
        // its locks.
        offer = load.offer;
        SetScreenResolution();
        SetTranslate();
        SetFont();
        DispalyGrade();
    }
    if (parts) {
        parts->countdown.HideNumber();
    }
    // Cleared only after the first setup, so that an OnEnable arriving earlier does not draw;
    // hiding the node here means the next showing redraws.
    firstFlag = false;
    node().SetActive(false);
}

void ChallengePanelUI::OnEnable() {
    if (firstFlag || !links) {
        return;
    }
    DispalyGrade();
    if (parts) {
        parts->countdown.ShowOffer();
    }
}

void ChallengePanelUI::SetCache() {
    // Dropped first, so a failed lookup leaves no links from an earlier call.
    links.reset();
    engine::Scene& scene = *ctx().scene;
    const std::optional<PanelLinks> panel = PanelLinks::Find(scene, "challenge panel");
    if (!panel) {
        return;
    }
    TweeningManager* tweening = scene.FindComponent<TweeningManager>(true);
    PlaceManager* place = scene.FindComponent<PlaceManager>(true);
    SpawnManager* spawner = scene.FindComponent<SpawnManager>(true);
    // Links holds references, so it is built only when each manager was found; one missing leaves
    // the panel without any.
    if (tweening == nullptr || place == nullptr || spawner == nullptr) {
        engine::LogError(
            "challenge panel: the tweening, place or spawn manager is missing; the panel stays idle");
        return;
    }
    links.emplace(Links{{panel->gm, panel->dm, panel->ui, panel->translations, *tweening}, *place, *spawner});
    // Read once here; SetTranslate picks its sizes from this copy, so a language change needs
    // SetCache before SetTranslate.
    language = panel->dm.GetLanguage();
}

// --- look ----------------------------------------------------------------------------------------

void ChallengePanelUI::SetScreenResolution() {
    if (!parts || !links) {
        return;
    }
    const std::optional<ScreenLook> look = ScreenLookFor(links->gm.screenType);
    ModePanelLook::Place(parts->root, parts->inner, links->gm.screenType,
                         look ? std::optional(look->area) : std::nullopt);
    ModePanelLook::Resize(parts->gradeLine, look ? look->gradeLineChange : 0.0f);
}

ChallengePanelUI::FontSizes ChallengePanelUI::SizesFor(int32_t language) {
    // The figures follow the order of FontSizes: title, info, caption, close. Language 1 and
    // unlisted numbers take the default row.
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
    if (!parts || !links) {
        return;
    }
    links->translations.TranslateTexts(parts->root);
    const FontSizes sizes = SizesFor(language);
    ModePanelLook::FitSize(parts->title, sizes.title);
    ModePanelLook::FitSize(parts->info, sizes.info);
    for (engine::UiText* caption : parts->captions) {
        ModePanelLook::FitSize(*caption, sizes.caption);
    }
    ModePanelLook::FitSize(parts->close, sizes.close);
    const std::string gradeWord = links->translations.FindNameData("challengegrade");
    // These repeat the grades of the offer's default entries; the file cannot change them, as it
    // has no key for grades, but a change to those defaults must be made here too.
    static constexpr std::array<int, 3> kGains{1, 5, 10};
    for (size_t i = 0; i < parts->gains.size(); ++i) {
        parts->gains[i]->text = "+" + std::to_string(kGains[i]) + " " + gradeWord;
    }
    parts->fivePrice.text = std::to_string(offer.entries[1].gems);
    parts->tenPrice.text = std::to_string(offer.entries[2].gems);
}

void ChallengePanelUI::SetFont() {
    if (!links) {
        return;
    }
    ModePanelLook::SetFonts(links->translations, allTexts);
}

std::string ChallengePanelUI::GradeLine(int32_t grade, const std::string& gradeWord,
                                        const std::string& culture) {
    // Widened before adding, so the largest int32_t grade does not overflow.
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
    const std::string culture = ModePanelLook::Culture(ctx().device);
    if (!parts) {
        return;
    }
    parts->gradeLine.text = GradeLine(g, links->translations.FindNameData("challengegrade"), culture);
    parts->gradeCount.text = engine::FormatNumberN0(g, culture);
    // A +1 win from grade 10 reaches 11, which is 5*2+1, so the mark shows at 10 and is hidden at
    // 11.
    parts->gemIcon.SetActive(g % kGemGradeStep == 0);
    for (size_t i = 0; i < parts->entries.size(); ++i) {
        // Grade and gems are tested together, so a lock and a short balance look the same: at
        // grade 50 with 20 gems, the default +5 entry, priced 25, is faded like one still locked.
        SetEntry(i, offer.CanEnter(static_cast<ChallengeType>(i), g, gems));
    }
}

void ChallengePanelUI::SetEntry(size_t i, bool on) const {
    // parts is dereferenced without a test, so the caller must have checked it.
    const EntryControls& e = parts->entries[i];
    e.button.interactable = on;
    e.group.alpha = on ? 1.0f : kClosedAlpha;
}

// --- entries and countdown -----------------------------------------------------------------------

void ChallengePanelUI::CounterTrigger(int32_t challengeType) {
    // A tap during the countdown must stop here, because overwriting pending would change the
    // entry already being taken.
    if (!links || challengeType < 0 || challengeType > 2 || CountingDown()) {
        return;
    }
    // Set before Enter, since the machine's calls to CanEnter, PayEntry and Refuse read it.
    pending = static_cast<ChallengeType>(challengeType);
    links->ui.Modes().Enter(*this);
}

bool ChallengePanelUI::CountingDown() const {
    return links && links->ui.Modes().CountingDown(this);
}

const ModeRules& ChallengePanelUI::Rules() const {
    // One table serves every panel instance, as nothing in it depends on the entry chosen; that is
    // passed on by PayEntry.
    static const ModeRules rules{.state = StageState::CHALLENGE,
                                 .panel = "ChallengePanel",
                                 .music = &GM::SwitchChallengeMusic,
                                 .switchTarget = &SpawnManager::SwitchForChallenge};
    return rules;
}

bool ChallengePanelUI::CanEnter() const {
    // Reads the grade and gems afresh rather than what DispalyGrade last showed. links is not
    // tested: CounterTrigger has done so before handing the panel to the machine.
    return offer.CanEnter(pending, links->dm.GetPlayerGrade(), links->dm.GetDiamond());
}

void ChallengePanelUI::Refuse() {
    if (parts) {
        links->tweening.BounceEffect(parts->entries[static_cast<size_t>(pending)].node);
    }
    DispalyGrade();  // the offer drawn earlier no longer holds
}

void ChallengePanelUI::PayEntry() {
    const ChallengeOffer::Entry& entry = offer.Of(pending);
    // A free entry skips the charge, the buy sound and the gem redraw; with the defaults +1 costs
    // 0 and +5 takes 25 gems.
    if (entry.gems > 0) {
        links->dm.SubDiamond(entry.gems);
        links->gm.PlayBuySound();
        links->ui.DisplayExcludeGold(DisplayType::DIAMOND, true);
    }
    // This stands outside the price test, so that a free entry also notes which challenge was
    // chosen.
    links->gm.SetChallengeState(static_cast<int32_t>(pending));
}

void ChallengePanelUI::SwitchPlace(PlaceManager& place) {
    place.SetChallengePlace();
}

void ChallengePanelUI::ShowCountdown() {
    if (parts) {  // a scene without a screen runs the same steps unseen
        parts->countdown.Begin(true);
    }
}

void ChallengePanelUI::ShowCount(int32_t n) {
    waitTime = n;
    if (parts) {
        parts->countdown.Show(n, links->tweening);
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
    // Without links there is no UI manager to ask, so the panel hides its own node.
    node().SetActive(false);
}
