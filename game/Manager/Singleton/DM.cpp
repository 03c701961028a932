// The data manager's life: waking, the tables, loading the save or starting a new game, the autosave and
// taking over a record from the cloud. What a new game holds is NewGameSetup's; how a stored record is
// carried over and mended is RecordTakeover's.
#include "Manager/Singleton/DM.h"

#include <string>
#include <utility>
#include <vector>

#include <spdlog/fmt/ranges.h>

#include "Manager/Singleton/GM.h"
#include "Manager/Singleton/NewGameSetup.h"
#include "Manager/Singleton/RecordTakeover.h"
#include "SaveSystem/SaveSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/Context.h"
#include "engine/scene/Scene.h"

DM* DM::inst = nullptr;

DM::DM() = default;

DM::~DM() {
    SaveSystem::Detach(gameData);
    if (inst == this) {
        inst = nullptr;
    }
}

// --- life ---

void DM::Awake() {
    inst = this;
    // Saves asked for during a frame are written once, after the frame's last pass; disabling the data
    // manager writes what is still pending, so nothing is lost at quit or reload.
    if (engine::Scene* scene = ctx().scene) {
        frameEndSubscription = scene->onFrameEnd.Subscribe([] { SaveSystem::FlushPendingSave(); });
    }
    if (links.Take(GM::inst)) {
        maxOtterAdventPoint = GM::inst->maxOtterAdventPoint;
    } else {
        engine::LogError("data manager: the game manager is not awake; otter visits and displays are off");
    }
    if (const engine::Device* device = ctx().device) {
        // A headless run plays simulated time, saving hundreds of times a second of the machine; the
        // atomic replace still leaves the old or the new file whole, only the wait for the disk goes.
        SaveSystem::SetFlushToDisk(!device->Headless());
        langInfo = device->Culture();
        countryCode = device->RegionCode();
        backupLang = LanguageNumberOf(device->LanguageCode());
    }
    if (!tablesGiven) {
        tablesReady = LoadTables();
    }
    Attach();
    if (!tablesReady) {
        // Without the tables every array would be sized wrong; loading and saving would cut the
        // player's save down. Nothing is read or written, and the run ends.
        engine::LogError("data manager: the content tables could not be loaded; the game cannot start");
        if (engine::Device* device = ctx().device) {
            device->Quit();
        }
        return;
    }
    LoadAllGameDataFromJson();
    InitGameData();
}

void DM::Attach() {
    // Without its tables the record is blank: writing it would wipe the player's save, so it goes to the
    // save system without a folder.
    SaveSystem::Attach(gameData, tablesReady ? ctx().data : nullptr, [this](std::optional<GameData> record) {
        LoadAllGameDataFromCloud(std::move(record));
    });
}

void DM::Start() {
    if (tablesReady) {
        routines.Stop(autoSaveRoutine);
        autoSaveRoutine = routines.Start(AutoSavePerTwoSecond());
    }
}

void DM::OnDisable() {
    SaveSystem::FlushPendingSave();
}

void DM::OnDestroy() {
    SaveSystem::FlushPendingSave();
    SaveSystem::Detach(gameData);
    if (engine::Scene* scene = ctx().scene; scene != nullptr && frameEndSubscription.Valid()) {
        scene->onFrameEnd.Unsubscribe(frameEndSubscription);
    }
    if (inst == this) {
        inst = nullptr;
    }
}

void DM::UseTables(ContentTables tables) {
    ContentProblem::Report(tables.problems);
    tablesReady = tables.Ok();
    tablesGiven = true;
    static_cast<GameTables&>(*this) = std::move(static_cast<GameTables&>(tables));
}

bool DM::LoadTables() {
    engine::LogInfo("data manager: reading the tables from {}", contentDir.string());
    UseTables(ContentTables::Load(contentDir));
    tablesGiven = false;
    return tablesReady;
}

void DM::Save() {
    if (tablesReady) {
        SaveSystem::SaveGameDataToJson();
    }
}

int32_t DM::LanguageNumberOf(std::string_view languageCode) {
    if (languageCode == "ko") {
        return 1;
    }
    if (languageCode == "ja") {
        return 3;
    }
    if (languageCode == "zh") {
        return 4;
    }
    return 2;
}

