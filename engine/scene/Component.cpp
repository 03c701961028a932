#include "engine/scene/Component.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

Component::~Component() = default;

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
