/*
 * Collects the managers and characters the skins panel works with in one go, all or nothing: the
 * links shared with other panel code first, then four components looked up in the scene, so a
 * returned SkinLinks has had each of those four checked for null.
 */
#include "UI/SkinLinks.h"

#include "Manager/PlaceManager.h"
#include "Manager/TweeningManager.h"
#include "Object/Otter.h"
#include "Object/Player.h"
#include "UI/PanelLinks.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

std::optional<SkinLinks> SkinLinks::Find(engine::Scene& scene) {
    const std::optional<PanelLinks> panel = PanelLinks::Find(scene, "skins panel");
    if (!panel) {
        return std::nullopt;
    }
    TweeningManager* tweening = scene.FindComponent<TweeningManager>(true);
    Player* hero = scene.FindComponent<Player>(true);
    Otter* otter = scene.FindComponent<Otter>(true);
    PlaceManager* places = scene.FindComponent<PlaceManager>(true);
    if (tweening == nullptr || hero == nullptr || otter == nullptr || places == nullptr) {
        engine::LogError(
            "skins panel: the tween manager, the hero, the otter or the place manager is missing; the panel "
            "stays idle");
        return std::nullopt;
    }
    // Pointers turn into references only here, after the null checks above.
    return SkinLinks{panel->gm, panel->dm, panel->ui, panel->translations, *tweening, *hero, *otter, *places};
}
