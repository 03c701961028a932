/*
 * Shakes the main camera with small random steps and then puts it back at its default position.
 * Linked finds the camera and the data manager on first use and keeps them; PlaceCamera uses those
 * links unchecked, so Linked must have succeeded before it runs.
 */
#include "Manager/CameraManager.h"

#include "Manager/Singleton/DM.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Context.h"

bool CameraManager::Linked() {
    if (links) {
        return true;
    }
    engine::Camera* camera = ctx().camera;
    DM* dm = DM::inst;
    if (camera == nullptr || dm == nullptr) {
        // Logged once only, though later calls still try to link.
        if (!linkMissingLogged) {
            engine::LogError("camera manager: the main camera or the data manager is missing; no shake");
            linkMissingLogged = true;
        }
        return false;
    }
    links.emplace(Links{*camera, *dm});
    return true;
}

void CameraManager::Start() {
    if (Linked()) {
        PlaceCamera(defaultPosition);
    }
}

void CameraManager::OnDisable() {
    shake = {};
}

void CameraManager::PlaceCamera(const CameraPosition& position) {
    current = position;
    links->camera.position = {position.x, position.y};
}

CameraManager::CameraPosition CameraManager::CurrentPosition() const {
    CameraPosition out = current;
    if (links) {
        out.x = links->camera.position.x;
        out.y = links->camera.position.y;
    }
    return out;
}

bool CameraManager::IsShaking() const {
    return routines.IsRunning(shake);
}

void CameraManager::ShakeCam() {
    if (!Linked()) {
        return;
    }
    // The running shake is stopped first so that two never move the camera together. The reset
    // comes before the setting is read, so the camera is centred even with shaking off.
    routines.Stop(shake);
    shake = {};
    PlaceCamera(defaultPosition);
    if (links->dm.GetIsShakeCam()) {
        shake = routines.Start(Shake(kShakeSeconds, kShakeMagnitude));
    }
}

engine::Routine CameraManager::Shake(float duration, float magnitude) {
    elapsed = 0.0f;
    engine::Random& random = ctx().random;
    while (elapsed < duration) {
        // Steps add up from wherever the camera is now: offsets of 0.1 and then 0.05 leave it 0.15
        // away.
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
