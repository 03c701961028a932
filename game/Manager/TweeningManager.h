#pragma once

#include <functional>
#include <optional>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class Tweens;
}  // namespace engine

// The shared tween effects many panels use: the press bounce, the card's move to the centre of the card
// game, and the stop of every running tween. Keeps no state of its own; the tweens live in the engine.
class TweeningManager : public engine::Component {
public:
    static constexpr float kBounceScale = 1.1f;
    static constexpr float kBounceHalfSeconds = 0.1f;
    static constexpr float kCardMoveSeconds = 0.5f;

    // Bounces a control once: scale 1 -> 1.1 over 0.1 s (in-out sine), then back to 1 over 0.1 s
    // (in-out bounce). Each call starts again from scale 1, whatever an earlier bounce was doing.
    void BounceEffect(engine::Node& ntr);

    // Moves a card to `targetPos` (world position, not snapped) over 0.5 s with the in-out sine ease,
    // then lets its slot pay: cs.GetReward(hasReward). The move ends with the card's node, and then the
    // slot is not called.
    template <class CardSlotT>
    void CardsMoveToCenter(engine::Node& ntr, engine::Vec2 targetPos, CardSlotT& cs, bool hasReward) {
        MoveThen(ntr, targetPos, [&cs, hasReward] { cs.GetReward(hasReward); });
    }

    // Stops every running tween where it stands; no completion action runs.
    void KillAll();

private:
    void MoveThen(engine::Node& ntr, engine::Vec2 targetPos, std::function<void()> onArrive);
    // Takes the engine's tween service the first time; without one it says so once and does nothing.
    bool Linked();

    std::optional<std::reference_wrapper<engine::Tweens>> tweens;
    bool linkMissingLogged = false;
};
