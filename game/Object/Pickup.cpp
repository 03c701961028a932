/*
 * Drives a pooled pickup from launch to payment. A spawn resets the body, lets the kind compute
 * its worth and pushes it off; touching the ground starts the shrink, whose end calls Land and so
 * the kind's landing step. The carriesReward flag ties the two payment paths together: Land and
 * OnRecycledInFlight both clear it before paying, so one reward is not paid by both.
 */
#include "Object/Pickup.h"

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Object/CoinLink.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

void Pickup::Awake() {
    tr = &node();
    sr = node().GetComponent<engine::SpriteRenderer>();
    rb = node().GetComponent<engine::Rigidbody2D>();
    col = node().GetComponent<engine::Collider2D>();
    if (col != nullptr) {
        col->onCollisionEnter.Subscribe([this](const engine::Collision2D& c) { OnContact(c); });
    }
}

bool Pickup::Linked() {
    if (links) {
        return true;
    }
    const std::optional<RewardLinks> found = RewardLinks::Find();
    if (!found) {
        if (!linkMissingLogged) {
            engine::LogError("{}: the game, data or UI manager is missing; the pickup carries nothing",
                             KindTag());
            linkMissingLogged = true;
        }
        return false;
    }
    links.emplace(*found);
    return true;
}

void Pickup::OnObjectSpawn() {
    // A pooled node may come back untagged, shrunk and faded from its last landing, so its state,
    // look and motion are reset before the new launch.
    clashed = false;
    landed = false;
    node().tag = KindTag();
    node().transform.localScale = {1.0f, 1.0f};
    if (sr != nullptr) {
        sr->color = defaultColor;
    }
    if (rb != nullptr) {
        rb->SetVelocity({0.0f, 0.0f});
        rb->SetAngularVelocity(0.0f);
    }
    if (!Linked()) {
        carriesReward = false;
        return;
    }
    carriesReward = true;
    ComputeWorth();
    if (!ReadyToLaunch()) {
        return;
    }
    const LaunchRange range = Range();
    engine::Random& random = ctx().random;
    dir = {random.Range(range.minX, range.maxX), kDirY};
    // The direction isn't normalised, so its length scales the push: x = 0 with m = 200 gives 1.5
    // x 200 = 300 upward.
    const float m = random.Range(range.minForce, range.maxForce);
    // One push over the next physics step, like a force rather than an impulse.
    if (rb != nullptr) {
        rb->AddForce(dir * m);
    }
    if (Spins()) {
        const float torque = random.Range(-10.0f, 10.0f);
        if (rb != nullptr) {
            rb->AddTorque(torque);
        }
    }
}

void Pickup::OnContact(const engine::Collision2D& collision) {
    // Only the ground lands a pickup: a first touch of another pickup must not use up the landing,
    // or the pickup would lie on the ground uncollected with its reward.
    if (clashed || collision.otherNode.tag != "Ground") {
        return;
    }
    clashed = true;
    node().tag = "Untagged";
    engine::Tweens* tweens = ctx().tweens;
    // Without tweens the size snaps to 0.9, and a timer of the same 0.5 s still brings the
    // landing.
    if (tweens == nullptr) {
        node().transform.localScale = {kLandScale, kLandScale};
        delayedCalls.Invoke("Land", kShrinkSeconds, [this] { Land(); });
        return;
    }
    engine::TweenOptions shrink;
    shrink.ease = engine::Ease::InOutSine;
    shrink.onComplete = [this] { Land(); };
    tweens->Scale(node(), kLandScale, kShrinkSeconds, shrink);
    // The fade takes 1 s against the shrink's 0.5 s, so Land comes while the sprite is still
    // fading.
    if (sr != nullptr) {
        engine::TweenOptions fade;
        fade.target = &node();
        fade.key = sr;
        engine::SpriteRenderer* sprite = sr;
        tweens->Float([sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; }, 0.0f,
                      kFadeSeconds, fade);
    }
}

void Pickup::Land() {
    // A late callback may reach a pickup that has already landed or been hidden; it must not pay
    // then.
    if (landed || !node().ActiveSelf() || !links) {
        return;
    }
    landed = true;
    // Dropped before the step: the step spawns links, and the pool must never pay this reward twice.
    carriesReward = false;
    LandingStep();
}

void Pickup::OnRecycledInFlight() {
    if (!carriesReward) {
        return;
    }
    carriesReward = false;
    if (Linked()) {
        CreditAtOnce();
    }
}

void Pickup::SendCoinLink(CoinType coinType, int64_t count) {
    engine::Node* link = links->gm.SpawnFromPool("CoinLink", {0.0f, 0.0f}, 0.0f);
    CoinLink* coinLink = link != nullptr ? link->GetComponent<CoinLink>() : nullptr;
    // The link needs its own managers before it can take the reward; if it has none, it is ended
    // and the amount is credited directly.
    if (coinLink != nullptr && coinLink->Linked()) {
        coinLink->SetCoinLink(coinType, &node(), count);
        return;
    }
    // No link to carry it: pay it here rather than lose it.
    if (coinLink != nullptr) {
        coinLink->EndOfEffect();
    }
    CreditNow(coinType, count);
}

// Reads links unchecked, so callers must have it filled: Land tests it and OnRecycledInFlight goes
// through Linked.
void Pickup::CreditNow(CoinType coinType, int64_t count) {
    CoinLink::Credit(*links, coinType, count);
}

void Pickup::Hide() {
    node().SetActive(false);
}
