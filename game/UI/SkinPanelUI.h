#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "Types/ScreenType.h"
#include "UI/SkinLinks.h"
#include "engine/core/Color.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class HorizontalLayoutGroup;
class Node;
class RectTransform;
class ScrollRect;
class UiButton;
class UiText;
}  // namespace engine

class HewlingSlot;
class OtterSlot;
class PlaceSlot;
class SkinSlot;

// The skins panel of the bottom bar (content/ui/skin.json): three tabs, places, hero skins and otter
// skins, each a sideways-scrolling row of slots (content/ui/skin_slot.json), one per row of its table,
// where a look is bought with gems and worn. It is active when the game starts, builds itself and hides;
// from then on it redraws the tab shown every time it is shown.
class SkinPanelUI : public engine::Component {
public:
    static constexpr int kPlaceTab = 0;
    static constexpr int kHewlingTab = 1;
    static constexpr int kOtterTab = 2;
    static constexpr int kTabs = 3;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetCache();
    void SetScreenResolution();
    void SetTranslate();
    void SetFont();

    // A tab button: shows that tab and redraws its slots; its first showing starts at the row's start.
    void OpenTab(int index);
    // Redraws the slots of the tab shown.
    void DispalyAllSkinSlots();
    // Shows the current tab's sub-panel (the only row that takes swipes) and marks its tab button.
    void SwitchSubPanel();
    void Bounce(engine::Node& ntr);

    // Slot width and the gap between slots per screen type.
    struct SlotLayout {
        float width;
        float spacing;
    };
    static SlotLayout SlotLayoutFor(ScreenType type);
    // The tip's and the tab texts' sizes; none: as designed (Korean).
    struct PanelTextSizes {
        float tip;
        std::optional<float> tab;  // none: as designed
    };
    static std::optional<PanelTextSizes> PanelTextSizesFor(int32_t language);
    // A tab's slot name and bonus text sizes; none: as designed (Korean).
    struct SlotTextSizes {
        std::optional<float> name;  // none: as designed
        float desc;
    };
    static std::optional<SlotTextSizes> SlotTextSizesFor(int tab, int32_t language);

    int tabIndex = kPlaceTab;
    bool firstFlag = true;
    std::array<bool, kTabs> firstOpen{true, true, true};
    float slotSize = 195.0f;
    // The colour of the tabs not shown: their text's designed colour.
    engine::Color unselectedColor{};

    const std::vector<PlaceSlot*>& PlaceSlots() const { return placeSlots; }
    const std::vector<HewlingSlot*>& HewlingSlots() const { return hewlingSlots; }
    const std::vector<OtterSlot*>& OtterSlots() const { return otterSlots; }

    // Seconds after a tab's first showing before its row coasts on after a swipe (the panel's start, a
    // tab pressed).
    static constexpr float kStartInertiaDelay = 0.1f;
    static constexpr float kTabInertiaDelay = 0.15f;

private:
    struct Tab {
        engine::Node& buttonNode;
        engine::UiButton& button;
        engine::UiText& text;
        engine::Node& subPanel;
        engine::ScrollRect& scroll;
        engine::RectTransform& view;
        engine::Node& content;
        engine::RectTransform& contentRect;
        engine::HorizontalLayoutGroup& row;
    };
    struct Parts {
        engine::Node& root;
        engine::RectTransform& inner;
        engine::UiText& tipText;
        std::array<std::optional<Tab>, kTabs> tabs;  // every one found
    };

    void FindParts(engine::Node& root);
    void BuildSlots();
    engine::Node* NewSlotNode(int tab, int32_t row);
    std::vector<SkinSlot*>& SlotsOf(int tab) { return tabSlots[static_cast<std::size_t>(tab)]; }
    Tab& TabAt(int tab) { return *parts->tabs[static_cast<std::size_t>(tab)]; }
    void FirstShowing(int tab, float inertiaDelay);
    void DrawOnlyNearView();
    engine::Routine ActivateInertia(int tab, float seconds);
    void CloseClicked();

    std::optional<SkinLinks> links;
    std::optional<Parts> parts;  // none without a screen, or when the layout lacks a node
    int32_t language = 1;
    ScreenType screenType = ScreenType::NORMAL;
    // Where each row starts, as designed.
    std::array<engine::Vec2, kTabs> topX{};

    std::vector<PlaceSlot*> placeSlots;
    std::vector<HewlingSlot*> hewlingSlots;
    std::vector<OtterSlot*> otterSlots;
    std::array<std::vector<SkinSlot*>, kTabs> tabSlots;
};
