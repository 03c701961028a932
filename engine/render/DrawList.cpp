/*
 * Flattens a node tree into a sorted list of pointers and draws it from first to last, so later
 * items cover earlier ones. Draw uses whatever the last Collect found. The list owns nothing, so a
 * renderable destroyed after Collect must not be drawn from it.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/Renderable.h"
#include "engine/scene/Node.h"

namespace engine {

void DrawList::Collect(const Node& root) {
    items = root.GetComponentsInChildren<Renderable>();
    std::erase_if(items, [](const Renderable* r) { return !r->IsActiveAndEnabled(); });
    // Stable: equal layer and order keep tree order.
    std::stable_sort(items.begin(), items.end(), [](const Renderable* a, const Renderable* b) {
        if (a->SortingLayerRank() != b->SortingLayerRank()) {
            return a->SortingLayerRank() < b->SortingLayerRank();
        }
        return a->sortingOrder < b->sortingOrder;
    });
}

void DrawList::Draw(Renderer& renderer, const Camera& camera) const {
    for (Renderable* r : items) {
        r->Draw(renderer, camera);
    }
}

void DrawList::DrawWorld(const Node& root, Renderer& renderer, const Camera& camera) {
    Collect(root);
    Draw(renderer, camera);
}

}  // namespace engine
