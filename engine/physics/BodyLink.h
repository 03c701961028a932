#pragma once

#include "engine/core/Vec2.h"

class b2Body;

namespace engine {

class Node;
class Transform;

/// A node's world position and rotation in degrees.
struct WorldPose {
    Vec2 position;
    float rotation = 0.0f;
};

/// The world pose of `t` with one walk up its parents: exactly what Position() and Rotation() give.
WorldPose ReadWorldPose(const Transform& t);
/// Sets the world pose as SetPosition then SetRotation would, with one walk up the parents, and returns
/// the pose the node reads back afterwards (exactly Position() and Rotation()).
WorldPose WriteWorldPose(Transform& t, Vec2 position, float degrees);

/// Internal to engine/physics: a Box2D body and the node whose pose it mirrors. The body's user data
/// points here. The last pose written to (or read from) the node tells whether the game moved the node
/// since, in which case the body is teleported there.
struct BodyLink {
    b2Body* body = nullptr;
    Node* node = nullptr;
    Vec2 lastPosition;
    float lastRotation = 0.0f;
    /// The body was awake at the last push: the step it falls asleep in still moved it once more.
    bool awakeAtPush = true;

    /// Teleports the body to the node's world pose if the node moved since the last sync.
    void PullFromNode();
    /// Puts the body at the node's world pose now.
    void SnapToNode();
    /// Writes the body's pose to the node (moving bodies after a step).
    void PushToNode();
    /// True when the last step may have moved the body: it is awake, or it fell asleep during it.
    bool MayHaveMoved() const;
};

}  // namespace engine
