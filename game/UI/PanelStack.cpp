/*
 * Opens and closes HUD panels by node name and keeps the state the back key decides by. Most
 * panels count as open when the view shows them, but the roulette and the gift count by their
 * flags, and the pressed bottom button is remembered in backupBottomBtnIndex. Flags and index
 * therefore have to change together with the panels they stand for. AllClosePanels reads all of
 * this and takes one step per press, ending at the quit panel.
 */
#include "UI/PanelStack.h"

#include <array>
#include <string>

#include "Manager/Singleton/GM.h"
#include "Manager/TweeningManager.h"
#include "UI/HudView.h"
#include "UI/UiLinks.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"

namespace {

// Bottom buttons 0 to 4 and their panels: status, upgrade, axe, skin, shop.
constexpr std::array<const char*, 5> kBottomPanels{"StatusPanel", "UpgradePanel", "AxePanel", "SkinPanel",
                                                   "ShopPanel"};
// The panels the back key's last step hides.
constexpr std::array<const char*, 11> kAllPanels{
    "RewardPanel", "ArchievementPanel", "OptionPanel", "ChallengePanel", "ForestPanel", "InfinityPanel",
    "CavePanel",   "ArtifactPanel",     "UpdatePanel", "ReviewPanel",    "CardPanel"};
// The panels that run a mode's countdown or judging; the back key leaves them while a mode holds the
// buttons, or the routine that starts the mode would stop with the price paid.
constexpr std::array<const char*, 5> kModePanels{"ChallengePanel", "ForestPanel", "InfinityPanel",
                                                 "CavePanel", "CardPanel"};

struct PanelButton {
    const char* button;
    const char* panel;
};
// DisableMissingPanelButtons walks these pairs, so a panel with its own button needs a row here to
// have that button disabled when the view lacks the panel.
constexpr std::array<PanelButton, 13> kPanelButtons{{{"BottomButton0", "StatusPanel"},
                                                     {"BottomButton1", "UpgradePanel"},
                                                     {"BottomButton2", "AxePanel"},
                                                     {"BottomButton3", "SkinPanel"},
                                                     {"BottomButton4", "ShopPanel"},
                                                     {"ChallengeButton", "ChallengePanel"},
                                                     {"ForestButton", "ForestPanel"},
                                                     {"InfinityButton", "InfinityPanel"},
                                                     {"CaveButton", "CavePanel"},
                                                     {"CardButton", "CardPanel"},
                                                     {"RewardButton", "RewardPanel"},
                                                     {"ArchievementButton", "ArchievementPanel"},
                                                     {"OptionButton", "OptionPanel"}}};

constexpr float kIconPressedScale = 0.8f;
constexpr float kIconSeconds = 0.2f;

bool IsModePanel(std::string_view name) {
    for (const char* m : kModePanels) {
        if (name == m) {
            return true;
        }
    }
    return false;
}

}  // namespace

void PanelStack::DisableMissingPanelButtons() const {
    for (const PanelButton& pb : kPanelButtons) {
        if (view.Panel(pb.panel) == nullptr) {
            view.SetButtonInteractable(pb.button, false);
        }
    }
}

// --- bottom bar ----------------------------------------------------------------------------------

void PanelStack::OpenBottom(int index) {
    // The idle value is 100, so the range test keeps it from counting as a repeated press. With
    // panel 2 open, button 2 closes it and puts the index back to 100, while button 3 falls
    // through and switches panels.
    if (index <= 4 && index == backupBottomBtnIndex) {
        backupBottomBtnIndex = kNoBottomPanel;
        CloseBottom(index);
        return;
    }
    backupBottomBtnIndex = index;
    // One pass shows the chosen panel and restores the other four with their buttons and icons, so
    // the panel open before needs no close call of its own.
    for (int j = 0; j < static_cast<int>(kBottomPanels.size()); ++j) {
        const bool chosen = j == index;
        view.ShowPanel(kBottomPanels[static_cast<size_t>(j)], chosen);
        const std::string suffix = std::to_string(j);
        if (engine::Node* button = view.Find("BottomButton" + suffix)) {
            if (auto* img = button->GetComponent<engine::UiImage>()) {
                img->spriteOverride = chosen ? "sprites/ui/bottom_close.svg" : "";
            }
        }
        if (engine::Node* icon = view.Find("BottomIcon" + suffix)) {
            links.tweens.Scale(*icon, chosen ? kIconPressedScale : 1.0f, kIconSeconds);
        }
    }
    links.gm.PlayToggleSound();
    BlurActivate();
}

