#pragma once

#include "engine/core/Vec2.h"

namespace engine {

class Collider2D;
class Node;

/// A first contact between two colliders, as the receiving collider sees it.
struct Collision2D {
    Collider2D& collider;       ///< The collider the event was raised on.
    Collider2D& otherCollider;  ///< The collider it touched.
    Node& otherNode;            ///< The other collider's node (read its tag and layer now, not later).
    Vec2 point;   ///< A world point of the first contact (for triggers, midway between the two shapes).
    Vec2 normal;  ///< Unit normal from this collider towards the other (zero for triggers).
};

}  // namespace engine
