#include "UI/BuffRows.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "Object/Player.h"
#include "Types/QuestNumber.h"
#include "UI/HudCounters.h"
#include "UI/HudView.h"
#include "UI/UiLinks.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiImage.h"

namespace {

constexpr std::array<int, 3> kItemThresholds{1, 10, 50};
constexpr std::array<int, 3> kGemThresholds{5, 50, 250};
constexpr float kRevealStep = 0.05f;
constexpr float kClockRunningAlpha = 0.5f;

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

std::string Named(FlagType type, const char* suffix) {
    return std::string(RowPrefix(type)) + suffix;
}

}  // namespace

void BuffRows::Bounce(engine::Node* node) const {
    if (node != nullptr) {
        links.tweening.BounceEffect(*node);
    }
}

// --- rows ----------------------------------------------------------------------------------------

void BuffRows::Open(FlagType type) {
    int amount = 0;
    const std::array<int, 3>* thresholds = &kItemThresholds;
    switch (type) {
        case FlagType::JUICE:
            amount = juiceCnt = links.dm.GetJuice();
            break;
        case FlagType::COOKIE:
            amount = cookieCnt = links.dm.GetCookie();
            break;
        case FlagType::SPEED:
            amount = gemCnt = links.dm.GetDiamond();
            thresholds = &kGemThresholds;
            break;
    }
    Row& row = RowOf(type);
    if (row.open) {
        Close(type);
        return;
    }
    int count = 0;
    for (int t : *thresholds) {
        if (amount >= t) {
            ++count;
        }
    }
    openBtnCnt = count;
    Bounce(view.Find(Named(type, "OpenButton")));
    if (count == 0) {
        links.gm.PlayErrorSound();
        return;
    }
    links.gm.PlayPopSound();
    row.open = true;
    routines.Stop(row.reveal);
    row.reveal = routines.Start(Reveal(type, count));
}

engine::Routine BuffRows::Reveal(FlagType type, int count) {
    for (int i = 0; i < count; ++i) {
        engine::Node* button = view.Find(Named(type, "Button") + std::to_string(i));
        if (button != nullptr) {
            button->SetActive(true);
            Bounce(button);
        }
        co_await engine::Seconds{kRevealStep};
    }
}

void BuffRows::Close(FlagType type) {
    Row& row = RowOf(type);
    routines.Stop(row.reveal);
    for (int i = 0; i < 3; ++i) {
        view.SetActive(Named(type, "Button") + std::to_string(i), false);
    }
    row.open = false;
    Bounce(view.Find(Named(type, "OpenButton")));
    links.gm.PlayItemInSound();
}

void BuffRows::CloseAll() {
    for (FlagType type : {FlagType::JUICE, FlagType::COOKIE, FlagType::SPEED}) {
        if (RowOf(type).open) {
            Close(type);
        }
    }
}

// --- spending ------------------------------------------------------------------------------------

