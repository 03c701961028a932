/*
 * Lays out UI node trees under their canvases, routes touches to the controls and scroll views in
 * them, and draws them. UpdateLayout walks down from the outermost canvases, stores a screen rect
 * on nodes with a RectTransform and lists those nodes per canvas in drawing order. Raycast reads
 * the lists backwards to find the topmost graphic, and Pointer entries remember what a finger
 * pressed between HandleInput calls. HandleInput marks the layout stale and Draw lays out anew.
 * Canvases, controls and scroll views are held as raw pointers, so RemoveCanvas and Forget must
 * run before they go away.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiSelectable.h"
#include "engine/ui/UiSlider.h"

namespace engine {
namespace {

// Handed out by reference for destroyed nodes, so it has to outlive the call.
const UiNodeParts kNoParts{};

// The node's UI components: cached on its RectTransform, or gathered into `scratch` without one. A
// destroyed node's components are gone for the passes, as for GetComponent.
const UiNodeParts& PartsOf(const Node& node, RectTransform*& rt, UiNodeParts& scratch) {
    // `rt` stays null for a destroyed node as well, so callers skip its rect. The result may refer
    // to `scratch`, which has to live as long as the result is used.
    rt = nullptr;
    if (node.IsDestroyed()) {
        return kNoParts;
    }
    rt = RectTransform::Of(node);
    if (rt != nullptr) {
        return rt->Parts();
    }
    GatherUiNodeParts(node, scratch);
    return scratch;
}

const UiNodeParts& PartsOf(const Node& node, UiNodeParts& scratch) {
    RectTransform* rt = nullptr;
    return PartsOf(node, rt, scratch);
}

bool HasEnabledCanvas(const UiNodeParts& parts) {
    return parts.canvas != nullptr && parts.canvas->Enabled();
}

bool HasEnabledCanvas(const Node& node) {
    if (node.IsDestroyed()) {
        return false;
    }
    // Canvases usually hang under plain nodes: look for the canvas alone rather than gather all parts.
    RectTransform* rt = RectTransform::Of(node);
    const Canvas* canvas = rt != nullptr ? rt->Parts().canvas : node.GetComponent<Canvas>();
    return canvas != nullptr && canvas->Enabled();
}

// True when a canvas lies beneath another canvas (it is laid out by its parent's pass).
bool IsNested(const Canvas& canvas) {
    // Starts at the parent, as the canvas itself would match. A disabled canvas above does not
    // count, so the one below it is laid out as a root.
    for (const Node* n = canvas.node().Parent(); n != nullptr; n = n->Parent()) {
        if (HasEnabledCanvas(*n)) {
            return true;
        }
    }
    return false;
}

// What the canvas groups above a node say: alpha and whether touches are caught.
void GroupsAbove(const Node& node, float& alpha, bool& blocks) {
    // Groups of 0.5 and 0.8 give 0.4. The node's own group is left out because DrawNode applies
    // it. A group that ignores its parents still counts itself before the walk stops.
    alpha = 1.0f;
    blocks = true;
    for (const Node* n = node.Parent(); n != nullptr; n = n->Parent()) {
        UiNodeParts scratch;
        if (const auto* g = PartsOf(*n, scratch).canvasGroup; g != nullptr && g->Enabled()) {
            alpha *= g->alpha;
            blocks = blocks && g->blocksRaycasts;
            if (g->ignoreParentGroups) {
                break;
            }
        }
    }
}

// The laid-out screen rect of a node, or of the nearest node above it with a rect.
ScreenRect LaidOutRectAt(const Node& node) {
    // LayoutNode hands a node without a RectTransform its parent's rect, so the nearest one above
    // stands in for it here.
    for (const Node* n = &node; n != nullptr; n = n->Parent()) {
        if (const RectTransform* rt = RectTransform::Of(*n)) {
            return rt->LaidOutScreenRect();
        }
    }
    return {};
}

}  // namespace

UiSystem::UiSystem() {
    pointers.reserve(8);
    layoutBuffer.reserve(32);
}

UiSystem::~UiSystem() {
    // The isOverUi callback captures `this`, so it must not outlive the system.
    DetachInput();
}

void UiSystem::AttachInput(Input& input) {
    // Takes the callback off the former Input first. The pointer is not owned: the Input has to
    // live until DetachInput or the next attach.
    DetachInput();
    attachedInput = &input;
    input.isOverUi = [this](Vec2 p) { return IsPointerOverUi(p); };
}

void UiSystem::DetachInput() {
    if (attachedInput == nullptr) {
        return;
    }
    attachedInput->isOverUi = nullptr;
    attachedInput = nullptr;
}

ScreenRect UiSystem::SafeArea() const {
    if (safeArea) {
        return *safeArea;
    }
    return {0.0f, 0.0f, float(screenSize.width), float(screenSize.height)};
}

void UiSystem::AddCanvas(Canvas& canvas) {
    // Adding a canvas twice keeps one entry, so it is not laid out and drawn twice.
    if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end()) {
        canvases.push_back(&canvas);
    }
    InvalidateLayout();
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase(canvases, &canvas);
    // The touch targets may name this canvas and nodes about to go.
    InvalidateLayout();
    // Blanked in place: TargetsOf then finds no list for this canvas, and the vectors keep their
    // storage for the next pass.
    for (std::size_t i = 0; i < targetCount; ++i) {
        if (canvasTargets[i].canvas == &canvas) {
            canvasTargets[i].canvas = nullptr;
            canvasTargets[i].targets.clear();
        }
    }
}

const std::vector<Canvas*>& UiSystem::Canvases() {
    SortCanvases();
    return canvases;
}

void UiSystem::SortCanvases() {
    // Orders can change at any time, so sort every time; std::sort allocates nothing.
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        // Layer rank decides first, then sortingOrder, then EnableSerial for ties. Lower comes
        // first and is drawn beneath: of orders 0, 5 and 5 the two fives are drawn last, the one
        // with the higher serial on top.
        if (a->SortingLayerRank() != b->SortingLayerRank()) {
            return a->SortingLayerRank() < b->SortingLayerRank();
        }
        if (a->sortingOrder != b->sortingOrder) {
            return a->sortingOrder < b->sortingOrder;
        }
        return a->EnableSerial() < b->EnableSerial();
    });
}

bool UiSystem::RootLayout(Canvas& canvas, LayoutFrame& out) const {
    const ScreenRect area = canvas.useSafeArea
                                ? SafeArea()
                                : ScreenRect{0.0f, 0.0f, float(screenSize.width), float(screenSize.height)};
    // An empty screen or safe area gives no layout; callers skip the canvas, so it gets neither
    // touch targets nor drawing.
    if (area.w <= 0.0f || area.h <= 0.0f) {
        return false;
    }
    const float k = canvas.ScaleFor(area.w, area.h);
    // The rect is in canvas units: 1920x1080 pixels at k = 2 give 960x540. The offset is the
    // area's bottom-left pixel because local y points up: local (0,540) lands on y = 1080 - 2 *
    // 540 = 0, the top.
    out.rect = UiRect{0.0f, 0.0f, area.w / k, area.h / k};
    out.mapping = UiMapping{{area.x, area.y + area.h}, {k, k}};
    out.canvasScale = k;
    out.rotation = 0.0f;
    return true;
}

void UiSystem::UpdateLayout() {
    layoutValid = true;
    layingOut = true;  // rect reads by the pass itself (scroll clamps, layout groups) take what it has
    SortCanvases();
    // Grows but does not shrink, so the target lists keep their storage between frames;
    // targetCount says how many are in use.
    if (canvasTargets.size() < canvases.size()) {
        canvasTargets.resize(canvases.size());
    }
    targetCount = canvases.size();
    // The entries get their canvases before the first tree is walked, since LayoutNode may look up
    // a nested canvas that sorts later.
    for (std::size_t i = 0; i < targetCount; ++i) {
        canvasTargets[i].canvas = canvases[i];
        canvasTargets[i].targets.clear();
    }
    for (std::size_t i = 0; i < targetCount; ++i) {
        Canvas* canvas = canvases[i];
        // Its nodes are reached through the tree of the canvas above; a pass from here would place
        // and list them a second time.
        if (IsNested(*canvas)) {
            continue;
        }
        LayoutFrame root;
        if (!RootLayout(*canvas, root)) {
            continue;
        }
        Node& node = canvas->node();
        std::vector<RectTransform*>* targets = &canvasTargets[i].targets;
        // The canvas node takes the whole root rect; its own anchors and local scale play no part.
        if (auto* rt = RectTransform::Of(node)) {
            rt->SetLaidOut(root.rect, root.mapping, root.canvasScale, 0.0f);
            targets->push_back(rt);
        }
        for (const auto& child : node.Children()) {
            LayoutNode(*child, root, targets);
        }
    }
    layingOut = false;
}

std::vector<RectTransform*>* UiSystem::TargetsOf(const Canvas& canvas) {
    // Looks up by canvas and not by index, as `canvases` may have been sorted anew since the lists
    // were filled.
    for (std::size_t i = 0; i < targetCount; ++i) {
        if (canvasTargets[i].canvas == &canvas) {
            return &canvasTargets[i].targets;
        }
    }
    return nullptr;
}

// Lays out a node and what is beneath it, parents first, since a child's rect and mapping build on
// the parent's frame. Nodes are listed in the order DrawNode visits them, which Raycast relies on.
// With null `targets` the rects are updated but nothing is listed.
void UiSystem::LayoutNode(Node& node, const LayoutFrame& parent, std::vector<RectTransform*>* targets) {
    if (!node.ActiveSelf() || node.IsDestroyed()) {
        return;
    }
    RectTransform* rt = nullptr;
    UiNodeParts scratch;
    const UiNodeParts& parts = PartsOf(node, rt, scratch);
    // The null test keeps the second pass after a scroll clamp from listing a nested canvas's
    // nodes again.
    if (targets != nullptr && HasEnabledCanvas(parts)) {
        targets = TargetsOf(*parts.canvas);  // a nested canvas is hit in its own turn
    }
    auto* group = parts.group;
    if (group != nullptr && !group->Enabled()) {
        group = nullptr;
    }
    // layoutBuffer is shared by the groups in the tree, so Prepare and Arrange of one group both
    // run before the children, whose own groups reuse it.
    if (group != nullptr) {
        group->Prepare(rt, parent.rect, layoutBuffer);
    }
    LayoutFrame frame;
    frame.rect = rt != nullptr ? rt->ComputeRect(parent.rect) : parent.rect;
    const Vec2 sc = node.transform.localScale;
    // Scaling keeps the pivot in place. With the pivot at x = 150, a scale of 2 and an unscaled
    // parent at offset 0, the new offset is 150 - 300 = -150, and the pivot lands on -150 + 2 *
    // 150 = 150 again. Rotation is summed separately and is not part of the mapping.
    const Vec2 pivotPoint = frame.rect.PointAt(rt != nullptr ? rt->pivot : Vec2{0.5f, 0.5f});
    frame.mapping.offset = parent.mapping.ToScreen(pivotPoint - sc.Scaled(pivotPoint));
    frame.mapping.scale = parent.mapping.scale.Scaled(sc);
    frame.canvasScale = parent.canvasScale;
    frame.rotation = parent.rotation + node.transform.localRotation;
    if (rt != nullptr) {
        rt->SetLaidOut(frame.rect, frame.mapping, frame.canvasScale, frame.rotation);
        if (targets != nullptr) {
            targets->push_back(rt);
        }
    }
    // Runs before the children are laid out, because it writes the anchors of the fill and handle
    // among them.
    if (auto* slider = parts.slider) {
        slider->UpdateVisuals();
    }
    if (group != nullptr) {
        group->Arrange(layoutBuffer, frame.rect);
    }
    for (const auto& child : node.Children()) {
        LayoutNode(*child, frame, targets);
    }
    auto* scroll = parts.scroll;
    if (scroll != nullptr && scroll->Enabled() && scroll->Clamp()) {
        // The same nodes again with the content moved: the targets are listed already.
        for (const auto& child : node.Children()) {
            LayoutNode(*child, frame, nullptr);
        }
    }
}

void UiSystem::HandleInput(const Input& input) {
    layoutValid = false;  // a new frame: laid out when a touch or a rect read first needs it
    // The marks are cleared first; a finger still unmarked after the touches are read has
    // vanished.
    for (Pointer& p : pointers) {
        p.seen = false;
    }
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        auto it = std::find_if(pointers.begin(), pointers.end(),
                               [&](const Pointer& p) { return p.fingerId == t.fingerId; });
        switch (t.phase) {
            case TouchPhase::Began: {
                // The same finger id went down again without an end: its old press is closed as
                // canceled, so it does not click.
                if (it != pointers.end()) {
                    PointerUp(*it, t.position, true);
                    pointers.erase(it);
                }
                pointers.push_back(Pointer{t.fingerId});
                pointers.back().seen = true;
                PointerDown(pointers.back(), t.position);
                break;
            }
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (it != pointers.end()) {
                    it->seen = true;
                    if (!(t.position == it->lastPosition)) {
                        PointerMove(*it, t.position);
                    }
                }
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (it != pointers.end()) {
                    // PointerUp runs listeners, so it works on a copy and the finger is already
                    // off the list by then.
                    Pointer p = *it;
                    pointers.erase(it);
                    PointerUp(p, t.position, t.phase == TouchPhase::Canceled);
                }
                break;
        }
    }
    // A finger that vanished without an end (focus lost) lets go without clicking.
    for (std::size_t i = 0; i < pointers.size();) {
        // The index stays put after an erase, as the next entry has moved into its place.
        if (!pointers[i].seen) {
            Pointer p = pointers[i];
            pointers.erase(pointers.begin() + std::ptrdiff_t(i));
            PointerUp(p, p.lastPosition, true);
        } else {
            ++i;
        }
    }
}

void UiSystem::PointerDown(Pointer& p, Vec2 position) {
    p.pressPosition = position;
    p.lastPosition = position;
    UiGraphic* hit = Raycast(position);
    // A press inside the focused field's own subtree keeps the focus; elsewhere, or on nothing,
    // the focus ends before the new control hears of the press.
    const UiInputField* focused = typing.Focused();
    if (focused != nullptr && (hit == nullptr || !focused->node().IsSelfOrDescendant(hit->node()))) {
        Focus(nullptr);
    }
    if (hit == nullptr) {
        return;
    }
    // Finds the nearest active control and the nearest active scroll view from the hit node up to
    // its canvas. The canvas node's own components still count, as the test for it comes last.
    // p.scroll stays set when the control is not interactable, so a drag that starts on a disabled
    // button can still scroll.
    for (Node* n = &hit->node(); n != nullptr; n = n->Parent()) {
        for (const auto& c : n->Components()) {
            if (p.press == nullptr) {
                if (auto* s = dynamic_cast<UiSelectable*>(c.get()); s != nullptr && s->IsActiveAndEnabled()) {
                    p.press = s;
                }
            }
            if (p.scroll == nullptr) {
                if (auto* sr = dynamic_cast<ScrollRect*>(c.get());
                    sr != nullptr && sr->IsActiveAndEnabled()) {
                    p.scroll = sr;
                }
            }
        }
        if (HasEnabledCanvas(*n)) {
            break;
        }
    }
    if (p.press != nullptr && !p.press->IsInteractable()) {
        p.press = nullptr;  // a disabled control swallows the touch and does nothing
    }
    if (p.press != nullptr) {
        p.press->OnPointerDown(UiPointerEvent{p.fingerId, position, position, {}});
    }
}

void UiSystem::PointerMove(Pointer& p, Vec2 position) {
    const Vec2 delta = position - p.lastPosition;
    p.lastPosition = position;
    const UiPointerEvent event{p.fingerId, position, p.pressPosition, delta};
    // Once a scroll view has the finger it keeps it. TakesDrag is asked before the threshold test,
    // so a slider inside a scroll view follows the finger and the view does not take over.
    if (p.dragging && p.scroll != nullptr) {
        p.scroll->DragBy(delta);
        return;
    }
    if (p.press != nullptr && p.press->TakesDrag()) {
        p.press->OnDrag(event);
        return;
    }
    if (p.scroll != nullptr && Vec2::Distance(position, p.pressPosition) > dragThreshold) {
        p.dragging = true;
        p.scroll->BeginDrag();
        // The press is cleared before OnPointerUp, so the later lift cannot click the control.
        if (p.press != nullptr) {
            UiSelectable* s = p.press;
            p.press = nullptr;
            s->OnPointerUp(event);
        }
        // Covers the whole way from the press, as nothing has scrolled yet: with a threshold of
        // 10, a finger at 6 and then 14 pixels scrolls by 14, not by the last 8.
        p.scroll->DragBy(position - p.pressPosition);
        return;
    }
    if (p.press != nullptr) {
        p.press->SetPressed(IsOver(*p.press, position));
    }
}

void UiSystem::PointerUp(Pointer& p, Vec2 position, bool canceled) {
    if (p.dragging && p.scroll != nullptr) {
        p.scroll->EndDrag();
    }
    if (p.press == nullptr) {
        return;
    }
    UiSelectable* s = p.press;
    p.press = nullptr;
    // The hit test comes before OnPointerUp, whose listeners may move or hide things; whether the
    // control may still act is asked after it. A finger that turned into a scroll drag has no
    // press left and has returned above.
    const bool click = !canceled && !s->TakesDrag() && IsOver(*s, position);
    s->OnPointerUp(UiPointerEvent{p.fingerId, position, p.pressPosition, position - p.lastPosition});
    if (click && s->IsActiveAndEnabled() && s->IsInteractable()) {
        s->OnClick();
    }
}

bool UiSystem::IsOver(const UiSelectable& control, Vec2 position) {
    // Tests the topmost graphic and not the control's rect: another node's picture lying over the
    // control makes this false, while a graphic on one of its own children keeps it true.
    UiGraphic* hit = Raycast(position);
    return hit != nullptr && control.node().IsSelfOrDescendant(hit->node());
}

UiGraphic* UiSystem::Raycast(Vec2 screenPoint) {
    EnsureLayout();
    SortCanvases();  // an order changed since the last layout counts at once
    // Goes backwards through the drawing order, so the first hit is the one on top.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        const std::vector<RectTransform*>* targets = TargetsOf(canvas);
        if (targets == nullptr || !canvas.IsActiveAndEnabled()) {
            continue;
        }
        // Later in drawing order is on top.
        for (auto t = targets->rbegin(); t != targets->rend(); ++t) {
            RectTransform& rt = **t;
            if (!ScreenRectContains(rt.LaidOutScreenRect(), screenPoint)) {
                continue;
            }
            if (UiGraphic* hit = HitAt(rt, canvas, screenPoint)) {
                return hit;
            }
        }
    }
    return nullptr;
}

// The listed node's graphic that catches touches, if the node is still shown in this canvas, no canvas
// group above lets touches through and no scroll view above clips the point away. These are read now,
// not at layout time, as they may have changed since.
UiGraphic* UiSystem::HitAt(RectTransform& rt, const Canvas& canvas, Vec2 point) {
    Node& node = rt.node();
    const UiNodeParts& own = rt.Parts();
    if (own.graphicCount == 0) {
        return nullptr;
    }
    UiGraphic* hit = nullptr;
    if (own.graphicCount == 1) {
        hit = own.graphic->Enabled() && own.graphic->raycastTarget ? own.graphic : nullptr;
    } else {
        // DrawNode draws the components in list order, so the last one is on top and is tried
        // first.
        const auto& components = node.Components();
        for (auto it = components.rbegin(); it != components.rend() && hit == nullptr; ++it) {
            auto* g = dynamic_cast<UiGraphic*>(it->get());
            if (g != nullptr && g->Enabled() && g->raycastTarget) {
                hit = g;
            }
        }
    }
    if (hit == nullptr) {
        return nullptr;
    }
    const Node* top = &canvas.node();
    bool inCanvas = true;
    bool groupsSettled = false;  // a group that ignores the ones above it has had the last word
    // Up to the canvas node the walk checks visibility, clipping and groups; past it, groups
    // alone, until one ignores those above. So a scroll view around a nested canvas does not clip
    // its touches, in step with Draw, which starts that canvas with a fresh frame.
    for (const Node* n = &node; n != nullptr && (inCanvas || !groupsSettled); n = n->Parent()) {
        RectTransform* nrt = nullptr;
        UiNodeParts scratch;
        const UiNodeParts& parts = PartsOf(*n, nrt, scratch);
        if (inCanvas) {
            if (!n->ActiveSelf() || n->IsDestroyed() || (n != top && HasEnabledCanvas(parts))) {
                return nullptr;  // hidden, or beneath a canvas of its own now
            }
            if (const auto* sr = parts.scroll;
                sr != nullptr && sr->Enabled() && sr->clip && !ScreenRectContains(LaidOutRectAt(*n), point)) {
                return nullptr;
            }
        }
        if (const auto* g = parts.canvasGroup; !groupsSettled && g != nullptr && g->Enabled()) {
            if (!g->blocksRaycasts) {
                return nullptr;
            }
            groupsSettled = g->ignoreParentGroups;
        }
        if (n == top) {
            inCanvas = false;
        }
    }
    if (inCanvas) {
        return nullptr;  // moved out from under its canvas
    }
    return hit;
}

void UiSystem::Draw(Renderer& renderer) {
    // The size goes first because RootLayout reads it. UpdateLayout also sorts the canvases, so
    // the loop below draws from the bottom up.
    SetScreenSize(renderer.Size());
    UpdateLayout();
    for (Canvas* canvas : canvases) {
        if (!canvas->IsActiveAndEnabled()) {
            continue;
        }
        DrawFrame frame;
        bool blocks = true;
        GroupsAbove(canvas->node(), frame.alpha, blocks);
        LayoutFrame root;
        // A nested canvas has no root layout of its own; DrawNode takes its frame from its
        // RectTransform, if it has one, as laid out by the outer pass.
        if (!IsNested(*canvas)) {
            if (!RootLayout(*canvas, root)) {
                continue;
            }
            frame.rect = root.mapping.ToScreen(root.rect);
            frame.canvasScale = root.canvasScale;
            frame.unitSize = root.rect.Size();
            frame.pivot = {frame.rect.x + frame.rect.w * 0.5f, frame.rect.y + frame.rect.h * 0.5f};
        }
        DrawNode(canvas->node(), frame, renderer, true);
        renderer.SetClip(std::nullopt);
    }
}

void UiSystem::DrawNode(Node& node, const DrawFrame& parent, Renderer& renderer, bool canvasRoot) {
    if (!node.ActiveSelf() || node.IsDestroyed()) {
        return;
    }
    RectTransform* rt = nullptr;
    UiNodeParts scratch;
    const UiNodeParts& parts = PartsOf(node, rt, scratch);
    // A nested canvas is drawn in its own turn by Draw; canvasRoot lets that call past this test.
    if (!canvasRoot && HasEnabledCanvas(parts)) {
        return;
    }
    DrawFrame f = parent;
    if (rt != nullptr) {
        f.rect = rt->ScreenRectangle();
        f.canvasScale = rt->CanvasScale();
        const Vec2 s = rt->Mapping().scale;
        // Takes the canvas factor out and leaves the product of the nodes' own scales: a mapping
        // scale of 3 on a canvas scale of 2 gives 1.5.
        f.nodeScale = f.canvasScale != 0.0f ? s / f.canvasScale : Vec2{1.0f, 1.0f};
        f.unitSize = rt->Size();
        f.pivot = rt->ScreenPivot();
        f.rotation = rt->WorldRotation();
    }
    if (const auto* g = parts.canvasGroup; g != nullptr && g->Enabled()) {
        f.alpha = g->ignoreParentGroups ? g->alpha : f.alpha * g->alpha;
    }
    // Cuts off the whole subtree, so a group further down that ignores its parents is not drawn
    // either.
    if (f.alpha <= 0.0f) {
        return;
    }
    // Looks are applied in a pass of their own, because the graphic may come before its control in
    // the component list. The counts spare nodes without controls or graphics the casts.
    for (const auto& c : node.Components()) {
        if (parts.selectableCount == 0) {
            break;
        }
        if (auto* s = dynamic_cast<UiSelectable*>(c.get()); s != nullptr && s->Enabled()) {
            s->ApplyLook();
        }
    }
    for (const auto& c : node.Components()) {
        if (parts.graphicCount == 0) {
            break;
        }
        if (auto* g = dynamic_cast<UiGraphic*>(c.get()); g != nullptr && g->Enabled()) {
            UiDrawArgs args{renderer, *this};
            args.rect = f.rect;
            args.pivot = f.pivot;
            args.rotation = f.rotation;
            args.alpha = f.alpha;
            args.canvasScale = f.canvasScale;
            args.nodeScale = f.nodeScale;
            args.unitSize = f.unitSize;
            g->DrawUi(args);
        }
    }
    const auto* sr = parts.scroll;
    const bool clips = sr != nullptr && sr->Enabled() && sr->clip;
    if (clips) {
        // The node's own graphics were drawn under the parent's clip. From here on the children
        // are cut to the overlap: clips of 0..100 and 50..150 leave 50..100.
        f.clip = f.clip ? ScreenRectIntersect(*f.clip, f.rect) : f.rect;
        renderer.SetClip(f.clip);
    }
    for (const auto& child : node.Children()) {
        DrawNode(*child, f, renderer, false);
    }
    if (clips) {
        // The siblings that follow are not inside this view, so the parent's clip goes back.
        renderer.SetClip(parent.clip);
    }
}

std::uint64_t UiSystem::RegisterControl(const std::string& name, UiSelectable& control) {
    // 0 means not registered, which UiSelectable takes as nothing to undo.
    if (attachedInput == nullptr || name.empty()) {
        return 0;
    }
    // Both callbacks hold the raw control, so it has to be unregistered before it is destroyed,
    // which its OnDisable does. They read the control's state when they run, not at registration.
    UiSelectable* c = &control;
    return attachedInput->controls.Register(
        name, [c] { return c->IsActiveAndEnabled() && c->IsInteractable(); }, [c] { c->Press(); });
}

void UiSystem::UnregisterControl(std::uint64_t id) {
    if (attachedInput != nullptr && id != 0) {
        attachedInput->controls.Unregister(id);
    }
}

void UiSystem::Forget(const Component& component) {
    // Both sides are compared as Component pointers, since a base part's address may differ from
    // that of the full object. The finger stays listed and can still lift, but no longer reaches
    // the component.
    const auto* c = &component;
    for (Pointer& p : pointers) {
        if (static_cast<const Component*>(p.press) == c) {
            p.press = nullptr;
        }
        if (static_cast<const Component*>(p.scroll) == c) {
            p.scroll = nullptr;
            p.dragging = false;
        }
    }
    typing.Forget(component);
}

}  // namespace engine
