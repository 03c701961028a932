#pragma once

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/SceneTestRig.h"

namespace engine::test {

/// A scene with a UI system and input attached, a 540x960 screen, and helpers that make UI nodes.
struct UiTestRig {
    Input input;
    UiSystem ui;
    SceneTestRig rig;

    UiTestRig() {
        rig.context.input = &input;
        rig.context.ui = &ui;
        ui.AttachInput(input);
        ui.SetScreenSize({540, 960});
        rig.Load();
    }

    /// A canvas at the top of the scene.
    Node& MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        Node& node = rig.scene.Root().AddChild(name);
        node.AddComponent<RectTransform>();
        node.AddComponent<Canvas>().sortingOrder = order;
        return node;
    }

    /// A UI node with a rect under `parent`.
    static Node& MakeNode(Node& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                          Vec2 position, Vec2 size) {
        Node& node = parent.AddChild(name);
        auto& rt = node.AddComponent<RectTransform>();
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.pivot = pivot;
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(position);
        return node;
    }

    /// A centred node of a fixed size with a solid image.
    static Node& MakeBox(Node& parent, const std::string& name, Vec2 position, Vec2 size) {
        Node& node = MakeNode(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        node.AddComponent<UiImage>();
        return node;
    }

    /// One frame: input begins, the given touch goes in, the UI follows the touches, the scene runs.
    void Touch(Vec2 at, TouchPhase phase, std::int64_t finger = 1) {
        input.BeginFrame();
        input.InjectTouch(finger, at, phase);
        ui.HandleInput(input);
        rig.StepFrame();
    }

    /// A frame with no new touch events (held fingers stay, ended ones go).
    void Idle() {
        input.BeginFrame();
        ui.HandleInput(input);
        rig.StepFrame();
    }

    /// Down and up at one point, across two frames, as a tap.
    void Tap(Vec2 at) {
        Touch(at, TouchPhase::Began);
        Touch(at, TouchPhase::Ended);
        Idle();
    }
};

/// Approximate equality of screen rects.
inline bool Near(const ScreenRect& a, const ScreenRect& b, float eps = 0.01f) {
    const auto close = [eps](float x, float y) { return x - y < eps && y - x < eps; };
    return close(a.x, b.x) && close(a.y, b.y) && close(a.w, b.w) && close(a.h, b.h);
}

}  // namespace engine::test
