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
constexpr const char* kSlotLayout = "ui/upgrade_slot.json";
// The over-limit reward.
constexpr int64_t kRewardGems = 2000;
constexpr int64_t kRewardPasses = 5;
// The list's top edge below the panel's top, in units: under the tip, or under the reward button.
constexpr float kListTop = 80.0f;
constexpr float kListTopWithReward = 118.0f;

// The row layout with every "{i}" in it made the row's number, so each row's controls have names of their
// own ("UpgradeBuyButton3").
std::string NumberedRow(std::string text, size_t row) {
    const std::string mark = "{i}";
    const std::string n = std::to_string(row);
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + n.size())) {
        text.replace(at, mark.size(), n);
    }
    return text;
}

}  // namespace

void UpgradePanelUI::Awake() {
    if (ctx().ui == nullptr) {
        return;
    }
    auto built = engine::UiLayout::Instantiate(kLayout, node());
    if (!built) {
        engine::LogError("the upgrade panel could not be built: {}", built.error());
        return;
    }
    root = *built;
    slotContainer = root->FindDescendant("UpgradeContent");
    rewardButton = root->FindDescendant("UpgradeRewardButton");
    if (engine::Node* s = root->FindDescendant("UpgradeScroll")) {
        scroll = s->GetComponent<engine::ScrollRect>();
    }
    auto wire = [this](const char* name, void (UpgradePanelUI::*action)()) {
        engine::Node* n = root->FindDescendant(name);
        auto* b = n != nullptr ? n->GetComponent<engine::UiButton>() : nullptr;
        if (b == nullptr) {
            engine::LogWarn("upgrade panel: button {} is missing from {}", name, kLayout);
            return;
        }
        b->onClick.Subscribe([this, action] { (this->*action)(); });
    };
    wire("UpgradeCloseButton", &UpgradePanelUI::Close);
    wire("UpgradeRewardButton", &UpgradePanelUI::GetOverRateReward);
}

void UpgradePanelUI::Start() {
    SetCache();
    if (!links || root == nullptr) {
        node().SetActive(false);
        return;
    }
    links->ui.upgradePanel = &node();
    const std::filesystem::path file = UpgradePanelTuning::FilePath(ctx().ui->contentRoot);
    UpgradePanelTuningLoad load = UpgradePanelTuning::Load(file, file.string());
    ContentProblem::Report(load.problems, "the upgrade panel keeps its default for each");
    tuning = load.tuning;

    SetScreenResolution();
    BuildSlots();
    SetTranslate();
    SetFont();
    if (rewardButton != nullptr) {
        // Asked once per run of the game: a limit passed during play shows the reward after a restart.
        rewardButton->SetActive(links->dm.TargetedOverRateReward() && !links->dm.GetRateOverReward());
        FitListUnderHeader();
    }
    if (scroll != nullptr) {
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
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
    if (std::optional<PanelLinks> found = PanelLinks::Find(*ctx().scene, "upgrade panel")) {
        links.emplace(*found);  // references: built in place, not assigned
        screenType = links->gm.screenType;
    }
}

void UpgradePanelUI::BuildSlots() {
    if (slotContainer == nullptr) {
        engine::LogError("upgrade panel: {} lacks UpgradeContent; no rows are shown", kLayout);
        return;
    }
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
            engine::UiLayout::InstantiateText(NumberedRow(text.str(), i), *slotContainer, kSlotLayout);
        if (!built) {
            engine::LogError("upgrade panel: row {} could not be built: {}", i, built.error());
            return;
        }
        auto& slot = (*built)->AddComponent<UpgradeSlot>();
        slotList.push_back(&slot);
        slot.SetUpgradeDataOnce(static_cast<int32_t>(i), rows[i], *this, slotSize);
    }
}

void UpgradePanelUI::SetScreenResolution() {
    if (!links || root == nullptr) {
        return;
    }
    slotSize = tuning.SlotHeight(screenType);
    MatchScreenScale(root, screenType);  // at the HUD's scale
    engine::Node* inner = root->FindDescendant("UpgradeInner");
    auto* rt = inner != nullptr ? engine::RectTransform::Of(*inner) : nullptr;
    if (rt == nullptr) {
        return;
    }
    // The boxier screens leave less height between the HUD's rows: the panel takes the game's inner area.
    if (screenType == ScreenType::RECT) {
        rt->anchorMin = links->gm.rectTypeInnerMinVec;
        rt->anchorMax = links->gm.rectTypeInnerMaxVec;
    } else if (screenType == ScreenType::SMALLRECT) {
        rt->anchorMin = {0.07f, 0.15f};
        rt->anchorMax = {0.93f, 0.77f};
    }
}

void UpgradePanelUI::SetTranslate() {
    if (root != nullptr && links) {
        links->translations.TranslateTexts(*root);
    }
}

void UpgradePanelUI::SetFont() {
    if (root == nullptr || !links) {
        return;
    }
    for (engine::UiText* t : root->GetComponentsInChildren<engine::UiText>(true)) {
        links->translations.SetFont(*t);
    }
}

void UpgradePanelUI::DispalyAllUpgradeSlots() {
    for (UpgradeSlot* slot : slotList) {
        slot->DisplayUpgradeSlot();
    }
}

void UpgradePanelUI::GetOverRateReward() {
    if (!links || rewardButton == nullptr || links->dm.GetRateOverReward()) {
        return;
    }
    if (auto* b = rewardButton->GetComponent<engine::UiButton>()) {
        b->interactable = false;
    }
    if (SpawnManager* spawner = links->gm.spawnManager) {
        spawner->SpawnCoinLink(CoinType::ARCHIVEMENTGEM, rewardButton, kRewardGems);
        spawner->SpawnCoinLink(CoinType::UICLOVER, rewardButton, kRewardPasses);
    }
    links->gm.PlayBuySound();
    links->ui.DisplayAllGold();
    rewardButton->SetActive(false);
    FitListUnderHeader();
    links->dm.SetRateOverReward();
}

void UpgradePanelUI::FitListUnderHeader() {
    engine::RectTransform* rt = scroll != nullptr ? engine::RectTransform::Of(scroll->node()) : nullptr;
    if (rt == nullptr) {
        return;
    }
    // The list starts under the tip, or under the reward button while it is offered.
    const bool offered = rewardButton != nullptr && rewardButton->ActiveSelf();
    const float bottom = rt->AnchoredPosition().y;
    rt->sizeDelta.y = -(bottom + (offered ? kListTopWithReward : kListTop));
}

void UpgradePanelUI::Close() {
    if (!links) {
        node().SetActive(false);
        return;
    }
    links->ui.CloseUpgradePanel();
}
