#include "tests/game/Manager/ManagersRig.h"

#include "Manager/PlaceManager.h"
#include "Manager/SpawnManager.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "UI/UIManager.h"
#include "engine/scene/Node.h"

namespace test {

void AddHudManagers(engine::Node& parent) {
    engine::Node& managers = parent.AddChild("Managers");
    managers.AddChild("UIManager").AddComponent<UIManager>();
    managers.AddChild("SpawnManager").AddComponent<SpawnManager>();
    managers.AddChild("PlaceManager").AddComponent<PlaceManager>();
    managers.AddChild("TweeningManager").AddComponent<TweeningManager>();
    managers.AddChild("TranslationManager").AddComponent<TranslationManager>();
}

}  // namespace test
