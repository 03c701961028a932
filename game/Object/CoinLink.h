#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Manager/IPooledObject.h"
#include "Object/LinkFlight.h"
#include "Object/RewardLinks.h"
#include "Types/CoinType.h"
#include "engine/core/Vec2.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

class GM;
class DM;
class UIManager;

// A currency flying on a curve from where it was won to its counter on the screen; it credits the
// data manager when it arrives (the animation's "end" event) and hides. Recycled by the pool before it
// arrives, it credits at once: a reward is never lost.
class CoinLink : public LinkFlight, public IPooledObject {
public:
    // How a coin type looks and where it flies.
    struct CoinStyle {
        const char* skin = "Gem";
        int endIndex = 1;   // coinEndTransform[endIndex]; -1 for the gold counter
        bool onHud = true;  // parent: the HUD, else the canvas
    };
    void OnObjectSpawn() override;
    void OnRecycledInFlight() override;

    // Starts a link of `nCoinCount` of `ct` from `startTr` (a stage object for the four in-game types,
    // converted to the screen; a UI object otherwise).
    void SetCoinLink(CoinType ct, engine::Node* startTr, int64_t nCoinCount);
    // Plays the flight: "1" for the in-game types, "5" for the others.
    void DoLinkTrigger();
    void SetSkin(const std::string& skinName);
    // Hides the link.
    void EndOfEffect();
    // An event of the flight's animation: "end" credits; every event then plays the item-in sound and
    // hides the link.
    void OnLinkEvent(const std::string& eventName) override;

    // True from SetCoinLink until the reward is credited.
    bool CreditPending() const { return creditPending; }

    // The look and the end point of a coin type.
    static CoinStyle StyleOf(CoinType ct);
    // Whether a coin type starts on the stage (its start point is a world point).
    static bool IsInGame(CoinType ct);
    // The managers a reward is credited through.
    using CreditLinks = RewardLinks;
    // Credits a reward of a coin type and refreshes its counter: the amount whole to the gold, its low
    // 32 bits to the other currencies; GEM and APPLE were credited by their caller already.
    static void Credit(const CreditLinks& to, CoinType ct, int64_t count);
    // Where a UI node is on the screen, in pixels (y down): its rect's pivot as last laid out; a node
    // without a rect has its position taken as screen pixels already.
    static engine::Vec2 ScreenPointOf(const engine::Node& uiNode);

    CoinType coinType = CoinType::GEM;
    int64_t coinCount = 0;
    std::string skin;

    // The managers and the camera a link works with, taken once when it is first handed out.
    struct Links {
        CreditLinks credit;
        engine::Camera& camera;
    };
    // Takes the links the first time; when one is missing it says so once and the link stays idle.
    bool Linked();
    std::optional<Links> links;

private:
    void PayCredit();

    bool creditPending = false;
    bool linkMissingLogged = false;
};
