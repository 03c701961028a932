/*
 * Switches the backdrop between places, with the shown one in pd and at most one set aside in
 * backupPd. Scenery changes go through Show, which passes on both pictures and picks day or night.
 * Entering a mode sets the player's place aside until RestoreBackupPlace. The flash changes only
 * day and night, so it follows whatever pd is at each step.
 */
#include "Manager/PlaceManager.h"

#include "Manager/Singleton/DM.h"
#include "SaveSystem/Scriptable/PlaceData.h"
#include "Stage/StageBackdrop.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

void PlaceManager::Awake() {
    FindReferences();
}

void PlaceManager::FindReferences() {
    // The data manager may show the saved place before this component wakes.
    if (backdrop == nullptr)
        backdrop = node().GetScene().FindComponent<StageBackdrop>(true);
    // The five rows are taken together, so challengePd alone tells whether that has happened.
    if (challengePd == nullptr && DM::inst != nullptr) {
        const DM& dm = *DM::inst;
        challengePd = &dm.challengePlace;
        forestPd = &dm.forestPlace;
        infinityPd = &dm.infinityPlace;
        cavePd = &dm.cavePlace;
        caveBossPd = &dm.caveBossPlace;
    }
}

void PlaceManager::SetPlace(const PlaceData& placeData) {
    pd = &placeData;
    SetPlaceDay();
}

void PlaceManager::SetPlaceDay() {
    Show(false);
}

void PlaceManager::SetPlaceNight() {
    Show(true);
}

void PlaceManager::Show(bool night) {
    FindReferences();
    // Without a backdrop nothing is drawn, but pd stays set and a later call shows it.
    if (backdrop == nullptr || pd == nullptr)
        return;
    backdrop->SetPictures(pd->PlaceSpriteDay, pd->PlaceSpriteNight);
    backdrop->ShowNight(night);
}

bool PlaceManager::IsModePlace(const PlaceData* place) const {
    // Compares addresses, not contents. The null test keeps an unset pd from matching mode rows
    // that are still null.
    return place != nullptr && (place == challengePd || place == forestPd || place == infinityPd ||
                                place == cavePd || place == caveBossPd);
}

void PlaceManager::SetModePlace(const PlaceData* modePlace) {
    if (modePlace == nullptr) {
        engine::LogError("place manager: the modes' places are not loaded");
        return;
    }
    // A mode entered from another mode's place keeps the player's own place to come back to.
    if (!IsModePlace(pd))
        BackupPlace();
    SetPlace(*modePlace);
}

void PlaceManager::SetChallengePlace() {
    FindReferences();
    SetModePlace(challengePd);
}

void PlaceManager::SetForestPlace() {
    FindReferences();
    SetModePlace(forestPd);
}

void PlaceManager::SetInfinityPlace() {
    FindReferences();
    SetModePlace(infinityPd);
}

void PlaceManager::SetCavePlace(bool lastCavePlace) {
    FindReferences();
    SetModePlace(lastCavePlace ? caveBossPd : cavePd);
}

void PlaceManager::StartBGEffect() {
    routines.Stop(flash);
    flash = routines.Start(Flash());
}

engine::Routine PlaceManager::Flash() {
    // Night at 0 s, day at 0.1, night at 0.2, day at 0.3: the flash ends on day even if night was
    // showing before.
    SetPlaceNight();
    co_await engine::Seconds{kFlashStep};
    SetPlaceDay();
    co_await engine::Seconds{kFlashStep};
    SetPlaceNight();
    co_await engine::Seconds{kFlashStep};
    SetPlaceDay();
}

void PlaceManager::BackupPlace() {
    backupPd = pd;
}

void PlaceManager::RestoreBackupPlace() {
    if (backupPd != nullptr) {
        SetPlace(*backupPd);
        // Cleared so that a second restore does nothing.
        backupPd = nullptr;
    }
}

void PlaceManager::SetPlayerPlace(const PlaceData& placeData) {
    FindReferences();
    if (IsModePlace(pd)) {
        backupPd = &placeData;
        return;
    }
    SetPlace(placeData);
}
