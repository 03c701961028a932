#pragma once

#include <cstddef>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiMapping.h"

namespace engine {

class Canvas;
class CanvasGroup;
class LayoutGroup;
class ScrollRect;
class UiGraphic;
class UiSelectable;
class UiSlider;

/// The UI components of one node the UI passes ask for every frame. A node's components are only
/// ever added (they go with the node), so their count tells when this must be gathered again.
struct UiNodeParts {
    std::size_t componentCount = static_cast<std::size_t>(-1);
    LayoutGroup* group = nullptr;
    UiSlider* slider = nullptr;
    ScrollRect* scroll = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    Canvas* canvas = nullptr;
    UiGraphic* graphic = nullptr;  ///< the first graphic (graphicCount of them in all)
    int graphicCount = 0;
    int selectableCount = 0;
};

class Node;

/// Gathers a node's UI components afresh (nodes without a RectTransform ask this every time).
void GatherUiNodeParts(const Node& node, UiNodeParts& out);

/// Where a UI node sits inside its parent's rect. The anchors are fractions of the parent rect (0,0
/// lower-left, 1,1 upper-right; values outside 0..1 reach past the parent); equal anchors give a fixed
/// size, spread anchors stretch. The pivot is the fraction of this rect that the anchored position places
/// and that the node's scale and rotation turn about. The anchored position is the node's
/// transform.localPosition, so move tweens on the node move the rect. Units are canvas units, y up.
/// The computed rect is refreshed by UiSystem::UpdateLayout (when a frame first reads a rect or takes a
/// touch, and before drawing).
class RectTransform final : public Component {
public:
    /// The node's rect transform, or null; cheaper than GetComponent (the UI passes ask for it for every
    /// node every frame). A destroyed node has none.
    static RectTransform* Of(const Node& node);

    Vec2 anchorMin{0.5f, 0.5f};      ///< lower-left anchor as a fraction of the parent rect
    Vec2 anchorMax{0.5f, 0.5f};      ///< upper-right anchor as a fraction of the parent rect
    Vec2 pivot{0.5f, 0.5f};          ///< fraction of this rect at the anchored position
    Vec2 sizeDelta{100.0f, 100.0f};  ///< size added to the anchors' span (the size when the anchors meet)

    /// The pivot's offset from the anchors' reference point (the node's local position).
    Vec2 AnchoredPosition() const;
    /// Moves the pivot relative to the anchors' reference point.
    void SetAnchoredPosition(Vec2 value);
    /// Sets both anchors.
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    /// Moves the node so its pivot lands on a screen point (floating numbers over the stage); uses the
    /// parent's layout of this frame, and does nothing without a parent rect.
    void SetScreenPosition(Vec2 screenPoint);
    /// Stretches over the whole parent rect with no offsets.
    void StretchToParent();

    /// This rect in the parent's units for a parent rect (pure anchor maths; scale not applied).
    UiRect ComputeRect(const UiRect& parentRect) const;

    // The readers below lay the UI out first when this frame has no layout yet.

    /// The rect as laid out this frame, in this node's own units.
    const UiRect& Rect() const {
        EnsureLaidOut();
        return rect;
    }
    /// How this node's units map to the screen as laid out this frame (includes the node's scale).
    const UiMapping& Mapping() const {
        EnsureLaidOut();
        return mapping;
    }
    /// The rect on the screen as laid out this frame, in pixels, y down (includes scales).
    ScreenRect ScreenRectangle() const {
        EnsureLaidOut();
        return mapping.ToScreen(rect);
    }
    /// The pivot's point on the screen as laid out this frame.
    Vec2 ScreenPivot() const {
        EnsureLaidOut();
        return mapping.ToScreen(rect.PointAt(pivot));
    }
    /// Screen pixels per unit from the canvas scaler alone (the node's own scale left out).
    float CanvasScale() const {
        EnsureLaidOut();
        return canvasScale;
    }
    /// Sum of the rotations down to this node, degrees counter-clockwise.
    float WorldRotation() const {
        EnsureLaidOut();
        return rotation;
    }
    /// Size of the rect in units.
    Vec2 Size() const {
        EnsureLaidOut();
        return rect.Size();
    }
    /// The screen rect the last layout left, without asking for a new one (for the UI's own passes).
    ScreenRect LaidOutScreenRect() const { return mapping.ToScreen(rect); }

    /// Stores the layout result (called by the layout pass).
    void SetLaidOut(const UiRect& laidOut, const UiMapping& toScreen, float scale, float turn) {
        rect = laidOut;
        mapping = toScreen;
        canvasScale = scale;
        rotation = turn;
    }

    /// This node's UI components, gathered again only when a component was added.
    const UiNodeParts& Parts();

    /// A node with a rect shown, hidden or destroyed changes what the UI's layout holds.
    void OnEnable() override;
    /// See OnEnable.
    void OnDisable() override;
    /// See OnEnable.
    void OnDestroy() override;

private:
    void EnsureLaidOut() const;

    UiNodeParts parts{};
    UiRect rect{};
    UiMapping mapping{};
    float canvasScale = 1.0f;
    float rotation = 0.0f;
};

}  // namespace engine
