/*
 * Restarts the hide timer at each spawn, so a call left from an earlier use cannot cut the effect
 * short.
 */
#include "Object/DeactiveGO2.h"

#include "engine/scene/Node.h"

void DeactiveGO2::OnObjectSpawn() {
    delayedCalls.Cancel("Deactive");
    delayedCalls.Invoke("Deactive", kLifeSeconds, [this] { node().SetActive(false); });
}
