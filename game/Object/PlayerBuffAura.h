#pragma once

#include <cstdint>

namespace engine {
class Node;
}  // namespace engine

// The buff aura beneath the hero; a hero without one keeps only the aura's number.
class PlayerBuffAura {
public:
    // Takes the hero's "buffGO" child unless one was given.
    void Find(engine::Node& hero);
    void Start(int32_t num);
    void Stop();

    engine::Node* buffGO = nullptr;
    int32_t buffAnimation = -1;  // the buff aura playing, -1 when hidden
};
