#pragma once

#include <string_view>

class HudView;
struct UiLinks;

// The panels over the stage and which of them the back key closes: the bottom bar's five panels (one
// open at a time, its button showing a close mark), the other panels, the blur behind them, and the
// back key's order (the quit panel, then the first open panel that applies, else the quit panel).
class PanelStack {
public:
    static constexpr int kNoBottomPanel = 100;

    PanelStack(const UiLinks& links, const HudView& view) : links(links), view(view) {}

    // Buttons of panels this build does not have yet stay visible but disabled.
    void DisableMissingPanelButtons() const;

    // Opens bottom panel `index` (0 status, 1 upgrade, 2 axe, 3 skin, 4 shop); its own button again
    // closes it.
    void OpenBottom(int index);
    void CloseBottom(int n);
    // A bottom panel's own close control: closes bottom panel `n` as a second press of its button does.
    void CloseBottomPanel(int n);

    // Shows a panel with the toggle sound, bouncing `button` first when given, blurring the stage if
    // asked.
    void Open(std::string_view panel, std::string_view button, bool blur);
    // Hides a panel with the toggle sound, clearing the blur if asked.
    void Close(std::string_view panel, bool clearBlur);
    void CloseRoulette();
    void EnableGiftCloseButton();
    void CloseGiftForOtterGift();
    void BlurActivate() const;
    void BlurDeactivate() const;

    // The back key's step; `modesHeld` while a mode holds the buttons (its panels then stay).
    void AllClosePanels(bool modesHeld);
    bool isAllClose() const;
    bool allPanelsState() const;
    bool isOpenBottomPanel() const;
    bool isOpenCloundPanel() const;
    bool isOpenCouponPanel() const;
    bool isOpenLangSetPanel() const;
    bool isOpenEchoPanel() const;

    int backupBottomBtnIndex = kNoBottomPanel;
    bool isOpenRoulettePanel = false;
    bool isOpenGiftAxePanel = false;

private:
    void IconBack(int n) const;

    const UiLinks& links;
    const HudView& view;
};
