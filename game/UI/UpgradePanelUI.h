#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Types/ScreenType.h"
#include "UI/PanelLinks.h"
#include "UI/UpgradePanelTuning.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class RectTransform;
class ScrollRect;
class UiButton;
class UiText;
}  // namespace engine

class UpgradeSlot;

// The upgrade panel of the bottom bar: one slot per row of the upgrade table, the title and the tip, the
// close control and the one-time over-limit reward. Built from content/ui/upgrade.json (the rows from
// content/ui/upgrade_slot.json) under this node; shown and hidden through the bottom bar.
class UpgradePanelUI : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

    void SetCache();
    void SetScreenResolution();
    void SetTranslate();
    void SetFont();

    // Redraws every slot (the record changed, or the panel is shown again).
    void DispalyAllUpgradeSlots();
    // The over-limit reward button: 2,000 gems and 5 hunting passes fly in, once per game.
    void GetOverRateReward();
    // The close control: the panel goes, the bottom bar's icon comes back.
    void Close();

    // The managers, once started (none when one is missing).
    const std::optional<PanelLinks>& Links() const { return links; }
    const UpgradePanelTuning& Tuning() const { return tuning; }
    const std::vector<UpgradeSlot*>& Slots() const { return slotList; }

    float slotSize = 105.0f;
    bool firstFlag = true;

private:
    // The nodes of the panel's layout it works with, found once when it is built.
    struct Parts {
        engine::Node& root;
        engine::RectTransform& inner;
        engine::Node& slotContainer;
        engine::Node& rewardButton;
        engine::UiButton& rewardControl;
        engine::ScrollRect& scroll;
        engine::RectTransform& scrollRect;
    };

    void FindParts(engine::Node& root);
    void BuildSlots();
    void FitListUnderHeader();

    std::optional<PanelLinks> links;
    std::optional<Parts> parts;  // none without a screen, or when the layout lacks a node
    UpgradePanelTuning tuning;
    std::vector<UpgradeSlot*> slotList;
    ScreenType screenType = ScreenType::NORMAL;
};
