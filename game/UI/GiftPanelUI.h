#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Types/GiftType.h"
#include "Types/ScreenType.h"
#include "UI/GiftLooks.h"
#include "UI/PanelLinks.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class GridLayoutGroup;
class Node;
class RectTransform;
class SkeletonGraphic;
class UiText;
}  // namespace engine

class GiftSlot;

// The gift box panel, built from content/ui/gift.json under this node. The UI manager shows it and opens
// a box of one of the eight axe kinds (the caller has paid): the axes are drawn and credited at once, so
// nothing is lost if the game stops while the box plays its opening; when the lid comes off the items
// are shown one by one, 0.025 s apart, and the close control appears after the last. The same panel
// draws the otter's gift, which the otter hands out as icons without opening the panel.
class GiftPanelUI : public engine::Component {
public:
    static constexpr int32_t kSlotCount = 50;
    static constexpr float kSlotWait = 0.025f;
    static constexpr int32_t kBoxesOpenedArchievement = 3;

    struct GridShape {
        int32_t columns = 5;
        float cell = 120.0f;
        float spaceX = 30.0f;
        float spaceY = 30.0f;
    };

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void SetCache();
    void SetScreenResolution();
    void SetTranslate();
    void SetFont();

    // Opens a box of kind `newGiftNum` (2 to 9); any other kind is refused with a log line.
    void SetGiftNumber(int32_t newGiftNum);
    // The otter's gift: gold, juice, cookies, an axe number and a second one (0 = none).
    std::array<int64_t, 5> MakeGiftItemForAutoTake();
    // Re-reads the golden lock (artifact 6) and the golden key (artifact 7).
    void SetArtifactStat();
    // An endless gentle pulse of the grid, and its end.
    void PanelPingPongEffect();
    void KillPingPong();
    // The close control: hides the panel with the toggle sound.
    void CloseGift();

    // The grid for a layout count on a screen type; none for a count without its own layout.
    static std::optional<GridShape> SlotSizeFor(int32_t slotCount, ScreenType screenType);

    // The items being shown (axe numbers) and how many are shown so far.
    std::vector<int64_t> items;
    std::vector<int64_t> otterItems;
    std::size_t shownCount = 0;
    int32_t giftNum = 0;
    GiftType giftType = GiftType::ADS;
    bool hasGoldenLock = false;
    bool hasGoldenKey = false;
    float slotsize = 120.0f;
    float spaceSizeX = 30.0f;
    float spaceSizeY = 30.0f;
    std::vector<GiftSlot*> giftSlots;
    GiftLooks looks;

private:
    // The nodes of the panel's layout it works with, found once when it is built, and the box it stands.
    struct Parts {
        engine::Node& root;
        engine::Node& grid;
        engine::GridLayoutGroup& gridLayout;
        engine::RectTransform& boxSpot;
        engine::SkeletonGraphic& box;
        engine::Node& closeButton;
        engine::UiText& closeText;
    };

    void FindParts(engine::Node& root);
    void OnBoxEvent(const std::string& eventName);
    void SetBox();
    void SetSlotSize(int32_t slotCount);
    void HideSlots();
    void ShowSlot(std::size_t i);
    void PinBox();
    engine::Routine DisplayAxeGift();

    std::optional<PanelLinks> links;
    std::optional<Parts> parts;  // none without a screen, or when the layout lacks a node: a box then opens
                                 // unseen
    std::vector<engine::UiText*> allTexts;
    engine::RoutineId displayRoutine;
    engine::TweenHandle pingPong;
    bool isFirst = true;
    bool opening = false;  // the lid has not come off yet
};
