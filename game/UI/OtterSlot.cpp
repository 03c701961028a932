/*
 * Supplies the skin-slot base with what is particular to otter skins. Price, picture, name and
 * bonus text come from the bound OtterData row, while the unlock list and the worn number are
 * references into the data manager's gameData. SetOtterDataOnce has to run first, since the row
 * accessors dereference data unchecked.
 */
#include "UI/OtterSlot.h"

#include "Manager/Singleton/DM.h"
#include "Object/Otter.h"
#include "Object/Player.h"
#include "SaveSystem/Scriptable/OtterData.h"
#include "UI/SkinLinks.h"

bool OtterSlot::SetOtterDataOnce(int32_t index, const OtterData& rowData, SkinPanelUI& skinUI,
                                 const SkinLinks& links, float slotSize) {
    // The row is kept by address, so the table it lies in must outlive the slot.
    data = &rowData;
    return Bind(index, skinUI, links, slotSize);
}

std::size_t OtterSlot::TableRows() const {
    return Links().dm.otterDatas.size();
}

int32_t OtterSlot::Price() const {
    return data->SkinPrice;
}

const std::string& OtterSlot::Picture() const {
    return data->uiSprite;
}

const std::string& OtterSlot::Name(int32_t language) const {
    return data->Name(language);
}

std::string OtterSlot::Description() const {
    if (Row() == 0) {
        return Translated("skinbasic");
    }
    std::string text;
    if (data->criticalAdd > 0) {
        text += BonusLine(Translated("skincritical"), std::to_string(data->criticalAdd));
    }
    // The line break goes in only between two bonuses, so a skin with one has no blank line.
    if (data->criticalAdd > 0 && data->criticalPowerAdd > 0) {
        text += "\n";
    }
    if (data->criticalPowerAdd > 0) {
        text += BonusLine(Translated("skincriticalMulti"), std::to_string(data->criticalPowerAdd));
    }
    return text;
}

std::vector<int32_t>& OtterSlot::Unlock() const {
    return Links().dm.gameData.otterUnlock;
}

int32_t& OtterSlot::Worn() const {
    return Links().dm.gameData.otterSkinNumber;
}

void OtterSlot::Wear() const {
    Links().otter.SetSkin(Row());
}

void OtterSlot::RecomputeBonuses() const {
    Links().hero.SetSkinAddedOtter();
}