int BuffRows::GetMinuteByJuiceCookieCount(int32_t nItemCount) const {
    const auto& levels = links.dm.gameData.upgradeLevels;
    const int l = levels.size() > 5 ? levels[5] : 0;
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

int BuffRows::GetMinuteByDiamonCount(int32_t nItemCount) const {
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

void BuffRows::Use(FlagType type, int32_t count) {
    DM& dm = links.dm;
    const bool wasRunning = BuffTime(type) > 0;
    switch (type) {
        case FlagType::JUICE:
            if (dm.GetJuice() < count) {
                links.gm.PlayErrorSound();
                return;
            }
            dm.SubJuice(count);
            dm.AddJuiceTime(GetMinuteByJuiceCookieCount(count));
            counters.DisplayExcludeGold(DisplayType::JUICE, false);
            break;
        case FlagType::COOKIE:
            if (dm.GetCookie() < count) {
                links.gm.PlayErrorSound();
                return;
            }
            dm.SubCookie(count);
            dm.AddCookieTime(GetMinuteByJuiceCookieCount(count));
            counters.DisplayExcludeGold(DisplayType::COOKIE, false);
            break;
        case FlagType::SPEED:
            if (dm.GetDiamond() < count) {
                links.gm.PlayErrorSound();
                return;
            }
            dm.SubDiamond(count);
            dm.AddSpeedtime(GetMinuteByDiamonCount(count));
            counters.DisplayExcludeGold(DisplayType::DIAMOND, false);
            break;
    }
    DisplayTime(type);
    if (!wasRunning) {
        StartClock(type);
    }
    Close(type);
    switch (type) {
        case FlagType::JUICE:
            links.gm.PlayUseJuiceSound();
            dm.AddQuestComplateCount(QuestNumber::kJuiceUsed, count);
            break;
        case FlagType::COOKIE:
            links.gm.PlayUseCookieSound();
            dm.AddQuestComplateCount(QuestNumber::kCookieUsed, count);
            break;
        case FlagType::SPEED:
            links.gm.PlayGemSound();
            break;
    }
}

// --- clocks --------------------------------------------------------------------------------------

int32_t BuffRows::BuffTime(FlagType type) const {
    switch (type) {
        case FlagType::JUICE:
            return links.dm.GetJuiceTime();
        case FlagType::COOKIE:
            return links.dm.GetCookieTime();
        case FlagType::SPEED:
            return links.dm.GetSpeedTime();
    }
    return 0;
}

void BuffRows::SubBuffTime(FlagType type) {
    switch (type) {
        case FlagType::JUICE:
            links.dm.SubJuiceTime();
            break;
        case FlagType::COOKIE:
            links.dm.SubCookieTime();
            break;
        case FlagType::SPEED:
            links.dm.SubSpeedTime();
            break;
    }
}

void BuffRows::StartClock(FlagType type) {
    Row& row = RowOf(type);
    routines.Stop(row.clock);
    row.clock = routines.Start(Clock(type));
}

engine::Routine BuffRows::Clock(FlagType type) {
    const auto iconAlpha = [this, type](float alpha) {
        if (engine::Node* icon = view.Find(Named(type, "ClockIcon"))) {
            if (auto* img = icon->GetComponent<engine::UiImage>()) {
                img->color.a = alpha;
            }
        }
    };
    iconAlpha(kClockRunningAlpha);
    Player* hero = type == FlagType::SPEED ? links.gm.p : nullptr;
    if (hero != nullptr) {
        hero->StartSpeedBuff();
    }
    for (;;) {
        const int32_t left = BuffTime(type);
        view.SetText(Named(type, "ClockText"), std::to_string(left));
        Bounce(view.Find(Named(type, "ClockText")));
        co_await engine::Seconds{1.0f};
        if (left <= 0) {
            iconAlpha(1.0f);
            view.SetText(Named(type, "ClockText"), "");
            if (hero != nullptr) {
                hero->StopSpeedBuff();
            }
            co_return;
        }
        SubBuffTime(type);
    }
}

void BuffRows::InitClock(FlagType type) {
    Row& row = RowOf(type);
    routines.Stop(row.clock);
    if (BuffTime(type) > 0) {
        StartClock(type);
        return;
    }
    if (engine::Node* icon = view.Find(Named(type, "ClockIcon"))) {
        if (auto* img = icon->GetComponent<engine::UiImage>()) {
            img->color.a = 1.0f;
        }
    }
    view.SetText(Named(type, "ClockText"), "");
}

void BuffRows::DisplayTime(FlagType type) {
    view.SetText(Named(type, "ClockText"), std::to_string(BuffTime(type)));
    Bounce(view.Find(Named(type, "ClockText")));
}

void BuffRows::DisplaySpeedBuffTitle() {
    view.SetText("SpeedBuffTitle", links.translations.FindNameData("uimanagerspeedbuff"));
}

void BuffRows::DisplayDiamonValueOnce() {
    static constexpr std::array<const char*, 3> kPrices{"x5", "x50", "x250"};
    for (int i = 0; i < 3; ++i) {
        view.SetText("SpeedPrice" + std::to_string(i), kPrices[static_cast<size_t>(i)]);
    }
}
