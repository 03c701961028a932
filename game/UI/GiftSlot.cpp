#include "UI/GiftSlot.h"

#include "engine/scene/Node.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace {

template <class T>
T* Part(engine::Node& root, const char* name) {
    engine::Node* n = root.FindDescendant(name);
    return n != nullptr ? n->GetComponent<T>() : nullptr;
}

}  // namespace

void GiftSlot::Awake() {
    body = node().FindDescendant("GiftSlotBody");
    slotImg = Part<engine::UiImage>(node(), "GiftSlotFrame");
    iconImg = Part<engine::UiImage>(node(), "GiftSlotIcon");
    tr = node().FindDescendant("GiftSlotIcon");
    countText = Part<engine::UiText>(node(), "GiftSlotName");
    gradeText = Part<engine::UiText>(node(), "GiftSlotGrade");
}

GiftSlot::FontSizes GiftSlot::FontSizesFor(GiftType gt, ScreenType screenType) {
    FontSizes sizes;
    const bool ten = gt == GiftType::GOLD10 || gt == GiftType::UPGOLD10;
    const bool fifty = gt == GiftType::GOLD50 || gt == GiftType::UPGOLD50;
    if (ten) {
        sizes.grade = 24.0f;
    } else if (fifty) {
        sizes = {12.0f, 16.0f};
    }
    const bool upKind = gt == GiftType::UPADS || gt == GiftType::UPGOLD1 || gt == GiftType::UPGOLD10 ||
                        gt == GiftType::UPGOLD50;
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
    const FontSizes sizes = FontSizesFor(gt, screenType);
    if (slotImg != nullptr) {
        slotImg->sprite = slot;
    }
    if (iconImg != nullptr) {
        iconImg->sprite = icon;
    }
    if (tr != nullptr) {
        tr->transform.localScale = iconSizeVector;
    }
    if (countText != nullptr) {
        countText->text = cnt;
        countText->color = cntColor;
        countText->fontSize = sizes.name;
        countText->bestFit = false;
    }
    if (gradeText != nullptr) {
        gradeText->text = grade;
        gradeText->fontSize = sizes.grade;
    }
}

void GiftSlot::ShowBody(bool on) {
    if (body != nullptr) {
        body->SetActive(on);
    }
}

bool GiftSlot::BodyShown() const {
    return body != nullptr && body->ActiveSelf();
}
