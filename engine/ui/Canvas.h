#pragma once

#include <string>
#include <string_view>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

/// A screen-space UI surface drawn over the world. Canvases draw by sorting layer, then order, then
/// the order they were enabled; later ones cover earlier ones and are hit first. The canvas scaler
/// scales the designed size (`referenceSize`) to the area: `match` 0 follows the width, 1 the height.
/// A canvas beneath another canvas lays out inside its parent but draws and sorts on its own.
class Canvas : public Component {
public:
    /// Moves the canvas to a sorting layer by name.
    void SetSortingLayer(std::string_view name);
    /// The sorting layer's name.
    const std::string& SortingLayerName() const { return layerName; }
    /// The sorting layer's drawing rank.
    int SortingLayerRank() const { return layerRank; }

    int sortingOrder = 0;                ///< order within the layer: higher draws later (on top)
    bool useSafeArea = true;             ///< false: the whole output instead of the safe area
    Vec2 referenceSize{540.0f, 960.0f};  ///< the designed size in units
    float match = 0.0f;                  ///< 0 scale by width, 1 by height, between: blend
    bool scaleWithScreen = true;         ///< false: one unit is one pixel

    /// Screen pixels per unit for an area of this size.
    float ScaleFor(float areaWidth, float areaHeight) const;

    /// Registers with the UI system.
    void OnEnable() override;
    /// Leaves the UI system.
    void OnDisable() override;

    /// Sequence number of the last enabling (a tie-break for equal sorting).
    unsigned long long EnableSerial() const { return enableSerial; }

private:
    std::string layerName = "Default";
    int layerRank = 0;
    unsigned long long enableSerial = 0;
};

}  // namespace engine
