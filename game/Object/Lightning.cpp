/*
 * Plays a one-shot strike each time the pool hands the node out and hides it by a timer, not by
 * the animation's end. The timer is cancelled on respawn, on disable and on hiding, so a late call
 * cannot cut a later strike short.
 */
#include "Object/Lightning.h"

#include "Manager/Singleton/DM.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"

void Lightning::Awake() {
    skeleton = node().GetComponent<engine::SkeletonAnimation>();
}

void Lightning::OnObjectSpawn() {
    // Without a data manager the scene's random source decides: a draw of 0 mirrors, 1 does not.
    mirrored = DM::inst != nullptr ? DM::inst->OddsCalculator(50.0f) : ctx().random.Range(0, 2) == 0;
    animationName = "Lightning";
    if (skeleton != nullptr) {
        skeleton->SetFlipX(mirrored);
        skeleton->state().SetAnimation(0, animationName, false);
    }
    delayedCalls.Cancel("EndOfEffect");
    delayedCalls.Invoke("EndOfEffect", kLifeSeconds, [this] { EndOfEffect(); });
}

void Lightning::OnDisable() {
    delayedCalls.Cancel("EndOfEffect");
}

void Lightning::EndOfEffect() {
    delayedCalls.Cancel("EndOfEffect");
    node().SetActive(false);
}
