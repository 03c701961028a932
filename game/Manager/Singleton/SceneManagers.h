#pragma once

class Player;
class Otter;
class CameraManager;
class ObjectPooler;
class UIManager;
class SpawnManager;
class PlaceManager;
class TweeningManager;
class TranslationManager;
class MessageManager;
class GiftPanelUI;
class AxePanelUI;
class ShopPanelUI;
class StatusPanelUI;
class ArtifactPanelUI;

namespace engine {
class Scene;
}

// The managers and panels of the scene, found once when the game manager wakes; null when the scene has
// none (a test scene holds only what it tests). A component that needs one resolves it into its own
// reference when it caches its collaborators. The rank, games-service, ads and update managers and the
// reward panel are not in the game yet: they join this list when they are built.
struct SceneManagers {
    Player* p = nullptr;
    Otter* o = nullptr;
    CameraManager* cameraManager = nullptr;
    ObjectPooler* objectPooler = nullptr;
    UIManager* uIManager = nullptr;
    SpawnManager* spawnManager = nullptr;
    PlaceManager* placeManager = nullptr;
    TweeningManager* tweeningManager = nullptr;
    TranslationManager* tm = nullptr;
    MessageManager* messageManager = nullptr;
    GiftPanelUI* giftPanelUI = nullptr;
    AxePanelUI* axePanelUI = nullptr;
    ShopPanelUI* shopPanelUI = nullptr;
    StatusPanelUI* statusPanelUI = nullptr;
    ArtifactPanelUI* artifactPanelUI = nullptr;

    // Finds every manager and panel in `scene`, inactive ones included.
    void FindManagers(engine::Scene& scene);
};