void PanelStack::CloseBottom(int n) {
    // An index outside the table, the idle 100 included, changes nothing: no blur is cleared and
    // no sound plays.
    if (n < 0 || n >= static_cast<int>(kBottomPanels.size())) {
        return;
    }
    view.ShowPanel(kBottomPanels[static_cast<size_t>(n)], false);
    IconBack(n);
    if (engine::Node* button = view.Find("BottomButton" + std::to_string(n))) {
        if (auto* img = button->GetComponent<engine::UiImage>()) {
            img->spriteOverride.clear();
        }
    }
    BlurDeactivate();
    links.gm.PlayToggleSound();
}

void PanelStack::IconBack(int n) const {
    if (engine::Node* icon = view.Find("BottomIcon" + std::to_string(n))) {
        links.tweens.Scale(*icon, 1.0f, kIconSeconds);
    }
}

void PanelStack::CloseBottomPanel(int n) {
    // As a second press of its bottom button: that button must not still count the panel as open, or
    // its next press would only restore the button.
    if (backupBottomBtnIndex == n) {
        // Only a matching index is reset: closing panel 1 while 3 is recorded leaves 3 counted as
        // open.
        backupBottomBtnIndex = kNoBottomPanel;
    }
    CloseBottom(n);
}

// --- the other panels ----------------------------------------------------------------------------

void PanelStack::Open(std::string_view panel, std::string_view button, bool blur) {
    if (!button.empty()) {
        if (engine::Node* b = view.Find(button)) {
            links.tweening.BounceEffect(*b);
        }
    }
    view.ShowPanel(panel, true);
    if (blur) {
        BlurActivate();
    }
    links.gm.PlayToggleSound();
}

void PanelStack::Close(std::string_view panel, bool clearBlur) {
    view.ShowPanel(panel, false);
    if (clearBlur) {
        BlurDeactivate();
    }
    links.gm.PlayToggleSound();
}

// Plays no sound and leaves the blur alone; the back key plays the sound itself after calling
// this.
void PanelStack::CloseRoulette() {
    view.ShowPanel("RoulettePanel", false);
    isOpenRoulettePanel = false;
}

// Shows the gift's close control and sets the flag that lets the back key dismiss the gift. The
// flag is set even when the control's node is not found, so the back key can still close the gift
// then.
void PanelStack::EnableGiftCloseButton() {
    if (engine::Node* close = view.Panel("GiftCloseButton")) {
        close->SetActive(true);
        links.tweening.BounceEffect(*close);
    }
    isOpenGiftAxePanel = true;
}

// The flag has to drop along with the panel: left set, it would keep isAllClose false, and the
// back key would spend a press on a gift that is no longer shown.
void PanelStack::CloseGiftForOtterGift() {
    view.ShowPanel("GiftPanel", false);
    view.ShowPanel("GiftCloseButton", false);
    isOpenGiftAxePanel = false;
}

// The blur's node is not switched on or off; its image is tinted and made a raycast target. The
// alpha 0x88 is 136 of 255, a little over half opaque.
void PanelStack::BlurActivate() const {
    if (engine::Node* blur = view.Find("BlurPanel")) {
        if (auto* img = blur->GetComponent<engine::UiImage>()) {
            img->raycastTarget = true;
            img->color = engine::Color::FromRgba8(0x1A, 0x12, 0x0B, 0x88);
        }
    }
}

// Zero alpha alone would not do: an invisible image that still took raycasts could catch presses
// meant for the stage behind it.
void PanelStack::BlurDeactivate() const {
    if (engine::Node* blur = view.Find("BlurPanel")) {
        if (auto* img = blur->GetComponent<engine::UiImage>()) {
            img->raycastTarget = false;
            img->color = engine::Color::FromRgba8(0x1A, 0x12, 0x0B, 0x00);
        }
    }
}

