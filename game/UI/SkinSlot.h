#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class Node;
class RectTransform;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

class SkinPanelUI;
struct SkinLinks;

// One look of the skins panel (a place, a hero skin or an otter skin): its picture, name, bonus text and
// price, the buy button while it is not owned and the select button once it is. The kinds differ only in
// their table row, the record fields that own and wear it, and who shows it (PlaceSlot, HewlingSlot,
// OtterSlot). Buying and selecting touch only the slot's own row, and only while that row is in its table.
class SkinSlot : public engine::Component {
public:
    // Draws the slot from the record: worn, owned or for sale.
    void DisplaySlot();
    // The buy button: the gems for its price, the row owned (not worn), the bonuses again, a save.
    void BuySkin();
    // The select button: an owned row worn, the bonuses again, a save.
    void SelectSkin();
    // Draws the slot or leaves it out of the picture (a slot far outside its row's view), without moving
    // it in the row.
    void SetDrawn(bool drawn);
    // Where the slot is on the screen now, in pixels; none before it is bound.
    const engine::RectTransform* Rect() const { return parts ? &parts->rect : nullptr; }
    // Font sizes of the name and the bonus text (none: as designed), the bonus text `descShrink` smaller.
    void ApplySizes(std::optional<float> nameSize, std::optional<float> descSize, float descShrink);

    int32_t Row() const { return row; }
    bool IsOwned() const;
    bool IsWorn() const;

    // True when `unlock` marks `row` owned (false for a row the array does not reach).
    static bool OwnedIn(const std::vector<int32_t>& unlock, int32_t row);
    // Marks `row` owned, first giving `unlock` one entry per table row when it has fewer; false (nothing
    // written) when the row is not one of the table's `rows`.
    static bool MarkOwned(std::vector<int32_t>& unlock, int32_t row, std::size_t rows);
    // A number in its shortest plain form ("0.5", "10").
    static std::string ShortestPlain(float value);
    // The "key +v%" line of one bonus.
    static std::string BonusLine(const std::string& label, const std::string& value);

protected:
    // Finds the slot's nodes and shows its fixed texts; false (logged) when the layout lacks one.
    bool Bind(int32_t slotRow, SkinPanelUI& panel, const SkinLinks& links, float slotSize);

    // --- the kind's part ---
    virtual std::size_t TableRows() const = 0;
    virtual int32_t Price() const = 0;
    virtual const std::string& Picture() const = 0;
    virtual const std::string& Name(int32_t language) const = 0;
    virtual std::string Description() const = 0;
    virtual std::vector<int32_t>& Unlock() const = 0;
    virtual int32_t& Worn() const = 0;
    // Puts the worn row on whoever shows it.
    virtual void Wear() const = 0;
    // The hero's bonuses of this kind, from the record.
    virtual void RecomputeBonuses() const = 0;

    const SkinLinks& Links() const { return *links; }
    std::string Translated(const char* key) const;

private:
    void Bounce(engine::Node& n) const;
    void Save() const;

    struct Parts {
        SkinPanelUI& panel;
        engine::RectTransform& rect;
        engine::CanvasGroup& group;
        engine::UiImage& picture;
        engine::UiText& nameText;
        engine::UiText& descText;
        engine::UiText& priceText;
        engine::UiText& selectText;
        engine::Node& buyButtonNode;
        engine::Node& selectButtonNode;
        engine::UiButton& selectButton;
    };

    int32_t row = -1;
    const SkinLinks* links = nullptr;
    float designedNameSize = 0.0f;
    float designedDescSize = 0.0f;
    std::optional<Parts> parts;  // none until bound, or when the row's layout lacks a node
};
