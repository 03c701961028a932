/*
 * Blocks and releases the mode buttons, runs the countdown of the timed modes, and draws the
 * target's health and the infinity score. The clock, limitWaitTime, counts in hundredths of a
 * second and must be set by WaitTimeSlider or StartTimeSlider before StartTimeLimit reads it.
 * TimeLimitRoutine then lowers it each frame, pays the checkpoints it reaches and ends the target
 * once it drops below zero. ReductionTime changes the same value from outside, and the routine
 * acts on that at its next frame.
 */
#include <cmath>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Object/Player.h"
#include "Object/Target.h"
#include "UI/UIManager.h"
#include "engine/core/FrameClock.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"

namespace {

// The player grade from which a mode button is open; reaching it is enough, so grade 20 opens
// ForestButton. Challenge and gold tree have no entry and no grade limit.
struct ModeLock {
    const char* button;
    int32_t grade;
};

// The mode buttons in their order: challenge, gold tree, forest, infinity, cave.
constexpr std::array<const char*, 5> kModeButtons{"ChallengeButton", "GoldTreeButton", "ForestButton",
                                                  "InfinityButton", "CaveButton"};
constexpr std::array<ModeLock, 3> kModeLocks{
    {{"ForestButton", 20}, {"InfinityButton", 200}, {"CaveButton", 500}}};

constexpr float kBlockedAlpha = 0.3f;
constexpr float kLockedAlpha = 0.8f;

}  // namespace

// Dims all five buttons and switches them off until UnblockModeByGlovalState runs. The gold tree
// display and the back key read blockState to respect the hold.
void UIManager::BlockModeByGlobalState() {
    blockState = true;
    modeButtonsBlocked = true;
    for (const char* name : kModeButtons) {
        SetGroup(name, kBlockedAlpha, false);
    }
}

// Opens every button first and then narrows that down, so the order matters: the grade locks, the
// gold tree's full gauge, and last the buttons whose panels are not found. Without data the grade
// counts as 0 and the three graded modes stay locked.
void UIManager::UnblockModeByGlovalState() {
    for (const char* name : kModeButtons) {
        SetGroup(name, 1.0f, true);
    }
    const int32_t grade = dmi != nullptr ? dmi->GetPlayerGrade() : 0;
    for (const ModeLock& lock : kModeLocks) {
        const bool open = grade >= lock.grade;
        SetGroup(lock.button, open ? 1.0f : kLockedAlpha, open);
        // Cuts the six letters of "Button" off the end: ForestButton has 12, so 6 remain and the
        // nodes are ForestLock and ForestLabel.
        const std::string base(lock.button, std::string_view(lock.button).size() - 6);  // "Forest"...
        SetActive(base + "Lock", !open);
        SetActive(base + "Label", open);
    }
    SetButtonInteractable("GoldTreeButton", dmi != nullptr && dmi->IsMaxGoldTree());
    blockState = false;
    modeButtonsBlocked = false;
    DisablePanelButtons();
}

// --- the timed modes' clock ----------------------------------------------------------------------

void UIManager::StartMode(const char* panel) {
    ShowPanel(panel, false);
    // The clock must already be set, as WaitTimeSlider does, because this only starts it running.
    StartTimeLimit(true);
    Player* hero = p != nullptr ? p : (gmi != nullptr ? gmi->p : nullptr);
    if (hero != nullptr) {
        hero->isWait = false;
    }
}

void UIManager::StartChallenge() {
    StartMode("ChallengePanel");
}

void UIManager::StartForest() {
    StartMode("ForestPanel");
}

void UIManager::StartInfinity() {
    StartMode("InfinityPanel");
}

void UIManager::StartCave() {
    StartMode("CavePanel");
}

// Shows a full bar with the clock standing still; a mode's start method sets it going. 30 seconds
// become 3000 on both the clock and the bar.
void UIManager::WaitTimeSlider(float seconds) {
    routines.Stop(timeLimitRoutine);
    timeSliderRunning = false;
    SetActive("TimeSlider", true);
    limitWaitTime = seconds * 100.0f;
    timeSliderSeconds = seconds;
    InitTimeBar(static_cast<int>(limitWaitTime));
}

