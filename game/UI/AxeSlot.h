#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/RoutineRunner.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

class AxePanelUI;
struct AxeData;
struct AxeLinks;

// One grade's row of the axe panel: its icon, label, count, damage and description, the equip button and
// the merge button. Pressing the merge button merges at once and again every 0.1 s while it is held, until
// it is released or the grade can no longer merge. Hidden while no axe of its grade is held.
class AxeSlot : public engine::Component {
public:
    // Seconds between two merges of a held merge button.
    static constexpr float kMergeRepeatSeconds = 0.1f;

    // Binds the slot to grade `nindex` once, when the panel starts; false (logged) when the row's layout
    // lacks a node: the slot then stays idle.
    bool SetAxeDataOnce(int32_t nindex, const AxeData& naxeData, AxePanelUI& naxePanalUI,
                        const AxeLinks& links, float slotSize, const std::string& slotSprite);
    void DisplayAxeSlot();
    void DisplayEquipmentState();
    // Enough axes held for one merge (one more than the merge size, so one stays), and not the last grade.
    bool CanMerge() const;
    void EquipmentAxe();
    // The merge button's press and release.
    void MergeStart();
    void MergeStop();
    // The damage the slot shows for grade `axeIndex` with the axes held now.
    int32_t GetBaseAxeDamage(int32_t axeIndex);

    // The shown figures, from the grade and the count held (32-bit, saturating).
    static int32_t BaseAxeDamage(int32_t grade, int32_t held, int32_t indexPerAxeDamage);
    static int32_t DamagePercent(int32_t grade);
    static float LightningLimit(int32_t grade);
    // Font sizes for the panel's screen type and language.
    void ApplySizes(float nameSize, float damageSize, float descSize, float countSize, float gradeSize);

    int32_t Index() const { return index_; }
    bool MergeRunning() const { return routines.IsRunning(mergeRoutine); }

    engine::Color mergeableColor{};
    engine::Color demergeableColor{};
    int32_t indexPerAxeDamage = 10;
    float lightningLimit = 1.0f;
    // Working values of the damage formula (the last evaluation).
    int32_t baseDamage = 0;
    int32_t addAxeDamagePerTen = 0;
    int32_t addAxeIndexPerTen = 0;
    int32_t upperClassExtraDamage = 0;

private:
    engine::Routine MergeAxe();
    // One merge with its redraw, sound, bounce and quest count.
    void MergeOnce();
    // A scripted press of the merge button (no finger): one merge, like a tap.
    void MergeClicked();

    // The row's nodes and what it shows, found once when it is bound.
    struct Parts {
        const AxeLinks& links;
        AxePanelUI& panel;
        const AxeData& axeData;
        engine::UiText& nameText;
        engine::UiText& descText;
        engine::UiText& countText;
        engine::UiText& damageText;
        engine::UiText& gradeText;
        engine::UiText& equipText;
        engine::UiText& mergeText;
        engine::UiImage& axeImage;
        engine::Node& equipCheck;
        engine::Node& equipButtonNode;
        engine::UiButton& equipButton;
        engine::Node& mergeButtonNode;
    };

    int32_t index_ = -1;
    std::optional<Parts> parts;  // none until bound, or when the row's layout lacks a node
    engine::RoutineId mergeRoutine;
    // The frame a finger lifted off the merge button: its click in that frame is the same tap.
    int64_t fingerUpFrame = -1;
};
