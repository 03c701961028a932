/*
 * Carries a currency amount from its start point to a counter on the screen and pays it into the
 * game data. SetCoinLink stores the type and amount, marks the credit as pending and starts the
 * flight. The "end" event or a recycle in flight then pays through PayCredit, which clears the
 * mark, so one start pays at most once. The static Credit holds the rules for each currency and
 * needs no link object, only the managers.
 */
#include "Object/CoinLink.h"

#include <algorithm>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "UI/UIManager.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"

namespace {

// The HUD counters UIManager::DisplayExcludeGold redraws.
constexpr int32_t kDisplayDiamond = 0;
// These numbers are not those of CoinStyle::endIndex: diamonds are 0 here but fly to end point 1,
// and dark gems are 1 here but fly to end point 0.
constexpr int32_t kDisplayDarkGem = 1;
constexpr int32_t kDisplayApple = 2;
constexpr int32_t kDisplayJuice = 3;
constexpr int32_t kDisplayCookie = 4;

int32_t Low32(int64_t count) {
    // Going through unsigned keeps just the low 32 bits: 5 stays 5, and 4294967301 (2^32 + 5) also
    // becomes 5.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(count)));
}

}  // namespace

// The end indexes run up to 6, so coinEndTransform needs at least seven entries. A new coin type
// needs a case here and in Credit, and one in IsInGame if it starts on the stage.
CoinLink::CoinStyle CoinLink::StyleOf(CoinType ct) {
    switch (ct) {
        case CoinType::GEM:
            return {"Gem", 1, false};
        case CoinType::DARKGEM:
            return {"Crystal", 0, false};
        case CoinType::INGAMEGEM:
            return {"Gem", 1, true};
        case CoinType::ARCHIVEMENTGEM:
            return {"Gem", 1, false};
        case CoinType::INGAMEDARKGEM:
            return {"Crystal", 0, true};
        case CoinType::INGAMEGOLD:
            return {"Gold", -1, true};
        case CoinType::INGAMEAPPLE:
            return {"Apple", 2, true};
        case CoinType::UICLOVER:
            return {"Clover", 5, false};
        case CoinType::UIAPPLE:
        case CoinType::APPLE:
            return {"Apple", 2, false};
        case CoinType::JUICE:
            return {"Juice", 3, false};
        case CoinType::COOKIE:
            return {"Cookie", 4, false};
        case CoinType::UIMAPLE:
            return {"Maple", 6, false};
    }
    // A value outside the listed types gets the CoinStyle defaults: the Gem skin, end point 1 and
    // the HUD as parent.
    return {};
}

bool CoinLink::IsInGame(CoinType ct) {
    return ct == CoinType::INGAMEGEM || ct == CoinType::INGAMEDARKGEM || ct == CoinType::INGAMEGOLD ||
           ct == CoinType::INGAMEAPPLE;
}

void CoinLink::Credit(const CreditLinks& to, CoinType ct, int64_t count) {
    DM& dm = to.dm;
    // Call this after the amount is added, so that the redraw comes after the change.
    const auto display = [&to](int32_t kind) { to.ui.DisplayExcludeGold(kind, 1); };
    const int32_t low = Low32(count);
    switch (ct) {
        case CoinType::GEM:
            display(kDisplayDiamond);
            break;
        case CoinType::DARKGEM:
            dm.AddDarkGem(low);
            display(kDisplayDarkGem);
            break;
        case CoinType::INGAMEGEM:
        case CoinType::ARCHIVEMENTGEM:
            dm.AddDiamond(low);
            display(kDisplayDiamond);
            break;
        case CoinType::INGAMEDARKGEM:
            dm.AddDarkGem(low);
            display(kDisplayDarkGem);
            break;
        case CoinType::INGAMEGOLD:
            dm.AddTwig(count);
            to.ui.DisplayGold();
            break;
        case CoinType::INGAMEAPPLE:
            dm.AddApple(low);
            display(kDisplayApple);
            // Invoked after the apples are added, so listeners run with the credit already made.
            // The UIAPPLE case adds apples without this event.
            to.gm.onUpdateArchievementDisplay.Invoke();
            break;
        case CoinType::UICLOVER:
            // Hunting and golem passes are added without redrawing a counter here.
            dm.AddHuntingPass(low);
            break;
        case CoinType::UIAPPLE:
            dm.AddApple(low);
            display(kDisplayApple);
            break;
        case CoinType::APPLE:
            display(kDisplayApple);
            break;
        case CoinType::JUICE:
            dm.AddJuice(low);
            display(kDisplayJuice);
            break;
        case CoinType::COOKIE:
            dm.AddCookie(low);
            display(kDisplayCookie);
            break;
        case CoinType::UIMAPLE:
            dm.AddGolemPass(low);
            break;
    }
}

