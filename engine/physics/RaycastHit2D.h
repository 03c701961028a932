#pragma once

#include "engine/core/Vec2.h"

namespace engine {

class Collider2D;
class Node;

/// What a physics query hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;  ///< The collider hit (never null in a returned hit).
    Node* node = nullptr;            ///< Its node.
    Vec2 point;                      ///< World point of the hit (the query point for point queries).
    Vec2 normal;                     ///< Surface normal at the hit (zero for point queries).
    float fraction = 0.0f;           ///< Position along the segment, 0..1 (0 for point queries).
};

}  // namespace engine
