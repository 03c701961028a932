/*
 * Shows one look of the grid and applies it when pressed. DisplaySlotOnce binds the cell,
 * DisplayFrame reads the chosen look and the held counts from the game data, and SetAxeSkin writes
 * the choice there before the hero and the grid are refreshed from it.
 */
#include "UI/AxeSkinSlot.h"

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/TweeningManager.h"
#include "Object/Player.h"
#include "SaveSystem/SaveSystem.h"
#include "UI/AxeLinks.h"
#include "UI/AxePanelUI.h"
#include "UI/LayoutParts.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"

bool AxeSkinSlot::DisplaySlotOnce(const std::string& axeIconSprite, int32_t nIndex, AxePanelUI& apu,
                                  const AxeLinks& links) {
    // Numbering starts at 1 because 0 stands for no chosen look: grade 4 becomes number 5.
    skinSlotNumber = nIndex + 1;
    LayoutParts find(node(), "axe panel", "ui/axe_look.json");
    engine::Node* selectFrame = find.Node("AxeLookFrame");
    auto* icon = find.Get<engine::UiImage>("AxeLookIcon");
    auto* button = find.Own<engine::UiButton>();
    if (!find.Complete()) {
        return false;
    }
    parts.emplace(Parts{links, apu, *selectFrame});
    icon->sprite = axeIconSprite;
    button->onClick.Subscribe([this] { SetAxeSkin(); });
    return true;
}

void AxeSkinSlot::DisplayFrame() {
    if (!parts) {
        return;
    }
    const DM& dm = parts->links.dm;
    parts->selectFrame.SetActive(dm.gameData.selectedAxeSkinNumber == skinSlotNumber);
    const auto& counts = dm.gameData.axeCounts;
    const std::size_t grade = static_cast<std::size_t>(skinSlotNumber - 1);
    node().SetActive(grade < counts.size() && counts[grade] >= 1);
}

void AxeSkinSlot::SetAxeSkin() {
    if (!parts) {
        return;
    }
    const AxeLinks& l = parts->links;
    l.dm.gameData.selectedAxeSkinNumber = skinSlotNumber;
    l.hero.SetWeaponSprite();
    // The whole grid is redrawn through the panel, since the cell framed until now has to lose its
    // frame.
    parts->panel.DisplayAxeSkinSlot();
    l.tweening.BounceEffect(node());
    l.gm.PlayChangeAxeSound();
    if (l.dm.TablesReady()) {
        SaveSystem::SaveGameDataToJson();
    }
}
