/*
 * Looks the layer's rank up once and keeps it beside the name.
 */
#include "engine/render/Renderable.h"

#include "engine/render/SortingLayer.h"

namespace engine {

void Renderable::SetSortingLayer(std::string_view name) {
    layerName_ = std::string(name);
    layerRank_ = engine::SortingLayerRank(name);
}

}  // namespace engine
