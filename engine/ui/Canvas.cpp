/*
 * Computes a canvas's scale from the area it fills, and lists the canvas with the UI system, where
 * there is one, from enabling to disabling.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/render/SortingLayer.h"
#include "engine/scene/Context.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::SetSortingLayer(std::string_view name) {
    layerName = std::string(name);
    layerRank = engine::SortingLayerRank(name);
}

float Canvas::ScaleFor(float areaWidth, float areaHeight) const {
    if (!scaleWithScreen || referenceSize.x <= 0.0f || referenceSize.y <= 0.0f || areaWidth <= 0.0f ||
        areaHeight <= 0.0f) {
        return 1.0f;
    }
    // Blend in log space so that half-way between width and height is a geometric mean.
    const float lw = std::log2(areaWidth / referenceSize.x);
    const float lh = std::log2(areaHeight / referenceSize.y);
    const float m = match < 0.0f ? 0.0f : (match > 1.0f ? 1.0f : match);
    // With match 0.5, an area twice the reference width at equal height gives exp2(0.5), about
    // 1.41, not 1.5.
    return std::exp2(lw + (lh - lw) * m);
}

void Canvas::OnEnable() {
    static unsigned long long serial = 0;
    // Numbered before AddCanvas, so re-enabling ranks a canvas as the newest.
    enableSerial = ++serial;
    if (ctx().ui != nullptr) {
        ctx().ui->AddCanvas(*this);
    }
}

void Canvas::OnDisable() {
    if (ctx().ui != nullptr) {
        ctx().ui->RemoveCanvas(*this);
    }
}

}  // namespace engine
