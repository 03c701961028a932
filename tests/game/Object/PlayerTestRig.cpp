/*
 * Builds a small scene with the game's managers, a data manager on made-up tables, an object pool
 * and one hero, then steps it frame by frame for the hero tests. Build runs as the scene's
 * callback and stores the pooler and hero pointers that the helpers use, so those helpers work
 * only after Load. A test may edit the tables before Load, flatten the stats with PlainStats after
 * it, and then drive frames with or without a touch. Drops and effects are counted by which pooled
 * nodes are active.
 */
#include "PlayerTestRig.h"

#include <utility>

#include <gtest/gtest.h>

#include "Manager/CameraManager.h"
#include "Manager/ObjectPooler.h"
#include "Manager/PlaceManager.h"
#include "Manager/SpawnManager.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "UI/PopNumberUI.h"
#include "UI/UIManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Node.h"

// The rows mostly keep their default values, and a test fills in just those it needs. The sizes
// matter because tests index straight into the rows, up to upgrade 10 and skin 3.
ContentTables HeroTables() {
    ContentTables t;
    t.upgradeDatas.resize(11);
    t.targetDatas.resize(4);
    t.endlessTargetDatas.resize(1);
    t.forestTargetDatas.resize(1);
    t.caveTargetDatas.resize(35);
    t.placeDatas.resize(4);
    t.HewlingDatas.resize(4);
    t.otterDatas.resize(4);
    for (int i = 0; i < 90; ++i) {
        AxeData row;
        // The row number is part of the sprite name, so a test can tell from weaponSprite alone
        // which row was picked.
        row.axeSprite = "axe" + std::to_string(i);
        t.axeDatas.push_back(row);
    }
    t.archieveInitDatas.resize(3);
    t.codeDatas.resize(2);
    for (int i = 0; i < 60; ++i) {
        QuestData row;
        row.questCompleteCount = 3;
        t.questDatas.push_back(row);
    }
    return t;
}

namespace {

// The stage's services (camera, touches, physics) only when the test has a stage.
test::PlayServices Services(bool stage, std::uint64_t seed) {
    test::PlayServices services;
    services.seed = seed;
    services.physics = stage;
    services.camera = stage;
    services.input = stage;
    return services;
}

}  // namespace

// The scene callback captures this, so the rig must stay at one address while play can still call
// it. Build reads tables and withStage, which means it may run only once both are set.
PlayerRig::PlayerRig(bool stage, std::uint64_t seed)
    : tables(HeroTables()),
      play([this](engine::Scene& scene) { Build(scene); }, Services(stage, seed), "lumbrith-player"),
      input(play.input),
      camera(play.camera),
      physics(play.physics),
      rig(play.rig),
      withStage(stage) {}

PlayerRig::~PlayerRig() = default;

void PlayerRig::Build(engine::Scene& scene) {
    engine::Node& root = scene.Root();
    root.AddChild("GM").AddComponent<GM>();
    engine::Node& managers = root.AddChild("Managers");
    managers.AddChild("UIManager").AddComponent<UIManager>();
    managers.AddChild("SpawnManager").AddComponent<SpawnManager>();
    managers.AddChild("PlaceManager").AddComponent<PlaceManager>();
    managers.AddChild("CameraManager").AddComponent<CameraManager>();
    managers.AddChild("TranslationManager").AddComponent<TranslationManager>();
    managers.AddChild("TweeningManager").AddComponent<TweeningManager>();
    root.AddChild("DM").AddComponent<DM>().UseTables(tables);
    // Bare pooled objects, so drops can be counted; the floating number is the real one.
    pooler = &managers.AddChild("ObjectPooler").AddComponent<ObjectPooler>();
    std::vector<Pool> pools;
    for (const char* tag :
         {"Apple", "Gold", "Gem", "Slash", "DoubleSlash", "Lightning", "ELightning", "NumberUI"}) {
        // The size of 40 limits how much one count can show. A test with many swings has to count
        // and call HideAll in batches below it, as the gold-tree case does with 30.
        pools.push_back(Pool{tag, 40, true});
    }
    pooler->UsePools(pools);
    // Only NumberUI gets a component, since tests read its value and kind. The other tags stay
    // empty nodes, yet the callback returns true for them too.
    pooler->UseTemplates([](std::string_view tag, engine::Node& node) {
        if (tag == "NumberUI") {
            node.AddComponent<PopNumberUI>();
        }
        return true;
    });
    engine::Node& heroNode = root.AddChild("Hero");
    hero = &heroNode.AddComponent<Player>();
    if (withStage) {
        engine::Node& touchArea = root.AddChild("TouchArea");
        touchArea.layer = 8;
        touchArea.AddComponent<engine::BoxCollider2D>(engine::Vec2{5.6f, 6.0f});
        // Something on another layer where the stage is not, to show the mask matters.
        engine::Node& other = root.AddChild("Pickup");
        other.layer = 9;
        // The touch area spans y -3 to 3 and this box -4.9 to -3.9, so they never overlap and a
        // touch can hit only one of them.
        other.transform.localPosition = {0.0f, -4.4f};
        other.AddComponent<engine::BoxCollider2D>(engine::Vec2{5.6f, 1.0f});
    }
}

