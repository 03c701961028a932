#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class Node;
class RectTransform;
class UiImage;
class UiText;
}  // namespace engine

struct PanelLinks;
struct UpgradeData;
class UpgradePanelUI;

// One row of the upgrade panel: the upgrade's icon, name and level, its value now and after the next
// level, and the price of that level on the buy button. A finger on the button buys a level at once and
// then one every repeat period while it stays down and the price can be paid; a script's press buys one.
class UpgradeSlot : public engine::Component {
public:
    // Binds the slot to upgrade row `uIndex`, finds its nodes, sets the icons and name and draws it; false
    // (logged) when the row's layout lacks a node: the row then stays idle.
    bool SetUpgradeDataOnce(int32_t uIndex, const UpgradeData& ud, UpgradePanelUI& up,
                            const PanelLinks& links, float slotSize);
    // Redraws from the record: balance, level, value line, price, lock and fade.
    void DisplayUpgradeSlot();
    // False at the highest level or while the player's grade is below the upgrade's start grade.
    bool CanUpgrade() const;
    // The buy button's press and release: start and stop the repeating purchase.
    void UpgradeStart();
    void UpgradeStop();
    // A press that is not a finger's (a script's `press`): one purchase.
    void BuyOnce();
    // Counts one purchase toward the quests listed for its upgrade.
    void LoggingQuestCount(int32_t nUpgradeIndex);
    bool IsBuying() const { return routines.IsRunning(purchase); }

    // The value line: now, then the next level's in green (`level` is the stored level). Of a bound slot.
    std::string ValueLine(int32_t level) const;
    // The price of the next level as shown and charged: the table's saturated price, a fifth off with
    // the cheaper-upgrades artifact. Of a bound slot.
    int64_t PriceAt(int32_t level) const;

    int32_t upgradeIndex = 0;
    int32_t upgradeLevel = 0;
    int64_t upgradeCost = 0;
    int64_t preCalculatedCost = 0;
    int64_t imsiPrice = 0;  // the balance in the upgrade's currency, as last drawn

private:
    enum class Pass { Bought, CannotPay, Closed };

    engine::Routine Upgrade();
    // One purchase from the record as it stands now.
    Pass BuyLevel();
    int32_t StoredLevel() const;
    int64_t Balance() const;
    void Pay(int64_t price);
    void Refuse();
    void ShowPriceIcon(bool on);
    void SetFade(float alpha);

    // The row's nodes and what it shows, found once when it is bound.
    struct Parts {
        const PanelLinks& links;
        UpgradePanelUI& panel;
        const UpgradeData& upgradeData;
        engine::UiText& nameText;
        engine::UiText& valueText;
        engine::UiText& priceText;
        engine::RectTransform& priceRect;
        engine::UiImage& priceIcon;
        engine::Node& buyButton;
        engine::Node& lockNode;
        engine::CanvasGroup& fade;
    };
    std::optional<Parts> parts;  // none until bound, or when the row's layout lacks a node
    engine::RoutineId purchase;
    std::int64_t releaseFrame = -1;  // the click that follows a finger's release is that finger's
};