// --- the back key --------------------------------------------------------------------------------

bool PanelStack::isOpenBottomPanel() const {
    for (const char* name : kBottomPanels) {
        if (view.PanelShown(name)) {
            return true;
        }
    }
    return false;
}

bool PanelStack::isOpenCloundPanel() const {
    return view.PanelShown("CloudPanel");
}

bool PanelStack::isOpenCouponPanel() const {
    return view.PanelShown("CooponPanel");
}

bool PanelStack::isOpenLangSetPanel() const {
    return view.PanelShown("LanguagePanel");
}

bool PanelStack::isOpenEchoPanel() const {
    return view.PanelShown("EchoPanel");
}

// True when at least one panel of kAllPanels is shown. The bottom panels, the roulette and the
// gift are not in that list and are asked for separately.
bool PanelStack::allPanelsState() const {
    for (const char* name : kAllPanels) {
        if (view.PanelShown(name)) {
            return true;
        }
    }
    return false;
}

// Roulette and gift enter here by their flags, not by what the view shows, which is why
// AllClosePanels looks at the view once more before it brings up the quit panel.
bool PanelStack::isAllClose() const {
    return !isOpenBottomPanel() && !isOpenCloundPanel() && !isOpenCouponPanel() && !isOpenLangSetPanel() &&
           !isOpenEchoPanel() && !isOpenRoulettePanel && !isOpenGiftAxePanel && !allPanelsState();
}

// The order of the tests is the order of closing. With the language panel shown over the option
// panel, the first press hides only the language panel; the second reaches the sweep over
// kAllPanels and hides the option panel.
void PanelStack::AllClosePanels(bool modesHeld) {
    if (view.PanelShown("QuitPanel")) {
        links.gm.PlayToggleSound();
        view.ShowPanel("QuitPanel", false);
        return;
    }
    // The artifact collection stands over the status sheet it was opened from: it goes first.
    if (view.PanelShown("ArtifactPanel")) {
        links.gm.PlayToggleSound();
        view.ShowPanel("ArtifactPanel", false);
        return;
    }
    const bool giftShown = view.PanelShown("GiftPanel");
    if (!isAllClose()) {
        if (isOpenBottomPanel()) {
            if (giftShown) {
                // Its contents are still being shown until its close control appears.
                if (isOpenGiftAxePanel) {
                    CloseGiftForOtterGift();
                }
                // Returns whether or not the gift was closed: the bottom panel underneath waits
                // for the next press, and no toggle sound is played here.
                return;
            }
            if (backupBottomBtnIndex <= 4) {
                CloseBottom(backupBottomBtnIndex);
                backupBottomBtnIndex = kNoBottomPanel;
            }
        } else if (isOpenCloundPanel()) {
            view.ShowPanel("CloudPanel", false);
        } else if (isOpenCouponPanel()) {
            view.ShowPanel("CooponPanel", false);
        } else if (isOpenLangSetPanel()) {
            view.ShowPanel("LanguagePanel", false);
        } else if (isOpenEchoPanel()) {
            view.ShowPanel("EchoPanel", false);  // leaving echo mode belongs to the echo panel once it exists
        } else if (isOpenRoulettePanel) {
            if (giftShown) {
                if (isOpenGiftAxePanel) {
                    CloseGiftForOtterGift();
                }
                return;
            }
            CloseRoulette();
        } else if (isOpenGiftAxePanel) {
            CloseGiftForOtterGift();
        } else {
            // Every other reason for isAllClose to be false was ruled out above, so at least one
            // of these panels is shown. They are hidden in one sweep, not one per press.
            for (const char* name : kAllPanels) {
                if (modesHeld && IsModePanel(name)) {
                    continue;  // a countdown or a judging runs on it
                }
                view.ShowPanel(name, false);
            }
            BlurDeactivate();
        }
        links.gm.PlayToggleSound();
        return;
    }
    // A gift or roulette shown without its flag set gets this far. The press is then ignored, so
    // the quit panel does not come up along with it.
    if (!giftShown && !view.PanelShown("RoulettePanel")) {
        links.gm.PlayToggleSound();
        view.ShowPanel("QuitPanel", true);
    }
}
