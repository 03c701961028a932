#pragma once

#include <cstdint>

namespace engine {
struct Context;
}  // namespace engine

class GM;

// The hero's touch input: a touch in its first frame, not over the UI, that lands on the touch layer.
class PlayerTouch {
public:
    // Reads this frame's touches into `count`; true when the first one asks for a swing.
    bool TouchesStage(const engine::Context& ctx, const GM& gm);

    uint32_t touchLayerMask = 1u << 8;  // the touch layer
    int32_t count = 0;                  // touches this frame
};
