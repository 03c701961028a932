/*
 * Opens and closes panels by node name and decides what one press of the back key closes.
 * PanelNode finds the node, PanelShown and ShowPanel build on it, and a name that is not found
 * reads as closed and is ignored when shown. On the bottom bar, opening one panel hides the other
 * four, and backupBottomBtnIndex remembers the choice. Open state is read from the nodes, except
 * that the roulette and the gift rely on flags. AllClosePanels takes away one layer per call and
 * offers to quit when nothing is left.
 */
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "UI/UIManager.h"
#include "engine/platform/Device.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiButton.h"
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

// Ties a button to its panel, so that DisablePanelButtons can switch off the buttons whose panel
// is not found. GoldTreeButton is not in the table, since UseGoldTree starts its mode without a
// panel.
struct PanelButton {
    const char* button;
    const char* panel;
};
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
        // The name is a string_view, so this compares the characters and not the pointers.
        if (name == m) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Tries Find first and then searches the whole scene from its root, so a panel that Find does not
// reach can still be used. Null means that neither search found the name.
engine::Node* UIManager::PanelNode(std::string_view name) const {
    if (engine::Node* n = Find(name)) {
        return n;
    }
    engine::Scene* scene = ctx().scene;
    return scene != nullptr ? scene->Root().FindDescendant(name) : nullptr;
}

// A panel that is active itself but sits under an inactive parent counts as closed, because
// ActiveInHierarchy takes the parents into account.
bool UIManager::PanelShown(std::string_view name) const {
    engine::Node* n = PanelNode(name);
    return n != nullptr && n->ActiveInHierarchy();
}

void UIManager::ShowPanel(std::string_view name, bool on) {
    if (engine::Node* n = PanelNode(name)) {
        n->SetActive(on);
    }
}

// Buttons of panels this build does not have yet stay visible but disabled.
void UIManager::DisablePanelButtons() {
    for (const PanelButton& pb : kPanelButtons) {
        if (PanelNode(pb.panel) == nullptr) {
            SetButtonInteractable(pb.button, false);
        }
    }
}

// --- bottom bar ----------------------------------------------------------------------------------

void UIManager::OpenBottomPanels(int index) {
    // A second tap on the open button closes its panel: with 3 open, index 3 ends here, while
    // index 1 goes on to swap the panels. The record is cleared as well, so the next tap on 3
    // opens the panel again.
    if (index <= 4 && index == backupBottomBtnIndex) {
        backupBottomBtnIndex = kNoBottomPanel;
        CloseBottomPanel(index);
        return;
    }
    backupBottomBtnIndex = index;
    engine::Tweens* tweens = ctx().tweens;
    // The pass covers all five buttons, so the previous panel, its close picture and its small
    // icon are reset in the same loop that sets the new ones. An index outside 0 to 4 matches none
    // and hides them all.
    for (int j = 0; j < static_cast<int>(kBottomPanels.size()); ++j) {
        const bool chosen = j == index;
        ShowPanel(kBottomPanels[static_cast<size_t>(j)], chosen);
        const std::string suffix = std::to_string(j);
        if (engine::Node* button = Find("BottomButton" + suffix)) {
            if (auto* img = button->GetComponent<engine::UiImage>()) {
                img->spriteOverride = chosen ? "sprites/ui/bottom_close.svg" : "";
            }
        }
        if (engine::Node* icon = Find("BottomIcon" + suffix); icon != nullptr && tweens != nullptr) {
            tweens->Scale(*icon, chosen ? kIconPressedScale : 1.0f, kIconSeconds);
        }
    }
    PlaySound(&GM::PlayToggleSound);
    BlurActivate();
}

// Leaves backupBottomBtnIndex alone; OpenBottomPanels and AllClosePanels clear it themselves. An
// index outside the bar returns before it can reach the array.
void UIManager::CloseBottomPanel(int n) {
    if (n < 0 || n >= static_cast<int>(kBottomPanels.size())) {
        return;
    }
    ShowPanel(kBottomPanels[static_cast<size_t>(n)], false);
    const std::string suffix = std::to_string(n);
    if (engine::Node* icon = Find("BottomIcon" + suffix); icon != nullptr && ctx().tweens != nullptr) {
        ctx().tweens->Scale(*icon, 1.0f, kIconSeconds);
    }
    if (engine::Node* button = Find("BottomButton" + suffix)) {
        if (auto* img = button->GetComponent<engine::UiImage>()) {
            img->spriteOverride.clear();
        }
    }
    BlurDeactivate();
    PlaySound(&GM::PlayToggleSound);
}

