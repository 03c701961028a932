#include "UI/AxeLinks.h"

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "Object/Player.h"
#include "UI/UIManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

std::optional<AxeLinks> AxeLinks::Find(engine::Scene& scene) {
    GM* gm = scene.FindComponent<GM>(true);
    DM* dm = scene.FindComponent<DM>(true);
    UIManager* ui = scene.FindComponent<UIManager>(true);
    TranslationManager* translations = scene.FindComponent<TranslationManager>(true);
    TweeningManager* tweening = scene.FindComponent<TweeningManager>(true);
    Player* hero = scene.FindComponent<Player>(true);
    if (gm == nullptr || dm == nullptr || ui == nullptr || translations == nullptr || tweening == nullptr ||
        hero == nullptr) {
        engine::LogError(
            "axe panel: the game, data, UI, translation or tween manager or the hero is missing; "
            "the panel stays idle");
        return std::nullopt;
    }
    return AxeLinks{*gm, *dm, *ui, *translations, *tweening, *hero};
}