// An unknown tag gives 0, the same as a pool with nothing active, so a misspelled tag would
// satisfy a test that expects no drops.
int PlayerRig::Shown(const std::string& tag) const {
    int shown = 0;
    const auto found = pooler->poolDictionary.find(tag);
    if (found != pooler->poolDictionary.end()) {
        for (const engine::Node* node : found->second.objects) {
            shown += node->ActiveSelf() ? 1 : 0;
        }
    }
    return shown;
}

// The nodes stay in their pools and are only switched off, so the next Shown starts from zero.
void PlayerRig::HideAll() {
    for (auto& [tag, queue] : pooler->poolDictionary) {
        for (engine::Node* node : queue.objects) {
            node->SetActive(false);
        }
    }
}

void PlayerRig::Load() {
    play.Load();
    play.Frame();
}

// Every touch uses finger 0, so a Began followed by an Ended in a later call is one tap of the
// same finger.
void PlayerRig::TouchFrame(engine::Vec2 screen, engine::TouchPhase phase) {
    play.Frame([&](engine::Input& touches) { touches.InjectTouch(0, screen, phase); });
}

void PlayerRig::QuietFrame() {
    play.Frame();
}

// Leaves a roll without kick, critical, lightning or buffs: power 1000 gives a basePower of 1000
// and a baseDamage of 1001. Call it after Load, and set special stats afterwards, because it
// overwrites them. The apple drop rate is not reset.
void PlayerRig::PlainStats(int64_t power) {
    Player& p = player();
    dm().gameData.selectedAxeNumber = 0;
    dm().gameData.axeCounts.assign(90, 0);
    // This one axe supplies the final 1 of damage, even at power 0.
    dm().gameData.axeCounts[0] = 1;
    p.stats.axeIndex = 0;
    p.stats.power = power;
    p.stats.superPower = 0;
    p.stats.superShock = false;
    p.stats.kickRate = 0.0f;
    p.stats.skinAddedKickRate = 0.0f;
    p.stats.doublePowerSwingRate = 0.0f;
    p.stats.powerSwingAmplifyRate = 0.0f;
    p.stats.skinAddedPowerswingEfficiency = 0.0f;
    p.stats.shockRate = 0.0f;
    p.stats.EnhancedShockRate = 0.0f;
    p.stats.axeProficPercent = 0.0f;
    p.stats.criticalRate = 0.0f;
    p.stats.skinAddedCriticalRate = 0.0f;
    p.stats.criticalEfficiency = 0.0f;
    p.stats.skinAddedCriticalEfficiency = 0.0f;
    p.stats.addBuffPower = false;
    p.stats.addBuffCritical = 0.0f;
    p.stats.addBuffApple = 0.0f;
    // These two are 1 and 2, not 0, matching what a loaded hero without artifacts has.
    p.stats.artifactPointPerPowerFactor = 1;
    p.stats.artifactDoublePowerSwingFactor = 2;
    p.stats.artifactJuicePowerFactor = 0.0f;
    p.stats.artifactMaxCtirialChance = 0.0f;
    p.stats.hasGoldenSton = false;
    p.damageRoll.comboCnt = 0;
    p.damageRoll.comboEfficiency = 0.0f;
}
