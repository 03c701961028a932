/*
 * Starts scale and move tweens on scene nodes through the engine's tween service. Each effect asks
 * Linked first, which takes the service from the context on first success and keeps the reference.
 * While there is none, nothing is started and the next call looks again.
 */
#include "Manager/TweeningManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

bool TweeningManager::Linked() {
    if (tweens) {
        return true;
    }
    if (engine::Tweens* service = ctx().tweens) {
        tweens = *service;
        return true;
    }
    if (!linkMissingLogged) {
        engine::LogError("tweening manager: no tween service; bounces and card moves are skipped");
        linkMissingLogged = true;
    }
    return false;
}

void TweeningManager::BounceEffect(engine::Node& ntr) {
    // Set before the service check, so the node returns to scale 1 even when no bounce can run.
    ntr.transform.localScale = {1.0f, 1.0f};
    if (!Linked()) {
        return;
    }
    engine::TweenOptions grow;
    grow.ease = engine::Ease::InOutSine;
    // The node outlives the completion: a node's tweens end, uncompleted, when it is destroyed.
    grow.onComplete = [&service = tweens->get(), node = &ntr] {
        engine::TweenOptions back;
        back.ease = engine::Ease::InOutBounce;
        service.Scale(*node, 1.0f, kBounceHalfSeconds, back);
    };
    // A new scale tween on the node replaces a bounce still running there.
    tweens->get().Scale(ntr, kBounceScale, kBounceHalfSeconds, grow);
}

void TweeningManager::MoveThen(engine::Node& ntr, engine::Vec2 targetPos, std::function<void()> onArrive) {
    // Without the service onArrive is dropped uncalled, so a card slot waiting on the move never
    // gets its GetReward call.
    if (!Linked()) {
        return;
    }
    engine::TweenOptions move;
    move.ease = engine::Ease::InOutSine;
    move.onComplete = std::move(onArrive);
    tweens->get().Move(ntr, targetPos, kCardMoveSeconds, move);
}

void TweeningManager::KillAll() {
    if (Linked()) {
        tweens->get().KillAll();
    }
}
