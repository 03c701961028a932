#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "Manager/AxeTuning.h"
#include "Types/ScreenType.h"
#include "UI/AxeLinks.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class GridLayoutGroup;
class Node;
class RectTransform;
class ScrollRect;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

class AxeSkinSlot;
class AxeSlot;

// The axe panel of the bottom bar (content/ui/axe.json): one slot per grade of the axe table, shown while
// an axe of that grade is held, in a scrolled list; merge-all; the look grid that shows another grade's
// axe in the hero's hand; and the notice mark on the bottom bar's axe button when something can merge or
// a new grade arrived. It is active when the game starts, builds itself, and hides; from then on it
// redraws every time it is shown.
class AxePanelUI : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SetCache();
    void SetScreenResolution();
    void SetTranslate();
    void SetFont();

    // Hides the notice mark and redraws every slot.
    void DispalyAllAxeSlots();
    // Shows the notice mark when a grade can merge or a new grade arrived (then forgets the new grade).
    void DisplayNoticeIcon();
    void MergeAll();
    // Re-reads whether artifact 8 (merges of 3) is held.
    void SetArtifactStat();
    void OpenAxeSkinPanel();
    void CloseAxeSkinPanel();
    void ResetAxeSkin();
    void DisplayAxeSkinSlot();
    void DisplayCurrentSkinIcon();
    void GoToTop();
    void GoToBottom();
    void Bounce(engine::Node& tr);

    // Font sizes per language (Korean keeps the designed sizes); indices follow the columns: tip, other
    // panel texts, slot name, slot damage, slot description, slot count/merge/equip, slot grade label.
    struct TextSizes {
        float tip, other, name, damage, desc, count, grade;
    };
    static TextSizes TextSizesFor(int32_t language);
    // Slot height per screen type.
    static float SlotHeightFor(ScreenType type);
    // How many points the slot texts shrink on this screen type.
    static float SlotTextShrinkFor(ScreenType type);

    const AxeTuning& Tuning() const { return tuning; }
    bool hasMergeRecipe = false;
    bool firstFlag = true;

    const std::vector<AxeSlot*>& Slots() const { return slots; }
    const std::vector<AxeSkinSlot*>& SkinSlots() const { return skinSlots; }

private:
    void BuildSlots();
    void CloseClicked();
    void FindParts(engine::Node& root);

    // The nodes of the panel's layout it works with, found once when it is built.
    struct Parts {
        engine::Node& root;
        engine::RectTransform& inner;
        engine::ScrollRect& scroll;
        engine::Node& slotContainer;
        engine::Node& skinSlotContainer;
        engine::GridLayoutGroup& lookGrid;
        engine::Node& skinPanel;
        engine::Node& mergeAllButtonNode;
        engine::UiButton& mergeAllButton;
        engine::Node& skinButtonNode;
        engine::UiImage& currentSkinIcon;
        engine::UiText& tipText;
        std::array<engine::UiText*, 7> otherTexts;  // every one found
    };

    std::optional<AxeLinks> links;
    std::optional<Parts> parts;  // none without a screen, or when the layout lacks a node
    AxeTuning tuning;
    int32_t language = 1;
    ScreenType screenType = ScreenType::NORMAL;
    float slotHeight = 180.0f;

    engine::Node* noticeMark = nullptr;  // optional: none when the bar has no axe button
    std::vector<AxeSlot*> slots;
    std::vector<AxeSkinSlot*> skinSlots;
    engine::SubscriptionId noticeSubscription;
};
