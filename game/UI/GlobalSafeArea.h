#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
class UiSystem;
}  // namespace engine

// Fits the UI into the device's safe area. A phone's whole screen is used; a window wider than the
// widest screen shape the game lays out for (3:4) gets a centred portrait area, so the HUD stands
// letterboxed over the stage instead of stretching across a landscape window. Its target panels (rects
// on canvases that do not follow the safe area themselves) take the area as their anchors.
class GlobalSafeArea : public engine::Component {
public:
    // Wakes right after the game manager, before the HUD lays itself out.
    int ExecutionOrder() const override { return -150; }
    void Awake() override;
    // Follows window resizes.
    void Update() override;

    // The safe area, in screen pixels (y down), of a window of this size.
    static engine::ScreenRect SafeAreaFor(engine::PixelSize window);
    // Puts the safe area into the UI system and the target panels' anchors (nothing before it woke on
    // a screen).
    void Apply(engine::PixelSize window);

    // Panels whose anchors follow the safe area; null entries are skipped.
    std::vector<engine::RectTransform*> panels;

    static constexpr float kWidestAspect = 3.0f / 4.0f;

private:
    engine::UiSystem* ui = nullptr;  // found once at wake-up; a scene without a screen has none to fit
    engine::PixelSize applied{};
};
