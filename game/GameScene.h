#pragma once

namespace engine {
class Scene;
}

/// Builds the first scene under the scene's root: the camera, the stage, the managers and the
/// interface. The game's managers and panels hang themselves under these nodes.
void BuildFirstScene(engine::Scene& scene);
