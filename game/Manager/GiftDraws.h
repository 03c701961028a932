#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Types/GiftType.h"

namespace engine {
class Random;
}  // namespace engine

class GMTuning;
class TicketLottery;

// The chances and gold factors the draws use, as whole percentages and factors.
struct GiftChances {
    int32_t otterGiftGoldChance = 100;
    int32_t otterGiftAxeChance = 40;
    int32_t adsGiftAxeChance = 45;
    int32_t diaAxeGradeUpChance = 55;
    int32_t otterBoxGoldMinScale = 15;
    int32_t otterBoxGoldMaxScale = 30;

    // The game manager's tuning values (chances truncated to whole percentages).
    static GiftChances From(const GMTuning& tuning);
};

// One drawn axe: its number (axe index + 1, 0 for none) and whether it lies above the best owned axe.
struct AxeDraw {
    int64_t number = 0;
    bool newAxe = false;
};

// What a box or the otter's gift holds. An axe number is the axe's index plus one; 0 is no axe.
struct GiftItems {
    std::vector<int64_t> axes;
    bool newAxe = false;  // some drawn axe lies above the best one owned
};

// The otter's gift: gold, juice, cookies, an axe and a second axe (0 = none), in that order.
struct OtterGift {
    std::array<int64_t, 5> values{};
    bool newAxe = false;

    int64_t Gold() const { return values[0]; }
    int64_t Juice() const { return values[1]; }
    int64_t Cookies() const { return values[2]; }
    int64_t FirstAxe() const { return values[3]; }
    int64_t SecondAxe() const { return values[4]; }
};

// The draws of the gift boxes and of the otter's gift. Chance rolls go through the data manager's ticket
// lottery, ranges through the game's random source, so a seed replays the same boxes. `highest` is the
// index of the best axe owned (0 when none), read once per box: nothing is credited between its draws.
class GiftDraws {
public:
    static constexpr int32_t kMaxNormalAxeNumber = 70;
    static constexpr int32_t kUpBoxChance = 40;

    GiftDraws(TicketLottery& odds, engine::Random& random) : odds(odds), random(random) {}

    // Bonus levels: rolls at `chance`, then at half of it each time, until one fails.
    int32_t GetRecursionCount(int32_t chance);
    // A normal axe: past the gate roll the range may reach above the best axe by its bonus levels; the
    // otter's draws give nothing when the gate fails.
    AxeDraw MakeAxeNumber(int32_t chance, GiftType gt, int32_t highest);
    // An up axe (numbers 61 and above); the golden lock raises the floor, the golden key the ceiling.
    AxeDraw MakeUpAxeNumber(int32_t chance, int32_t highest, bool goldenLock, bool goldenKey);
    // A single-precision draw between targetGold times the two factors, truncated.
    int64_t MakeGold(int64_t targetGold, int32_t minScale, int32_t maxScale);

    // The axes of one box of kind `gt` (none for OTTER).
    GiftItems MakeGiftItem(GiftType gt, int32_t highest, bool goldenLock, bool goldenKey,
                           const GiftChances& chances);
    // The otter's gift for a target price of `targetPrice`.
    OtterGift MakeGiftItemForAutoTake(int64_t targetPrice, int32_t highest, const GiftChances& chances);

    // How many axes a box of the kind holds, and how many cells its grid is laid out for.
    static int32_t AxeCount(GiftType gt);
    static int32_t LayoutCount(GiftType gt);
    // The box's skin in the box skeleton: "0" .. "5".
    static const char* BoxSkin(GiftType gt);
    // The amount a shown box adds to the opened-boxes achievement (0 for the free kinds).
    static int32_t AchievementCount(GiftType gt);
    static bool IsUpBox(GiftType gt);
    // True for the eight kinds the gift panel opens (every kind but OTTER).
    static bool IsBox(int32_t giftNum);

private:
    bool Roll(int32_t chance);

    TicketLottery& odds;
    engine::Random& random;
};
