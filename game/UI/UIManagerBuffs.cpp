/*
 * Runs the juice, cookie and speed rows: opening and closing their buttons, spending items or gems
 * on buff time, and counting that time down. Shared helpers take a FlagType, from which they pick
 * the row's state and build its node names. Opening compares the balance with the row's thresholds
 * and starts a routine that reveals buttons one by one. Spending pays, adds time, redraws, starts
 * the clock if it was idle, then closes the row. DM holds balances and remaining times, while each
 * BuffRow holds the handles of its reveal and clock routines.
 */
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Object/Player.h"
#include "UI/UIManager.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace {

// Must stay in ascending order: OpenRow counts how many thresholds are met and reveals that many
// buttons from index 0, so button i stands for threshold i. The amounts must also be ones
// GetMinuteByJuiceCookieCount knows.
constexpr std::array<int, 3> kItemThresholds{1, 10, 50};
// The same rule in gems. GetMinuteByDiamonCount switches on these amounts and
// DisplayDiamonValueOnce prints them, so the three change together.
constexpr std::array<int, 3> kGemThresholds{5, 50, 250};
constexpr float kRevealStep = 0.05f;
constexpr float kClockRunningAlpha = 0.5f;

// These prefixes are part of the node names in the scene, so changing one here means renaming the
// nodes as well.
const char* RowPrefix(FlagType type) {
    switch (type) {
        case FlagType::JUICE:
            return "Juice";
        case FlagType::COOKIE:
            return "Cookie";
        case FlagType::SPEED:
            return "Speed";
    }
    return "Juice";
}

// Joins prefix and suffix into a node name: COOKIE with "OpenButton" gives "CookieOpenButton", and
// the numbered buttons add their index, as in "CookieButton0".
std::string Named(FlagType type, const char* suffix) {
    return std::string(RowPrefix(type)) + suffix;
}

}  // namespace

// Returns a reference, so callers both test and set the flag through it. JUICE leaves the switch
// to share the final return, which also covers a value outside the enum.
bool& UIManager::RowFlag(FlagType type) {
    switch (type) {
        case FlagType::COOKIE:
            return openCookieBtnFlag;
        case FlagType::SPEED:
            return openSpeedBtnFlag;
        case FlagType::JUICE:
            break;
    }
    return openJuiceBtnFlag;
}

// The enum value is the index into rows, so FlagType's values must stay within that container. The
// type is written on each access, so a row needs no separate setup.
UIManager::BuffRow& UIManager::Row(FlagType type) {
    BuffRow& row = rows[static_cast<size_t>(type)];
    row.type = type;
    return row;
}

// --- rows ----------------------------------------------------------------------------------------

void UIManager::OpenRow(FlagType type, int amount, const std::array<int, 3>& thresholds) {
    // The open control is a toggle: pressing it on an open row closes the row and skips the
    // balance check.
    if (RowFlag(type)) {
        CloseRow(type);
        return;
    }
    // With 12 juices and thresholds 1, 10 and 50, count is 2, so buttons 0 and 1 appear.
    int count = 0;
    for (int t : thresholds) {
        if (amount >= t) {
            ++count;
        }
    }
    openBtnCnt = count;
    BounceEffect(Find(Named(type, "OpenButton")));
    // Nothing is affordable: the row's flag stays false, so the next press tries to open again
    // instead of closing.
    if (count == 0) {
        PlaySound(&GM::PlayErrorSound);
        return;
    }
    PlaySound(&GM::PlayPopSound);
    RowFlag(type) = true;
    BuffRow& row = Row(type);
    // Ends an earlier reveal of this row before its handle is overwritten; otherwise two routines
    // could show buttons at once.
    routines.Stop(row.reveal);
    row.reveal = routines.Start(RevealRoutine(type, count));
}

engine::Routine UIManager::RevealRoutine(FlagType type, int count) {
    for (int i = 0; i < count; ++i) {
        engine::Node* button = Find(Named(type, "Button") + std::to_string(i));
        if (button != nullptr) {
            button->SetActive(true);
            BounceEffect(button);
        }
        // The pause follows each button, so three buttons are spread over about 0.1 seconds.
        co_await engine::Seconds{kRevealStep};
    }
}

void UIManager::CloseRow(FlagType type) {
    BuffRow& row = Row(type);
    // The reveal has to stop before the buttons are hidden, or it would switch the remaining ones
    // back on after the row has closed.
    routines.Stop(row.reveal);
    // Hides all three buttons, however many were revealed, so the caller need not know the count.
    for (int i = 0; i < 3; ++i) {
        SetActive(Named(type, "Button") + std::to_string(i), false);
    }
    RowFlag(type) = false;
    BounceEffect(Find(Named(type, "OpenButton")));
    PlaySound(&GM::PlayItemInSound);
}

void UIManager::OpenJuiceButtons() {
    juiceCnt = dmi != nullptr ? dmi->GetJuice() : 0;
    OpenRow(FlagType::JUICE, juiceCnt, kItemThresholds);
}

