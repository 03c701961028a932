/*
 * Replays a pooled strike: each spawn draws its mirroring, restarts the animation and arms a named
 * timer that deactivates the node.
 */
#include "Object/Lightning.h"

#include "Manager/Singleton/DM.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

void Lightning::Awake() {
    skeleton = node().GetComponent<engine::SkeletonAnimation>();
}

bool Lightning::Linked() {
    if (dm) {
        return true;
    }
    if (DM* found = DM::inst) {
        dm = *found;
        return true;
    }
    // The flag keeps repeated spawns from logging again, while the lookup itself is still retried.
    if (!linkMissingLogged) {
        engine::LogError("lightning: the data manager is missing; the strike is never mirrored");
        linkMissingLogged = true;
    }
    return false;
}

void Lightning::OnObjectSpawn() {
    mirrored = Linked() && dm->get().OddsCalculator(50.0f);
    animationName = "Lightning";
    if (skeleton != nullptr) {
        skeleton->SetFlipX(mirrored);
        skeleton->state().SetAnimation(0, animationName, false);
    }
    // A reused strike may still have a timer pending; left alone, it would hide the new one early.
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
