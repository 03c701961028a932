/*
 * Feeds a skin slot from one HewlingData row and the player's game data. SetHewlingDataOnce has to
 * come first, since the price, picture, name and description read the row through the pointer it
 * stores. Unlock and Worn hand out references into the game data, so writing through them changes
 * it directly.
 */
#include "UI/HewlingSlot.h"

#include "Manager/Singleton/DM.h"
#include "Object/Player.h"
#include "SaveSystem/Scriptable/HewlingData.h"
#include "UI/SkinLinks.h"

bool HewlingSlot::SetHewlingDataOnce(int32_t index, const HewlingData& rowData, SkinPanelUI& skinUI,
                                     const SkinLinks& links, float slotSize) {
    // Only the address is kept, so the row must outlive the slot. It is set before Bind so that
    // the row's accessors already work while Bind runs.
    data = &rowData;
    return Bind(index, skinUI, links, slotSize);
}

std::size_t HewlingSlot::TableRows() const {
    return Links().dm.HewlingDatas.size();
}

int32_t HewlingSlot::Price() const {
    return data->SkinPrice;
}

const std::string& HewlingSlot::Picture() const {
    return data->uiSprite;
}

const std::string& HewlingSlot::Name(int32_t language) const {
    return data->Name(language);
}

std::string HewlingSlot::Description() const {
    if (Row() == 0) {
        return Translated("skinbasic");
    }
    std::string text;
    if (data->powerkickAdd > 0) {
        text += BonusLine(Translated("skinpowerswing"), std::to_string(data->powerkickAdd));
    }
    // The break goes in only between two bonuses, so a single bonus leaves no empty line.
    if (data->powerkickAdd > 0 && data->powerswingScaleAdd > 0) {
        text += "\n";
    }
    if (data->powerswingScaleAdd > 0) {
        text += BonusLine(Translated("skinpowerswingm"), std::to_string(data->powerswingScaleAdd));
    }
    return text;
}

std::vector<int32_t>& HewlingSlot::Unlock() const {
    return Links().dm.gameData.hewlingUnlock;
}

int32_t& HewlingSlot::Worn() const {
    return Links().dm.gameData.hewlingSkinNumber;
}

void HewlingSlot::Wear() const {
    Links().hero.SetSkin(Row());
}

void HewlingSlot::RecomputeBonuses() const {
    Links().hero.SetSkinAddedHewling();
}
