#include "GameScene.h"

#include <algorithm>

#include "Manager/CameraManager.h"
#include "Manager/MessageManager.h"
#include "Manager/ObjectPooler.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "Object/Player.h"
#include "engine/core/Color.h"
#include "engine/physics/BoxCollider2D.h"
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
    // The texts, the shared tweens and the typing every panel uses.
    engine::Node& presentation = root.AddChild("Presentation");
    presentation.AddChild("TranslationManager").AddComponent<TranslationManager>();
    presentation.AddChild("TweeningManager").AddComponent<TweeningManager>();
    presentation.AddChild("MessageManager").AddComponent<MessageManager>();
    engine::Node& stage = root.AddChild("Stage");
    auto& backdrop = stage.AddChild("Background").AddComponent<StageBackdrop>();
    backdrop.sortingOrder = -1000;
    // The ground the pickups land on; its top is the backdrop's ground line (y = -2).
    engine::Node& ground = stage.AddChild("Ground");
    ground.tag = "Ground";
    ground.layer = 10;
    ground.transform.localPosition = {0.0f, -2.5f};
    ground.AddComponent<engine::BoxCollider2D>(engine::Vec2{40.0f, 1.0f});
    stage.AddChild("TargetAnchor");
    stage.AddChild("PlayerAnchor");
    // The hero, and the touch layer (8) a tap must hit to swing: the whole play area, wider and taller
    // than the view in every screen class, so (0.5, 0.6) of the screen always lies on it.
    engine::Node& hero = stage.AddChild("Hero");
    hero.transform.localPosition = {-1.4f, -2.0f};
    hero.AddComponent<Player>();
    engine::Node& touchArea = stage.AddChild("TouchArea");
    touchArea.layer = 8;
    // A trigger: falling pickups pass through it.
    touchArea.AddComponent<engine::BoxCollider2D>(engine::Vec2{20.0f, 10.0f}).SetTrigger(true);
    // Where the spawner stands trees and monsters, and the spawner itself.
    stage.AddChild("targetTransform").transform.localPosition = {0.9f, -2.0f};
    stage.AddChild("monsterTransform").transform.localPosition = {0.9f, -2.0f};
    root.AddChild("SpawnManager").AddComponent<SpawnManager>();
    // Pooled play objects (pickups, links, effects, numbers) and the camera shake.
    root.AddChild("ObjectPooler").AddComponent<ObjectPooler>();
    root.AddChild("CameraManager").AddComponent<CameraManager>();
    root.AddChild("GlobalSafeArea");
}
