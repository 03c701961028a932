#include "Object/PlayerTouch.h"

#include "Manager/Singleton/GM.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Context.h"

bool PlayerTouch::TouchesStage(const engine::Context& ctx, const GM& gm) {
    const engine::Input* input = ctx.input;
    count = input != nullptr ? input->TouchCount() : 0;
    if (count == 0) {
        return false;
    }
    const engine::Touch& touch = input->GetTouch(0);
    if (touch.phase != engine::TouchPhase::Began || gm.IsOverUI(touch.position)) {
        return false;
    }
    const engine::Camera* camera = ctx.camera;
    engine::Physics* physics = ctx.physics;
    if (camera == nullptr || physics == nullptr) {
        return false;  // no stage to touch yet
    }
    const engine::Vec2 world = camera->ScreenToWorld(touch.position);
    return physics->RaycastPoint(world, touchLayerMask).has_value();
}
