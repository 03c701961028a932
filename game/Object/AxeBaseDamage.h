#pragma once

#include <cstdint>

// The base damage of an axe grade as the hero uses it: the index step and extra percent tables of the
// upper grades, the count factor and the upper-class bonus.
class AxeBaseDamage {
public:
    // One evaluation with its working values.
    struct Parts {
        int32_t perTen = 0;
        int32_t indexPerTen = 0;
        int32_t base = 0;
        int32_t upper = 0;
        int32_t result = 0;
    };

    // `held` axes of grade `nAxeIndex`, with `indexPerAxeDamage` from the game manager's tuning.
    static Parts Evaluate(int32_t nAxeIndex, int32_t indexPerAxeDamage, int32_t held);

    static int32_t GetAddIndexPerAxeindex(int32_t nAxeIndex);
    static int32_t GetExtraPercentDamage(int32_t nAxeIndex);
    static int32_t GetUpperClassExtraDamagePerCount(int32_t nAxeIndex);
    static int32_t GetUpperClassExtraDamage(int32_t nAxeIndex);
};
