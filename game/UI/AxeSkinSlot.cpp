#include "UI/AxeSkinSlot.h"

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/TweeningManager.h"
#include "Object/Player.h"
#include "SaveSystem/SaveSystem.h"
#include "UI/AxeLinks.h"
#include "UI/AxePanelUI.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"

void AxeSkinSlot::DisplaySlotOnce(const std::string& axeIconSprite, int32_t nIndex, AxePanelUI& apu) {
    panel = &apu;
    skinSlotNumber = nIndex + 1;
    selectFrame = node().FindDescendant("AxeLookFrame");
    if (engine::Node* icon = node().FindDescendant("AxeLookIcon")) {
        if (auto* image = icon->GetComponent<engine::UiImage>()) {
            image->sprite = axeIconSprite;
        }
    }
    if (auto* button = node().GetComponent<engine::UiButton>()) {
        button->onClick.Subscribe([this] { SetAxeSkin(); });
    }
}

void AxeSkinSlot::DisplayFrame() {
    const AxeLinks* l = panel != nullptr ? panel->Links() : nullptr;
    if (l == nullptr) {
        return;
    }
    if (selectFrame != nullptr) {
        selectFrame->SetActive(l->dm.gameData.selectedAxeSkinNumber == skinSlotNumber);
    }
    const auto& counts = l->dm.gameData.axeCounts;
    const std::size_t grade = static_cast<std::size_t>(skinSlotNumber - 1);
    node().SetActive(grade < counts.size() && counts[grade] >= 1);
}

void AxeSkinSlot::SetAxeSkin() {
    const AxeLinks* l = panel != nullptr ? panel->Links() : nullptr;
    if (l == nullptr) {
        return;
    }
    l->dm.gameData.selectedAxeSkinNumber = skinSlotNumber;
    l->hero.SetWeaponSprite();
    panel->DisplayAxeSkinSlot();
    l->tweening.BounceEffect(node());
    l->gm.PlayChangeAxeSound();
    if (l->dm.TablesReady()) {
        SaveSystem::SaveGameDataToJson();
    }
}
