#pragma once

#include <string>

#include "engine/render/TextureCache.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

/// How much of an image is shown when its fill amount is below 1.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

/// Borders of a nine-slice image: the corners keep their size while the middle stretches.
struct SliceBorder {
    float left = 0.0f;  ///< units on the screen side (corner width)
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float textureFraction = 0.25f;  ///< how much of the picture's width or height each border covers
    /// True when any border is set.
    constexpr bool Any() const { return left > 0.0f || bottom > 0.0f || right > 0.0f || top > 0.0f; }
};

/// A picture (SVG or PNG) or a solid colour filling the node's rect, tinted by `color`.
/// Fill: Horizontal grows from the left (origin 1: from the right), Vertical from the bottom (origin 1:
/// from the top), Radial360 sweeps from the top (origin 1 right, 2 bottom, 3 left), clockwise unless
/// `fillClockwise` is false.
class UiImage : public UiGraphic {
public:
    std::string sprite;  ///< picture file relative to the content folder; empty: solid colour
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;      ///< 0..1 of the picture shown (clamped)
    int fillOrigin = 0;           ///< where the fill starts (see above)
    bool fillClockwise = true;    ///< radial direction
    bool preserveAspect = false;  ///< fit the picture inside the rect instead of stretching it
    SliceBorder slice{};          ///< nine-slice borders (none by default)
    std::string
        spriteOverride;  ///< set by a control's look (pressed or disabled picture); wins over `sprite`

    /// The picture drawn now (the override when set).
    const std::string& ShownSprite() const { return spriteOverride.empty() ? sprite : spriteOverride; }

    /// Draws the picture or colour.
    void DrawUi(const UiDrawArgs& args) override;

private:
    const Texture* Picture(Renderer& renderer, int width, int height);
    void DrawSliced(const UiDrawArgs& args, Color tint, float amount);

    std::string resolved;
    TextureId textureId{};
};

}  // namespace engine
