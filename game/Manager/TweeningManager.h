#pragma once

#include "engine/scene/Component.h"

// The shared tweens (press bounce and the like). For now only the stop-all that a cloud load needs.
class TweeningManager : public engine::Component {
public:
    // Stops every running tween where it stands; no completion action runs.
    void KillAll();
};
