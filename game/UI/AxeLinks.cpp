/*
 * Gathers the references the axe panel works with: PanelLinks::Find supplies the first four, then
 * a scene search adds the tween manager and the hero. One missing piece yields nullopt, so a
 * filled AxeLinks has all six bound.
 */
#include "UI/AxeLinks.h"

#include "Manager/TweeningManager.h"
#include "Object/Player.h"
#include "UI/PanelLinks.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

std::optional<AxeLinks> AxeLinks::Find(engine::Scene& scene) {
    const std::optional<PanelLinks> panel = PanelLinks::Find(scene, "axe panel");
    if (!panel) {
        return std::nullopt;
    }
    TweeningManager* tweening = scene.FindComponent<TweeningManager>(true);
    Player* hero = scene.FindComponent<Player>(true);
    if (tweening == nullptr || hero == nullptr) {
        engine::LogError("axe panel: the tween manager or the hero is missing; the panel stays idle");
        return std::nullopt;
    }
    return AxeLinks{panel->gm, panel->dm, panel->ui, panel->translations, *tweening, *hero};
}
