/*
 * Draws the contents of gift boxes and of the otter's gift from the values the caller passes in.
 * MakeGiftItem picks the normal or the up draw by box kind and repeats it AxeCount times, while
 * MakeGiftItemForAutoTake fills five fixed slots. Both use the same lottery and random source, so
 * the number and order of draws belong to the result: adding, dropping or moving one changes what
 * a seed gives from there on. An owned index h stands for axe number h + 1, which explains the
 * small offsets in the ranges.
 */
#include "Manager/GiftDraws.h"

#include "Manager/GMTuning.h"
#include "Manager/Singleton/TicketLottery.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"

namespace {

constexpr int32_t kUpAxeFloor = 61;
constexpr int32_t kGoldenLockFloor = 71;
constexpr int32_t kGoldenKeyReach = 5;
constexpr int32_t kUpAxeCap = 75;
constexpr int32_t kGoldenKeyCap = 80;
// Up draws earn bonus levels only once the best owned axe lies past the normal axes.
constexpr int32_t kUpBonusFrom = 70;

}  // namespace

GiftChances GiftChances::From(const GMTuning& tuning) {
    GiftChances c;
    // The fraction is dropped, not rounded: 40.9 becomes 40.
    c.otterGiftGoldChance = engine::TruncToInt32(static_cast<double>(tuning.otterGiftGoldChance));
    c.otterGiftAxeChance = engine::TruncToInt32(static_cast<double>(tuning.otterGiftAxeChance));
    c.adsGiftAxeChance = engine::TruncToInt32(static_cast<double>(tuning.adsGiftAxeChance));
    c.diaAxeGradeUpChance = engine::TruncToInt32(static_cast<double>(tuning.diaAxeGradeUpChance));
    c.otterBoxGoldMinScale = tuning.otterBoxGoldMinScale;
    c.otterBoxGoldMaxScale = tuning.otterBoxGoldMaxScale;
    return c;
}

bool GiftDraws::Roll(int32_t chance) {
    return odds.Draw(static_cast<float>(chance), random);
}

// Integer halving bounds the result: from 100 the rolls go 100, 50, 25, 12, 6, 3, 1, so at most 7
// levels; from 40 at most 6.
int32_t GiftDraws::GetRecursionCount(int32_t chance) {
    int32_t count = 0;
    int32_t c = chance;
    // A roll at 0 always fails, so halving ends the run within a few rolls.
    while (Roll(c)) {
        ++count;
        c /= 2;
    }
    return count;
}

AxeDraw GiftDraws::MakeAxeNumber(int32_t chance, GiftType gt, int32_t highest) {
    const int32_t h = highest;
    // Lifts the lower bound with progress: a best index of 50 gives 10, so the draw starts at
    // number 11.
    const int32_t correction = h / 5;
    const bool passed = Roll(chance);
    AxeDraw draw;
    // Returns before the range draw, so a failed otter gate uses up no number from it and leaves
    // axe number 0.
    if (!passed && gt == GiftType::OTTER) {
        return draw;
    }
    // The bonus run starts with a second roll at the full chance, so a passed gate can still bring
    // no bonus level.
    const int32_t upper = passed ? h + GetRecursionCount(chance) : h;
    // With a best index of 20 and no bonus the bounds passed are 5 and 22; each bonus level moves
    // the second one up by 1.
    int64_t result = random.Range64(int64_t{correction} + 1, int64_t{upper} + 2);
    draw.newAxe = result > int64_t{h} + 1;
    if (result > kMaxNormalAxeNumber) {
        result = kMaxNormalAxeNumber;
    }
    draw.number = result;
    return draw;
}

AxeDraw GiftDraws::MakeUpAxeNumber(int32_t chance, int32_t highest, bool goldenLock, bool goldenKey) {
    const int32_t minNumber = goldenLock ? kGoldenLockFloor : kUpAxeFloor;
    const int32_t reach = goldenKey ? kGoldenKeyReach : 0;
    const int32_t maxNumber = goldenKey ? kGoldenKeyCap : kUpAxeCap;
    const int32_t h = highest;
    // The roll is made only past the normal axes, so lower players draw one random number fewer.
    int32_t upper = reach;
    if (h > kUpBonusFrom && Roll(chance)) {
        upper = reach + GetRecursionCount(chance);
    }
    AxeDraw draw;
    // These bounds do not follow the best axe, which here decides just the bonus roll and the
    // new-axe flag. Without a bonus the second bound is 73, or 78 with the golden key.
    int64_t result = random.Range64(minNumber, int64_t{upper} + 73);
    draw.newAxe = result > int64_t{h} + 1;
    // Needed because bonus levels can pass the ceiling: the key and six levels at chance 40 put
    // the bound at 84, above the key's cap of 80.
    if (result > maxNumber) {
        result = maxNumber;
    }
    draw.number = result;
    return draw;
}

