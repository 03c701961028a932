#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "SaveSystem/Scriptable/ContentTables.h"
#include "SaveSystem/Serialized/GameData.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/tween/Tweens.h"
#include "tests/support/SceneTestRig.h"
#include "tests/support/TempFolder.h"

class PlaceManager;
class StageBackdrop;

// Row counts of the small tables the data manager tests run on.
struct TableSizes {
    int upgrades = 11;
    int places = 3;
    int hewlings = 2;
    int otters = 2;
    int axes = 6;
    int archievements = 5;
    int coupons = 3;
    int quests = 12;
    int targets = 4;
};

// Tables of the given sizes. Achievement row i counts 10 + i per reward and weighs its rewards on odd rows;
// quest row i needs 3 + i.
ContentTables SmallTables(const TableSizes& sizes = {});

// A scene with the game manager, the data manager and the managers it calls, on a temporary data folder
// and a fixed device culture. The scene is built by Load so a test can put a save in place first.
class DMRig {
public:
    explicit DMRig(TableSizes sizes = {}, std::string locale = "ja-JP", std::uint64_t seed = 1);
    ~DMRig();

    // Builds the scene: GM and DM wake (DM loads or starts a new game); Start runs with the first frame.
    void Load();
    // Runs frames for this many seconds of game time.
    void Step(double seconds) { rig.StepSeconds(seconds); }
    void Frame() { rig.StepFrame(); }

    // Writes a save file holding this record.
    void WriteSave(const GameData& record);
    // The record in the save file, or nothing when there is no readable one.
    std::optional<GameData> ReadSave() const;
    // The save file's bytes, or nothing.
    std::optional<std::string> SaveBytes() const;
    bool SaveExists() const;
    void DeleteSave();

    DM& dm() const { return *DM::inst; }
    int LoadCount() const { return rig.scene.LoadCount(); }

    ContentTables tables;
    test::TempFolder folder{"lumbrith-dm"};
    std::optional<engine::DataFolder> data;
    engine::Device device;
    engine::Tweens tweens;
    engine::SceneTestRig rig;
    // Set by each build of the scene.
    PlaceManager* placeManager = nullptr;
    StageBackdrop* backdrop = nullptr;

private:
    void Build(engine::Scene& scene);
};
