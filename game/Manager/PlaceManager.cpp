#include "Manager/PlaceManager.h"

void PlaceManager::SetPlace(const PlaceData& placeData) {
    pd = &placeData;
    SetPlaceDay();
}

void PlaceManager::SetPlaceDay() {}

void PlaceManager::SetPlaceNight() {}
