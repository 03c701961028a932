#pragma once

#include <array>

namespace engine {
class Node;
class Scene;
}  // namespace engine

// The scene's named anchors: the points effects, pickups and flying rewards start from or fly to. Each is
// looked up once by node name (the field's name); null when the scene has none.
struct SceneAnchors {
    engine::Node* targetTransform = nullptr;
    engine::Node* monsterTransform = nullptr;
    engine::Node* damageTransform = nullptr;
    engine::Node* goldTransform = nullptr;
    engine::Node* gradeUptransform = nullptr;
    engine::Node* shockTransfom = nullptr;
    engine::Node* eShockTransfom = nullptr;
    engine::Node* lightningTransform = nullptr;
    engine::Node* slashTransform = nullptr;
    engine::Node* appleSpawnTransform = nullptr;
    engine::Node* gemSpawnTransform = nullptr;
    engine::Node* goldSpawnTransform = nullptr;
    engine::Node* caveGemTransform = nullptr;
    engine::Node* caveDarkgemTransform = nullptr;
    engine::Node* otterInTrasform = nullptr;
    engine::Node* otterWaitTransform = nullptr;
    engine::Node* otterOutTransform = nullptr;
    engine::Node* canvasTransform = nullptr;
    engine::Node* hudTransform = nullptr;
    // Flying rewards' end points: dark gem, gem, apple, juice, cookie, clover, maple
    // ("coinEndTransform0".."6").
    std::array<engine::Node*, 7> coinEndTransform{};
    engine::Node* goldEndTransform = nullptr;
    engine::Node* artifactEndTransform = nullptr;

    // Looks every anchor up in `scene`.
    void FindAnchors(engine::Scene& scene);
};
