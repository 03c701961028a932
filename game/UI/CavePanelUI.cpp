#include "UI/CavePanelUI.h"

#include <fstream>
#include <sstream>
#include <string>

#include "Manager/PlaceManager.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "UI/LayoutParts.h"
#include "UI/ModePanelLook.h"
#include "UI/UIManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

namespace {

constexpr const char* kLayout = "ui/cave.json";
constexpr const char* kSlotLayout = "ui/cave_slot.json";
constexpr float kClosedAlpha = 0.6f;

std::string Replaced(std::string text, const std::string& mark, const std::string& with) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + with.size())) {
        text.replace(at, mark.size(), with);
    }
    return text;
}

// The inner frame by screen type: only the squarer screens move it.
std::optional<ModePanelLook::InnerArea> InnerAreaFor(ScreenType type) {
    switch (type) {
        case ScreenType::SMALLRECT:
            return ModePanelLook::InnerArea{{0.1f, 0.15f}, {0.9f, 0.83f}};
        case ScreenType::RECT:
            return ModePanelLook::InnerArea{{0.12f, 0.15f}, {0.88f, 0.83f}};
        case ScreenType::LONG:
        case ScreenType::LONGLONG:
        case ScreenType::NORMAL:
            break;
    }
    return std::nullopt;
}

}  // namespace

void CavePanelUI::Awake() {
    if (ctx().ui == nullptr) {
        return;
    }
    auto built = engine::UiLayout::Instantiate(kLayout, node());
    if (!built) {
        engine::LogError("the cave panel could not be built: {}", built.error());
        return;
    }
    FindParts(**built);
}

void CavePanelUI::FindParts(engine::Node& root) {
    LayoutParts find(root, "cave panel", kLayout);
    engine::Node* popPanel = find.Node("CavePopPanel");
    auto* inner = find.Get<engine::RectTransform>("CaveInner");
    engine::Node* slotsParent = find.Node("CaveSlots");
    engine::Node* countTextGO = find.Node("CaveCountText");
    auto* countText = find.Get<engine::UiText>("CaveCountText");
    auto* title = find.Get<engine::UiText>("CaveTitleText");
    auto* closeText = find.Get<engine::UiText>("CaveCloseText");
    auto* enterText = find.Get<engine::UiText>("CaveStartText");
    auto* mapName = find.Get<engine::UiText>("CaveMapNameText");
    auto* mapState = find.Get<engine::UiText>("CaveMapStateText");
    engine::Node* gemPrize = find.Node("CavePrizeGem");
    auto* gemText = find.Get<engine::UiText>("CavePrizeGemText");
    engine::Node* darkGemPrize = find.Node("CavePrizeDarkGem");
    auto* darkGemText = find.Get<engine::UiText>("CavePrizeDarkGemText");
    engine::Node* artifactPrize = find.Node("CavePrizeArtifact");
    auto* artifactText = find.Get<engine::UiText>("CavePrizeArtifactText");
    engine::Node* startNode = find.Node("CaveStartButton");
    auto* startButton = find.Get<engine::UiButton>("CaveStartButton");
    auto* startGroup = find.Get<engine::CanvasGroup>("CaveStartButton");
    auto* closeButton = find.Get<engine::UiButton>("CaveCloseButton");
    if (!find.Complete()) {
        return;
    }
    parts.emplace(Parts{root, *inner, *slotsParent, ModeCountdown(*popPanel, *countTextGO, *countText),
                        *title, *closeText, *enterText, *mapName, *mapState, *gemPrize, *gemText,
                        *darkGemPrize, *darkGemText, *artifactPrize, *artifactText, *startNode, *startButton,
                        *startGroup});
    startButton->onClick.Subscribe([this] { StartChosen(); });
    closeButton->onClick.Subscribe([this] { Close(); });
}

