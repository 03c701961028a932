#pragma once

#include "Manager/IPooledObject.h"
#include "engine/scene/Component.h"

// An effect that hides itself 0.6 s after the pool hands it out.
class DeactiveGO2 : public engine::Component, public IPooledObject {
public:
    static constexpr float kLifeSeconds = 0.6f;

    void OnObjectSpawn() override;
};
