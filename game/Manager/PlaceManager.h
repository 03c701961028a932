#pragma once

#include "engine/scene/Component.h"

struct PlaceData;

// Draws the scenery behind the tree. For now it only remembers the place it was given; the pictures
// arrive with the skins and places work.
class PlaceManager : public engine::Component {
public:
    // Takes the place row to show (kept by reference: rows live as long as the data manager).
    void SetPlace(const PlaceData& placeData);
    // Shows the current place's day background.
    void SetPlaceDay();
    // Shows the current place's night background.
    void SetPlaceNight();
    // Flashes the scenery (lightning).
    void StartBGEffect();
    // Keeps the current place aside before a mode switches the scenery.
    void BackupPlace();
    // Brings back the place kept aside before the mode.
    void RestoreBackupPlace();

    // The place kept aside by BackupPlace; null when none.
    const PlaceData* backupPd = nullptr;

    // The place being shown; null before the first SetPlace.
    const PlaceData* pd = nullptr;
};