void CavePanelUI::BuildSlots() {
    const std::filesystem::path file = ctx().ui->contentRoot / kSlotLayout;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::LogError("cave panel: cannot read {}; no maps are shown", file.string());
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    for (int32_t i = 0; i < DM::kCaveMaps; ++i) {
        auto built = engine::UiLayout::InstantiateText(Replaced(text.str(), "{i}", std::to_string(i)),
                                                       parts->slotsParent, kSlotLayout);
        if (!built) {
            engine::LogError("cave panel: map {} could not be built: {}", i, built.error());
            return;
        }
        auto& slot = (*built)->AddComponent<CaveSlot>();
        if (!slot.SetIndex(i, *this)) {
            // Every map is built from the same layout: one that lacks a node was logged once for all.
            (*built)->SetActive(false);
            return;
        }
        slots.push_back(&slot);
    }
}

void CavePanelUI::Start() {
    SetCache();
    if (links && parts) {
        BuildSlots();
        allTexts = parts->root.GetComponentsInChildren<engine::UiText>(true);
    }
    if (links) {
        chosenMap = std::min(links->dm.GetCaveCursor(), DM::kCaveMaps - 1);
        SetScreenResolution();
        SetTranslate();
        SetFont();
        DisplayCaveList();
    }
    if (parts) {
        parts->countdown.HideNumber();
    }
    firstFlag = false;
    node().SetActive(false);
}

void CavePanelUI::OnEnable() {
    if (firstFlag || !links) {
        return;
    }
    chosenMap = std::min(links->dm.GetCaveCursor(), DM::kCaveMaps - 1);
    if (parts) {
        parts->countdown.ShowOffer();
    }
    DisplayCaveList();
}

void CavePanelUI::SetCache() {
    links.reset();
    if (const std::optional<ModeLinks> found = ModeLinks::Find(*ctx().scene, "cave panel")) {
        links.emplace(*found);
        language = found->dm.GetLanguage();
    }
}

// --- look ----------------------------------------------------------------------------------------

void CavePanelUI::SetScreenResolution() {
    if (!parts || !links) {
        return;
    }
    ModePanelLook::Place(parts->root, parts->inner, links->gm.screenType, InnerAreaFor(links->gm.screenType));
}

CavePanelUI::FontSizes CavePanelUI::SizesFor(int32_t language) {
    switch (language) {
        case 2:
            return {26.0f, 20.0f, 22.0f, 20.0f};
        case 3:
            return {28.0f, 22.0f, 20.0f, 20.0f};
        default:
            return {28.0f, 22.0f, 24.0f, 22.0f};
    }
}

void CavePanelUI::SetTranslate() {
    if (!parts || !links) {
        return;
    }
    links->translations.TranslateTexts(parts->root);
    const FontSizes sizes = SizesFor(language);
    ModePanelLook::FitSize(parts->title, sizes.title);
    ModePanelLook::FitSize(parts->close, sizes.close);
    ModePanelLook::FitSize(parts->enter, sizes.enter);
    ModePanelLook::FitSize(parts->mapName, sizes.name);
}

void CavePanelUI::SetFont() {
    if (!links) {
        return;
    }
    ModePanelLook::SetFonts(links->translations, allTexts);
}

const CaveMapData* CavePanelUI::MapData(int32_t map) const {
    const auto& maps = links->dm.caveMapDatas;
    if (map < 0 || static_cast<size_t>(map) >= maps.size()) {
        return nullptr;
    }
    return &maps[static_cast<size_t>(map)];
}

CaveMapState CavePanelUI::StateOf(int32_t map) const {
    if (!links) {
        return CaveMapState::LOCKED_ORDER;
    }
    const CaveMapData* data = MapData(map);
    if (data == nullptr) {
        return CaveMapState::LOCKED_ORDER;  // a map without a row is never entered
    }
    return CaveSlot::StateOf(map, links->dm.HasClear(map), links->dm.GetCaveCursor(),
                             links->dm.GetPlayerGrade(), data->gradeNeeded);
}

void CavePanelUI::DisplayCaveList() {
    if (!links) {
        return;
    }
    for (CaveSlot* slot : slots) {
        slot->DisplaySlots(StateOf(slot->index), slot->index == chosenMap);
    }
    DisplayChosen();
}

