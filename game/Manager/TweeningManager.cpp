/*
 * Starts the shared scale and move tweens on the scene's tween service, which is looked up in the
 * context at each call, so nothing is cached here. Both effects go through one lookup that logs
 * when the service is absent; stopping everything skips silently instead. Follow-up work, such as
 * the shrink after a bounce or a card's arrival action, hangs on the tween's completion.
 */
#include "Manager/TweeningManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

engine::Tweens* TweeningManager::TweensOrLog(const char* what) const {
    engine::Tweens* tweens = ctx().tweens;
    if (tweens == nullptr) {
        engine::LogError("tweening manager: no tween service; {} skipped", what);
    }
    return tweens;
}

void TweeningManager::BounceEffect(engine::Node& ntr) {
    // Set before the service lookup, so the node is back at scale 1 even when no tween can start.
    ntr.transform.localScale = {1.0f, 1.0f};
    engine::Tweens* tweens = TweensOrLog("bounce");
    if (tweens == nullptr) {
        return;
    }
    engine::TweenOptions grow;
    grow.ease = engine::Ease::InOutSine;
    // The node outlives the completion: a node's tweens end, uncompleted, when it is destroyed.
    grow.onComplete = [tweens, node = &ntr] {
        engine::TweenOptions back;
        back.ease = engine::Ease::InOutBounce;
        tweens->Scale(*node, 1.0f, kBounceHalfSeconds, back);
    };
    // A new scale tween on the node replaces a bounce still running there.
    tweens->Scale(ntr, kBounceScale, kBounceHalfSeconds, grow);
}

void TweeningManager::MoveThen(engine::Node& ntr, engine::Vec2 targetPos, std::function<void()> onArrive) {
    engine::Tweens* tweens = TweensOrLog("card move");
    if (tweens == nullptr) {
        return;
    }
    engine::TweenOptions move;
    move.ease = engine::Ease::InOutSine;
    // Without a tween service the return above drops onArrive as well, so the card's slot is not
    // called.
    move.onComplete = std::move(onArrive);
    tweens->Move(ntr, targetPos, kCardMoveSeconds, move);
}

void TweeningManager::KillAll() {
    if (engine::Tweens* tweens = ctx().tweens) {
        tweens->KillAll();
    }
}