void UIManager::OpenCookieButtons() {
    cookieCnt = dmi != nullptr ? dmi->GetCookie() : 0;
    OpenRow(FlagType::COOKIE, cookieCnt, kItemThresholds);
}

void UIManager::OpenSpeedButtons() {
    gemCnt = dmi != nullptr ? dmi->GetDiamond() : 0;
    OpenRow(FlagType::SPEED, gemCnt, kGemThresholds);
}

void UIManager::CloseJuiceButtons() {
    CloseRow(FlagType::JUICE);
}

void UIManager::CloseCookieButtons() {
    CloseRow(FlagType::COOKIE);
}

void UIManager::CloseSpeedButtons() {
    CloseRow(FlagType::SPEED);
}

void UIManager::AutoCloseByTouch() {
    for (FlagType type : {FlagType::JUICE, FlagType::COOKIE, FlagType::SPEED}) {
        // Closed rows are skipped because CloseRow bounces the control and plays a sound even when
        // there is nothing to hide.
        if (RowFlag(type)) {
            CloseRow(type);
        }
    }
}

// --- spending ------------------------------------------------------------------------------------

int UIManager::GetMinuteByJuiceCookieCount(int32_t nItemCount) const {
    const DM* dm = dmi != nullptr ? dmi : DM::inst;
    const auto& levels = dm != nullptr ? dm->gameData.upgradeLevels : std::vector<int32_t>{};
    // Entry 5 of the upgrade levels lengthens the buff by one per item; a shorter list counts as
    // level 0.
    const int l = levels.size() > 5 ? levels[5] : 0;
    // Larger packs give more than the same number of single items. At level 2 one item gives 61,
    // ten give 670 rather than 610, and fifty give 3650 rather than 3050. Any other count gives 0.
    switch (nItemCount) {
        case 1:
            return l + 59;
        case 10:
            return 10 * l + 650;
        case 50:
            return 50 * l + 3550;
        default:
            return 0;
    }
}

int UIManager::GetMinuteByDiamonCount(int32_t nItemCount) const {
    // Each gem price buys the time of the item pack at the same position: 5 gems equal one item,
    // 50 equal ten and 250 equal fifty.
    switch (nItemCount) {
        case 5:
            return GetMinuteByJuiceCookieCount(1);
        case 50:
            return GetMinuteByJuiceCookieCount(10);
        case 250:
            return GetMinuteByJuiceCookieCount(50);
        default:
            return 0;
    }
}

void UIManager::UseJuice(int32_t newJuiceCount) {
    if (dmi == nullptr) {
        return;
    }
    // Read before time is added: afterwards it could not tell an idle clock from a running one,
    // and StartJuiceClock would be skipped when it is needed.
    const bool wasRunning = dmi->GetJuiceTime() > 0;
    if (dmi->GetJuice() < newJuiceCount) {
        PlaySound(&GM::PlayErrorSound);
        return;
    }
    dmi->SubJuice(newJuiceCount);
    dmi->AddJuiceTime(GetMinuteByJuiceCookieCount(newJuiceCount));
    DisplayExcludeGold(DisplayType::JUICE, false);
    DisplayJuiceTime();
    // A running clock reads the remaining time anew on each tick, so it picks up the added time
    // without a restart.
    if (!wasRunning) {
        StartJuiceClock();
    }
    CloseJuiceButtons();
    PlaySound(&GM::PlayUseJuiceSound);
    dmi->AddQuestComplateCount(QuestNumber::kJuiceUsed, newJuiceCount);
}

void UIManager::UseCookie(int32_t newCookieCount) {
    if (dmi == nullptr) {
        return;
    }
    const bool wasRunning = dmi->GetCookieTime() > 0;
    if (dmi->GetCookie() < newCookieCount) {
        PlaySound(&GM::PlayErrorSound);
        return;
    }
    dmi->SubCookie(newCookieCount);
    dmi->AddCookieTime(GetMinuteByJuiceCookieCount(newCookieCount));
    DisplayExcludeGold(DisplayType::COOKIE, false);
    DisplayCookieTime();
    if (!wasRunning) {
        StartCookieClock();
    }
    CloseCookieButtons();
    PlaySound(&GM::PlayUseCookieSound);
    dmi->AddQuestComplateCount(QuestNumber::kCookieUsed, newCookieCount);
}

void UIManager::UseSpeed(int32_t newDiamond) {
    if (dmi == nullptr) {
        return;
    }
    if (dmi->GetDiamond() < newDiamond) {
        PlaySound(&GM::PlayErrorSound);
        return;
    }
    // As with the items, the state is taken before AddSpeedtime changes it.
    const bool wasRunning = dmi->GetSpeedTime() > 0;
    dmi->SubDiamond(newDiamond);
    dmi->AddSpeedtime(GetMinuteByDiamonCount(newDiamond));
    DisplayExcludeGold(DisplayType::DIAMOND, false);
    DisplaySpeedTime();
    if (!wasRunning) {
        StartSpeedClock();
    }
    CloseSpeedButtons();
    PlaySound(&GM::PlayGemSound);
}

