#pragma once

#include "engine/core/RoutineRunner.h"
#include "engine/scene/Component.h"

struct PlaceData;
class StageBackdrop;

// Draws the scenery behind the tree: the selected place, the timed modes' own places, and the night
// flash of a lightning strike. The pictures go to the stage's backdrop.
class PlaceManager : public engine::Component {
public:
    void Awake() override;

    // Takes the place row to show (kept by reference: rows live as long as the data manager) and shows
    // its day picture.
    void SetPlace(const PlaceData& placeData);
    // Shows the current place's day background.
    void SetPlaceDay();
    // Shows the current place's night background.
    void SetPlaceNight();
    // The timed modes' places: the player's place is kept aside and the mode's day picture shown.
    void SetChallengePlace();
    void SetForestPlace();
    void SetInfinityPlace();
    // The cave boss's lair for the last map (`lastCavePlace` true), the crystal cave for every other.
    void SetCavePlace(bool lastCavePlace);
    // Flashes the scenery (lightning): night, day, night, day, 0.1 s apart. A strike during a flash
    // starts it over.
    void StartBGEffect();
    // Keeps the current place aside before a mode switches the scenery.
    void BackupPlace();
    // Brings back the place kept aside before the mode.
    void RestoreBackupPlace();
    // The player's newly chosen place: shown now, or, while a mode's place stands, the one the mode comes
    // back to.
    void SetPlayerPlace(const PlaceData& placeData);

    // The backdrop drawing the pictures; found in the scene when first needed.
    StageBackdrop* backdrop = nullptr;

    // The place kept aside by BackupPlace; null when none.
    const PlaceData* backupPd = nullptr;
    // The place being shown; null before the first SetPlace.
    const PlaceData* pd = nullptr;

    // The modes' places (designer rows); taken from the data manager when first needed.
    const PlaceData* challengePd = nullptr;
    const PlaceData* forestPd = nullptr;
    const PlaceData* infinityPd = nullptr;
    const PlaceData* cavePd = nullptr;
    const PlaceData* caveBossPd = nullptr;

    // Time between the flash's steps.
    static constexpr double kFlashStep = 0.1;

private:
    void Show(bool night);
    void SetModePlace(const PlaceData* modePlace);
    bool IsModePlace(const PlaceData* place) const;
    void FindReferences();
    engine::Routine Flash();

    engine::RoutineId flash;
};
