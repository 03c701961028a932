/*
 * Gathers the managers and the device into one bundle of references, so a panel that holds a
 * PanelLinks needs no null checks of its own.
 */
#include "UI/PanelLinks.h"

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/TranslationManager.h"
#include "UI/UIManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

std::optional<PanelLinks> PanelLinks::Find(engine::Scene& scene, const char* panel) {
    GM* gm = scene.FindComponent<GM>(true);
    DM* dm = scene.FindComponent<DM>(true);
    // The UI manager the game manager published: only one that woke with its own managers.
    UIManager* ui = gm ? gm->uIManager : nullptr;
    TranslationManager* translations = scene.FindComponent<TranslationManager>(true);
    engine::Device* device = scene.GetContext().device;
    // A missing GM leaves ui null too, so one test covers every dereference below.
    if (!gm || !dm || !ui || !translations || !device) {
        engine::LogError(
            "{}: the game, data, UI or translation manager or the device is missing; the panel stays idle",
            panel);
        return std::nullopt;
    }
    // The bundle owns nothing, so it must not outlive the scene's managers.
    return PanelLinks{*gm, *dm, *ui, *translations, *device};
}
