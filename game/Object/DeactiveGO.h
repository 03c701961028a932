#pragma once

#include "Manager/IPooledObject.h"
#include "engine/scene/Component.h"

// An effect that hides itself 0.4 s after the pool hands it out.
class DeactiveGO : public engine::Component, public IPooledObject {
public:
    static constexpr float kLifeSeconds = 0.4f;

    void OnObjectSpawn() override;
};