engine::Vec2 CoinLink::ScreenPointOf(const engine::Node& uiNode) {
    if (const auto* rect = uiNode.GetComponent<engine::RectTransform>()) {
        return rect->ScreenPivot();
    }
    return uiNode.transform.Position();
}

bool CoinLink::Linked() {
    if (links) {
        return true;
    }
    const std::optional<RewardLinks> found = RewardLinks::Find();
    // The camera is looked up only after the managers, because the game manager's own camera is
    // preferred to the context's.
    engine::Camera* camera = found && found->gm.cam != nullptr ? found->gm.cam : ctx().camera;
    if (!found || camera == nullptr) {
        if (!linkMissingLogged) {
            engine::LogError(
                "coin link: the game, data or UI manager or the camera is missing; the link stays idle");
            linkMissingLogged = true;
        }
        return false;
    }
    links.emplace(Links{*found, *camera});
    return true;
}

void CoinLink::OnObjectSpawn() {
    // This clears the mark without paying. A link taken back in flight must therefore get
    // OnRecycledInFlight before this call, or its amount is dropped.
    creditPending = false;
    ForgetFlight();
    // A link without its skeleton flies the stand-in flight.
    if (graphic != nullptr) {
        graphic->state().ClearTracks();
    }
    Linked();
}

void CoinLink::OnRecycledInFlight() {
    PayCredit();
}

void CoinLink::PayCredit() {
    if (!creditPending) {
        return;
    }
    // Cleared before the credit runs, so anything the credit sets off finds nothing left to pay a
    // second time.
    creditPending = false;
    // The links are read unchecked because SetCoinLink marks a credit as pending only after Linked
    // has succeeded.
    Credit(links->credit, coinType, coinCount);
}

void CoinLink::SetCoinLink(CoinType ct, engine::Node* startTr, int64_t nCoinCount) {
    if (!Linked()) {
        EndOfEffect();
        return;
    }
    coinType = ct;
    coinCount = nCoinCount;
    creditPending = true;
    if (startTr == nullptr) {
        // Without a start node the flight begins at screen point (0, 0); the amount is still
        // credited on arrival.
        startBoneTr = {};
    } else if (IsInGame(ct)) {
        // Stage objects have world positions and must pass through the camera; UI nodes below
        // already have a screen point.
        startBoneTr = links->camera.WorldToScreen(startTr->transform.Position());
    } else {
        startBoneTr = ScreenPointOf(*startTr);
    }

    const CoinStyle style = StyleOf(ct);
    SetSkin(style.skin);
    // A scene without the HUD's anchors flies the link on the spot, under its pool.
    const GM& gm = links->credit.gm;
    // The sign is tested before the cast, since -1 as a size_t would index far past the array.
    engine::Node* end =
        style.endIndex < 0 ? gm.goldEndTransform : gm.coinEndTransform[static_cast<size_t>(style.endIndex)];
    engine::Node* parent = style.onHud ? gm.hudTransform : gm.canvasTransform;
    endBoneTr = end != nullptr ? ScreenPointOf(*end) : startBoneTr;
    // A reused link may already be under the right parent from an earlier flight; then it is not
    // attached again.
    if (parent != nullptr && node().Parent() != parent) {
        node().SetParent(*parent);
    }
    DoLinkTrigger();
}

void CoinLink::DoLinkTrigger() {
    StartFlight(IsInGame(coinType) ? "1" : "5");
}

void CoinLink::SetSkin(const std::string& skinName) {
    skin = skinName;
    // The name is stored first, so it is known even when there is no skeleton data to apply it to.
    if (graphic != nullptr && graphic->HasData()) {
        graphic->SetSkin(skinName);
    }
}

void CoinLink::EndOfEffect() {
    // The node is switched off, not destroyed, because the pool hands the same link out again.
    node().SetActive(false);
}

void CoinLink::OnLinkEvent(const std::string& eventName) {
    // "end" is the arrival and the only event that credits; any event ends the flight.
    if (eventName == "end") {
        PayCredit();
    }
    creditPending = false;
    if (links) {
        links->credit.gm.PlayItemInSound();
    }
    EndOfEffect();
}
