/*
 * Builds the scene the data manager tests run in and gives them access to its save file on disk.
 * The constructor prepares the tables, temporary data folder, device and tweens and hands their
 * addresses to the scene rig's context; Load then runs Build, which adds the managers. Save
 * helpers go straight to the file, so they show what was really written and not what the manager
 * holds in memory. The save system's binding is shared by the whole process, so it is cleared at
 * both ends of a rig's life.
 */
#include "DMTestRig.h"

#include <utility>

#include <gtest/gtest.h>

#include "Manager/PlaceManager.h"
#include "Manager/SpawnManager.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "SaveSystem/SaveFile.h"
#include "SaveSystem/SaveSystem.h"
#include "Stage/StageBackdrop.h"
#include "UI/UIManager.h"
#include "engine/scene/Node.h"

ContentTables SmallTables(const TableSizes& sizes) {
    ContentTables t;
    for (int i = 0; i < sizes.upgrades; ++i) {
        UpgradeData row;
        row.baseCost = 100;
        row.levelPerAddCost = 10;
        t.upgradeDatas.push_back(row);
    }
    t.targetDatas.resize(static_cast<std::size_t>(sizes.targets));
    // These three tables have fixed lengths that TableSizes does not control; their rows keep
    // default values.
    t.endlessTargetDatas.resize(1);
    t.forestTargetDatas.resize(1);
    t.caveTargetDatas.resize(35);
    for (int i = 0; i < sizes.places; ++i) {
        PlaceData row;
        // Rows get distinct sprite names, place0_day, place1_day and so on, so a test can tell
        // which place was chosen.
        row.PlaceSpriteDay = "place" + std::to_string(i) + "_day";
        t.placeDatas.push_back(row);
    }
    t.HewlingDatas.resize(static_cast<std::size_t>(sizes.hewlings));
    t.otterDatas.resize(static_cast<std::size_t>(sizes.otters));
    t.axeDatas.resize(static_cast<std::size_t>(sizes.axes));
    for (int i = 0; i < sizes.archievements; ++i) {
        ArchieveInitData row;
        row.unitCount = 10 + i;
        row.hasWeight = i % 2 == 1;
        t.archieveInitDatas.push_back(row);
    }
    t.codeDatas.resize(static_cast<std::size_t>(sizes.coupons));
    for (int i = 0; i < sizes.quests; ++i) {
        QuestData row;
        row.questCompleteCount = 3 + i;
        t.questDatas.push_back(row);
    }
    return t;
}

DMRig::DMRig(TableSizes sizes, std::string locale, std::uint64_t seed)
    : tables(SmallTables(sizes)),
      device(engine::DeviceConfig{std::move(locale), true}),
      rig([this](engine::Scene& scene) { Build(scene); }, seed) {
    auto opened = engine::DataFolder::Open(folder.Path());
    EXPECT_TRUE(opened.has_value());
    data.emplace(std::move(*opened));
    // The context keeps plain pointers to members of this rig. They are declared before the scene
    // rig, so they are destroyed after it and outlive the scene that uses them.
    rig.context.data = &*data;
    rig.context.device = &device;
    rig.context.tweens = &tweens;
    tweens.AttachScene(rig.scene);
    rig.stepper = engine::FrameStepper({
        .perFrame =
            [this](const engine::FrameClock& clock) {
                // Tweens advance once per frame with both the scaled and the unscaled time step.
                tweens.Tick(clock.DeltaTime(), clock.UnscaledDeltaTime());
            },
        .perFixedStep = {},
    });
    // The save system keeps its pending flag between scenes; every rig starts clean.
    SaveSystem::Bind(nullptr, nullptr);
}

DMRig::~DMRig() {
    // Runs while the scene still exists, since members are destroyed after this body; the tweens
    // therefore let go of the scene before it disappears.
    tweens.DetachScene();
    SaveSystem::Bind(nullptr, nullptr);
}

void DMRig::Build(engine::Scene& scene) {
    engine::Node& root = scene.Root();
    root.AddChild("GM").AddComponent<GM>();
    // The pointers kept here and for the place manager belong to the scene; another build replaces
    // them, so copies taken earlier must not be used afterwards.
    backdrop = &root.AddChild("Background").AddComponent<StageBackdrop>();
    engine::Node& managers = root.AddChild("Managers");
    managers.AddChild("UIManager").AddComponent<UIManager>();
    managers.AddChild("SpawnManager").AddComponent<SpawnManager>();
    placeManager = &managers.AddChild("PlaceManager").AddComponent<PlaceManager>();
    managers.AddChild("TweeningManager").AddComponent<TweeningManager>();
    managers.AddChild("TranslationManager").AddComponent<TranslationManager>();
    root.AddChild("DM").AddComponent<DM>().UseTables(tables);
}

void DMRig::Load() {
    rig.Load();
}

void DMRig::WriteSave(const GameData& record) {
    // A failed assertion leaves just this helper: the test is marked as failed but its body
    // continues.
    ASSERT_TRUE(SaveFile::Write(record, *data).has_value());
}

std::optional<std::string> DMRig::SaveBytes() const {
    auto bytes = data->Read(SaveFile::kFileName);
    if (!bytes) {
        return std::nullopt;
    }
    return *bytes;
}

std::optional<GameData> DMRig::ReadSave() const {
    const auto bytes = SaveBytes();
    if (!bytes) {
        return std::nullopt;
    }
    // A missing file and one that cannot be decoded both end as no record; SaveExists or SaveBytes
    // tells the two apart.
    auto record = SaveFile::Decode(*bytes);
    if (!record) {
        return std::nullopt;
    }
    return std::move(*record);
}

bool DMRig::SaveExists() const {
    return data->Exists(SaveFile::kFileName);
}

void DMRig::DeleteSave() {
    ASSERT_TRUE(data->Delete(SaveFile::kFileName).has_value());
}
