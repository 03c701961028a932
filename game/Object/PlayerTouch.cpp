/*
 * Decides whether this frame's first touch asks for a swing. Find has to run first and takes
 * input, camera and physics as one set; until it succeeds, TouchesStage counts no touches and
 * returns false.
 */
#include "Object/PlayerTouch.h"

#include "Manager/Singleton/GM.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Context.h"

void PlayerTouch::Find(const engine::Context& ctx) {
    // A set once found is kept, while a failed call leaves it empty so that a later one can try
    // again.
    if (stage) {
        return;
    }
    if (ctx.input == nullptr || ctx.camera == nullptr || ctx.physics == nullptr) {
        engine::LogInfo("hero: no touches, camera or physics in this scene; taps do not swing");
        return;
    }
    stage.emplace(Stage{*ctx.input, *ctx.camera, *ctx.physics});
}

bool PlayerTouch::TouchesStage(const GM& gm) {
    count = stage ? stage->input.TouchCount() : 0;
    if (count == 0) {
        return false;
    }
    // Reached only with a count above 0, which also proves that the stage is set.
    const engine::Touch& touch = stage->input.GetTouch(0);
    if (touch.phase != engine::TouchPhase::Began || gm.IsOverUI(touch.position)) {
        return false;
    }
    const engine::Vec2 world = stage->camera.ScreenToWorld(touch.position);
    return stage->physics.RaycastPoint(world, touchLayerMask).has_value();
}
