#pragma once

// A small stage for the target and spawner tests: the game and data managers on small tables, the HUD,
// scenery and spawner managers, the hero, and a real object pool whose templates carry the real play
// components (without pictures or bodies). Header-only so the spawner tests can share it.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Manager/CameraManager.h"
#include "Manager/ObjectPooler.h"
#include "Manager/PlaceManager.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "Object/Apple.h"
#include "Object/Artifact.h"
#include "Object/DarkGem.h"
#include "Object/Gem.h"
#include "Object/Gold.h"
#include "Object/Player.h"
#include "Object/Target.h"
#include "SaveSystem/Scriptable/ContentTables.h"
#include "UI/PopNumberUI.h"
#include "UI/UIManager.h"
#include "engine/anim/Animations.h"
#include "engine/scene/Node.h"
#include "tests/support/PlayRig.h"
#include "tests/support/SceneTestRig.h"

struct ChopTables {
    int targets = 100;
    int endless = 8;
    int forest = 10;
    int64_t upgrade4Percent = 10;  // gold bonus at level 1
    float upgrade8Percent = 5.0f;  // lightning share at level 1
    bool withPool = true;
};

// The play rig's small tables with named, sturdy targets and quests that never complete.
inline ContentTables MakeChopTables(const ChopTables& c) {
    ContentTables t = test::PlayRig::SmallTables(6);
    t.upgradeDatas[4].basePoint = static_cast<int32_t>(c.upgrade4Percent);
    t.upgradeDatas[8].hasInt = false;
    t.upgradeDatas[8].basePointFlot = c.upgrade8Percent;
    const auto rows = [](int n, const std::string& name) {
        std::vector<TargetData> v(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            v[static_cast<std::size_t>(i)].targetSkeletonDataAsset = name + std::to_string(i);
            v[static_cast<std::size_t>(i)].MaxHp = 1000;
        }
        return v;
    };
    t.targetDatas = rows(c.targets, "tree");
    t.endlessTargetDatas = rows(c.endless, "endless");
    t.forestTargetDatas = rows(c.forest, "forest");
    t.caveTargetDatas = rows(35, "cave");
    // The shipped maps' locks and prizes (read once: every rig plays the designers' prize table).
    static const std::vector<CaveMapData> shippedMaps =
        ContentTables::Load(LUMBRITH_CONTENT_DIR).caveMapDatas;
    t.caveMapDatas = shippedMaps;
    for (auto& row : t.forestTargetDatas) {
        row.waitTime = 100.0f;  // no attack during the tests unless asked
        row.attackLoopTimeTime = 100.0f;
    }
    for (auto& row : t.caveTargetDatas) {
        row.waitTime = 100.0f;
        row.attackLoopTimeTime = 100.0f;
        row.shieldTime = 100.0f;
    }
    t.codeDatas.resize(2);
    for (auto& row : t.questDatas) {
        row.questCompleteCount = 1000;
    }
    return t;
}

class ChopRig {
public:
    explicit ChopRig(ChopTables c = {}, std::uint64_t seed = 1)
        : tables(MakeChopTables(c)),
          withPool(c.withPool),
          play([this](engine::Scene& scene) { Build(scene); }, Services(seed), "lumbrith-chop"),
          rig(play.rig),
          animations(play.animations) {
        play.Load();
        play.Frame();
        // The spawner's first tree comes from the HUD's loading bar in the game; here the test asks.
    }

    GM& gm() const { return *GM::inst; }
    DM& dm() const { return *DM::inst; }
    Target& target() const { return *sm->currentTarget; }
    void Step(double seconds) { play.StepSeconds(seconds); }
    // Whole frames of 1/60 s, for the tests that count animation events.
    void StepAnimated(double seconds) { play.Frames(static_cast<int>(std::lround(seconds * 60.0))); }

    // Every copy the pool holds for a tag.
    std::vector<engine::Node*> Objects(const std::string& tag) const {
        if (pooler == nullptr) {
            return {};
        }
        const auto found = pooler->poolDictionary.find(tag);
        return found == pooler->poolDictionary.end() ? std::vector<engine::Node*>{} : found->second.objects;
    }
    // Pool objects of a tag that are in play now.
    int Active(const std::string& tag) const {
        int n = 0;
        for (engine::Node* node : Objects(tag)) {
            n += node->ActiveSelf() ? 1 : 0;
        }
        return n;
    }
    template <class T>
    std::vector<T*> ActiveOf(const std::string& tag) const {
        std::vector<T*> out;
        for (engine::Node* node : Objects(tag)) {
            if (node->ActiveSelf()) {
                if (T* c = node->GetComponent<T>()) {
                    out.push_back(c);
                }
            }
        }
        return out;
    }