void CavePanelUI::DisplayChosen() {
    if (!parts) {
        return;
    }
    TranslationManager& tr = links->translations;
    const std::string culture = ModePanelLook::Culture(ctx().device);
    const CaveMapState state = StateOf(chosenMap);
    parts->mapName.text =
        std::to_string(chosenMap + 1) + ". " + tr.FindNameData("caveMap" + std::to_string(chosenMap));
    const CaveMapData* data = MapData(chosenMap);
    switch (state) {
        case CaveMapState::CLEARED:
            parts->mapState.text = tr.FindNameData("caveCleared");
            break;
        case CaveMapState::OPEN:
            parts->mapState.text = tr.FindNameData("caveOpen");
            break;
        case CaveMapState::LOCKED_GRADE:
            parts->mapState.text =
                Replaced(tr.FindNameData("caveNeedsGrade"), "{0:N0}",
                         engine::FormatNumberN0(data != nullptr ? data->gradeNeeded : 0, culture));
            break;
        case CaveMapState::LOCKED_ORDER:
            parts->mapState.text =
                Replaced(tr.FindNameData("caveNeedsPrevious"), "{0}", std::to_string(chosenMap));
            break;
    }
    const int64_t gems = data != nullptr ? data->PrizeGems() : 0;
    const int64_t darkGems = data != nullptr ? data->PrizeDarkGems() : 0;
    const int32_t artifact = data != nullptr ? data->artifact : -1;
    parts->gemPrize.SetActive(gems > 0);
    parts->gemText.text = engine::FormatNumberN0(gems, culture);
    parts->darkGemPrize.SetActive(darkGems > 0);
    parts->darkGemText.text = engine::FormatNumberN0(darkGems, culture);
    parts->artifactPrize.SetActive(artifact >= 0);
    parts->artifactText.text =
        artifact >= 0 ? tr.FindNameData("artifactname" + std::to_string(artifact)) : "";
    const bool open = state == CaveMapState::OPEN;
    parts->startButton.interactable = open;
    parts->startGroup.alpha = open ? 1.0f : kClosedAlpha;
}

// --- maps, entry and countdown -------------------------------------------------------------------

void CavePanelUI::ChooseMap(int32_t map) {
    if (!links || map < 0 || map >= DM::kCaveMaps || CountingDown()) {
        return;
    }
    chosenMap = map;
    if (parts && map < static_cast<int32_t>(slots.size())) {
        links->tweening.BounceEffect(slots[static_cast<size_t>(map)]->node());
    }
    DisplayCaveList();
}

void CavePanelUI::CounterTrigger(int32_t num) {
    if (!links || CountingDown()) {
        return;
    }
    pendingMap = num;
    links->ui.Modes().Enter(*this);
}

bool CavePanelUI::CountingDown() const {
    return links && links->ui.Modes().CountingDown(this);
}

const ModeRules& CavePanelUI::Rules() const {
    static const ModeRules rules{.state = StageState::CAVE,
                                 .panel = "CavePanel",
                                 .music = &GM::SwitchCaveMusic,
                                 .switchTarget = &SpawnManager::SwitchForCave};
    return rules;
}

bool CavePanelUI::CanEnter() const {
    return StateOf(pendingMap) == CaveMapState::OPEN;
}

void CavePanelUI::Refuse() {
    if (parts) {
        links->tweening.BounceEffect(parts->startNode);
    }
    DisplayCaveList();  // the grid drawn earlier no longer holds
}

void CavePanelUI::PayEntry() {
    links->gm.SetCaveNum(pendingMap);
    links->gm.PlayChangeAxeSound();
}

void CavePanelUI::SwitchPlace(PlaceManager& place) {
    place.SetCavePlace(pendingMap == DM::kCaveMaps - 1);
}

void CavePanelUI::ShowCountdown() {
    if (parts) {  // a scene without a screen runs the same steps unseen
        parts->countdown.Begin(true);
    }
}

void CavePanelUI::ShowCount(int32_t n) {
    waitTime = n;
    if (parts) {
        parts->countdown.Show(n, links->tweening);
    }
}

void CavePanelUI::Close() {
    if (CountingDown()) {
        return;  // the map is entered: the countdown runs on to the fight
    }
    if (links) {
        links->ui.CloseCavePanel();
        return;
    }
    node().SetActive(false);
}
