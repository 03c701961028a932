/*
 * Takes the common managers from PanelLinks and adds the tweening manager, giving a full set or
 * nothing.
 */
#include "UI/ModeLinks.h"

#include "Manager/TweeningManager.h"
#include "UI/PanelLinks.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

std::optional<ModeLinks> ModeLinks::Find(engine::Scene& scene, const char* panel) {
    const std::optional<PanelLinks> found = PanelLinks::Find(scene, panel);
    if (!found) {
        return std::nullopt;
    }
    TweeningManager* tweening = scene.FindComponent<TweeningManager>(true);
    // ModeLinks holds references, which cannot be null, so the pointer is tested before it is
    // bound.
    if (tweening == nullptr) {
        engine::LogError("{}: the tweening manager is missing; the panel stays idle", panel);
        return std::nullopt;
    }
    return ModeLinks{found->gm, found->dm, found->ui, found->translations, *tweening};
}
