/*
 * Builds the scene that the pickup tests play in and starts it. The constructor sets up the play
 * rig and loads it with Build, which adds the HUD points, the managers, the pool and the ground,
 * and then runs one frame so that the components have started before a test touches them. Tests
 * spawn pickups by tag through the game manager and move time on with frames or steps. The small
 * pool sizes matter, because the recycling tests count on using a pool up.
 */
#include "PickupRig.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "tests/game/Manager/ManagersRig.h"

#include "Manager/PlaceManager.h"
#include "Manager/SpawnManager.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "UI/UIManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Node.h"

ContentTables PickupTables() {
    return test::PlayRig::SmallTables(6);
}

std::vector<Pool> PickupRig::DefaultPools() {
    std::vector<Pool> pools;
    for (const char* tag : {"Apple", "Gem", "DarkGem", "Gold", "Artifact"}) {
        pools.push_back({tag, 3, true});
    }
    pools.push_back({"CoinLink", 3, true});
    pools.push_back({"ArtifactLink", 2, true});
    for (const char* tag : {"Slash", "DoubleSlash", "Lightning", "ELightning", "NumberUI", "IconUI"}) {
        pools.push_back({tag, 2, true});
    }
    return pools;
}

namespace {

test::PlayServices Services(std::uint64_t seed) {
    test::PlayServices services;
    services.seed = seed;
    return services;
}

}  // namespace

PickupRig::PickupRig() : PickupRig(DefaultOptions()) {}

PickupRig::Options PickupRig::DefaultOptions() {
    Options options;
    options.pools = DefaultPools();
    return options;
}

PickupRig::PickupRig(Options opts)
    : options(std::move(opts)),
      tables(PickupTables()),
      play([this](engine::Scene& scene) { Build(scene); }, Services(options.seed), "lumbrith-pickups"),
      physics(*play.physics),
      tweens(play.tweens),
      camera(play.camera),
      animations(play.animations),
      rig(play.rig) {
    // Loading waits for the constructor body because Build writes pool and ground, and their null
    // initializers run after play is constructed; values set earlier would be lost.
    play.Load();
    Frame();  // the starts
}

PickupRig::~PickupRig() = default;

void PickupRig::Build(engine::Scene& scene) {
    engine::Node& root = scene.Root();
    test::AddHudEndPoints(root);
    root.AddChild("GM").AddComponent<GM>();
    // The managers a reward icon is credited and shown with, as in the game's scene.
    test::AddHudManagers(root);
    engine::Node& poolNode = root.AddChild("ObjectPooler");
    pool = &poolNode.AddComponent<ObjectPooler>();
    pool->UsePools(options.pools);
    if (options.templates) {
        pool->UseTemplates(options.templates);
    }
    if (options.ground) {
        engine::Node& g = root.AddChild("Ground");
        g.tag = "Ground";
        g.layer = 10;
        // The box is one unit high, so its centre sits half a unit below the wanted surface: a
        // groundTop of -2 puts it at -2.5.
        g.transform.localPosition = {0.0f, options.groundTop - 0.5f};
        g.AddComponent<engine::BoxCollider2D>(engine::Vec2{40.0f, 1.0f});
        ground = &g;
    }
    root.AddChild("DM").AddComponent<DM>().UseTables(tables);
}

engine::Node* PickupRig::Spawn(const std::string& tag, engine::Vec2 position) {
    return gm().SpawnFromPool(tag, position, 0.0f);
}
