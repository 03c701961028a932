/*
 * Builds a small playable scene for the floating number tests and hands out pooled numbers and
 * icons from it. The constructor prepares the tables and services, loads the scene through Build
 * and runs one frame, so a test gets managers that have already started. Number and Icon then
 * spawn through the game manager, from the pool that Build filled.
 */
#include "NumbersRig.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "tests/game/Manager/ManagersRig.h"

#include "Manager/PlaceManager.h"
#include "Manager/SpawnManager.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "UI/IconUI.h"
#include "UI/PopNumberUI.h"
#include "UI/UIManager.h"
#include "engine/scene/Node.h"

namespace {

// Axes with icons, so the icon numbers can show them.
ContentTables NumbersTables() {
    ContentTables t = test::PlayRig::SmallTables(80);
    for (int i = 0; i < 80; ++i) {
        // Adding 100 and dropping the first digit pads to two digits: 7 gives "107", then "07".
        t.axeDatas[static_cast<std::size_t>(i)].axeIcon =
            "sprites/axes/icon_" + std::to_string(100 + i).substr(1) + ".svg";
    }
    return t;
}

test::PlayServices Services(std::string culture, bool hud) {
    test::PlayServices services;
    services.culture = std::move(culture);
    // A fixed seed, so that random choices repeat from run to run.
    services.seed = 11;
    services.ui = hud;
    return services;
}

}  // namespace

// Member order matters: `tables` is made before `play`, whose build callback reads it, and the
// references after `play` bind to its parts.
NumbersRig::NumbersRig(std::string culture, int32_t numbers, int32_t icons, bool hud)
    : tables(NumbersTables()),
      play([this, numbers, icons](engine::Scene& scene) { Build(scene, numbers, icons); },
           Services(std::move(culture), hud), "lumbrith-numbers"),
      physics(*play.physics),
      tweens(play.tweens),
      camera(play.camera),
      rig(play.rig) {
    play.Load();
    Frame();  // the starts
}

NumbersRig::~NumbersRig() = default;

void NumbersRig::Build(engine::Scene& scene, int32_t numbers, int32_t icons) {
    engine::Node& root = scene.Root();
    test::AddHudEndPoints(root);
    root.AddChild("GM").AddComponent<GM>();
    // The managers a credited reward is shown with, as in the game's scene.
    test::AddHudManagers(root);
    pool = &root.AddChild("ObjectPooler").AddComponent<ObjectPooler>();
    // The counts set how soon an object is handed out again: with two numbers, the third spawn
    // returns the first.
    pool->UsePools({{"NumberUI", numbers, true}, {"IconUI", icons, true}});
    root.AddChild("DM").AddComponent<DM>().UseTables(tables);
}

PopNumberUI& NumbersRig::Number(engine::Vec2 at) {
    // The name must match the one given to UsePools in Build.
    engine::Node* node = gm().SpawnFromPool("NumberUI", at, 0.0f);
    EXPECT_NE(node, nullptr);
    return *node->GetComponent<PopNumberUI>();
}

IconUI& NumbersRig::Icon(engine::Vec2 at) {
    engine::Node* node = gm().SpawnFromPool("IconUI", at, 0.0f);
    EXPECT_NE(node, nullptr);
    return *node->GetComponent<IconUI>();
}
