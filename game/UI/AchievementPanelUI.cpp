/*
 * Builds the achievement panel from its layout, fills it with a slot for each achievement record
 * and keeps the slots and the HUD's notice mark in step with the game's data. Awake makes the
 * nodes and FindParts binds them; Start needs those parts and the manager links, adds the slots,
 * subscribes to two events of the game manager and hides the panel. After that an update event or
 * a new showing redraws the slots from their records. Claim-all sums what the slots pay and hands
 * DM the total.
 */
#include "UI/AchievementPanelUI.h"

#include <fstream>
#include <sstream>
#include <string>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/TranslationManager.h"
#include "UI/ArchievementSlot.h"
#include "UI/HudCounters.h"
#include "UI/LayoutParts.h"
#include "UI/ScreenScale.h"
#include "UI/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

namespace {

constexpr const char* kLayout = "ui/achievement.json";
// BuildSlots reads this one as plain text, because its "{i}" marks have to be filled in before the
// nodes are made.
constexpr const char* kSlotLayout = "ui/achievement_slot.json";
constexpr const char* kNoticeLayout = "ui/achievement_notice.json";
// The HUD control that opens the panel and carries the notice mark.
constexpr const char* kHudButton = "ArchievementButton";

// The slot layout with every "{i}" in it made the slot's number, so each slot's controls have names of
// their own ("AchievementClaimButton3").
std::string NumberedSlot(std::string text, std::size_t slot) {
    const std::string mark = "{i}";
    const std::string n = std::to_string(slot);
    // The search resumes behind the inserted number. For slot 12, "Button{i}" matches at 6 and
    // becomes "Button12", and the next search starts at 6 + 2 = 8.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + n.size())) {
        text.replace(at, mark.size(), n);
    }
    return text;
}

}  // namespace

engine::Vec2 AchievementPanelUI::CellSizeFor(ScreenType type) {
    // Two columns always fit the list's width; the boxier screens leave less height for each row.
    switch (type) {
        case ScreenType::RECT:
            return {224.0f, 124.0f};
        case ScreenType::SMALLRECT:
            return {224.0f, 115.0f};
        case ScreenType::LONG:
            return {224.0f, 120.0f};
        // NORMAL and LONGLONG share the tallest cell.
        default:
            return {224.0f, 130.0f};
    }
}

void AchievementPanelUI::Awake() {
    // Without a UI, parts stays empty; Start sees that and hides the node without making slots or
    // subscriptions.
    if (ctx().ui == nullptr) {
        return;
    }
    auto built = engine::UiLayout::Instantiate(kLayout, node());
    if (!built) {
        engine::LogError("the achievement panel could not be built: {}", built.error());
        return;
    }
    FindParts(**built);
}

void AchievementPanelUI::FindParts(engine::Node& root) {
    LayoutParts find(root, "achievement panel", kLayout);
    auto* inner = find.Get<engine::RectTransform>("AchievementInner");
    engine::Node* slotContainer = find.Node("AchievementContent");
    auto* grid = find.Get<engine::GridLayoutGroup>("AchievementContent");
    auto* scroll = find.Get<engine::ScrollRect>("AchievementScroll");
    engine::Node* claimAllButton = find.Node("AchievementClaimAllButton");
    auto* claimAll = find.Get<engine::UiButton>("AchievementClaimAllButton");
    auto* close = find.Get<engine::UiButton>("AchievementCloseButton");
    // The pointers above may be null until this check passes. Nothing is stored or subscribed
    // before it, so an incomplete layout leaves parts empty.
    if (!find.Complete()) {
        return;
    }
    parts.emplace(Parts{root, *inner, *slotContainer, *grid, *scroll, *claimAllButton});
    claimAll->onClick.Subscribe([this] { ArchievementSlotsGetAllReward(); });
    close->onClick.Subscribe([this] { Close(); });
}

