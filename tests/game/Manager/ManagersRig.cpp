/*
 * Builds in code the parts of the game scene that tests need around the HUD: manager nodes with
 * one component each, and bare named nodes that serve only as positions; the two functions share
 * no state and attach everything to the node passed in.
 */
#include "tests/game/Manager/ManagersRig.h"

#include <string>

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

void AddHudEndPoints(engine::Node& root) {
    engine::Node& canvas = root.AddChild("canvasTransform");
    engine::Node& hud = canvas.AddChild("hudTransform");
    // The x positions run from 0 to 240 in steps of 40, so the gold end point at 270 stays
    // distinct.
    for (int i = 0; i < 7; ++i) {
        hud.AddChild("coinEndTransform" + std::to_string(i)).transform.localPosition = {
            40.0f * static_cast<float>(i), 20.0f};
    }
    hud.AddChild("goldEndTransform").transform.localPosition = {270.0f, 30.0f};
    hud.AddChild("artifactEndTransform").transform.localPosition = {500.0f, 900.0f};
}

}  // namespace test
