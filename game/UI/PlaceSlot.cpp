/*
 * Supplies the skin-slot base with what is particular to places. Texts, price and the day picture
 * come from the bound PlaceData row, and unlocks and the worn number are references into the data
 * manager's gameData. Wearing a place goes through the place manager, its bonuses through the
 * player. SetPlaceDataOnce has to run first, since the row accessors dereference data unchecked.
 */
#include "UI/PlaceSlot.h"

#include "Manager/PlaceManager.h"
#include "Manager/Singleton/DM.h"
#include "Object/Player.h"
#include "SaveSystem/Scriptable/PlaceData.h"
#include "UI/SkinLinks.h"

bool PlaceSlot::SetPlaceDataOnce(int32_t index, const PlaceData& rowData, SkinPanelUI& skinUI,
                                 const SkinLinks& links, float slotSize) {
    data = &rowData;
    return Bind(index, skinUI, links, slotSize);
}

std::size_t PlaceSlot::TableRows() const {
    return Links().dm.placeDatas.size();
}

int32_t PlaceSlot::Price() const {
    return data->PlacePrice;
}

const std::string& PlaceSlot::Picture() const {
    return data->PlaceSpriteDay;
}

const std::string& PlaceSlot::Name(int32_t language) const {
    return data->Name(language);
}

std::string PlaceSlot::Description() const {
    // Every place, the first one too, tells both of its bonuses.
    const float goldPercent = data->addGoldRate * 100.0f;
    // The apple rate is printed as stored, while the gold rate is a fraction turned into percent:
    // 0.25 becomes 25.
    return BonusLine(Translated("skinapplerate"), ShortestPlain(data->addAppleDropRate)) + "\n" +
           BonusLine(Translated("skingoldrate"), ShortestPlain(goldPercent));
}

std::vector<int32_t>& PlaceSlot::Unlock() const {
    return Links().dm.gameData.placeUnlock;
}

int32_t& PlaceSlot::Worn() const {
    return Links().dm.gameData.placeSkinNumber;
}

void PlaceSlot::Wear() const {
    Links().places.SetPlayerPlace(*data);
}

void PlaceSlot::RecomputeBonuses() const {
    Links().hero.SetSkinAddedPlace();
}
