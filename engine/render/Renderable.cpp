/*
 * Sets a sorting layer's name and rank together.
 */
#include "engine/render/Renderable.h"

#include "engine/render/SortingLayer.h"

namespace engine {

void Renderable::SetSortingLayer(std::string_view name) {
    layerName = std::string(name);
    // Qualified because the same-named getter hides this function.
    layerRank = engine::SortingLayerRank(name);
}

}  // namespace engine
