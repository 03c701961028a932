/*
 * Links a component to its node's scene: routines and delayed calls report new work through
 * WorkGiven, which gets the component listed for ticks, and SetEnabled has the scene refresh it
 * when the flag really changes.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

Component::Component() {
    routines.SetOnWorkGiven([this] { WorkGiven(); });
    delayedCalls.SetOnWorkGiven([this] { WorkGiven(); });
}

Component::~Component() = default;

void Component::WorkGiven() {
    if (owner != nullptr) {
        owner->GetScene().ListForTicks(*this);
    } else {
        hasWork = true;  // listed once it is attached and live
    }
}

// Needs an attached component: owner is used without the null test that SetEnabled makes.
Context& Component::ctx() const {
    return owner->GetScene().GetContext();
}

Transform& Component::transform() const {
    return owner->transform;
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    enabled = value;
    if (owner != nullptr) {
        owner->GetScene().RefreshComponent(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroyed && owner != nullptr && owner->ActiveInHierarchy();
}

}  // namespace engine
