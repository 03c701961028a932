/*
 * Prepares and ends the flight of a found artifact to its counter. OnObjectSpawn clears the old
 * flight and finds the manager and camera, so it must run before SetLink, which fixes both end
 * points and starts the flight. The first event then hides the node.
 */
#include "Object/ArtifactLink.h"

#include <algorithm>

#include "Manager/Singleton/GM.h"
#include "Object/CoinLink.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/FrameClock.h"
#include "engine/render/Camera.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"

void ArtifactLink::OnObjectSpawn() {
    ForgetFlight();
    // Tracks left from an earlier use could otherwise play on and raise their events on the reused
    // link.
    if (graphic != nullptr) {
        graphic->state().ClearTracks();
    }
    if (gmi == nullptr) {
        gmi = GM::inst;
    }
    if (cam == nullptr) {
        cam = gmi != nullptr && gmi->cam != nullptr ? gmi->cam : ctx().camera;
    }
}

void ArtifactLink::SetLink(engine::Node* startTr, int32_t artiType) {
    artifactNum = artiType;
    SetSkin(std::to_string(artiType));
    const engine::Vec2 start = startTr != nullptr ? startTr->transform.Position() : engine::Vec2{};
    // The start is a stage point and the end a screen point, so the start goes through the camera;
    // with no camera it is used as it is.
    startBoneTr = cam != nullptr ? cam->WorldToScreen(start) : start;
    engine::Node* end = gmi != nullptr ? gmi->artifactEndTransform : nullptr;
    // With no counter to aim at, the link ends where it starts, but it still flies and hides.
    endBoneTr = end != nullptr ? CoinLink::ScreenPointOf(*end) : startBoneTr;
    if (engine::Node* hud = gmi != nullptr ? gmi->hudTransform : nullptr;
        hud != nullptr && node().Parent() != hud) {
        node().SetParent(*hud);
    }
    // Comes last because StartFlight reads the two end points set above.
    DoLinkTrigger();
}

void ArtifactLink::DoLinkTrigger() {
    StartFlight("1");
}

void ArtifactLink::SetSkin(const std::string& skinName) {
    skin = skinName;
    if (graphic != nullptr && graphic->HasData()) {
        graphic->SetSkin(skinName);
    }
}

void ArtifactLink::EndOfEffect() {
    node().SetActive(false);
}

void ArtifactLink::OnLinkEvent(const std::string& eventName) {
    if (eventName == "end") {
        // The artifact panel lights its notice icon here once it exists; until then the request is counted.
        ++noticeRequests;
    }
    if (gmi != nullptr) {
        gmi->PlayItemInSound();
    }
    EndOfEffect();
}