namespace {
// Brings a bottom icon back to full size for the close methods that name their panel directly.
void IconBack(engine::Tweens* tweens, engine::Node* icon) {
    if (tweens != nullptr && icon != nullptr) {
        tweens->Scale(*icon, 1.0f, kIconSeconds);
    }
}
}  // namespace

void UIManager::CloseStatusPanel() {
    ShowPanel("StatusPanel", false);
    IconBack(ctx().tweens, Find("BottomIcon0"));
    BlurDeactivate();
    PlaySound(&GM::PlayToggleSound);
}

void UIManager::CloseUpgradePanel() {
    ShowPanel("UpgradePanel", false);
    IconBack(ctx().tweens, Find("BottomIcon1"));
    BlurDeactivate();
    PlaySound(&GM::PlayToggleSound);
}

void UIManager::CloseAxePanel() {
    // AxeSkinPanel is hidden along with the axe panel, so it cannot stay on screen alone.
    ShowPanel("AxeSkinPanel", false);
    ShowPanel("AxePanel", false);
    IconBack(ctx().tweens, Find("BottomIcon2"));
    BlurDeactivate();
    PlaySound(&GM::PlayToggleSound);
}

void UIManager::CloseSkinPanel() {
    ShowPanel("SkinPanel", false);
    IconBack(ctx().tweens, Find("BottomIcon3"));
    BlurDeactivate();
    PlaySound(&GM::PlayToggleSound);
}

void UIManager::CloseShopPanel() {
    ShowPanel("ShopPanel", false);
    IconBack(ctx().tweens, Find("BottomIcon4"));
    BlurDeactivate();
    PlaySound(&GM::PlayToggleSound);
}

// --- the other panels ----------------------------------------------------------------------------

void UIManager::OpenRewardPanel() {
    BounceEffect(Find("RewardButton"));
    ShowPanel("RewardPanel", true);
    // The blur goes on with the panel and comes off in CloseRewardPanel; without the second call
    // the dark layer would stay and keep taking input.
    BlurActivate();
    PlaySound(&GM::PlayToggleSound);
}

void UIManager::CloseRewardPanel() {
    ShowPanel("RewardPanel", false);
    BlurDeactivate();
    PlaySound(&GM::PlayToggleSound);
}

void UIManager::OpenArchievementPanel() {
    BounceEffect(Find("ArchievementButton"));
    ShowPanel("ArchievementPanel", true);
    BlurActivate();
    PlaySound(&GM::PlayToggleSound);
}

void UIManager::CloseArchievementPanel() {
    ShowPanel("ArchievementPanel", false);
    BlurDeactivate();
    PlaySound(&GM::PlayToggleSound);
}

void UIManager::OpenOptionPanel() {
    BounceEffect(Find("OptionButton"));
    ShowPanel("OptionPanel", true);
    PlaySound(&GM::PlayToggleSound);
}

void UIManager::CloseOptionPanel() {
    ShowPanel("OptionPanel", false);
    BlurDeactivate();
    PlaySound(&GM::PlayToggleSound);
}

// Shared by the four mode panels. The blur layer is not used here, and their own close methods do
// not touch it either.
void UIManager::OpenModePanel(const char* panel, const char* button) {
    BounceEffect(Find(button));
    ShowPanel(panel, true);
    PlaySound(&GM::PlayToggleSound);
}

void UIManager::OpenChallengePanel() {
    OpenModePanel("ChallengePanel", "ChallengeButton");
}

void UIManager::CloseChallengePanel() {
    ShowPanel("ChallengePanel", false);
    PlaySound(&GM::PlayToggleSound);
}

void UIManager::OpenForestPanel() {
    OpenModePanel("ForestPanel", "ForestButton");
}

void UIManager::CloseForestPanel() {
    ShowPanel("ForestPanel", false);
    PlaySound(&GM::PlayToggleSound);
}

void UIManager::OpenInfinityPanel() {
    OpenModePanel("InfinityPanel", "InfinityButton");
}

