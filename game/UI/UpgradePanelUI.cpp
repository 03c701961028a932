/*
 * Builds the upgrade panel and keeps its rows current. Awake creates the nodes and gathers them in
 * parts; Start finds the managers, loads the tuning, sizes the panel, builds one UpgradeSlot per
 * table row and then hides the panel until it is opened. Both links and parts are optional, and
 * when either is missing Start hides the node and sets up nothing more. Afterwards the rows are
 * redrawn on the game manager's update event, when the panel is enabled and after each purchase
 * made in a slot.
 */
#include "UI/UpgradePanelUI.h"

#include <fstream>
#include <sstream>
#include <string>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Manager/TranslationManager.h"
#include "SaveSystem/Scriptable/UpgradeData.h"
#include "Types/CoinType.h"
#include "UI/LayoutParts.h"
#include "UI/ScreenScale.h"
#include "UI/UIManager.h"
#include "UI/UpgradeSlot.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

namespace {

constexpr const char* kLayout = "ui/upgrade.json";
// Read as raw text by BuildSlots, because the row number has to be put in before the layout is
// built.
constexpr const char* kSlotLayout = "ui/upgrade_slot.json";
// The over-limit reward.
constexpr int64_t kRewardGems = 2000;
constexpr int64_t kRewardPasses = 5;
// The list's top edge below the panel's top, in units: under the tip, or under the reward button.
constexpr float kListTop = 80.0f;
// The reward button takes 38 units more than the tip, and FitListUnderHeader chooses between the
// two.
constexpr float kListTopWithReward = 118.0f;

// The row layout with every "{i}" in it made the row's number, so each row's controls have names of their
// own ("UpgradeBuyButton3").
std::string NumberedRow(std::string text, size_t row) {
    // The text is taken by value, so the caller's template keeps its marks for the next row. The
    // search goes on behind the inserted number, which is not scanned again.
    const std::string mark = "{i}";
    const std::string n = std::to_string(row);
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + n.size())) {
        text.replace(at, mark.size(), n);
    }
    return text;
}

}  // namespace

void UpgradePanelUI::Awake() {
    // Without a UI system parts stays empty, and Start then hides the node.
    if (ctx().ui == nullptr) {
        return;
    }
    auto built = engine::UiLayout::Instantiate(kLayout, node());
    if (!built) {
        engine::LogError("the upgrade panel could not be built: {}", built.error());
        return;
    }
    FindParts(**built);
}

void UpgradePanelUI::FindParts(engine::Node& root) {
    LayoutParts find(root, "upgrade panel", kLayout);
    auto* inner = find.Get<engine::RectTransform>("UpgradeInner");
    engine::Node* slotContainer = find.Node("UpgradeContent");
    engine::Node* rewardButton = find.Node("UpgradeRewardButton");
    auto* rewardControl = find.Get<engine::UiButton>("UpgradeRewardButton");
    auto* scroll = find.Get<engine::ScrollRect>("UpgradeScroll");
    auto* scrollRect = find.Get<engine::RectTransform>("UpgradeScroll");
    auto* closeControl = find.Get<engine::UiButton>("UpgradeCloseButton");
    // Completeness is asked once after all lookups, and before any of the pointers is
    // dereferenced.
    if (!find.Complete()) {
        return;
    }
    // Parts consists of references, so it can exist only as a whole and is built in place. Code
    // that has checked parts needs no further null checks on its nodes.
    parts.emplace(Parts{root, *inner, *slotContainer, *rewardButton, *rewardControl, *scroll, *scrollRect});
    closeControl->onClick.Subscribe([this] { Close(); });
    rewardControl->onClick.Subscribe([this] { GetOverRateReward(); });
}

void UpgradePanelUI::Start() {
    SetCache();
    if (!links || !parts) {
        node().SetActive(false);
        return;
    }
    // Gives the UI manager the node of this panel; Close later goes through that manager.
    links->ui.upgradePanel = &node();
    const std::filesystem::path file = UpgradePanelTuning::FilePath(ctx().ui->contentRoot);
    UpgradePanelTuningLoad load = UpgradePanelTuning::Load(file, file.string());
    ContentProblem::Report(load.problems, "the upgrade panel keeps its default for each");
    // The tuning must be in place before SetScreenResolution, which takes the row height from it,
    // and so before BuildSlots, which passes that height to each row.
    tuning = load.tuning;

    SetScreenResolution();
    // The rows come before the translation and font passes so that their texts are covered too.
    BuildSlots();
    SetTranslate();
    SetFont();
    // Asked once per run of the game: a limit passed during play shows the reward after a restart.
    parts->rewardButton.SetActive(links->dm.TargetedOverRateReward() && !links->dm.GetRateOverReward());
    // Depends on whether the reward button is active, so it follows the line that decides this.
    FitListUnderHeader();
    parts->scroll.SetVerticalNormalizedPosition(1.0f);
    // From here on OnEnable redraws the rows. If Start gave up earlier, the flag stays true and
    // OnEnable does nothing.
    firstFlag = false;
    links->gm.onUpdateUpgradeDisplay.Subscribe([this] { DispalyAllUpgradeSlots(); });
    node().SetActive(false);
}