void AchievementPanelUI::Start() {
    SetCache();
    // Returning here leaves firstFlag true, so OnEnable goes on skipping its redraw.
    if (!links || !parts) {
        node().SetActive(false);
        return;
    }
    // The mark must exist before BuildSlots, since each slot's first drawing ends in
    // DisplayArchievementNotice. A missing button or mark does not stop the panel: noticeMark
    // stays null and that method returns early.
    if (engine::Node* button = ctx().scene->Root().FindDescendant(kHudButton)) {
        if (auto mark = engine::UiLayout::Instantiate(kNoticeLayout, *button)) {
            noticeMark = *mark;
            noticeMark->SetActive(false);
        } else {
            engine::LogWarn("achievement panel: no notice mark: {}", mark.error());
        }
    }
    SetScreenResolution();
    // Has to come before SetTranslate and SetFont: both work on what is under the root at that
    // moment, and slots added later would keep the layout's texts and font.
    BuildSlots();
    SetTranslate();
    SetFont();
    DisplayArchievementNotice();
    // Cleared only once the slots exist and before the node is hidden, so the next OnEnable is the
    // first one that redraws.
    firstFlag = false;
    // Not tied to the panel's visibility, unlike the event below: the mark sits on the HUD button
    // and must be right while the panel is hidden.
    noticeSubscription =
        links->gm.onUpdateArchievementNoticeDisplay.Subscribe([this] { DisplayArchievementNotice(); });
    displaySubscription = links->gm.onUpdateArchievementDisplay.Subscribe([this] {
        // A hidden panel redraws when it is shown again.
        if (node().ActiveInHierarchy()) {
            ArchievementSlotsFromLoadData();
        }
    });
    parts->scroll.SetVerticalNormalizedPosition(1.0f);
    node().SetActive(false);
}

void AchievementPanelUI::OnEnable() {
    if (!firstFlag) {
        ArchievementSlotsFromLoadData();
        if (parts) {
            parts->scroll.SetVerticalNormalizedPosition(1.0f);
        }
    }
}

void AchievementPanelUI::OnDestroy() {
    // The game manager may have gone first when the scene is torn down; its events went with it.
    if (links && GM::inst == &links->gm) {
        links->gm.onUpdateArchievementNoticeDisplay.Unsubscribe(noticeSubscription);
        links->gm.onUpdateArchievementDisplay.Unsubscribe(displaySubscription);
    }
}

void AchievementPanelUI::SetCache() {
    links.reset();
    if (std::optional<PanelLinks> found = PanelLinks::Find(*ctx().scene, "achievement panel")) {
        links.emplace(*found);  // references: built in place, not assigned
        screenType = links->gm.screenType;
    }
}

void AchievementPanelUI::BuildSlots() {
    // ctx().ui is used unchecked: Start calls this only when parts is set, and parts is set only
    // after Awake found a UI.
    const std::filesystem::path file = ctx().ui->contentRoot / kSlotLayout;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::LogError("achievement panel: cannot read {}; no slots are shown", file.string());
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const engine::Vec2 cell = CellSizeFor(screenType);
    // A slot's number is its record's index in this list, and the same number goes into its node
    // names.
    const std::size_t records = links->dm.gameData.archievementDatas.size();
    for (std::size_t i = 0; i < records; ++i) {
        auto built =
            engine::UiLayout::InstantiateText(NumberedSlot(text.str(), i), parts->slotContainer, kSlotLayout);
        if (!built) {
            engine::LogError("achievement panel: slot {} could not be built: {}", i, built.error());
            return;
        }
        if (auto* rt = engine::RectTransform::Of(**built)) {
            rt->sizeDelta = cell;
        }
        auto& slot = (*built)->AddComponent<ArchievementSlot>();
        if (!slot.SetArchievementDataOnce(static_cast<int32_t>(i), *this, *links)) {
            // Every slot is built from the same layout: one that lacks a node was logged once for all.
            (*built)->SetActive(false);
            return;
        }
        // Only slots that bound all their nodes get here, so the loops over slotList can call them
        // without a check. The list can be shorter than the records, as the first failure ends the
        // building.
        slotList.push_back(&slot);
    }
}