void UIManager::CloseInfinityPanel() {
    ShowPanel("InfinityPanel", false);
    PlaySound(&GM::PlayToggleSound);
}

void UIManager::OpenCavePanel() {
    OpenModePanel("CavePanel", "CaveButton");
}

void UIManager::CloseCavePanel() {
    ShowPanel("CavePanel", false);
    PlaySound(&GM::PlayToggleSound);
}

void UIManager::OpenCooponPanel() {
    ShowPanel("CooponPanel", true);
    PlaySound(&GM::PlayToggleSound);
}

void UIManager::CloseCooponPanel() {
    ShowPanel("CooponPanel", false);
    PlaySound(&GM::PlayToggleSound);
}

void UIManager::OpenArtifactPanel() {
    PlaySound(&GM::PlayToggleSound);
    ShowPanel("ArtifactPanel", true);
}

void UIManager::CloseArtifactPanel() {
    PlaySound(&GM::PlayToggleSound);
    ShowPanel("ArtifactPanel", false);
}

void UIManager::OpenQuitPanel() {
    PlaySound(&GM::PlayToggleSound);
    ShowPanel("QuitPanel", true);
}

void UIManager::CloseQuitPanel() {
    PlaySound(&GM::PlayToggleSound);
    ShowPanel("QuitPanel", false);
}

void UIManager::QuitGame() {
    if (engine::Device* device = ctx().device) {
        device->Quit();
    }
}

void UIManager::OpenReview() {
    // A pending opening is cancelled first, so repeated calls give one panel, one second after the
    // last call.
    routines.Stop(openReviewRoutine);
    openReviewRoutine = routines.Start(OpenReviewLater());
}

engine::Routine UIManager::OpenReviewLater() {
    co_await engine::Seconds{1.0f};
    OpenReviewPanel();
}

void UIManager::OpenReviewPanel() {
    // The review is marked as done when the panel appears, whether or not the player goes on to
    // the store.
    if (DM::inst != nullptr) {
        DM::inst->SetDidReview();
    }
    if (reviewPanel != nullptr) {
        reviewPanel->SetActive(true);
    } else {
        ShowPanel("ReviewPanel", true);
    }
}

void UIManager::OpenStoreReview() {
    if (engine::Device* device = ctx().device) {
        device->OpenLink("https://lumbrith.example/store");
    }
    ShowPanel("ReviewPanel", false);
    PlaySound(&GM::PlayToggleSound);
}

void UIManager::CloseReviewPanel() {
    ShowPanel("ReviewPanel", false);
    PlaySound(&GM::PlayToggleSound);
}

void UIManager::OpenUpdatePanel() {
    ShowPanel("UpdatePanel", true);
}

void UIManager::CloseUpdatePanel() {
    ShowPanel("UpdatePanel", false);
}

void UIManager::OpenHUDPanel() {
    SetActive("HudPanel", true);
}

void UIManager::CloseHUDPanel() {
    SetActive("HudPanel", false);
}

void UIManager::CloseRoulettePanel() {
    ShowPanel("RoulettePanel", false);
    // isAllClose and the back key go by this flag rather than by the node, so hiding the panel
    // without clearing it would leave the roulette counted as open.
    isOpenRoulettePanel = false;
}

void UIManager::EnableGiftColoseButtonGO() {
    engine::Node* close = PanelNode("GiftCloseButton");
    if (close != nullptr) {
        close->SetActive(true);
        BounceEffect(close);
    }
    // Marks the gift as ready to be dismissed. It is set even if the close button is not found, so
    // the back key can still close the gift.
    isOpenGiftAxePanel = true;
}

void UIManager::CloseGiftPanelForOtterGift() {
    ShowPanel("GiftPanel", false);
    // The button is hidden on its own as well as with the panel, so the next gift opens without it
    // until EnableGiftColoseButtonGO runs.
    ShowPanel("GiftCloseButton", false);
    isOpenGiftAxePanel = false;
}

void UIManager::BlurActivate() {
    if (engine::Node* blur = Find("BlurPanel")) {
        if (auto* img = blur->GetComponent<engine::UiImage>()) {
            // Input is switched together with the colour. The alpha 0x88 is 136 of 255, about 53%,
            // so the screen behind stays visible.
            img->raycastTarget = true;
            img->color = engine::Color::FromRgba8(0x1A, 0x12, 0x0B, 0x88);
        }
    }
}

