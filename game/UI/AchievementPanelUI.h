#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Types/ScreenType.h"
#include "UI/PanelLinks.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class GridLayoutGroup;
class Node;
class RectTransform;
class ScrollRect;
}  // namespace engine

class ArchievementSlot;

// The achievement panel opened from the HUD's trophy: one slot per achievement record in a scrolled grid,
// claim-all, the close control, and the notice mark on the trophy while some reward is ready. Built from
// content/ui/achievement.json (the slots from achievement_slot.json) under this node; it is active when
// the game starts, builds itself and hides, and redraws every slot each time it is shown again.
class AchievementPanelUI : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SetCache();
    void SetScreenResolution();
    void SetTranslate();
    void SetFont();

    // Redraws every slot.
    void ArchievementSlotsFromLoadData();
    // Shows and bounces the notice mark while some record has a reward ready; hides it otherwise.
    void DisplayArchievementNotice();
    // The claim-all control: every ready reward of every slot is recorded and its gems credited in one
    // change (one save); the gems fly from the slots only to be seen. Nothing ready: the error sound.
    void ArchievementSlotsGetAllReward();
    // True when some slot has a reward ready.
    bool CheckSlotReward();
    void Bounce(engine::Node& tr);
    // The close control.
    void Close();

    // The grid cell of the slots by screen type.
    static engine::Vec2 CellSizeFor(ScreenType type);

    const std::vector<ArchievementSlot*>& Slots() const { return slotList; }

    bool firstFlag = true;
    bool hasSlotReward = false;

private:
    struct Parts {
        engine::Node& root;
        engine::RectTransform& inner;
        engine::Node& slotContainer;
        engine::GridLayoutGroup& grid;
        engine::ScrollRect& scroll;
        engine::Node& claimAllButton;
    };

    void FindParts(engine::Node& root);
    void BuildSlots();

    std::optional<PanelLinks> links;
    std::optional<Parts> parts;  // none without a screen, or when the layout lacks a node
    std::vector<ArchievementSlot*> slotList;
    engine::Node* noticeMark = nullptr;
    ScreenType screenType = ScreenType::NORMAL;
    engine::SubscriptionId noticeSubscription{};
    engine::SubscriptionId displaySubscription{};
};