// Same setup as WaitTimeSlider, but the clock runs at once and the infinity checkpoints are off.
void UIManager::StartTimeSlider(float seconds) {
    routines.Stop(timeLimitRoutine);
    SetActive("TimeSlider", true);
    limitWaitTime = seconds * 100.0f;
    timeSliderSeconds = seconds;
    InitTimeBar(static_cast<int>(limitWaitTime));
    StartTimeLimit(false);
}

void UIManager::StartTimeLimit(bool checkpoints) {
    routines.Stop(timeLimitRoutine);
    stageState = gmi != nullptr ? gmi->stageState : StageState::NORMAL;
    // Checkpoints the clock starts below are not crossed in this run.
    blueRewardsGiven = 0;
    // The skipping relies on checkpoints sorted from high to low, and one equal to the starting
    // time is skipped too.
    while (blueRewardsGiven < static_cast<int>(kInfinityCheckpoints.size()) &&
           limitWaitTime <= kInfinityCheckpoints[static_cast<size_t>(blueRewardsGiven)]) {
        ++blueRewardsGiven;
    }
    timeSliderRunning = true;
    timeLimitRoutine = routines.Start(TimeLimitRoutine(checkpoints));
}

// Each frame takes the frame's own length off the clock, so it loses one second per second at any
// frame rate (a fixed 0.02 s step per wait ran slow, since every wait lasts whole frames).
engine::Routine UIManager::TimeLimitRoutine(bool checkpoints) {
    for (;;) {
        // Reached after the frame's checkpoints, so a jump below zero still pays them before the
        // target dies. A clock at exactly 0 lasts one more frame.
        if (limitWaitTime < 0.0f) {
            timeSliderRunning = false;
            if (sm != nullptr && sm->currentTarget != nullptr) {
                sm->currentTarget->DieByTimeLimit();
            }
            co_return;
        }
        co_await engine::Frames{1};
        const float before = limitWaitTime;
        // A frame of 0.016 s takes 1.6 units.
        limitWaitTime -= ctx().clock.DeltaTime() * 100.0f;
        timeSliderSeconds = limitWaitTime / 100.0f;
        if (checkpoints && stageState == StageState::INFINITY) {
            CheckInfinityCheckpoints(before, limitWaitTime);
        }
        SetTimeBar(static_cast<int>(limitWaitTime));
    }
}

// Fires each checkpoint once, in order, when the clock reaches or passes it (a blow that takes time
// off can jump the clock over one; it still pays).
void UIManager::CheckInfinityCheckpoints(float /*before*/, float after) {
    while (blueRewardsGiven < static_cast<int>(kInfinityCheckpoints.size()) &&
           after <= kInfinityCheckpoints[static_cast<size_t>(blueRewardsGiven)]) {
        // The index moves on before the reward call, and also when there is no target, so a
        // checkpoint cannot pay twice in a run and one without a target is lost. With checkpoints
        // at, say, 2000 and 1500, a fall from 2100 to 1400 pays kinds 0 and 1 in one call.
        const int32_t kind = blueRewardsGiven++;
        if (sm != nullptr && sm->currentTarget != nullptr) {
            sm->currentTarget->InfinityBlueReward(kind);
        }
    }
}

void UIManager::EndTimeSlider() {
    routines.Stop(timeLimitRoutine);
    timeSliderRunning = false;
    SetActive("TimeSlider", false);
}

// Takes time off without touching the bar or the checkpoints; the running routine handles both on
// its next frame. 3 seconds remove 300 units.
void UIManager::ReductionTime(float seconds) {
    limitWaitTime -= seconds * 100.0f;
    timeSliderSeconds -= seconds;
}

