/*
 * Writes the game data's amounts into the HUD texts, either at once or as a half-second count
 * driven by tweens. The constructor finds the texts together or not at all, and without them the
 * display calls draw nothing. Gold and score each have a tween handle and a shown number that the
 * tween's callback updates, and a new count first kills the one before it.
 */
#include "UI/HudCounters.h"

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/TweeningManager.h"
#include "UI/HudView.h"
#include "UI/UiLinks.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/UiText.h"

namespace {

constexpr float kCountUpSeconds = 0.5f;

}  // namespace

// scoreDigits is built from the member, because the parameter of the same name has been moved from
// by then. This relies on culture being declared before scoreDigits in the class.
HudCounters::HudCounters(const UiLinks& links, const HudView& view, std::string culture)
    : links(links), culture(std::move(culture)), texts(FindTexts(view)), scoreDigits(this->culture) {
    if (texts) {
        texts->infinityScore.text.reserve(GroupedDigits::kLongest);
    }
}

std::optional<HudCounters::Texts> HudCounters::FindTexts(const HudView& view) {
    if (!view.HasHud()) {
        return std::nullopt;
    }
    engine::UiText* gold = view.TextOf("GoldText");
    engine::UiText* gem = view.TextOf("GemText");
    engine::UiText* darkGem = view.TextOf("DarkGemText");
    engine::UiText* apple = view.TextOf("AppleText");
    engine::UiText* juice = view.TextOf("JuiceText");
    engine::UiText* cookie = view.TextOf("CookieText");
    engine::UiText* grade = view.TextOf("GradeText");
    engine::UiText* score = view.TextOf("InfinityScoreText");
    for (engine::UiText* t : {gold, gem, darkGem, apple, juice, cookie, grade, score}) {
        // One absent text gives up all of them, so the other methods need to test only texts and
        // never a single counter.
        if (t == nullptr) {
            engine::LogError("the HUD lacks one of its counter texts; the counters are not drawn");
            return std::nullopt;
        }
    }
    return Texts{*gold, *gem, *darkGem, *apple, *juice, *cookie, *grade, *score};
}

std::string HudCounters::N0(int64_t value) const {
    return engine::FormatNumberN0(value, culture);
}

void HudCounters::Show(engine::UiText& text, int64_t value, bool bounce) const {
    text.text = N0(value);
    if (bounce) {
        links.tweening.BounceEffect(text.node());
    }
}

void HudCounters::CountUp(engine::UiText& text, int64_t from, int64_t to, int64_t& shown,
                          engine::TweenHandle& counter) {
    // Without this, an older count still running would write to the same text and number as the
    // new one.
    links.tweens.Kill(counter);
    engine::TweenOptions options;
    options.target = &text.node();
    options.key = &counter;
    counter = links.tweens.Counter(
        from, to, kCountUpSeconds,
        [this, &text, &shown](int64_t value) {
            // This runs on after CountUp has returned and works through references, so the text,
            // the shown number and this object must outlive the tween. The shown number follows
            // each step rather than jumping to the target.
            shown = value;
            text.text = N0(value);
        },
        options);
}

void HudCounters::DisplayGold() {
    const int64_t to = links.dm.GetTwig();
    // The echo screen covers the HUD and shows its own gold; the HUD catches up at once.
    if (links.gm.echoMode || !texts) {
        shownGold = to;
        if (texts) {
            texts->gold.text = N0(to);
        }
        return;
    }
    // The count starts from beforeGold, not from shownGold: with 100 before and 250 now it runs
    // from 100 to 250, whatever number a killed count had reached.
    CountUp(texts->gold, links.dm.beforeGold, to, shownGold, goldCounter);
}

void HudCounters::DisplayExcludeGold(DisplayType egt, bool bounce) {
    if (!texts) {
        return;
    }
    const DM& dm = links.dm;
    switch (egt) {
        case DisplayType::DIAMOND:
            Show(texts->gem, dm.GetDiamond(), bounce);
            break;
        case DisplayType::DARKGEM:
            Show(texts->darkGem, dm.GetDarkGem(), bounce);
            break;
        case DisplayType::APPLE:
            Show(texts->apple, dm.GetApple(), bounce);
            break;
        case DisplayType::JUICE:
            Show(texts->juice, dm.GetJuice(), bounce);
            break;
        case DisplayType::COOKIE:
            Show(texts->cookie, dm.GetCookie(), bounce);
            break;
        case DisplayType::ALL:
            Show(texts->gem, dm.GetDiamond(), false);
            Show(texts->darkGem, dm.GetDarkGem(), false);
            Show(texts->apple, dm.GetApple(), false);
            Show(texts->juice, dm.GetJuice(), false);
            Show(texts->cookie, dm.GetCookie(), false);
            break;
    }
}

// The bounce is asked for without comparing grades, so a call with an unchanged grade bounces too.
void HudCounters::DisplayGrade() {
    if (texts) {
        Show(texts->grade, links.dm.GetPlayerGrade(), true);
    }
}

void HudCounters::ResetInfinityScore() {
    if (texts) {
        texts->infinityScore.text.clear();
    }
    shownScore = 0;
    links.dm.ResetScore();
}

void HudCounters::DisplayInfinityScore() {
    const int64_t to = links.dm.score;
    if (!texts) {
        shownScore = to;
        if (texts) {
            texts->infinityScore.text = N0(to);
        }
        return;
    }
    links.tweens.Kill(scoreCounter);
    engine::TweenOptions options;
    options.target = &texts->infinityScore.node();
    options.key = &scoreCounter;
    scoreCounter = links.tweens.Counter(
        links.dm.beforeScore, to, kCountUpSeconds,
        [this](int64_t value) {
            shownScore = value;
            scoreDigits.Write(value, texts->infinityScore.text);
        },
        options);
}

void HudCounters::BounceInfinityScore() {
    if (!texts) {
        return;
    }
    engine::Node* text = &texts->infinityScore.node();
    // A bounce that begins while the text is still enlarged starts from full size again.
    text->transform.localScale = {1.0f, 1.0f};
    engine::Tweens* t = &links.tweens;
    engine::TweenOptions grow;
    grow.ease = engine::Ease::InOutSine;
    // The callback holds pointers to the tweens and the node, not to this object, so those two
    // must live until the growing ends. The text goes from 1 to 1.05 in 0.1 s and back in another
    // 0.1 s.
    grow.onComplete = [t, text] {
        engine::TweenOptions back;
        back.ease = engine::Ease::InOutBounce;
        t->Scale(*text, 1.0f, 0.1f, back);
    };
    links.tweens.Scale(*text, 1.05f, 0.1f, grow);
}
