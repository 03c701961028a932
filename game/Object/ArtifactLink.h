#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Manager/IPooledObject.h"
#include "Object/LinkFlight.h"
#include "engine/core/Vec2.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

class GM;

// A found artifact flying from the stage to the artifact button; on arrival it lights the artifact
// panel's notice. The artifact itself is added by the pickup when it lands.
class ArtifactLink : public LinkFlight, public IPooledObject {
public:
    void OnObjectSpawn() override;

    // Starts the link of artifact `artiType` from the stage object `startTr`.
    void SetLink(engine::Node* startTr, int32_t artiType);
    // Plays the flight (animation "1").
    void DoLinkTrigger();
    void SetSkin(const std::string& skinName);
    // Hides the link.
    void EndOfEffect();
    // An event of the flight: "end" lights the artifact notice; every event then plays the item-in sound
    // and hides the link.
    void OnLinkEvent(const std::string& eventName) override;

    int32_t artifactNum = 0;
    std::string skin;
    // Times this link lit the artifact notice.
    int32_t noticeRequests = 0;

    // The game manager and the camera, taken once when the link is first handed out.
    struct Links {
        GM& gm;
        engine::Camera& camera;
    };
    // Takes the links the first time; when one is missing it says so once and the link stays idle.
    bool Linked();
    std::optional<Links> links;

private:
    bool linkMissingLogged = false;
};
