#include "GameScene.h"

#include <algorithm>

#include "Manager/CameraManager.h"
#include "Manager/ObjectPooler.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "engine/core/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

// The plain stage until the scenery's sprites arrive: sky over the whole view, a strip of ground.
class StageBackdrop : public engine::Renderable {
public:
    void Draw(engine::Renderer& renderer, const engine::Camera& camera) override {
        const float width = static_cast<float>(camera.ScreenWidth());
        const float height = static_cast<float>(camera.ScreenHeight());
        renderer.FillRect({0.0f, 0.0f, width, height}, sky);
        const float groundTop = std::clamp(camera.WorldToScreen({0.0f, groundLevel}).y, 0.0f, height);
        renderer.FillRect({0.0f, groundTop, width, height - groundTop}, ground);
    }

    engine::Color sky = engine::Color::FromRgba8(0x9E, 0xD8, 0xF0);
    engine::Color ground = engine::Color::FromRgba8(0x6E, 0x9F, 0x3A);
    float groundLevel = -2.0f;  // world units
};

}  // namespace

void BuildFirstScene(engine::Scene& scene) {
    engine::Node& root = scene.Root();
    root.AddChild("Main Camera");
    root.AddChild("Managers").AddChild("DM").AddComponent<DM>();
    root.AddChild("GM").AddComponent<GM>();
    engine::Node& stage = root.AddChild("Stage");
    auto& backdrop = stage.AddChild("Background").AddComponent<StageBackdrop>();
    backdrop.sortingOrder = -1000;
    stage.AddChild("Ground");
    stage.AddChild("TargetAnchor");
    stage.AddChild("PlayerAnchor");
    // Pooled play objects (pickups, links, effects, numbers) and the camera shake.
    root.AddChild("ObjectPooler").AddComponent<ObjectPooler>();
    root.AddChild("CameraManager").AddComponent<CameraManager>();
    root.AddChild("GlobalSafeArea");
}
