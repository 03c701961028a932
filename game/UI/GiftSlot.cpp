/*
 * Binds a grid cell's nodes and writes one item's pictures, texts and sizes into them. FindParts
 * has to succeed first: it fills parts, and until then DisplaySlot and ShowBody do nothing and
 * BodyShown answers false. Filling and showing are separate steps, so DisplaySlot leaves the
 * body's visibility as it was.
 */
#include "UI/GiftSlot.h"

#include "UI/LayoutParts.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

bool GiftSlot::FindParts() {
    LayoutParts find(node(), "gift panel", "ui/gift_slot.json");
    engine::Node* body = find.Node("GiftSlotBody");
    auto* slotImg = find.Get<engine::UiImage>("GiftSlotFrame");
    auto* iconImg = find.Get<engine::UiImage>("GiftSlotIcon");
    engine::Node* tr = find.Node("GiftSlotIcon");
    auto* countText = find.Get<engine::UiText>("GiftSlotName");
    auto* gradeText = find.Get<engine::UiText>("GiftSlotGrade");
    // Parts holds references, so it is built only once every lookup is known to have succeeded;
    // the pointers are dereferenced just below.
    if (!find.Complete()) {
        return false;
    }
    parts.emplace(Parts{*body, *countText, *gradeText, *slotImg, *iconImg, *tr});
    return true;
}

GiftSlot::FontSizes GiftSlot::FontSizesFor(GiftType gt, ScreenType screenType) {
    FontSizes sizes;
    const bool ten = gt == GiftType::GOLD10 || gt == GiftType::UPGOLD10;
    const bool fifty = gt == GiftType::GOLD50 || gt == GiftType::UPGOLD50;
    if (ten) {
        sizes.grade = 24.0f;
    } else if (fifty) {
        // The order is name, then grade: a fifty box gets 12 and 16 here, while a ten box changes
        // only the grade and keeps the name at 20.
        sizes = {12.0f, 16.0f};
    }
    const bool upKind = gt == GiftType::UPADS || gt == GiftType::UPGOLD1 || gt == GiftType::UPGOLD10 ||
                        gt == GiftType::UPGOLD50;
    // The UP kinds stop here, so the screen type does not matter to them: UPGOLD10 gives 20 and 24
    // everywhere. The others go on to the switch, where GOLD50 gets 18 and 22 on RECT but keeps 12
    // and 16 on LONG.
    if (upKind) {
        return sizes;
    }
    switch (screenType) {
        case ScreenType::NORMAL:
            return fifty ? FontSizes{15.0f, 18.0f} : ten ? FontSizes{22.0f, 24.0f} : FontSizes{22.0f, 22.0f};
        case ScreenType::RECT:
            return fifty ? FontSizes{18.0f, 22.0f} : FontSizes{22.0f, 22.0f};
        case ScreenType::SMALLRECT:
            return fifty ? FontSizes{16.0f, 20.0f} : ten ? FontSizes{22.0f, 24.0f} : FontSizes{22.0f, 22.0f};
        case ScreenType::LONG:
        case ScreenType::LONGLONG:
            break;
    }
    return sizes;
}

void GiftSlot::DisplaySlot(const std::string& slot, const std::string& icon, const std::string& cnt,
                           const std::string& grade, engine::Vec2 iconSizeVector, GiftType gt,
                           engine::Color cntColor, ScreenType screenType) {
    if (!parts) {
        return;
    }
    const FontSizes sizes = FontSizesFor(gt, screenType);
    parts->slotImg.sprite = slot;
    parts->iconImg.sprite = icon;
    parts->tr.transform.localScale = iconSizeVector;
    parts->countText.text = cnt;
    parts->countText.color = cntColor;
    parts->countText.fontSize = sizes.name;
    parts->countText.bestFit = false;
    parts->gradeText.text = grade;
    parts->gradeText.fontSize = sizes.grade;
}

void GiftSlot::ShowBody(bool on) {
    if (parts) {
        parts->body.SetActive(on);
    }
}

bool GiftSlot::BodyShown() const {
    return parts && parts->body.ActiveSelf();
}
