/*
 * Runs a link's flight either as a skeleton animation between its start and end bones or, without
 * skeleton data or when the animation cannot be set, as a routine that moves the node itself. Both
 * report through OnLinkEvent, and both need startBoneTr and endBoneTr set before StartFlight.
 */
#include "Object/LinkFlight.h"

#include <algorithm>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/FrameClock.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"

void LinkFlight::Awake() {
    graphic = node().GetComponent<engine::SkeletonGraphic>();
    if (graphic != nullptr) {
        // Subscribed on waking and not per flight; doing it in StartFlight would deliver each
        // event several times once the link is reused.
        graphic->state().events.Subscribe([this](const std::string& name) { OnLinkEvent(name); });
    }
}

void LinkFlight::StartFlight(std::string_view animation) {
    animationName = animation;
    // A fallback flight still running would keep moving the node and raise its own "end" during
    // the new flight.
    routines.Stop(flight);
    if (graphic != nullptr && graphic->HasData()) {
        graphic->SetBonePosition("start", startBoneTr);
        graphic->SetBonePosition("end", endBoneTr);
        if (graphic->state().SetAnimation(0, animation, false)) {
            return;
        }
    }
    node().transform.SetPosition(startBoneTr);
    flight = routines.Start(FallbackFlight());
}

engine::Routine LinkFlight::FallbackFlight() {
    float elapsed = 0.0f;
    while (elapsed < kFallbackFlightSeconds) {
        co_await engine::Frames{1};
        elapsed += ctx().clock.DeltaTime();
        // The cap at 1 absorbs the last frame's overshoot, so the node stops exactly on the end
        // point; at half the time the ease gives 0.5, the midpoint.
        const float t =
            engine::EaseValue(engine::Ease::InOutSine, std::min(elapsed / kFallbackFlightSeconds, 1.0f));
        node().transform.SetPosition(startBoneTr + (endBoneTr - startBoneTr) * t);
    }
    // Raises by hand the event the animation would have sent, so the link still finishes without a
    // skeleton.
    OnLinkEvent("end");
}
