#include "engine/ui/RectTransform.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiSelectable.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform* RectTransform::Of(const Node& node) {
    if (node.IsDestroyed()) {
        return nullptr;
    }
    // Nothing derives from RectTransform, so the exact type is the whole test.
    for (const auto& c : node.Components()) {
        const Component& component = *c;
        if (typeid(component) == typeid(RectTransform)) {
            return static_cast<RectTransform*>(c.get());
        }
    }
    return nullptr;
}

namespace {

enum UiPart : std::uint8_t {
    kGroupPart = 1,
    kSliderPart = 2,
    kScrollPart = 4,
    kCanvasGroupPart = 8,
    kCanvasPart = 16,
    kGraphicPart = 32,
    kSelectablePart = 64,
};

std::uint8_t CastParts(const Component& component) {
    std::uint8_t mask = 0;
    mask |= dynamic_cast<const LayoutGroup*>(&component) != nullptr ? kGroupPart : 0;
    mask |= dynamic_cast<const UiSlider*>(&component) != nullptr ? kSliderPart : 0;
    mask |= dynamic_cast<const ScrollRect*>(&component) != nullptr ? kScrollPart : 0;
    mask |= dynamic_cast<const CanvasGroup*>(&component) != nullptr ? kCanvasGroupPart : 0;
    mask |= dynamic_cast<const Canvas*>(&component) != nullptr ? kCanvasPart : 0;
    mask |= dynamic_cast<const UiGraphic*>(&component) != nullptr ? kGraphicPart : 0;
    mask |= dynamic_cast<const UiSelectable*>(&component) != nullptr ? kSelectablePart : 0;
    return mask;
}

// Which UI parts a component is. That is a matter of its type alone, so each type is asked once: the
// casts that answer it are slow for deep hierarchies (skeletons, texts), and nodes without a
// RectTransform gather their parts on every pass. A fixed table, so that asking never allocates; a
// type that finds it full is cast every time.
std::uint8_t PartsOfType(const Component& component) {
    struct Known {
        const std::type_info* type = nullptr;
        std::uint8_t mask = 0;
    };
    constexpr std::size_t kSlots = 256;
    thread_local std::array<Known, kSlots> known{};
    const std::type_info& type = typeid(component);
    // The type's own record as the key: hashing its name would cost about what the casts do.
    const std::size_t start = (reinterpret_cast<std::uintptr_t>(&type) >> 4) % kSlots;
    for (std::size_t probe = 0; probe < kSlots; ++probe) {
        Known& slot = known[(start + probe) % kSlots];
        if (slot.type == nullptr) {
            slot.type = &type;
            slot.mask = CastParts(component);
            return slot.mask;
        }
        if (*slot.type == type) {
            return slot.mask;
        }
    }
    return CastParts(component);
}

}  // namespace

void GatherUiNodeParts(const Node& node, UiNodeParts& out) {
    out = UiNodeParts{};
    out.componentCount = node.Components().size();
    std::uint8_t present = 0;
    for (const auto& c : node.Components()) {
        const std::uint8_t mask = PartsOfType(*c);
        present |= mask;
        if ((mask & kGraphicPart) != 0 && out.graphicCount++ == 0) {
            out.graphic = dynamic_cast<UiGraphic*>(c.get());
        }
        if ((mask & kSelectablePart) != 0) {
            ++out.selectableCount;
        }
    }
    // Only the kinds the node holds are looked up, each as GetComponent finds it.
    if ((present & kGroupPart) != 0) {
        out.group = node.GetComponent<LayoutGroup>();
    }
    if ((present & kSliderPart) != 0) {
        out.slider = node.GetComponent<UiSlider>();
    }
    if ((present & kScrollPart) != 0) {
        out.scroll = node.GetComponent<ScrollRect>();
    }
    if ((present & kCanvasGroupPart) != 0) {
        out.canvasGroup = node.GetComponent<CanvasGroup>();
    }
    if ((present & kCanvasPart) != 0) {
        out.canvas = node.GetComponent<Canvas>();
    }
}

Vec2 RectTransform::AnchoredPosition() const {
    return transform().localPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
    // Only the node's position changes here; the stored rect keeps its value until the layout pass
    // sets a new one.
    transform().localPosition = value;
}

void RectTransform::SetScreenPosition(Vec2 screenPoint) {
    const Node* parent = node().Parent();
    const RectTransform* parentRt = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    if (parentRt == nullptr) {
        return;
    }
    const UiRect& parentRect = parentRt->Rect();
    const Vec2 target = parentRt->Mapping().FromScreen(screenPoint);
    const Vec2 a0 = parentRect.PointAt(anchorMin);
    const Vec2 a1 = parentRect.PointAt(anchorMax);
    // Undoes the position step of ComputeRect. With a parent from 0 to 200 and both anchors and
    // the pivot at 0.5, the reference point is 100, so a target of 130 stores 30.
    SetAnchoredPosition(target - (a0 + (a1 - a0).Scaled(pivot)));
}

void RectTransform::EnsureLaidOut() const {
    // Without a UI system the readers return whatever was last stored, or the initial values.
    if (UiSystem* ui = ctx().ui) {
        ui->EnsureLayout();
    }
}

// The layout's touch targets name the rects it met; one that comes or goes makes them stale (and
// a destroyed one must not be reached after it is freed).
void RectTransform::OnEnable() {
    if (UiSystem* ui = ctx().ui) {
        ui->InvalidateLayout();
    }
}

void RectTransform::OnDisable() {
    OnEnable();
}

void RectTransform::OnDestroy() {
    OnEnable();
}

const UiNodeParts& RectTransform::Parts() {
    const Node& n = node();
    if (parts.componentCount != n.Components().size()) {
        GatherUiNodeParts(n, parts);
    }
    return parts;
}

void RectTransform::StretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    // With the anchors spanning the whole parent, a zero delta and zero position give exactly the
    // parent's rect, whatever the pivot.
    sizeDelta = {0.0f, 0.0f};
    SetAnchoredPosition({0.0f, 0.0f});
}

UiRect RectTransform::ComputeRect(const UiRect& parentRect) const {
    // Called for every node of every layout: plain float maths, the position read straight off the node.
    const float pw = parentRect.xMax - parentRect.xMin;
    const float ph = parentRect.yMax - parentRect.yMin;
    const float ax0 = parentRect.xMin + anchorMin.x * pw;
    const float ay0 = parentRect.yMin + anchorMin.y * ph;
    const float spanX = (parentRect.xMin + anchorMax.x * pw) - ax0;
    const float spanY = (parentRect.yMin + anchorMax.y * ph) - ay0;
    const float w = spanX + sizeDelta.x;
    const float h = spanY + sizeDelta.y;
    const Vec2 at = node().transform.localPosition;
    // The pivot is placed first and the size spreads around it. For a parent from 0 to 200,
    // anchors and pivot 0.5, width 100 and position 10, minX is 100 + 10 - 50 = 60. Stretched
    // anchors with a delta of -20 and position 0 give 100 - 90 = 10, an inset of 10 on both sides.
    const float minX = (ax0 + spanX * pivot.x + at.x) - w * pivot.x;
    const float minY = (ay0 + spanY * pivot.y + at.y) - h * pivot.y;
    return {minX, minY, minX + w, minY + h};
}

}  // namespace engine
