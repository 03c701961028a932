#include "UI/ModeTimeBar.h"

#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Object/Target.h"
#include "UI/HudView.h"
#include "UI/UiLinks.h"
#include "engine/core/FrameClock.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiSlider.h"

ModeTimeBar::ModeTimeBar(const UiLinks& links, const HudView& view, engine::RoutineRunner& routines,
                         const engine::FrameClock& clock)
    : links(links), view(view), routines(routines), clock(clock) {
    if (engine::Node* n = view.Find("TimeSlider")) {
        bar = n->GetComponent<engine::UiSlider>();
    }
}

void ModeTimeBar::Show(float seconds) {
    view.SetActive("TimeSlider", true);
    limitWaitTime = seconds * 100.0f;
    secondsLeft = seconds;
    InitBar(static_cast<int>(limitWaitTime));
}

void ModeTimeBar::Wait(float seconds) {
    routines.Stop(countdown);
    running = false;
    Show(seconds);
}

void ModeTimeBar::Start(float seconds) {
    routines.Stop(countdown);
    Show(seconds);
    Run(false);
}

void ModeTimeBar::Run(bool checkpoints) {
    routines.Stop(countdown);
    stageState = links.gm.stageState;
    // Checkpoints the clock starts below are not crossed in this run.
    blueRewardsGiven = 0;
    const auto& cores = BlueCores();
    while (blueRewardsGiven < static_cast<int>(cores.size()) &&
           limitWaitTime <= static_cast<float>(cores[static_cast<size_t>(blueRewardsGiven)].hundredthsLeft)) {
        ++blueRewardsGiven;
    }
    running = true;
    countdown = routines.Start(Countdown(checkpoints));
}

// Each frame takes the frame's own length off the clock, so it loses one second per second at any
// frame rate (a fixed 0.02 s step per wait ran slow, since every wait lasts whole frames).
engine::Routine ModeTimeBar::Countdown(bool checkpoints) {
    for (;;) {
        if (limitWaitTime < 0.0f) {
            running = false;
            if (Target* target = links.spawner.currentTarget) {
                target->DieByTimeLimit();
            }
            co_return;
        }
        co_await engine::Frames{1};
        limitWaitTime -= clock.DeltaTime() * 100.0f;
        secondsLeft = limitWaitTime / 100.0f;
        if (checkpoints && stageState == StageState::INFINITY) {
            CheckInfinityCheckpoints(limitWaitTime);
        }
        SetBar(static_cast<int>(limitWaitTime));
    }
}

// Fires each checkpoint once, in order, when the clock reaches or passes it (a blow that takes time
// off can jump the clock over one; it still pays).
void ModeTimeBar::CheckInfinityCheckpoints(float after) {
    const auto& cores = BlueCores();
    while (blueRewardsGiven < static_cast<int>(cores.size()) &&
           after <= static_cast<float>(cores[static_cast<size_t>(blueRewardsGiven)].hundredthsLeft)) {
        const InfinityCores::BluePay pays = cores[static_cast<size_t>(blueRewardsGiven++)].pays;
        if (Target* target = links.spawner.currentTarget) {
            target->InfinityBlueReward(static_cast<int32_t>(pays));
        }
    }
}

const std::vector<InfinityCores::BlueCore>& ModeTimeBar::BlueCores() const {
    return links.spawner.infinityCores.blueCores;
}

void ModeTimeBar::End() {
    routines.Stop(countdown);
    running = false;
    view.SetActive("TimeSlider", false);
}

void ModeTimeBar::Reduce(float seconds) {
    limitWaitTime -= seconds * 100.0f;
    secondsLeft -= seconds;
}

void ModeTimeBar::InitBar(int newMaxTime) {
    if (bar != nullptr) {
        bar->maxValue = static_cast<float>(newMaxTime);
        bar->SetValueWithoutNotify(static_cast<float>(newMaxTime));
    }
}

void ModeTimeBar::SetBar(int newTime) {
    if (bar != nullptr) {
        bar->SetValueWithoutNotify(static_cast<float>(newTime));
    }
}
