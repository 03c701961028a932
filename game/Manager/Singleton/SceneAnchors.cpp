/*
 * Fills the anchor pointers by looking up each node in the scene by name. A new anchor needs both
 * a field in the header and a lookup here.
 */
#include "Manager/Singleton/SceneAnchors.h"

#include <string>
#include <string_view>

#include "engine/scene/Scene.h"

// Assigns every field anew, so a second call with another scene leaves no pointer from the earlier
// one.
void SceneAnchors::FindAnchors(engine::Scene& scene) {
    const auto find = [&scene](std::string_view name) { return scene.FindNode(name); };
    targetTransform = find("targetTransform");
    monsterTransform = find("monsterTransform");
    damageTransform = find("damageTransform");
    goldTransform = find("goldTransform");
    gradeUptransform = find("gradeUptransform");
    // The strings are lookup keys, spelling included: correcting one here without renaming the
    // scene's node would leave the anchor null.
    shockTransfom = find("shockTransfom");
    eShockTransfom = find("eShockTransfom");
    lightningTransform = find("lightningTransform");
    slashTransform = find("slashTransform");
    appleSpawnTransform = find("appleSpawnTransform");
    gemSpawnTransform = find("gemSpawnTransform");
    goldSpawnTransform = find("goldSpawnTransform");
    caveGemTransform = find("caveGemTransform");
    caveDarkgemTransform = find("caveDarkgemTransform");
    otterInTrasform = find("otterInTrasform");
    otterWaitTransform = find("otterWaitTransform");
    otterOutTransform = find("otterOutTransform");
    canvasTransform = find("canvasTransform");
    hudTransform = find("hudTransform");
    // The index is part of the node name, so slot 3 always holds "coinEndTransform3".
    for (size_t i = 0; i < coinEndTransform.size(); ++i) {
        coinEndTransform[i] = find("coinEndTransform" + std::to_string(i));
    }
    goldEndTransform = find("goldEndTransform");
    artifactEndTransform = find("artifactEndTransform");
}
