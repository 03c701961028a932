// The data manager's life: waking, the tables, loading and carrying an old save over, the new game,
// the autosave and taking over a record from the cloud.
#include "Manager/Singleton/DM.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "Manager/Singleton/GM.h"
#include "SaveSystem/SaveSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/Context.h"
#include "engine/scene/Scene.h"

DM* DM::inst = nullptr;

namespace {

// Copies the stored entries from the start, up to the live length; the rest take `fill`.
template <class T>
void CarryOver(std::vector<T>& live, std::size_t rows, const std::vector<T>& stored, const T& fill) {
    // Built aside first: `stored` may be the live array itself.
    std::vector<T> carried(rows, fill);
    std::copy_n(stored.begin(), std::min(rows, stored.size()), carried.begin());
    live = std::move(carried);
}

}  // namespace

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

RecordLimits DM::Limits() const {
    RecordLimits limits;
    limits.upgradeRows = static_cast<int32_t>(upgradeDatas.size());
    limits.placeRows = static_cast<int32_t>(placeDatas.size());
    limits.hewlingRows = static_cast<int32_t>(HewlingDatas.size());
    limits.otterRows = static_cast<int32_t>(otterDatas.size());
    limits.axeRows = static_cast<int32_t>(axeDatas.size());
    limits.cooponRows = static_cast<int32_t>(codeDatas.size());
    limits.questRows = static_cast<int32_t>(questDatas.size());
    limits.caveMaps = kCaveMaps;
    limits.artifactSlots = kArtifactSlots;
    for (const ArchieveInitData& row : archieveInitDatas) {
        limits.archievementUnitCounts.push_back(row.unitCount);
    }
    limits.fallbackLanguage = backupLang;
    limits.maxTwig = kMaxTwig;
    return limits;
}

// --- loading ---

ArchievementData DM::FreshArchievement(std::size_t row) const {
    ArchievementData data;
    const ArchieveInitData& init = archieveInitDatas[row];
    // A unit below 1 would keep the thresholds from ever growing.
    data.SetArchievementData(std::max(init.unitCount, 1), init.hasWeight);
    return data;
}

void DM::CopyStoredScalars(const GameData& stored) {
    GameData& d = gameData;
    d.termAgreement = stored.termAgreement;
    d.twig = stored.twig;
    beforeGold = stored.twig;
    d.earnedGold = stored.earnedGold;
    d.apple = stored.apple;
    d.darkGem = stored.darkGem;
    d.diamond = stored.diamond;
    d.juice = stored.juice;
    d.cookie = stored.cookie;
    d.premiumRewardIndex = stored.premiumRewardIndex;
    d.premiumRewardDay = stored.premiumRewardDay;
    d.rewardIndex = stored.rewardIndex;
    d.rewardDay = stored.rewardDay;
    d.language = stored.language;
    d.isEchoMode = stored.isEchoMode;
    d.isBGM = stored.isBGM;
    d.isSFX = stored.isSFX;
    d.isShakeCam = stored.isShakeCam;
    d.didReview = stored.didReview;
    d.placeSkinNumber = stored.placeSkinNumber;
    d.hewlingSkinNumber = stored.hewlingSkinNumber;
    d.otterSkinNumber = stored.otterSkinNumber;
    d.playerGrade = stored.playerGrade;
    d.selectedAxeNumber = stored.selectedAxeNumber;
    d.AdditionalTwigRate = stored.AdditionalTwigRate;
    d.goldTreePoint = stored.goldTreePoint;
    d.otterAdventPoint = stored.otterAdventPoint;
    d.juiceRemainingTime = stored.juiceRemainingTime;
    d.cookieRemainingTime = stored.cookieRemainingTime;
    d.speedRemainingTime = stored.speedRemainingTime;
    d.earnedGoldByGoldtree = stored.earnedGoldByGoldtree;
    d.earnedGoldByOtter = stored.earnedGoldByOtter;
    d.earnedAxeByOtter = stored.earnedAxeByOtter;
    d.earnedByArchievement = stored.earnedByArchievement;
    d.questIndex = stored.questIndex;
    d.id = stored.id;
    d.infinityScore = stored.infinityScore;
    d.huntingPass = stored.huntingPass;
    d.selectedAxeSkinNumber = stored.selectedAxeSkinNumber;
    d.huntingPassAdsPerDayCount = stored.huntingPassAdsPerDayCount;
    d.refreshHuntingPassAdsPerDay = stored.refreshHuntingPassAdsPerDay;
    d.rateOverReward = stored.rateOverReward;
    d.golemPass = stored.golemPass;
    d.caveCursor = stored.caveCursor;
    d.cardPass = stored.cardPass;
    // Grades start at 1; a stored 0 is a record from before these modes existed.
    d.forestGrade = stored.forestGrade == 0 ? 1 : stored.forestGrade;
    d.infinityGrade = stored.infinityGrade == 0 ? 1 : stored.infinityGrade;
}

