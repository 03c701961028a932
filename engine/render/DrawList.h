#pragma once

#include <vector>

namespace engine {

class Node;
class Renderable;
class Renderer;
class Camera;

/// The world's drawing order for one frame: every active, enabled Renderable under a node, sorted by
/// sorting layer, then sorting order, then tree order (depth-first, a node's components first).
class DrawList {
public:
    /// Gathers and sorts the renderables under `root` (the list is rebuilt each call).
    void Collect(const Node& root);
    /// The renderables in drawing order, as of the last Collect.
    const std::vector<Renderable*>& Items() const { return items; }
    /// Draws the collected renderables in order.
    void Draw(Renderer& renderer, const Camera& camera) const;
    /// Collects under `root` and draws.
    void DrawWorld(const Node& root, Renderer& renderer, const Camera& camera);

private:
    std::vector<Renderable*> items;
};

}  // namespace engine
