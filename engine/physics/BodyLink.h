#pragma once

#include "engine/core/Vec2.h"

class b2Body;

namespace engine {

class Node;

/// Internal to engine/physics: a Box2D body and the node whose pose it mirrors. The body's user data
/// points here. The last pose written to (or read from) the node tells whether the game moved the node
/// since, in which case the body is teleported there.
struct BodyLink {
    b2Body* body = nullptr;
    Node* node = nullptr;
    Vec2 lastPosition;
    float lastRotation = 0.0f;

    /// Teleports the body to the node's world pose if the node moved since the last sync.
    void PullFromNode();
    /// Puts the body at the node's world pose now.
    void SnapToNode();
    /// Writes the body's pose to the node (moving bodies after a step).
    void PushToNode();
};

}  // namespace engine