int64_t GiftDraws::MakeGold(int64_t targetGold, int32_t minScale, int32_t maxScale) {
    // The product saturates in 64 bits before it becomes a float. A float holds 24 significant
    // bits, so limits above 16,777,216 may be slightly off.
    const auto low = static_cast<float>(engine::SatMul(targetGold, minScale));
    const auto high = static_cast<float>(engine::SatMul(targetGold, maxScale));
    return engine::TruncToInt64(random.Range(low, high));
}

GiftItems GiftDraws::MakeGiftItem(GiftType gt, int32_t highest, bool goldenLock, bool goldenKey,
                                  const GiftChances& chances) {
    GiftItems items;
    const int32_t count = AxeCount(gt);
    items.axes.reserve(static_cast<std::size_t>(count));
    // The GOLD kinds share one chance. Up boxes ignore this value and use kUpBoxChance.
    const int32_t normalChance = gt == GiftType::ADS ? chances.adsGiftAxeChance : chances.diaAxeGradeUpChance;
    for (int32_t i = 0; i < count; ++i) {
        const AxeDraw d = IsUpBox(gt) ? MakeUpAxeNumber(kUpBoxChance, highest, goldenLock, goldenKey)
                                      : MakeAxeNumber(normalChance, gt, highest);
        items.axes.push_back(d.number);
        items.newAxe = items.newAxe || d.newAxe;
    }
    return items;
}

OtterGift GiftDraws::MakeGiftItemForAutoTake(int64_t targetPrice, int32_t highest,
                                             const GiftChances& chances) {
    OtterGift gift;
    if (Roll(chances.otterGiftGoldChance)) {
        const int64_t gold =
            MakeGold(targetPrice, chances.otterBoxGoldMinScale, chances.otterBoxGoldMaxScale);
        // Doubled after the draw: price 1000 with factors 15 and 30 draws between 15,000 and
        // 30,000, so the gift holds 30,000 to 60,000. A failed roll leaves 0.
        gift.values[0] = engine::SatMul(gold, 2);
    }
    gift.values[1] = 1;
    gift.values[2] = 1;
    // The first axe always passes its gate (and so carries at least one bonus level); the second may not.
    const AxeDraw first = MakeAxeNumber(100, GiftType::OTTER, highest);
    // Separate statements fix which axe is drawn first.
    const AxeDraw second = MakeAxeNumber(chances.otterGiftAxeChance, GiftType::OTTER, highest);
    gift.values[3] = first.number;
    gift.values[4] = second.number;
    gift.newAxe = first.newAxe || second.newAxe;
    return gift;
}

int32_t GiftDraws::AxeCount(GiftType gt) {
    switch (gt) {
        case GiftType::ADS:
        case GiftType::UPADS:
            return 3;
        case GiftType::GOLD1:
        case GiftType::UPGOLD1:
            return 1;
        case GiftType::GOLD10:
        case GiftType::UPGOLD10:
            return 10;
        case GiftType::GOLD50:
        case GiftType::UPGOLD50:
            return 50;
        case GiftType::OTTER:
            break;
    }
    return 0;
}

// Boxes of one or three axes share a four-cell grid; 10 and 50 get one cell per axe.
int32_t GiftDraws::LayoutCount(GiftType gt) {
    const int32_t n = AxeCount(gt);
    return n <= 3 ? 4 : n;
}

const char* GiftDraws::BoxSkin(GiftType gt) {
    switch (gt) {
        case GiftType::OTTER:
            return "0";
        case GiftType::ADS:
            return "2";
        case GiftType::GOLD1:
        case GiftType::GOLD10:
        case GiftType::GOLD50:
            return "3";
        case GiftType::UPADS:
            return "4";
        case GiftType::UPGOLD1:
        case GiftType::UPGOLD10:
        case GiftType::UPGOLD50:
            return "5";
    }
    return "0";
}

int32_t GiftDraws::AchievementCount(GiftType gt) {
    return gt == GiftType::ADS || gt == GiftType::UPADS ? 0 : AxeCount(gt);
}

bool GiftDraws::IsUpBox(GiftType gt) {
    return gt == GiftType::UPADS || gt == GiftType::UPGOLD1 || gt == GiftType::UPGOLD10 ||
           gt == GiftType::UPGOLD50;
}

// Takes a raw number so it can be tested before a cast. The test needs ADS to be the lowest and
// UPGOLD50 the highest box value in GiftType, with OTTER outside.
bool GiftDraws::IsBox(int32_t giftNum) {
    return giftNum >= static_cast<int32_t>(GiftType::ADS) &&
           giftNum <= static_cast<int32_t>(GiftType::UPGOLD50);
}
