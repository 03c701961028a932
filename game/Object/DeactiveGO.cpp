/*
 * Restarts the hide timer at each spawn, so a leftover call cannot hide a reused effect early.
 */
#include "Object/DeactiveGO.h"

#include "engine/scene/Node.h"

void DeactiveGO::OnObjectSpawn() {
    delayedCalls.Cancel("Deactive");
    delayedCalls.Invoke("Deactive", kLifeSeconds, [this] { node().SetActive(false); });
}