// --- clocks --------------------------------------------------------------------------------------

int32_t UIManager::BuffTime(FlagType type) const {
    const DM* dm = dmi != nullptr ? dmi : DM::inst;
    if (dm == nullptr) {
        return 0;
    }
    switch (type) {
        case FlagType::JUICE:
            return dm->GetJuiceTime();
        case FlagType::COOKIE:
            return dm->GetCookieTime();
        case FlagType::SPEED:
            return dm->GetSpeedTime();
    }
    return 0;
}

void UIManager::SubBuffTime(FlagType type) {
    if (dmi == nullptr) {
        return;
    }
    switch (type) {
        case FlagType::JUICE:
            dmi->SubJuiceTime();
            break;
        case FlagType::COOKIE:
            dmi->SubCookieTime();
            break;
        case FlagType::SPEED:
            dmi->SubSpeedTime();
            break;
    }
}

void UIManager::StartClock(FlagType type) {
    BuffRow& row = Row(type);
    // One clock per row: a second one beside it would subtract time twice as fast.
    routines.Stop(row.clock);
    row.clock = routines.Start(ClockRoutine(type));
}

engine::Routine UIManager::ClockRoutine(FlagType type) {
    const auto iconAlpha = [this, type](float alpha) {
        if (engine::Node* icon = Find(Named(type, "ClockIcon"))) {
            if (auto* img = icon->GetComponent<engine::UiImage>()) {
                img->color.a = alpha;
            }
        }
    };
    // The icon is dimmed while the clock runs and gets its full opacity back at the end.
    iconAlpha(kClockRunningAlpha);
    if (type == FlagType::SPEED && p != nullptr) {
        p->StartSpeedBuff();
    }
    for (;;) {
        // Read on each pass, so time bought in the meantime shows on the next tick.
        const int32_t left = BuffTime(type);
        SetText(Named(type, "ClockText"), std::to_string(left));
        BounceEffect(Find(Named(type, "ClockText")));
        co_await engine::Seconds{1.0f};
        // Tests the value read before the wait, so "0" stays on screen for a second before the
        // text is cleared and the buff ends.
        if (left <= 0) {
            iconAlpha(1.0f);
            SetText(Named(type, "ClockText"), "");
            if (type == FlagType::SPEED && p != nullptr) {
                p->StopSpeedBuff();
            }
            co_return;
        }
        SubBuffTime(type);
    }
}

void UIManager::InitClock(FlagType type) {
    BuffRow& row = Row(type);
    // StartClock stops the old routine itself; this stop matters when no time is left, as a
    // routine still waiting would otherwise go on writing to the text cleared below.
    routines.Stop(row.clock);
    if (BuffTime(type) > 0) {
        StartClock(type);
        return;
    }
    if (engine::Node* icon = Find(Named(type, "ClockIcon"))) {
        if (auto* img = icon->GetComponent<engine::UiImage>()) {
            img->color.a = 1.0f;
        }
    }
    SetText(Named(type, "ClockText"), "");
}

void UIManager::DisplayTime(FlagType type) {
    // Writes the new time at once instead of leaving the old figure until the clock's next tick,
    // up to a second later.
    SetText(Named(type, "ClockText"), std::to_string(BuffTime(type)));
    BounceEffect(Find(Named(type, "ClockText")));
}

void UIManager::InitJuiceClock() {
    InitClock(FlagType::JUICE);
}

void UIManager::InitCookieClock() {
    InitClock(FlagType::COOKIE);
}

void UIManager::InitSpeedClock() {
    InitClock(FlagType::SPEED);
    DisplaySpeedBuffTitle();
}

void UIManager::StartJuiceClock() {
    StartClock(FlagType::JUICE);
}

void UIManager::StartCookieClock() {
    StartClock(FlagType::COOKIE);
}

void UIManager::StartSpeedClock() {
    StartClock(FlagType::SPEED);
}

void UIManager::DisplayJuiceTime() {
    DisplayTime(FlagType::JUICE);
}

void UIManager::DisplayCookieTime() {
    DisplayTime(FlagType::COOKIE);
}

void UIManager::DisplaySpeedTime() {
    DisplayTime(FlagType::SPEED);
}

void UIManager::DisplaySpeedBuffTitle() {
    SetText("SpeedBuffTitle", "+Speed");
}

void UIManager::DisplayDiamonValueOnce() {
    static constexpr std::array<const char*, 3> kPrices{"x5", "x50", "x250"};
    for (int i = 0; i < 3; ++i) {
        SetText("SpeedPrice" + std::to_string(i), kPrices[static_cast<size_t>(i)]);
    }
}
