#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "UI/SkinSlot.h"

struct OtterData;

// One otter skin of the skins panel, with its critical bonuses.
class OtterSlot : public SkinSlot {
public:
    // Binds the slot to row `index` once, when the panel starts; false (logged) when the row's layout
    // lacks a node: the slot then stays idle.
    bool SetOtterDataOnce(int32_t index, const OtterData& rowData, SkinPanelUI& skinUI,
                          const SkinLinks& links, float slotSize);
    void DisplayOtterSlot() { DisplaySlot(); }
    void SelectOtterSkin() { SelectSkin(); }
    void GetOtterSkin() { BuySkin(); }

protected:
    std::size_t TableRows() const override;
    int32_t Price() const override;
    const std::string& Picture() const override;
    const std::string& Name(int32_t language) const override;
    std::string Description() const override;
    std::vector<int32_t>& Unlock() const override;
    int32_t& Worn() const override;
    void Wear() const override;
    void RecomputeBonuses() const override;

private:
    const OtterData* data = nullptr;
};