void UIManager::InitTimeBar(int newMaxTime) {
    if (engine::Node* n = Find("TimeSlider")) {
        if (auto* s = n->GetComponent<engine::UiSlider>()) {
            s->maxValue = static_cast<float>(newMaxTime);
            s->SetValueWithoutNotify(static_cast<float>(newMaxTime));
        }
    }
}

void UIManager::SetTimeBar(int newTime) {
    if (engine::Node* n = Find("TimeSlider")) {
        if (auto* s = n->GetComponent<engine::UiSlider>()) {
            s->SetValueWithoutNotify(static_cast<float>(newTime));
        }
    }
}

// --- target HP and the infinity score -------------------------------------------------------------

void UIManager::ShowTargetSlider() {
    SetActive("TargetSlider", true);
}

void UIManager::HideTargetSlider() {
    SetActive("TargetSlider", false);
}

// The slider holds floats, which represent every whole number only up to 16777216, so larger
// health may be rounded on the bar while targetMaxHp and targetHp keep the exact figures.
void UIManager::InitTargetHealthBar(int64_t maxHp) {
    targetMaxHp = maxHp;
    targetHp = maxHp;
    if (engine::Node* n = Find("TargetSlider")) {
        if (auto* s = n->GetComponent<engine::UiSlider>()) {
            s->maxValue = static_cast<float>(maxHp);
            s->SetValueWithoutNotify(static_cast<float>(maxHp));
        }
    }
}

void UIManager::SetTargetHealthBar(int64_t hp) {
    targetHp = hp;
    if (engine::Node* n = Find("TargetSlider")) {
        if (auto* s = n->GetComponent<engine::UiSlider>()) {
            s->SetValueWithoutNotify(static_cast<float>(hp));
        }
    }
}

// Starts the score afresh: the stored score is reset, and the label is blank, not 0, until
// DisplayInfinityScore writes it.
void UIManager::ShowInfinityText() {
    infinityTextShown = true;
    SetActive("InfinityScore", true);
    SetText("InfinityScoreText", "");
    shownScore = 0;
    if (dmi == nullptr) {
        dmi = DM::inst;
    }
    if (dmi != nullptr) {
        dmi->ResetScore();
    }
}

void UIManager::HideInfinityText() {
    infinityTextShown = false;
    SetActive("InfinityScore", false);
    ShowTargetSlider();
}

void UIManager::DisplayInfinityScore() {
    if (dmi == nullptr) {
        dmi = DM::inst;
    }
    if (dmi == nullptr) {
        return;
    }
    const int64_t to = dmi->score;
    engine::Tweens* tweens = ctx().tweens;
    if (tweens == nullptr || TextOf("InfinityScoreText") == nullptr) {
        shownScore = to;
        SetText("InfinityScoreText", N0(to));
        return;
    }
    // As with the gold label, the old count must stop before a new one runs from beforeScore, or
    // both would write to the text.
    tweens->Kill(scoreCounter);
    engine::TweenOptions options;
    options.target = Find("InfinityScoreText");
    options.key = &scoreCounter;
    scoreCounter = tweens->Counter(
        dmi->beforeScore, to, 0.5f,
        [this](int64_t value) {
            shownScore = value;
            SetText("InfinityScoreText", N0(value));
        },
        options);
}

void UIManager::BounceInifinityText() {
    engine::Tweens* tweens = ctx().tweens;
    engine::Node* text = Find("InfinityScoreText");
    if (tweens == nullptr || text == nullptr) {
        return;
    }
    text->transform.localScale = {1.0f, 1.0f};
    engine::TweenOptions grow;
    grow.ease = engine::Ease::InOutSine;
    // The way back starts only when the growth completes, so the text goes to 1.05 and returns to
    // 1.0 in 0.1 s each. The callback holds raw pointers, so the label and the tween system must
    // still exist at that moment.
    grow.onComplete = [tweens, text] {
        engine::TweenOptions back;
        back.ease = engine::Ease::InOutBounce;
        tweens->Scale(*text, 1.0f, 0.1f, back);
    };
    tweens->Scale(*text, 1.05f, 0.1f, grow);
}