    // Puts the stage in a state and spawns its target at once, as the modes' panels do.
    Target& SpawnIn(StageState state) {
        gm().SetGlobalState(state);
        switch (state) {
            case StageState::NORMAL:
                sm->SpawnTarget();
                break;
            case StageState::GOLDTREE:
                sm->SpawnGoldTree();
                break;
            case StageState::CHALLENGE:
                sm->SpawnChallenge();
                break;
            case StageState::CRYSTALTREE:
                sm->SpawnCrystalTree();
                break;
            case StageState::FOREST:
                sm->SpawnForest();
                break;
            case StageState::INFINITY:
                sm->SpawnInfinity();
                break;
            case StageState::CAVE:
                sm->SpawnCave();
                break;
        }
        EXPECT_NE(sm->currentTarget, nullptr);
        return target();
    }

    ContentTables tables;
    bool withPool = true;
    test::PlayRig play;
    engine::SceneTestRig& rig;
    engine::Animations& animations;
    SpawnManager* sm = nullptr;
    UIManager* ui = nullptr;
    PlaceManager* place = nullptr;
    Player* hero = nullptr;
    ObjectPooler* pooler = nullptr;

private:
    // The stage runs without bodies or a camera: the tests look at the play state only.
    static test::PlayServices Services(std::uint64_t seed) {
        test::PlayServices services;
        services.seed = seed;
        services.physics = false;
        services.camera = false;
        return services;
    }

    static bool Template(std::string_view tag, engine::Node& node) {
        if (tag == "Target") {
            node.AddComponent<Target>();
        } else if (tag == "Gem") {
            node.AddComponent<Gem>();
        } else if (tag == "DarkGem") {
            node.AddComponent<DarkGem>();
        } else if (tag == "Apple") {
            node.AddComponent<Apple>();
        } else if (tag == "Gold") {
            node.AddComponent<Gold>();
        } else if (tag == "Artifact") {
            node.AddComponent<Artifact>();
        } else if (tag == "NumberUI") {
            node.AddComponent<PopNumberUI>();
        }
        // Effects and links are plain objects here: the tests count them, nothing more.
        return true;
    }

    void Build(engine::Scene& scene) {
        engine::Node& root = scene.Root();
        root.AddChild("GM").AddComponent<GM>();
        engine::Node& anchors = root.AddChild("Anchors");
        for (const char* name : {"targetTransform", "monsterTransform", "damageTransform", "goldTransform",
                                 "gradeUptransform", "shockTransfom", "eShockTransfom", "lightningTransform",
                                 "slashTransform", "appleSpawnTransform", "gemSpawnTransform",
                                 "goldSpawnTransform", "caveGemTransform", "caveDarkgemTransform"}) {
            anchors.AddChild(name);
        }
        engine::Node& managers = root.AddChild("Managers");
        ui = &managers.AddChild("UIManager").AddComponent<UIManager>();
        sm = &managers.AddChild("SpawnManager").AddComponent<SpawnManager>();
        place = &managers.AddChild("PlaceManager").AddComponent<PlaceManager>();
        managers.AddChild("CameraManager").AddComponent<CameraManager>();
        managers.AddChild("TranslationManager").AddComponent<TranslationManager>();
        managers.AddChild("TweeningManager").AddComponent<TweeningManager>();
        if (withPool) {
            engine::Node& poolNode = managers.AddChild("ObjectPooler", false);
            pooler = &poolNode.AddComponent<ObjectPooler>();
            pooler->UsePools({{"Target", 3, true},
                              {"Gem", 40, true},
                              {"DarkGem", 40, true},
                              {"Apple", 20, true},
                              {"Gold", 5, true},
                              {"Artifact", 5, true},
                              {"NumberUI", 20, true},
                              {"Lightning", 3, true},
                              {"ELightning", 3, true},
                              {"Slash", 2, true},
                              {"DoubleSlash", 2, true},
                              {"CoinLink", 30, true},
                              {"ArtifactLink", 3, true}});
            pooler->UseTemplates(&ChopRig::Template);
            poolNode.SetActive(true);
        }
        hero = &root.AddChild("Player").AddComponent<Player>();
        root.AddChild("DM").AddComponent<DM>().UseTables(tables);
    }
};
