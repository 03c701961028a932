#pragma once

#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class SkeletonGraphic;
}

// The flight a reward link makes across the screen: its skeleton's animation with the "start" and
// "end" bones pinned to two screen points, or, without a skeleton, a timed move that ends with the same
// "end" event. Every event of the flight reaches OnLinkEvent.
class LinkFlight : public engine::Component {
public:
    // Seconds of the stand-in flight used when the link has no skeleton to play.
    static constexpr float kFallbackFlightSeconds = 0.8f;

    void Awake() override;

    // An event of the flight ("end" is the arrival).
    virtual void OnLinkEvent(const std::string& eventName) = 0;

    // Screen points of the flight's start and end bones.
    engine::Vec2 startBoneTr;
    engine::Vec2 endBoneTr;
    // The animation the flight plays.
    std::string animationName;
    // The link's screen-space skeleton (null: the stand-in flight).
    engine::SkeletonGraphic* graphic = nullptr;

protected:
    // Starts the flight of `animation` from startBoneTr to endBoneTr.
    void StartFlight(std::string_view animation);
    // Forgets the flight of the object's previous life (a pooled link handed out again).
    void ForgetFlight() { flight = {}; }

private:
    engine::Routine FallbackFlight();

    engine::RoutineId flight;
};
