#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Vec2.h"
#include "engine/scene/TransformMatrix.h"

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
/// since, in which case the body is teleported there. The world frame of the node's parents is kept
/// with the parents' local values it was built from, so a sync whose parents did not change (nearly
/// every one) skips the walk of matrices and its sines and cosines.
struct BodyLink {
    b2Body* body = nullptr;
    Node* node = nullptr;
    Vec2 lastPosition;
    float lastRotation = 0.0f;
    /// The body was awake at the last push: the step it falls asleep in still moved it once more.
    bool awakeAtPush = true;

    /// Teleports the body to the node's world pose if the node moved since the last sync; true if it did.
    bool PullFromNode();
    /// Puts the body at the node's world pose now.
    void SnapToNode();
    /// Writes the body's pose to the node (moving bodies after a step).
    void PushToNode();
    /// True when the last step may have moved the body: it is awake, or it fell asleep during it.
    bool MayHaveMoved() const;
    /// The node's world pose, as ReadWorldPose gives it.
    WorldPose ReadPose();

    /// The parents' world frame: the map of their chain and the sum of their rotations.
    struct ParentFrame {
        TransformMatrix matrix;
        float rotation = 0.0f;
    };

private:
    // Chains deeper than this are walked every time (no scene nests bodies that deep).
    static constexpr int kCachedDepth = 8;
    // A parent as the cached frame saw it: which transform, and its local values bit for bit.
    struct ParentState {
        const Transform* transform = nullptr;
        std::array<std::uint32_t, 5> bits{};
    };
    // The parents' frame of `t` (which has a parent); null for a chain too deep to compose.
    const ParentFrame* FrameOfParents(const Transform& t);
    bool CachedFrameHolds(const Transform& t) const;
    WorldPose WritePose(Vec2 position, float degrees);

    std::array<ParentState, kCachedDepth> parents{};
    ParentFrame parentFrame;
    int cachedDepth = -1;  // parents in the cached chain; -1 while nothing is cached
};

}  // namespace engine
