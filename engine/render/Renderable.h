#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {

class Renderer;
class Camera;

/// A component drawn among the world's sprites: by sorting layer, then sorting order, then tree order.
class Renderable : public Component {
public:
    /// Moves it to a sorting layer by name ("Default", "Body", "DestroyPart"); unknown names draw as
    /// "Default".
    void SetSortingLayer(std::string_view name);
    /// The sorting layer's name.
    const std::string& SortingLayerName() const { return layerName; }
    /// The sorting layer's drawing rank (0 for "Default").
    int SortingLayerRank() const { return layerRank; }

    /// Order within the layer: higher orders are drawn later, over lower ones.
    int sortingOrder = 0;

    /// Draws itself through the camera; called only while active and enabled.
    virtual void Draw(Renderer& renderer, const Camera& camera) = 0;

private:
    std::string layerName = "Default";
    int layerRank = 0;
};

}  // namespace engine