void AchievementPanelUI::SetScreenResolution() {
    if (!links || !parts) {
        return;
    }
    MatchScreenScale(&parts->root, screenType);  // at the HUD's scale
    // The same function gives BuildSlots each slot's own size, so grid and slots agree as long as
    // both use one screenType.
    parts->grid.cellSize = CellSizeFor(screenType);
    // The boxier screens leave less height between the HUD's rows: the panel takes the game's inner area.
    engine::RectTransform& rt = parts->inner;
    if (screenType == ScreenType::RECT) {
        rt.anchorMin = links->gm.rectTypeInnerMinVec;
        rt.anchorMax = links->gm.rectTypeInnerMaxVec;
    } else if (screenType == ScreenType::SMALLRECT) {
        // Leaves 0.93 - 0.07 = 86% of the parent's width and 0.77 - 0.16 = 61% of its height.
        // Types not named here keep the layout's anchors.
        rt.anchorMin = {0.07f, 0.16f};
        rt.anchorMax = {0.93f, 0.77f};
    }
}

void AchievementPanelUI::SetTranslate() {
    if (parts && links) {
        links->translations.TranslateTexts(parts->root);
    }
}

void AchievementPanelUI::SetFont() {
    if (!parts || !links) {
        return;
    }
    for (engine::UiText* t : parts->root.GetComponentsInChildren<engine::UiText>(true)) {
        links->translations.SetFont(*t);
    }
}

void AchievementPanelUI::ArchievementSlotsFromLoadData() {
    for (ArchievementSlot* slot : slotList) {
        slot->DisplayArchievementData();
    }
}

void AchievementPanelUI::DisplayArchievementNotice() {
    if (noticeMark == nullptr || !links) {
        return;
    }
    // Asks DM rather than the slots, so the answer does not depend on which slots could be built.
    // The mark bounces on each call while a reward is ready, not just when it first appears.
    const bool ready = links->dm.CanUpgradeArchivements();
    noticeMark->SetActive(ready);
    if (ready) {
        Bounce(*noticeMark);
    }
}

bool AchievementPanelUI::CheckSlotReward() {
    hasSlotReward = false;
    for (ArchievementSlot* slot : slotList) {
        if (slot->RewardReady()) {
            hasSlotReward = true;
            break;
        }
    }
    return hasSlotReward;
}

void AchievementPanelUI::ArchievementSlotsGetAllReward() {
    if (!links || !parts) {
        return;
    }
    Bounce(parts->claimAllButton);
    // Looked up before the loop, which records rewards as it goes, so that the right sound is
    // known first and an idle press changes no record.
    if (!CheckSlotReward()) {
        links->gm.PlayErrorSound();
        return;
    }
    links->gm.PlayGemSound();
    // Summed in 64 bits with saturation and narrowed once at the end: slots worth 10, 0 and 5 gems
    // give a single credit of 15, and a huge sum stops at the int32 limit instead of wrapping.
    int64_t gems = 0;
    for (ArchievementSlot* slot : slotList) {
        gems = engine::SatAdd(gems, slot->GetArchievementRewardAll());
    }
    links->dm.AddDiamond(engine::SatToInt32(gems));
    links->ui.DisplayExcludeGold(DisplayType::DIAMOND, false);
}

void AchievementPanelUI::Bounce(engine::Node& tr) {
    if (links) {
        links->ui.BounceEffect(&tr);
    }
}

void AchievementPanelUI::Close() {
    if (!links) {
        // Without links there is no UIManager to ask, so the node is simply switched off.
        node().SetActive(false);
        return;
    }
    links->ui.CloseArchievementPanel();
}
