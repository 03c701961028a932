#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace engine {

class UiSystem;

/// Where and how a graphic is drawn this frame, worked out by the UI system's drawing pass.
struct UiDrawArgs {
    Renderer& renderer;
    UiSystem& ui;
    ScreenRect rect{};           ///< the node's rect on the screen (scales applied, rotation not)
    Vec2 pivot{};                ///< the screen point rotation turns about
    float rotation = 0.0f;       ///< degrees counter-clockwise as seen on the screen
    float alpha = 1.0f;          ///< product of the canvas groups above
    float canvasScale = 1.0f;    ///< screen pixels per unit from the canvas scaler
    Vec2 nodeScale{1.0f, 1.0f};  ///< the nodes' own scales down the tree (bounces)
    Vec2 unitSize{};             ///< the rect's size in units, unscaled
};

/// A UI component that draws inside its node's rect and can catch touches.
class UiGraphic : public Component {
public:
    Color color{};              ///< tint and alpha
    bool raycastTarget = true;  ///< false: touches pass through it
    Color stateTint{};          ///< set by a control's look (pressed, disabled); multiplies `color`

    /// `color` times the control look's tint.
    Color DrawColor() const {
        return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a};
    }

    /// Draws the graphic; called only while active and enabled, in tree order.
    virtual void DrawUi(const UiDrawArgs& args) = 0;
};

}  // namespace engine
