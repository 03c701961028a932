#include "Manager/PlaceManager.h"

void PlaceManager::SetPlace(const PlaceData& placeData) {
    pd = &placeData;
    SetPlaceDay();
}

void PlaceManager::SetPlaceDay() {}

void PlaceManager::SetPlaceNight() {}

void PlaceManager::StartBGEffect() {}

void PlaceManager::BackupPlace() {
    backupPd = pd;
}

void PlaceManager::RestoreBackupPlace() {
    if (backupPd != nullptr) {
        SetPlace(*backupPd);
        backupPd = nullptr;
    }
}