void DM::MoveToArrayDataFromJson(const std::vector<int32_t>& placeData,
                                 const std::vector<int32_t>& hewlingData,
                                 const std::vector<int32_t>& otterData, const std::vector<int32_t>& axeCount,
                                 const std::vector<int32_t>& cooponUnlock,
                                 const std::vector<int32_t>& upgradeLevels,
                                 const std::vector<ArchievementData>& archData,
                                 const std::vector<int32_t>& questComplateCount) {
    GameData& d = gameData;
    CarryOver(d.placeUnlock, placeDatas.size(), placeData, 0);
    CarryOver(d.hewlingUnlock, HewlingDatas.size(), hewlingData, 0);
    CarryOver(d.otterUnlock, otterDatas.size(), otterData, 0);
    CarryOver(d.axeCounts, axeDatas.size(), axeCount, 0);
    CarryOver(d.cooponUnlock, codeDatas.size(), cooponUnlock, 0);
    CarryOver(d.questComplateCount, questDatas.size(), questComplateCount, 0);
    // An upgrade new since the save starts at the new-game level.
    CarryOver(d.upgradeLevels, upgradeDatas.size(), upgradeLevels, 1);
    // Stored achievement records are kept whole (their own unit and weight); new rows get fresh ones.
    const std::size_t rows = archieveInitDatas.size();
    std::vector<ArchievementData> records;
    records.reserve(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        records.push_back(i < archData.size() ? archData[i] : FreshArchievement(i));
    }
    d.archievementDatas = std::move(records);
}

void DM::CarryOverArrays(const GameData& stored) {
    MoveToArrayDataFromJson(stored.placeUnlock, stored.hewlingUnlock, stored.otterUnlock, stored.axeCounts,
                            stored.cooponUnlock, stored.upgradeLevels, stored.archievementDatas,
                            stored.questComplateCount);
    CarryOver(gameData.artifactCount, kArtifactSlots, stored.artifactCount, 0);
    CarryOver(gameData.caveClear, kCaveMaps, stored.caveClear, 0);
}

void DM::ApplyStoredRecord(const GameData& stored) {
    CopyStoredScalars(stored);
    CarryOverArrays(stored);
    // A record from outside may point past the tables; bring every index back onto a row.
    if (const int fixes = RecordSanitizer::Sanitize(gameData, Limits()); fixes > 0) {
        engine::LogWarn("data manager: {} field(s) of the loaded record were out of range and were mended",
                        fixes);
    }
    beforeGold = gameData.twig;  // the gold counter starts from the mended amount
}

void DM::LoadAllGameDataFromJson() {
    std::optional<GameData> stored = SaveSystem::LoadGameDataToJson();
    if (!stored) {
        return;
    }
    ApplyStoredRecord(*stored);
    InitSetPlace();
}

void DM::InitGameData() {
    GameData& d = gameData;
    if (d.language != 0) {
        return;
    }
    d.language = DeviceLanguage();
    d.playerGrade = 1;
    d.isShakeCam = 1;
    d.isBGM = 1;
    d.isSFX = 1;
    d.termAgreement = false;
    d.twig = 0;
    d.earnedGold = 0;
    d.apple = 0;
    d.darkGem = 0;
    d.diamond = 0;
    d.juice = 0;
    d.cookie = 0;
    d.premiumRewardDay = kUnsetNetworkDay;
    d.rewardDay = kUnsetNetworkDay;
    d.refreshHuntingPassAdsPerDay = kUnsetNetworkDay;

    d.upgradeLevels.assign(upgradeDatas.size(), 1);
    d.archievementDatas.clear();
    for (std::size_t i = 0; i < archieveInitDatas.size(); ++i) {
        d.archievementDatas.push_back(FreshArchievement(i));
    }
    d.placeUnlock.assign(placeDatas.size(), 0);
    d.hewlingUnlock.assign(HewlingDatas.size(), 0);
    d.otterUnlock.assign(otterDatas.size(), 0);
    d.axeCounts.assign(axeDatas.size(), 0);
    d.cooponUnlock.assign(codeDatas.size(), 0);
    // The first place, hero skin and otter skin are owned, and one axe of grade 0 is held.
    for (std::vector<int32_t>* owned : {&d.placeUnlock, &d.hewlingUnlock, &d.otterUnlock, &d.axeCounts}) {
        if (!owned->empty()) {
            owned->front() = 1;
        }
    }
    d.placeSkinNumber = 0;
    d.hewlingSkinNumber = 0;
    d.otterSkinNumber = 0;
    d.selectedAxeNumber = 0;
    d.selectedAxeSkinNumber = 0;

    d.AdditionalTwigRate = 0.0f;
    d.goldTreePoint = 0;
    d.otterAdventPoint = 0;
    d.juiceRemainingTime = 0;
    d.cookieRemainingTime = 0;
    d.speedRemainingTime = 0;
    d.earnedGoldByGoldtree = 0;
    d.earnedGoldByOtter = 0;
    d.earnedAxeByOtter = 0;
    d.earnedByArchievement = 0;

    d.questComplateCount.assign(questDatas.size(), 0);
    d.questIndex = 0;
    d.id = "0";

    d.forestGrade = 1;
    d.infinityGrade = 1;
    d.infinityScore = 0;
    d.huntingPass = 0;
    d.golemPass = 0;
    d.cardPass = 0;
    d.rateOverReward = 0;
    d.huntingPassAdsPerDayCount = 3;

    d.artifactCount.assign(kArtifactSlots, 0);
    d.caveClear.assign(kCaveMaps, 0);
    d.caveCursor = 0;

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
    ApplyStoredRecord(*gdFromJson);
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
