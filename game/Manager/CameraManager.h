#pragma once

#include <optional>

#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

class DM;

// The main camera's shake when a target is hit hard.
class CameraManager : public engine::Component {
public:
    // A camera position; the camera is 2D, z is kept for the designers' values.
    struct CameraPosition {
        float x = 0.0f;
        float y = 0.0f;
        float z = -10.0f;
    };
    static constexpr float kShakeSeconds = 0.1f;
    static constexpr float kShakeMagnitude = 0.03f;

    void Start() override;
    void OnDisable() override;

    // Stops a running shake and puts the camera back; with the shake setting on, shakes it for 0.1 s.
    void ShakeCam();
    // True while a shake runs.
    bool IsShaking() const;
    // Where the camera stands now (x and y read from the main camera when there is one).
    CameraPosition CurrentPosition() const;

    CameraPosition defaultPosition;
    CameraPosition newPosition;
    float elapsed = 0.0f;

    // The main camera and the data manager (its shake setting), taken once at start.
    struct Links {
        engine::Camera& camera;
        DM& dm;
    };
    // Takes the links the first time; when one is missing it says so once and the camera stays still.
    bool Linked();
    std::optional<Links> links;

private:
    void PlaceCamera(const CameraPosition& position);
    engine::Routine Shake(float duration, float magnitude);

    CameraPosition current;
    engine::RoutineId shake;
    bool linkMissingLogged = false;
};
