/*
 * Carries a timed mode from the tap on its start control to the normal stage. Enter checks and
 * charges, then starts Countdown as a routine on the mode's own host, and the last count calls
 * StartFight; EndFight and BackToNormal are separate steps for the way out. Whether a count is
 * running is worked out from the routine itself, so a routine that stops early also ends the
 * count.
 */
#include "UI/ModeMachine.h"

#include "Manager/PlaceManager.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Object/Player.h"
#include "Object/Target.h"
#include "UI/HudView.h"
#include "UI/ModeTimeBar.h"
#include "UI/TimedMode.h"
#include "UI/UIManager.h"
#include "UI/UiLinks.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"

ModeMachine::ModeMachine(const UiLinks& links, const HudView& view, ModeTimeBar& timeBar, UIManager& ui)
    : links(links), view(view), timeBar(timeBar), ui(ui) {}

bool ModeMachine::CountingDown(const TimedMode* mode) const {
    // `counting` is not cleared after a count; the routine test makes the old pointer read as
    // idle. Since Host() is called on it, a mode must stay alive after its countdown.
    if (counting == nullptr || !counting->Host().routines.IsRunning(countdown)) {
        return false;
    }
    return mode == nullptr || mode == counting;
}

bool ModeMachine::Enter(TimedMode& mode) {
    if (CountingDown()) {
        return false;  // the entry is paid: the countdown runs on
    }
    // Another mode (the gold tree too) holds the stage until it ends.
    if (ui.blockState || !mode.CanEnter()) {
        links.gm.PlayErrorSound();
        mode.Refuse();
        return false;
    }
    // Tested before PayEntry so that no price is taken for a run that cannot start; Countdown then
    // uses both without testing again.
    if (links.gm.placeManager == nullptr || mode.Rules().switchTarget == nullptr) {
        engine::LogError("the {} cannot start: no place manager or no target for it", mode.Rules().panel);
        links.gm.PlayErrorSound();
        return false;
    }
    mode.PayEntry();
    if (mode.Rules().music != nullptr) {
        (links.gm.*mode.Rules().music)();
    }
    counting = &mode;
    countdown = mode.Host().routines.Start(Countdown(mode));
    return true;
}

engine::Routine ModeMachine::Countdown(TimedMode& mode) {
    const ModeRules& rules = mode.Rules();
    mode.ShowCountdown();
    mode.SwitchPlace(*links.gm.placeManager);
    ui.BlockModeByGlobalState();
    if (rules.hideTargetBar) {
        ui.HideTargetSlider();
    }
    links.gm.SetGlobalState(rules.state);
    (links.spawner.*rules.switchTarget)();
    if (rules.waitBeforeCount > 0.0f) {
        co_await engine::Seconds(rules.waitBeforeCount);
    }
    // 3, 2 and 1 each play sound n - 1 and wait a second; 0 does neither, so the fight starts
    // three seconds after "3" appears.
    for (int32_t n = 3; n >= 0; --n) {
        mode.ShowCount(n);
        if (n == 0) {
            break;
        }
        links.gm.PlayNumberSound(n - 1);
        co_await engine::Seconds(1.0f);
    }
    // Hides the panel, which ends this routine: nothing may follow.
    StartFight(rules.panel);
}

void ModeMachine::StartFight(const char* panel) {
    view.ShowPanel(panel, false);
    timeBar.Run(true);
    if (Player* hero = links.gm.p) {
        hero->isWait = false;
    }
    if (Target* target = links.spawner.currentTarget) {
        target->BeginFight();
    }
}

void ModeMachine::EndFight() {
    timeBar.End();
    links.gm.SwitchNormalMusic();
}

void ModeMachine::BackToNormal(float unblockAfter) {
    if (links.gm.placeManager != nullptr) {
        links.gm.placeManager->RestoreBackupPlace();
    }
    links.gm.SetGlobalState(StageState::NORMAL);
    // Zero, the default, or a negative delay unblocks the buttons at once.
    if (unblockAfter > 0.0f) {
        // The target hides now and its own delayed calls with it, so the spawner holds the unblock.
        links.spawner.delayedCalls.Invoke("DelayUnblock", unblockAfter,
                                          [&ui = ui] { ui.UnblockModeByGlovalState(); });
    } else {
        ui.UnblockModeByGlovalState();
    }
    if (Player* hero = links.gm.p) {
        hero->activateIgnore = false;
    }
    links.spawner.StartDelayRespawn();
}
