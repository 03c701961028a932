#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Manager/IPooledObject.h"
#include "engine/scene/Component.h"

namespace engine {
class SkeletonAnimation;
}

class DM;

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
    // The strike's skeleton (null: an effect without one only times its life).
    engine::SkeletonAnimation* skeleton = nullptr;

private:
    // The data manager whose odds mirror the strike, taken once when the strike is first handed out;
    // without one the strike is logged once and never mirrored.
    bool Linked();

    std::optional<std::reference_wrapper<DM>> dm;
    bool linkMissingLogged = false;
};
