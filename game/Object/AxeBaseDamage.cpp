// Every step saturates instead of wrapping: 32-bit values as the rule gives them, but products that would
// pass 2^31 stop at the limit.
#include "Object/AxeBaseDamage.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/core/Numbers.h"

namespace {

// Grade 70 is row 0 of both tables below.
constexpr int32_t kFirstUpperGrade = 70;
// Index step and extra percent of the axe grades 70 to 89.
constexpr std::array<int32_t, 20> kIndexStep{12,  15,  20,  28,  36,  48,  65,  85,  110,  150,
                                             200, 260, 330, 410, 510, 610, 730, 870, 1030, 1300};
constexpr std::array<int32_t, 20> kExtraPercent{75,  76,  77,  80,  85,  93,  103, 115, 130, 148,
                                                168, 190, 215, 232, 262, 294, 328, 358, 393, 430};

std::size_t UpperRow(int32_t nAxeIndex) {
    // The clamp keeps the index within the 20 rows: grade 75 reads row 5, grade 95 reads row 19.
    return static_cast<std::size_t>(std::clamp(nAxeIndex - kFirstUpperGrade, 0, 19));
}

}  // namespace

int32_t AxeBaseDamage::GetAddIndexPerAxeindex(int32_t nAxeIndex) {
    if (nAxeIndex < 20) {
        return 2;
    }
    if (nAxeIndex < 40) {
        return 3;
    }
    if (nAxeIndex < 50) {
        return 4;
    }
    if (nAxeIndex < 60) {
        return 6;
    }
    if (nAxeIndex < 70) {
        return 9;
    }
    if (nAxeIndex <= 89) {
        return kIndexStep[UpperRow(nAxeIndex)];
    }
    return 100;
}

int32_t AxeBaseDamage::GetExtraPercentDamage(int32_t nAxeIndex) {
    // There is no separate case for lower grades: the clamp gives them row 0, so grade 30 returns
    // 75, the same as grade 70.
    return kExtraPercent[UpperRow(nAxeIndex)];
}

int32_t AxeBaseDamage::GetUpperClassExtraDamagePerCount(int32_t nAxeIndex) {
    if (nAxeIndex < 70) {
        return 1;
    }
    if (nAxeIndex <= 79) {
        // Grade 70 gives 10 and grade 79 gives 55; the factor doubles from grade 80, which gives
        // 120.
        return 5 * (nAxeIndex - 68);
    }
    return 10 * (nAxeIndex - 68);
}

int32_t AxeBaseDamage::GetUpperClassExtraDamage(int32_t nAxeIndex) {
    if (nAxeIndex < 70) {
        return 0;
    }
    const int64_t n = nAxeIndex - 70;
    const int64_t unit = nAxeIndex <= 79 ? 10'000 : 12'000;
    // This is the unit times the sum 1 to n: grade 72 gives 10,000 * 3 = 30,000, grade 80 gives
    // 12,000 * 55 = 660,000. One of n and n + 1 is even, so the halving is exact unless the
    // product saturated.
    return engine::SatToInt32(engine::SatMul(engine::SatMul(unit, n), n + 1) / 2);
}

AxeBaseDamage::Parts AxeBaseDamage::Evaluate(int32_t nAxeIndex, int32_t indexPerAxeDamage, int32_t held) {
    Parts parts;
    parts.perTen = nAxeIndex / 10;
    // The division drops the remainder: grade 25 has 2 full tens with a step of 3, which gives 6.
    parts.indexPerTen = engine::SatToInt32(engine::SatMul(nAxeIndex / 10, GetAddIndexPerAxeindex(nAxeIndex)));
    const int64_t a = static_cast<int64_t>(nAxeIndex) + parts.indexPerTen;
    // One plus indexPerAxeDamage times the sum 1 to a. For grade 25, a is 31; with
    // indexPerAxeDamage 2 the base is 1 + 2 * 31 * 32 / 2 = 993.
    parts.base = engine::SatToInt32(
        engine::SatAdd(1, engine::SatMul(engine::SatMul(indexPerAxeDamage, a), a + 1) / 2));
    parts.upper = GetUpperClassExtraDamage(nAxeIndex);
    // A large stack of the top grades would pass 2^31 here too.
    const int64_t extra = engine::SatMul(engine::SatMul(static_cast<int64_t>(held) - 1, a + 1),
                                         GetUpperClassExtraDamagePerCount(nAxeIndex));
    // The first axe adds no extra. Three axes in the grade 25 example add 2 * 32 * 1 = 64 and no
    // upper bonus, so the result is 1057.
    parts.result = engine::SatToInt32(engine::SatAdd(engine::SatAdd(parts.base, extra), parts.upper));
    return parts;
}
