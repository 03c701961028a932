#pragma once

#include <string>

#include "Manager/IPooledObject.h"
#include "engine/scene/Component.h"

namespace engine {
class SkeletonAnimation;
}

// The lightning strike on the tree: mirrored half the time, played once, hidden 1.5 s later.
class Lightning : public engine::Component, public IPooledObject {
public:
    static constexpr float kLifeSeconds = 1.5f;

    void Awake() override;
    void OnObjectSpawn() override;
    void OnDisable() override;
    // Hides the effect.
    void EndOfEffect();

    bool mirrored = false;
    // The animation played (once): "Lightning".
    std::string animationName;
    engine::SkeletonAnimation* skeleton = nullptr;
};
