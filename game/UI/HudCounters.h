#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "UI/GroupedDigits.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class UiText;
}  // namespace engine

class HudView;
struct UiLinks;

// Which HUD counter to redraw.
enum class DisplayType : int32_t { DIAMOND = 0, DARKGEM = 1, APPLE = 2, JUICE = 3, COOKIE = 4, ALL = 5 };

// The HUD's number texts: the gold counting up to the gold now, the gems, dark gems, apples, juice and
// cookies, the grade, and the infinity mode's score. The texts are found once, when the HUD is built.
class HudCounters {
public:
    HudCounters(const UiLinks& links, const HudView& view, std::string culture);

    // Counts the gold text from DM.beforeGold up to the gold now over 0.5 s.
    void DisplayGold();
    // One counter in "{0:N0}" (ALL: the five without bounce).
    void DisplayExcludeGold(DisplayType egt, bool bounce);
    void DisplayGrade();
    // Empties the infinity score for a new run.
    void ResetInfinityScore();
    // Counts the infinity score text up from DM's beforeScore to its score.
    void DisplayInfinityScore();
    void BounceInfinityScore();
    std::string N0(int64_t value) const;

    int64_t shownGold = 0;   // the number the gold text shows now
    int64_t shownScore = 0;  // the number the infinity score text shows now

private:
    struct Texts {
        engine::UiText& gold;
        engine::UiText& gem;
        engine::UiText& darkGem;
        engine::UiText& apple;
        engine::UiText& juice;
        engine::UiText& cookie;
        engine::UiText& grade;
        engine::UiText& infinityScore;
    };
    static std::optional<Texts> FindTexts(const HudView& view);
    void Show(engine::UiText& text, int64_t value, bool bounce) const;
    void CountUp(engine::UiText& text, int64_t from, int64_t to, int64_t& shown,
                 engine::TweenHandle& counter);

    const UiLinks& links;
    std::string culture;
    std::optional<Texts> texts;  // none without a HUD
    engine::TweenHandle goldCounter{};
    engine::TweenHandle scoreCounter{};
    // The score counts up every frame of a run: its digits are written without allocating.
    GroupedDigits scoreDigits;
};
