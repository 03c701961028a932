/*
 * Moves the camera at random for a short time and then puts it back. ShakeCam stops a running
 * shake, recentres the camera and starts a new routine if DM's setting allows it. That routine
 * steps once a frame through PlaceCamera, which records the position in `current` even when there
 * is no camera to move.
 */
#include "Manager/CameraManager.h"

#include "Manager/Singleton/DM.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Context.h"

void CameraManager::Start() {
    cam = ctx().camera;
    PlaceCamera(defaultPosition);
}

void CameraManager::OnDisable() {
    shake = {};
}

void CameraManager::PlaceCamera(const CameraPosition& position) {
    current = position;
    if (cam != nullptr) {
        cam->position = {position.x, position.y};
    }
}

CameraManager::CameraPosition CameraManager::CurrentPosition() const {
    CameraPosition out = current;
    if (cam != nullptr) {
        out.x = cam->position.x;
        out.y = cam->position.y;
    }
    return out;
}

bool CameraManager::IsShaking() const {
    return routines.IsRunning(shake);
}

void CameraManager::ShakeCam() {
    if (cam == nullptr) {
        cam = ctx().camera;
    }
    routines.Stop(shake);
    shake = {};
    PlaceCamera(defaultPosition);
    if (DM::inst != nullptr && DM::inst->GetIsShakeCam()) {
        shake = routines.Start(Shake(kShakeSeconds, kShakeMagnitude));
    }
}

engine::Routine CameraManager::Shake(float duration, float magnitude) {
    elapsed = 0.0f;
    engine::Random& random = ctx().random;
    while (elapsed < duration) {
        // The offset is added to where the last frame left the camera, so steps add up: at
        // magnitude 0.03 an axis moves at most 0.03 a frame.
        const CameraPosition from = CurrentPosition();
        const float x = random.Range(-1.0f, 1.0f) * magnitude;
        const float y = random.Range(-1.0f, 1.0f) * magnitude;
        newPosition = {from.x + x, from.y + y, from.z};
        PlaceCamera(newPosition);
        elapsed += ctx().clock.DeltaTime();
        co_await engine::Frames{1};
    }
    PlaceCamera(defaultPosition);
}