void UIManager::BlurDeactivate() {
    if (engine::Node* blur = Find("BlurPanel")) {
        if (auto* img = blur->GetComponent<engine::UiImage>()) {
            // At alpha 0 the layer cannot be seen, and if it still took input the controls behind
            // it would seem dead.
            img->raycastTarget = false;
            img->color = engine::Color::FromRgba8(0x1A, 0x12, 0x0B, 0x00);
        }
    }
}

// --- the back key --------------------------------------------------------------------------------

bool UIManager::isOpenBottomPanel() const {
    for (const char* name : kBottomPanels) {
        if (PanelShown(name)) {
            return true;
        }
    }
    return false;
}

bool UIManager::isOpenCloundPanel() const {
    return PanelShown("CloudPanel");
}

bool UIManager::isOpenCouponPanel() const {
    return PanelShown("CooponPanel");
}

bool UIManager::isOpenLangSetPanel() const {
    return PanelShown("LanguagePanel");
}

bool UIManager::isOpenEchoPanel() const {
    return PanelShown("EchoPanel");
}

// True when at least one listed panel is shown, not when all of them are.
bool UIManager::allPanelsState() const {
    for (const char* name : kAllPanels) {
        if (PanelShown(name)) {
            return true;
        }
    }
    return false;
}

// Combines node lookups with the roulette and gift flags. The quit panel is not part of it, nor is
// a gift without its close button yet, so AllClosePanels tests those separately.
bool UIManager::isAllClose() const {
    return !isOpenBottomPanel() && !isOpenCloundPanel() && !isOpenCouponPanel() && !isOpenLangSetPanel() &&
           !isOpenEchoPanel() && !isOpenRoulettePanel && !isOpenGiftAxePanel && !allPanelsState();
}

// Handles one press of the back key by closing one layer. With the shop opened from its button and
// a finished gift over it, the first press closes the gift, the second the shop, the third opens
// the quit panel and the fourth closes it.
void UIManager::AllClosePanels() {
    if (PanelShown("QuitPanel")) {
        CloseQuitPanel();
        return;
    }
    const bool giftShown = PanelShown("GiftPanel");
    if (!isAllClose()) {
        if (isOpenBottomPanel()) {
            if (giftShown) {
                // Its contents are still being shown until its close control appears.
                if (isOpenGiftAxePanel) {
                    CloseGiftPanelForOtterGift();
                }
                return;
            }
            if (backupBottomBtnIndex <= 4) {
                // The recorded index is needed for the close, so it is cleared only afterwards.
                CloseBottomPanel(backupBottomBtnIndex);
                backupBottomBtnIndex = kNoBottomPanel;
            }
        } else if (isOpenCloundPanel()) {
            ShowPanel("CloudPanel", false);
        } else if (isOpenCouponPanel()) {
            ShowPanel("CooponPanel", false);
        } else if (isOpenLangSetPanel()) {
            ShowPanel("LanguagePanel", false);
        } else if (isOpenEchoPanel()) {
            ShowPanel("EchoPanel", false);  // leaving echo mode belongs to the echo panel once it exists
        } else if (isOpenRoulettePanel) {
            // A gift over the roulette goes first in the same way, and uses up the press while it
            // cannot be closed yet.
            if (giftShown) {
                if (isOpenGiftAxePanel) {
                    CloseGiftPanelForOtterGift();
                }
                return;
            }
            CloseRoulettePanel();
        } else if (isOpenGiftAxePanel) {
            CloseGiftPanelForOtterGift();
        } else {
            for (const char* name : kAllPanels) {
                // If the skipped panel is the one showing, the press still ends in this branch, so
                // the quit panel does not open during the running mode.
                if (blockState && IsModePanel(name)) {
                    continue;  // a countdown or a judging runs on it
                }
                ShowPanel(name, false);
            }
            BlurDeactivate();
        }
        PlaySound(&GM::PlayToggleSound);
        return;
    }
    // A gift that cannot be closed yet, or a roulette shown without its flag, uses up the press,
    // so the quit panel does not open along with it.
    if (!giftShown && !PanelShown("RoulettePanel")) {
        OpenQuitPanel();
    }
}
