/*
 * Looks up the scene's managers and panels by type and keeps plain pointers to them. The header
 * only forward-declares these classes, so their definitions are included here.
 */
#include "Manager/Singleton/SceneManagers.h"

#include "Manager/CameraManager.h"
#include "Manager/MessageManager.h"
#include "Manager/ObjectPooler.h"
#include "Manager/PlaceManager.h"
#include "Manager/SpawnManager.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "Object/Otter.h"
#include "Object/Player.h"
#include "UI/ArtifactPanelUI.h"
#include "UI/AxePanelUI.h"
#include "UI/GiftPanelUI.h"
#include "UI/ShopPanelUI.h"
#include "UI/StatusPanelUI.h"
#include "UI/UIManager.h"
#include "engine/scene/Scene.h"

// Every pointer is assigned again on each call, so none survives from an earlier scene. Users must
// still check for null.
void SceneManagers::FindManagers(engine::Scene& scene) {
    p = scene.FindComponent<Player>(true);
    uIManager = scene.FindComponent<UIManager>(true);
    // FindLinks is static and gets the scene, not this struct, so it can run before the pointers
    // below are set. It is skipped when the scene has no UIManager.
    if (uIManager && !UIManager::FindLinks(scene)) {
        uIManager = nullptr;  // without its managers it stays idle: nothing may call it
    }
    spawnManager = scene.FindComponent<SpawnManager>(true);
    placeManager = scene.FindComponent<PlaceManager>(true);
    tweeningManager = scene.FindComponent<TweeningManager>(true);
    tm = scene.FindComponent<TranslationManager>(true);
    messageManager = scene.FindComponent<MessageManager>(true);
    giftPanelUI = scene.FindComponent<GiftPanelUI>(true);
    axePanelUI = scene.FindComponent<AxePanelUI>(true);
    shopPanelUI = scene.FindComponent<ShopPanelUI>(true);
    statusPanelUI = scene.FindComponent<StatusPanelUI>(true);
    artifactPanelUI = scene.FindComponent<ArtifactPanelUI>(true);
    objectPooler = scene.FindComponent<ObjectPooler>(true);
    cameraManager = scene.FindComponent<CameraManager>(true);
    o = scene.FindComponent<Otter>(true);
}