void UpgradePanelUI::OnEnable() {
    if (!firstFlag) {
        DispalyAllUpgradeSlots();
    }
}

void UpgradePanelUI::SetCache() {
    links.reset();
    // When a manager is missing, links stays empty and screenType keeps its earlier value.
    if (std::optional<PanelLinks> found = PanelLinks::Find(*ctx().scene, "upgrade panel")) {
        links.emplace(*found);  // references: built in place, not assigned
        screenType = links->gm.screenType;
    }
}

// Needs links, parts and slotSize, so it runs after SetScreenResolution. The file is read once,
// and its text is numbered afresh for each row.
void UpgradePanelUI::BuildSlots() {
    const std::filesystem::path file = ctx().ui->contentRoot / kSlotLayout;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::LogError("upgrade panel: cannot read {}; no rows are shown", file.string());
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const std::vector<UpgradeData>& rows = links->dm.upgradeDatas;
    for (size_t i = 0; i < rows.size(); ++i) {
        auto built =
            engine::UiLayout::InstantiateText(NumberedRow(text.str(), i), parts->slotContainer, kSlotLayout);
        if (!built) {
            engine::LogError("upgrade panel: row {} could not be built: {}", i, built.error());
            // Stops at the first row that fails; the rows already built stay in use.
            return;
        }
        auto& slot = (*built)->AddComponent<UpgradeSlot>();
        // The row's index doubles as its upgrade number, so the table's order decides which stored
        // level a slot shows and raises.
        if (!slot.SetUpgradeDataOnce(static_cast<int32_t>(i), rows[i], *this, *links, slotSize)) {
            // Every row is built from the same layout: one that lacks a node was logged once for all.
            (*built)->SetActive(false);
            return;
        }
        // Added only after its setup succeeded, so the list holds no half-built slot.
        slotList.push_back(&slot);
    }
}

void UpgradePanelUI::SetScreenResolution() {
    if (!links || !parts) {
        return;
    }
    // Rows take their height when they are built; calling this again later changes slotSize but
    // not the rows already there.
    slotSize = tuning.SlotHeight(screenType);
    MatchScreenScale(&parts->root, screenType);  // at the HUD's scale
    // The boxier screens leave less height between the HUD's rows: the panel takes the game's inner area.
    engine::RectTransform& rt = parts->inner;
    // Screen types other than these two keep the anchors the panel already has.
    if (screenType == ScreenType::RECT) {
        rt.anchorMin = links->gm.rectTypeInnerMinVec;
        rt.anchorMax = links->gm.rectTypeInnerMaxVec;
    } else if (screenType == ScreenType::SMALLRECT) {
        rt.anchorMin = {0.07f, 0.15f};
        rt.anchorMax = {0.93f, 0.77f};
    }
}

void UpgradePanelUI::SetTranslate() {
    if (parts && links) {
        links->translations.TranslateTexts(parts->root);
    }
}

void UpgradePanelUI::SetFont() {
    if (!parts || !links) {
        return;
    }
    for (engine::UiText* t : parts->root.GetComponentsInChildren<engine::UiText>(true)) {
        links->translations.SetFont(*t);
    }
}

void UpgradePanelUI::DispalyAllUpgradeSlots() {
    // One purchase lowers a balance that several rows may share, so prices, locks and fading are
    // worked out again for the whole list.
    for (UpgradeSlot* slot : slotList) {
        slot->DisplayUpgradeSlot();
    }
}

void UpgradePanelUI::GetOverRateReward() {
    // The stored record is the guard against paying twice, and it holds across restarts as far as
    // the record does.
    if (!links || !parts || links->dm.GetRateOverReward()) {
        return;
    }
    // Blocks further clicks while the reward is being handed out.
    parts->rewardControl.interactable = false;
    if (SpawnManager* spawner = links->gm.spawnManager) {
        spawner->SpawnCoinLink(CoinType::ARCHIVEMENTGEM, &parts->rewardButton, kRewardGems);
        spawner->SpawnCoinLink(CoinType::UICLOVER, &parts->rewardButton, kRewardPasses);
    }
    links->gm.PlayBuySound();
    links->ui.DisplayAllGold();
    parts->rewardButton.SetActive(false);
    // With the button gone the list's top moves up from 118 to 80 units below the panel's top.
    FitListUnderHeader();
    // Makes the guard above refuse from now on, and keeps Start from offering the button again.
    links->dm.SetRateOverReward();
}

void UpgradePanelUI::FitListUnderHeader() {
    // The list starts under the tip, or under the reward button while it is offered.
    engine::RectTransform& rt = parts->scrollRect;
    const bool offered = parts->rewardButton.ActiveSelf();
    const float bottom = rt.AnchoredPosition().y;
    // For a list stretched between its parent's edges the size is the difference from the parent's
    // height, hence the minus. With a bottom of 20 it is -138 under the reward button and -100
    // under the tip.
    rt.sizeDelta.y = -(bottom + (offered ? kListTopWithReward : kListTop));
}

void UpgradePanelUI::Close() {
    // Without managers the panel can only hide itself; otherwise the UI manager closes it, so that
    // the bottom bar follows.
    if (!links) {
        node().SetActive(false);
        return;
    }
    links->ui.CloseUpgradePanel();
}
