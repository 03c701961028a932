#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Manager/IPooledObject.h"
#include "Object/RewardLinks.h"
#include "Types/CoinType.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider2D;
class Node;
class Rigidbody2D;
class SpriteRenderer;
struct Collision2D;
}  // namespace engine

class GM;
class DM;
class UIManager;

// What the five pickups share: the launch out of the felled target, the landing on the "Ground" with
// its shrink and fade, and the kind's landing step once the shrink ends. A pickup carries its reward
// until the landing step hands it to a link; recycled by the pool before that, it pays it at once.
class Pickup : public engine::Component, public IPooledObject {
public:
    // Launch ranges of a kind: x of the direction (y is 1.5) and the push's magnitude.
    struct LaunchRange {
        float minX = 0.0f;
        float maxX = 0.0f;
        float minForce = 0.0f;
        float maxForce = 0.0f;
    };

    static constexpr float kDirY = 1.5f;
    static constexpr float kLandScale = 0.9f;
    static constexpr float kShrinkSeconds = 0.5f;
    static constexpr float kFadeSeconds = 1.0f;

    void Awake() override;
    void OnObjectSpawn() override;
    void OnRecycledInFlight() override;

    // The body's first contact with another collider: only the "Ground" lands the pickup; anything
    // else (another pickup, the target) is ignored and it keeps waiting for the ground.
    void OnContact(const engine::Collision2D& collision);
    // The end of the shrink: the kind's landing step, once.
    void Land();

    // True from the launch until the reward has left with a link (or was paid at once).
    bool CarriesReward() const { return carriesReward; }

    // The node's own sprite, body and collider, taken when it wakes; a bare pickup (a test's plain pooled
    // object) has none and neither falls nor lands.
    engine::Node* tr = nullptr;
    engine::SpriteRenderer* sr = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    engine::Collider2D* col = nullptr;
    engine::Color defaultColor = engine::Color::White();
    engine::Vec2 dir;
    bool clashed = false;

protected:
    // The tag the pickup carries while in play ("Apple", "Gem", ...).
    virtual const char* KindTag() const = 0;
    virtual LaunchRange Range() const = 0;
    // Sets the worth field from the stage state and the grades.
    virtual void ComputeWorth() = 0;
    // Whether the launch also spins the pickup (apples).
    virtual bool Spins() const { return false; }
    // The landing step: hide, and send the reward on its way.
    virtual void LandingStep() = 0;
    // The reward paid without a link (recycled before it landed).
    virtual void CreditAtOnce() = 0;

    // The worth is chosen; false stops the launch (an artifact with nothing to give hides at once).
    virtual bool ReadyToLaunch() { return true; }

    // Flies a currency from here to its counter.
    void SendCoinLink(CoinType coinType, int64_t count);
    void Hide();
    // The managers a pickup works with, taken once when it is first handed out.
    using Links = RewardLinks;
    // Credits a reward here, without a link.
    void CreditNow(CoinType coinType, int64_t count);
    // Takes the managers the first time; when one is missing it says so once and the pickup carries
    // nothing.
    bool Linked();
    std::optional<Links> links;
    void DropReward() { carriesReward = false; }

private:
    bool carriesReward = false;
    bool landed = false;
    bool linkMissingLogged = false;
};
