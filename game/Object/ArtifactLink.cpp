/*
 * Flies a pooled link from a stage position to the artifact button and lights the panel's notice
 * on arrival. Spawning clears the last flight, SetLink works out both end points in screen pixels
 * and starts the animation, and its event hides the node again. All steps share the manager and
 * camera that Linked stores once.
 */
#include "Object/ArtifactLink.h"

#include <algorithm>

#include "Manager/Singleton/GM.h"
#include "Object/CoinLink.h"
#include "UI/ArtifactPanelUI.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"

bool ArtifactLink::Linked() {
    if (links) {
        return true;
    }
    GM* gm = GM::inst;
    // The game manager's own camera comes first; the context's camera is the fallback.
    engine::Camera* camera = gm != nullptr && gm->cam != nullptr ? gm->cam : ctx().camera;
    if (gm == nullptr || camera == nullptr) {
        if (!linkMissingLogged) {
            engine::LogError("artifact link: the game manager or the camera is missing; the link stays idle");
            linkMissingLogged = true;
        }
        return false;
    }
    links.emplace(Links{*gm, *camera});
    return true;
}

void ArtifactLink::OnObjectSpawn() {
    ForgetFlight();
    // A link without its skeleton flies the stand-in flight.
    if (graphic != nullptr) {
        // A pooled link keeps its skeleton between uses, so tracks from the last flight are
        // removed here.
        graphic->state().ClearTracks();
    }
    Linked();
}

void ArtifactLink::SetLink(engine::Node* startTr, int32_t artiType) {
    if (!Linked()) {
        EndOfEffect();
        return;
    }
    artifactNum = artiType;
    SetSkin(std::to_string(artiType));
    const engine::Vec2 start = startTr != nullptr ? startTr->transform.Position() : engine::Vec2{};
    // The pickup stands in the world but the flight runs on the screen, so its position is
    // converted once, at the start.
    startBoneTr = links->camera.WorldToScreen(start);
    // A scene without the HUD's anchors flies the link on the spot, under its pool.
    const GM& gm = links->gm;
    endBoneTr =
        gm.artifactEndTransform != nullptr ? CoinLink::ScreenPointOf(*gm.artifactEndTransform) : startBoneTr;
    if (gm.hudTransform != nullptr && node().Parent() != gm.hudTransform) {
        node().SetParent(*gm.hudTransform);
    }
    DoLinkTrigger();
}

void ArtifactLink::DoLinkTrigger() {
    StartFlight("1");
}

void ArtifactLink::SetSkin(const std::string& skinName) {
    skin = skinName;
    // The skin name is kept even when the skeleton is absent or has no data to apply it to.
    if (graphic != nullptr && graphic->HasData()) {
        graphic->SetSkin(skinName);
    }
}

void ArtifactLink::EndOfEffect() {
    node().SetActive(false);
}

void ArtifactLink::OnLinkEvent(const std::string& eventName) {
    if (eventName == "end") {
        // Counted before the panel check, so the number rises even when there is no panel to
        // light.
        ++noticeRequests;
        if (links && links->gm.artifactPanelUI != nullptr) {
            links->gm.artifactPanelUI->ActiveNoticeIcon();
        }
    }
    if (links) {
        links->gm.PlayItemInSound();
    }
    EndOfEffect();
}
