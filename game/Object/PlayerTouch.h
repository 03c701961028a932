#pragma once

#include <cstdint>
#include <optional>

namespace engine {
class Camera;
class Input;
class Physics;
struct Context;
}  // namespace engine

class GM;

// The hero's touch input: a touch in its first frame, not over the UI, that lands on the touch layer.
class PlayerTouch {
public:
    // Takes the touches, the main camera and physics once; a scene without them has no stage to touch.
    void Find(const engine::Context& ctx);
    // Reads this frame's touches into `count`; true when the first one asks for a swing.
    bool TouchesStage(const GM& gm);

    uint32_t touchLayerMask = 1u << 8;  // the touch layer
    int32_t count = 0;                  // touches this frame

private:
    struct Stage {
        const engine::Input& input;
        const engine::Camera& camera;
        engine::Physics& physics;
    };
    std::optional<Stage> stage;
};