int32_t DM::DeviceLanguage() const {
    const engine::Device* device = ctx().device;
    return device != nullptr ? LanguageNumberOf(device->LanguageCode()) : 2;
}

// --- loading ---

void DM::MoveToArrayDataFromJson(const std::vector<int32_t>& placeData,
                                 const std::vector<int32_t>& hewlingData,
                                 const std::vector<int32_t>& otterData, const std::vector<int32_t>& axeCount,
                                 const std::vector<int32_t>& cooponUnlock,
                                 const std::vector<int32_t>& upgradeLevels,
                                 const std::vector<ArchievementData>& archData,
                                 const std::vector<int32_t>& questComplateCount) {
    RecordTakeover::CarryArrays(gameData, *this, placeData, hewlingData, otterData, axeCount, cooponUnlock,
                                upgradeLevels, archData, questComplateCount);
}

void DM::LoadAllGameDataFromJson() {
    // A field the file lacks or cannot give takes its new-game value.
    SaveSystem::Loaded loaded = SaveSystem::LoadSave(NewGameSetup::Make(*this, backupLang));
    if (!loaded.record) {
        return;
    }
    std::vector<std::string> mended = std::move(loaded.notTaken);
    for (std::string& note : RecordTakeover::Apply(gameData, *loaded.record, *this, backupLang)) {
        mended.push_back(std::move(note));
    }
    beforeGold = gameData.twig;  // the gold counter starts from the mended amount
    SaveSystem::KeepLoadedCopy(mended);
    InitSetPlace();
}

void DM::InitGameData() {
    GameData& d = gameData;
    if (d.language != 0) {
        return;
    }
    GameData fresh = NewGameSetup::Make(*this, DeviceLanguage());
    // The fields a new game does not set keep the blank record's values.
    fresh.premiumRewardIndex = d.premiumRewardIndex;
    fresh.rewardIndex = d.rewardIndex;
    fresh.isEchoMode = d.isEchoMode;
    fresh.didReview = d.didReview;
    fresh.score = d.score;
    d = std::move(fresh);

    InitSetPlace();
    // On disk before the first frame of play.
    SaveSystem::SaveNow();
}

void DM::InitSetPlace() {
    if (!links.CanShowPlace()) {
        return;
    }
    const int32_t place = gameData.placeSkinNumber;
    if (place < 0 || static_cast<std::size_t>(place) >= placeDatas.size()) {
        engine::LogError("data manager: place {} is not in the place table", place);
        return;
    }
    links.ShowPlace(placeDatas[static_cast<std::size_t>(place)]);
}

// --- saving on a timer ---

engine::Routine DM::AutoSavePerTwoSecond() {
    for (;;) {
        co_await engine::Seconds{saveInterval};
        Save();
    }
}

// --- the cloud ---

void DM::LoadAllGameDataFromCloud(std::optional<GameData> gdFromJson) {
    if (!gdFromJson) {
        engine::LogInfo("data manager: no usable record from the cloud; the local game is kept");
        return;
    }
    if (!tablesReady) {
        return;
    }
    links.StopTweens();
    const std::vector<std::string> mended = RecordTakeover::Apply(gameData, *gdFromJson, *this, backupLang);
    beforeGold = gameData.twig;
    if (!mended.empty()) {
        engine::LogWarn("data manager: {} field(s) of the cloud record mended: {}", mended.size(),
                        fmt::join(mended, ", "));
    }
    // The place is not shown again here: the restart does it.
    SaveSystem::SaveNow();
    routines.Stop(quitRoutine);
    quitRoutine = routines.Start(QuitGame());
}

engine::Routine DM::QuitGame() {
    co_await engine::Seconds{kRestartStepSeconds};
    onCloudRestartNotice.Invoke();
    // The cloud record may carry another device's language; this device's wins.
    gameData.language = backupLang;
    SaveSystem::SaveNow();
    co_await engine::Seconds{kRestartStepSeconds};
    if (engine::Scene* scene = ctx().scene) {
        scene->RequestReload();
    }
}
